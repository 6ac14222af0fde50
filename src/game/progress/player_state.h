#pragma once

namespace qt {

// The state of the current attempt at a level.
class PlayerState {
  public:
    // Starts a new attempt; the mute flag stays.
    void Clear() {
        m_Crash = false;
        m_Star = 0;
    }
    void Init() { Clear(); }

    // Stars picked up in this attempt.
    int m_Star = 0;
    // The player's car crashed in this attempt.
    bool m_Crash = false;
    // Sound is muted; never stored, so every run starts with sound on.
    bool m_Mute = false;
};

}  // namespace qt
