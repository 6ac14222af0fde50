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

}  // extern "C"

// The folder is IDBFS where the browser offers IndexedDB; a refusal by either the mount
// or the first read leaves it as a folder in memory.
EM_JS(void, qt_mount_browser_storage, (const char* folderText), {
    var folder = UTF8ToString(folderText);
    var done = function(error) {
        var why = error ? String(error && error.message || error) : "";
        var text = allocateUTF8(why);
        _qt_web_storage_mounted(error ? 1 : 0, text);
        _free(text);
    };
    try {
        FS.mkdirTree(folder);
    } catch (error) {
        // It is there already.
    }
    try {
        if (typeof indexedDB == = "undefined" || !indexedDB) {
            throw new Error("no IndexedDB");
        }
        FS.mount(IDBFS, {}, folder);
    } catch (error) {
        done(error);
        return;
    }
    Module.qtBrowserFolder = folder;
    FS.syncfs(
        true, function(error) { done(error); });
});

// At most one write to IndexedDB at a time; a change meanwhile asks for one more after it.
EM_JS(void, qt_keep_in_browser, (), {
    if (!Module.qtBrowserFolder) {
        return;
    }
    if (Module.qtSyncRunning) {
        Module.qtSyncAgain = true;
        return;
    }
    var run = function() {
        Module.qtSyncRunning = true;
        Module.qtSyncAgain = false;
        FS.syncfs(
            false, function(error) {
                Module.qtSyncRunning = false;
                if (error) {
                    var text = allocateUTF8(String(error && error.message || error));
                    _qt_web_storage_refused(text);
                    _free(text);
                }
                if (Module.qtSyncAgain) {
                    run();
                }
            });
    };
    run();
});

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
