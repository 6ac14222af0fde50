#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QT_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QT_LEAK_CHECKER 1
#endif
#endif
#if defined(QT_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

namespace gl {

// Mesa and the window system load their drivers when a display and a context are first
// made, and keep a few of the drivers' own allocations until the process ends, after the
// drivers are unloaded: the leak checker can neither free nor name them. What is
// allocated while one of these lives is not counted as ours; `End` stops it early.
class DriverAllocations {
  public:
    DriverAllocations() {
#if defined(QT_LEAK_CHECKER)
        __lsan_disable();
#endif
    }
    ~DriverAllocations() {
        End();
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;

    void End() {
        if (ended_) {
            return;
        }
        ended_ = true;
#if defined(QT_LEAK_CHECKER)
        __lsan_enable();
#endif
    }

  private:
    bool ended_ = false;
};

}  // namespace gl
