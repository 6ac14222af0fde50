#pragma once

#include <string>

#include "platform/math/rect.h"

namespace platform {

class Application {
public:
    static int targetFrameRate();
    static void set_targetFrameRate(int framesPerSecond);
    // The folder where the game keeps its files (settings store, photos).
    static const std::string& persistentDataPath();
    static bool isPlaying();
};

class Screen {
public:
    static int width();
    static int height();
    // The part of the screen free of notches and rounded corners, in pixels.
    static Rect safeArea();
};

}  // namespace platform
