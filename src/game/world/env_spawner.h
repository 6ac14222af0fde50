#pragma once

#include "platform/core/component.h"

namespace qt {

// The decorative field beside the road. It publishes itself so that the flow can
// tell it when levels start, move on and end; the field itself comes later.
class EnvSpawner final : public platform::Component {
  public:
    static EnvSpawner* Instance;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) {
            Instance = nullptr;
        }
    }

    void OnLevelStart() { ++m_LevelStarts; }
    void OnNextLevel() { ++m_NextLevels; }
    void OnLevelEnd() { ++m_LevelEnds; }

    int m_LevelStarts = 0;
    int m_NextLevels = 0;
    int m_LevelEnds = 0;
};

}  // namespace qt
