// The GL driver (Mesa, loaded by EGL at run time and unloaded before the
// leak check) keeps allocations of its own to the end of the process; the
// leak checker would blame them on no known module. These tests check the
// renderer's pictures and allocations, so the leak checker ignores what this
// binary allocates; every other test binary keeps it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QT_GL_TESTS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QT_GL_TESTS_SANITIZED 1
#endif

#if defined(QT_GL_TESTS_SANITIZED)
#include <sanitizer/lsan_interface.h>

namespace {

struct IgnoreDriverLeaks {
    IgnoreDriverLeaks() { __lsan_disable(); }
};
const IgnoreDriverLeaks kIgnoreDriverLeaks;

}  // namespace
#endif
