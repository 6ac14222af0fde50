#include "backends/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "backends/desktop/openal_audio_device.h"
#include "backends/headless/headless_backend.h"
#include "backends/web/browser_storage.h"
#include "backends/web/page_surface.h"
#include "backends/web/primary_finger.h"
#include "backends/web/webgl_context.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/ui/font.h"

namespace web {
namespace {

// A frame longer than this (a tab in the background, a debugger) counts as this long.
constexpr double kLongestFrameSeconds = 0.1;
// The browser's animation frames come at the display's rate; a frame of play is due once
// the game's frame time has nearly passed (the frames' own timing jitters by a little).
constexpr double kFrameSlackSeconds = 0.004;

// The stages of the start-up, one a browser frame, then play.
enum class Stage { Building, MakingFont, Playing, Quit };

struct Page {
    WebOptions options;
    WebHooks hooks;
    std::unique_ptr<headless::HeadlessBackend> backend;
    std::unique_ptr<WebGlContext> context;
    PageSurface surface;
    PrimaryFinger finger;
    Stage stage = Stage::Building;
    bool hidden = false;
    bool soundResumed = false;
    double lastFrameAt = 0.0;
};

Page* g_page = nullptr;

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

// The page's env(safe-area-inset-*), which the shell's style gives its root as the
// properties --safe-top, --safe-right, --safe-bottom and --safe-left, in CSS pixels.
EM_JS(double, qt_safe_inset, (int side), {
    var names = [ "--safe-top", "--safe-right", "--safe-bottom", "--safe-left" ];
    var value = getComputedStyle(document.documentElement).getPropertyValue(names[side]);
    var inset = parseFloat(value);
    return isFinite(inset) ? inset : 0;
});

// Browsers start sound only after a touch or a click on the page.
EM_JS(void, qt_resume_sound, (), {
    if (typeof AL !=
        = "undefined" && AL.currentCtx&& AL.currentCtx.audioCtx&& AL.currentCtx.audioCtx.state !=
        = "running") {
        AL.currentCtx.audioCtx.resume();
    }
});

// pagehide has no html5.h callback of its own; a page brought back from the browser's
// cache after it starts again, as a fresh visit, from what it stored.
EM_JS(void, qt_listen_for_page_leaving, (), {
    window.addEventListener(
        "pagehide", function() { _qt_web_page_hidden(); });
    window.addEventListener(
        "pageshow", function(event) {
            if (event.persisted) {
                location.reload();
            }
        });
});

void MeasureSurface(Page& page) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(page.options.canvas, &cssWidth, &cssHeight);
    page.surface = SurfaceFor(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    emscripten_set_canvas_element_size(page.options.canvas, page.surface.width,
                                       page.surface.height);
    platform::InputFeed::SetScreenSize(page.surface.width, page.surface.height);
    const SafeRect safe = SafeAreaOf(page.surface, qt_safe_inset(0), qt_safe_inset(1),
                                     qt_safe_inset(2), qt_safe_inset(3));
    platform::InputFeed::SetSafeArea(safe.x, safe.y, safe.width, safe.height);
}

void ResumeSoundOnce(Page& page) {
    if (!page.soundResumed) {
        page.soundResumed = true;
        qt_resume_sound();
    }
}

void SetHidden(Page& page, bool hidden) {
    if (hidden == page.hidden || page.stage != Stage::Playing) {
        page.hidden = hidden;
        return;
    }
    page.hidden = hidden;
    // The pause notice stores progress, as when a phone's app goes to the background.
    page.backend->engine().SendPause(hidden);
    page.lastFrameAt = NowSeconds();
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    Page& page = *static_cast<Page*>(data);
    ResumeSoundOnce(page);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        const platform::Vector2 at = page.surface.ToScreen(touch.targetX, touch.targetY);
        const int finger = static_cast<int>(touch.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (page.finger.Down(finger)) {
                platform::InputFeed::MouseMove(at);
                platform::InputFeed::MouseButton(0, true, at);
            }
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            if (page.finger.IsPointer(finger)) {
                platform::InputFeed::MouseMove(at);
            }
        } else if (page.finger.Up(finger)) {
            platform::InputFeed::MouseButton(0, false, at);
        }
    }
    // Taken: no scrolling, no zoom, and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    Page& page = *static_cast<Page*>(data);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    const platform::Vector2 at = page.surface.ToScreen(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            ResumeSoundOnce(page);
            platform::InputFeed::MouseButton(0, true, at);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            platform::InputFeed::MouseButton(0, false, at);
            break;
        default:
            platform::InputFeed::MouseMove(at);
            break;
    }
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
    MeasureSurface(*static_cast<Page*>(data));
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* data) {
    MeasureSurface(*static_cast<Page*>(data));
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    SetHidden(*static_cast<Page*>(data), event->hidden != 0);
    return EM_FALSE;
}

