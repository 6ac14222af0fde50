#pragma once

#include <deque>
#include <memory>

#include "game/world/game_level.h"
#include "platform/core/scene.h"

namespace qt {

// Brings level scenes in beside the main scene, one at a time and in the order
// asked for, handing each to the running scene once it has loaded. Polled.
class LevelLoader {
  public:
    // Queues a level unless it lies past the build's scenes.
    void AddLoad(int level);
    // Finishes at most one completed load and starts at most one new one.
    void Update();
    // Starts unloading a level's scene; the main scene and unknown indices are ignored.
    void Unload(int levelIndex);
    // Forgets every queued level and drops the running load, whose scene is
    // unloaded once it has come: the levels were asked for a play that is over.
    void Clear();

    bool m_Finished = true;
    std::unique_ptr<GameLevel> m_LoadingLevel;

  protected:
    void LoadScene();

    std::deque<int> m_LevelQueue;
    platform::AsyncOperation m_AsyncOperation;
};

}  // namespace qt
