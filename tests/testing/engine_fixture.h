#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace testing_support {

// A fresh engine for each test, stepped with the headless frame time of 1/30 s.
class EngineTest : public ::testing::Test {
  protected:
    static constexpr float kFrameTime = 1.0f / 30.0f;

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrameTime);
        }
    }
    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds / kFrameTime + 0.5f)); }

    platform::Engine engine;
};

}  // namespace testing_support
