#pragma once

#include <memory>
#include <vector>

#include "game/world/game_level.h"

namespace qt {

// The running world: the loaded levels and the one being played. Touch
// dispatch, the actors' updates and the player's car come with the road tiles
// and cars; until then the active level is only chosen and dropped.
class GameScene {
  public:
    void Update();
    // Makes the level numbered GameApp level the active one.
    void UpdateLevelInfo();
    void Restart() {}
    // Drops the first loaded level with that number and unloads its scene.
    void RemoveAndUnloadLevel(int index);
    // Unloads every level's scene, empties the list and clears the grid.
    void Destory();
    bool IsLevelEnd() const;
    GameLevel* GetLevel(int levelIndex) const;

    GameLevel* m_ActiveLevel = nullptr;
    std::vector<std::unique_ptr<GameLevel>> m_Levels;
};

}  // namespace qt
