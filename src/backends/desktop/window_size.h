#pragma once

#include <SDL.h>

namespace desktop {

// The window's size as the display server has it. Switching to full screen, SDL takes the
// display's size for the window's at once and tells it as a resize; on X without a window
// manager nothing ever resizes the window, and switching back leaves SDL at the display's
// size too. On X the size is asked of the server at the start, then read from its notices
// of the window's shape, which come before SDL's size change for them; elsewhere SDL's size
// is the window's.
class WindowSize {
  public:
    explicit WindowSize(SDL_Window* window);
    ~WindowSize();
    WindowSize(const WindowSize&) = delete;
    WindowSize& operator=(const WindowSize&) = delete;

    // In window coordinates (SDL_GetWindowSize's units).
    void Get(int& width, int& height) const;

  private:
    static int Filter(void* self, SDL_Event* event);

    SDL_Window* window_;
    bool onX_ = false;
    unsigned long xWindow_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace desktop
