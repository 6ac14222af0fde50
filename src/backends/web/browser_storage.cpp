#include "backends/web/browser_storage.h"

#include <emscripten.h>

#include "platform/core/log.h"

namespace web {
namespace {

void (*g_ready)() = nullptr;
bool g_refusalLogged = false;

// The browser said no once; saying it again on every store would only fill the console.
void LogRefusal(const char* what) {
    if (g_refusalLogged) {
        return;
    }
    g_refusalLogged = true;
    platform::Log::Warning(std::string("The browser keeps no progress (") + what +
                           "): this visit plays on, its progress is lost when the page closes");
}

}  // namespace
}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void qt_web_storage_mounted(int refused, const char* why) {
    if (refused != 0) {
        web::LogRefusal(why);
    }
    if (web::g_ready != nullptr) {
        void (*ready)() = web::g_ready;
        web::g_ready = nullptr;
        ready();
    }
}

EMSCRIPTEN_KEEPALIVE void qt_web_storage_refused(const char* why) {
    web::LogRefusal(why);
}

// In web_page.js.
void qt_mount_browser_storage(const char* folder);
void qt_keep_in_browser();

}  // extern "C"

namespace web {

void MountBrowserStorage(const std::filesystem::path& folder, void (*ready)()) {
    g_ready = ready;
    qt_mount_browser_storage(folder.string().c_str());
}

void KeepInBrowser() {
    qt_keep_in_browser();
}

bool BrowserStorage::WriteAtomically(std::string_view name, std::string_view bytes) {
    const bool written = files_.WriteAtomically(name, bytes);
    if (written) {
        KeepInBrowser();
    }
    return written;
}

bool BrowserStorage::MoveAside(std::string_view name, std::string_view newName) {
    const bool moved = files_.MoveAside(name, newName);
    if (moved) {
        KeepInBrowser();
    }
    return moved;
}

void BrowserStorage::RemoveLeftovers(std::string_view name) {
    files_.RemoveLeftovers(name);
    KeepInBrowser();
}

}  // namespace web
