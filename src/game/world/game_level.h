#pragma once

namespace qt {

// One loaded level scene. Its assembly into actors on the grid comes with the
// road tiles and cars; for now a level knows its number and its grid lines.
class GameLevel {
  public:
    explicit GameLevel(int levelIndex) : m_LevelIndex(levelIndex) {}

    // Assembles the loaded scene of this level; a scene that is not loaded or not
    // valid is skipped and the level stays without actors.
    void Init() {}

    int m_LevelIndex;
    int m_BeginLine = 0;
    int m_EndLine = 0;
};

}  // namespace qt
