#pragma once

namespace platform {

// Game time, sampled at the start of each frame.
class Time {
  public:
    // Scaled seconds since start-up.
    static float time();
    static double timeAsDouble();
    // Scaled seconds of the last frame.
    static float deltaTime();
    // A running average of recent frame times.
    static float smoothDeltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void set_timeScale(float scale);
    static int frameCount();
};

}  // namespace platform
