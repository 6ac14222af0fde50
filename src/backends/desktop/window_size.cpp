#include "backends/desktop/window_size.h"

#include <SDL_syswm.h>

namespace desktop {

WindowSize::WindowSize(SDL_Window* window) : window_(window) {
    SDL_GetWindowSize(window_, &width_, &height_);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        onX_ = true;
        xWindow_ = info.info.x11.window;
        // A window opened full screen is made at its windowed size and left for a window
        // manager to enlarge, while SDL takes it for the display's size.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
            width_ = attributes.width;
            height_ = attributes.height;
        }
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        SDL_SetEventFilter(&WindowSize::Filter, this);
    }
#endif
}

WindowSize::~WindowSize() {
    if (onX_) {
        SDL_SetEventFilter(nullptr, nullptr);
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    }
}

void WindowSize::Get(int& width, int& height) const {
    if (onX_) {
        width = width_;
        height = height_;
    } else {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

// Runs on the thread that pumps SDL's events, before SDL handles the X event; the server's
// notices are taken here and kept out of the queue.
int WindowSize::Filter(void* self, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    auto& size = *static_cast<WindowSize*>(self);
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message != nullptr && message->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = message->msg.x11.event;
        if (x.type == ConfigureNotify && x.xconfigure.window == size.xWindow_) {
            size.width_ = x.xconfigure.width;
            size.height_ = x.xconfigure.height;
        }
    }
#else
    (void)self;
#endif
    return 0;
}

}  // namespace desktop
