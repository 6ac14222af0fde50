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

    // The backend's side: where the data folder is (kept for the whole run, engine or
    // not) and whether the game is running (true while the current engine lives,
    // unless the backend says otherwise).
    static void SetPersistentDataPath(std::string path);
    static void SetIsPlaying(bool playing);
};

// The screen size and safe area come from the backend through InputFeed. Without one,
// a portrait phone screen of 1080 x 1920 with the whole screen safe.
class Screen {
  public:
    static int width();
    static int height();
    // The part of the screen free of notches and rounded corners, in pixels.
    static Rect safeArea();
};

}  // namespace platform
