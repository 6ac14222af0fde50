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

    // Whether `seconds` of game time have passed since `since`, a reading of
    // timeAsDouble(). Game time adds up float frame times, so frames meant to
    // make up exactly `seconds` (fifteen of 0.02 s for 0.3 s) can fall short by
    // a rounding; an age approximately equal to `seconds` counts as passed.
    static bool HasElapsed(double since, float seconds);
};

}  // namespace platform
