#pragma once

namespace qt {

// The stored record of one level.
class LevelInfo {
  public:
    // The level may not be entered.
    bool m_Locked = true;
    // The best number of stars collected in the level.
    int m_StarNum = 0;
    // Total stars needed before the level may be entered; set on load, never stored.
    int m_ConditionStarNum = 0;
};

// A section of eight levels. Kept for completeness: progress holds no section records.
class SectionInfo {
  public:
    bool m_Locked = true;
};

}  // namespace qt