void ListenToPage(Page& page) {
    const char* canvas = page.options.canvas;
    emscripten_set_touchstart_callback(canvas, &page, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, &page, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, &page, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, &page, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, &page, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, &page, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, &page, EM_TRUE, OnMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(&page, EM_FALSE, OnOrientation);
    emscripten_set_visibilitychange_callback(&page, EM_FALSE, OnVisibility);
    qt_listen_for_page_leaving();
}

// The first frames build the game (what the desktop does on its build thread while its
// window opens), a step a frame so that the page stays responsive: the main scene with
// its first update, then the interface font; then play.
void Frame() {
    Page& page = *g_page;
    platform::Engine& engine = page.backend->engine();
    const double now = NowSeconds();
    switch (page.stage) {
        case Stage::Building:
            if (!page.backend->Start()) {
                platform::Log::Error("The main scene could not be built");
                page.stage = Stage::Quit;
                emscripten_cancel_main_loop();
                return;
            }
            if (page.hooks.started) {
                page.hooks.started();
            }
            engine.UpdateFrame(0.0f);
            engine.DrawFrame();
            page.stage = Stage::MakingFont;
            page.lastFrameAt = now;
            return;
        case Stage::MakingFont:
            platform::Font::Default();
            page.stage = Stage::Playing;
            page.lastFrameAt = now;
            return;
        case Stage::Playing:
            break;
        case Stage::Quit:
            return;
    }
    if (page.hidden) {
        return;
    }
    const int asked = platform::Application::targetFrameRate();
    const double frameSeconds = 1.0 / (asked > 0 ? asked : 60);
    const double elapsed = now - page.lastFrameAt;
    if (elapsed + kFrameSlackSeconds < frameSeconds) {
        return;
    }
    page.lastFrameAt = now;
    engine.Step(static_cast<float>(std::min(elapsed, kLongestFrameSeconds)));
}

void StorageReady() {
    Page& page = *g_page;
    headless::HeadlessOptions engineOptions;
    engineOptions.dataDir = page.options.dataDir;
    engineOptions.assetRoots = page.options.assetRoots;
    engineOptions.storage = [](const std::filesystem::path& folder) {
        return std::make_unique<BrowserStorage>(folder);
    };
    page.backend = std::make_unique<headless::HeadlessBackend>(engineOptions);
    MeasureSurface(page);
    page.context = WebGlContext::Create(page.options.canvas);
    if (!page.context) {
        platform::Log::Error("This browser offers no WebGL 2: the game cannot be drawn");
        return;
    }
    page.context->Attach();
    // A page that may not play sound plays silent.
    page.backend->engine().System<platform::AudioSystem>().SetDevice(
        std::make_unique<desktop::OpenAlAudioDevice>());
    if (page.hooks.install) {
        page.hooks.install();
    }
    ListenToPage(page);
    // A page opened in the background starts playing once it is shown.
    EmscriptenVisibilityChangeEvent visibility;
    page.hidden = emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
                  visibility.hidden != 0;
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
}

}  // namespace

void StartWeb(WebOptions options, WebHooks hooks) {
    g_page = new Page{std::move(options), std::move(hooks)};
    MountBrowserStorage(g_page->options.dataDir, StorageReady);
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void qt_web_page_hidden() {
    web::Page* page = web::g_page;
    if (page == nullptr || page->stage != web::Stage::Playing) {
        return;
    }
    // The quit notice stores progress; the page may be gone before another frame runs.
    page->stage = web::Stage::Quit;
    page->backend->engine().SendQuit();
    emscripten_cancel_main_loop();
}
