#include "backends/desktop/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <ostream>
#include <string_view>
#include <thread>

#include "backends/desktop/openal_audio_device.h"
#include "backends/desktop/sdl_gl_context.h"
#include "backends/desktop/window_size.h"
#include "backends/gl/gl_features.h"
#include "backends/gl/gl_renderer.h"
#include "backends/gl/program_builder.h"
#include "backends/headless/folder_options.h"
#include "backends/headless/headless_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/font.h"

namespace desktop {
namespace {

constexpr float kNineBySixteen = 9.0f / 16.0f;
constexpr float kShareOfDisplayHeight = 0.85f;
// A frame longer than this (a dragged window, a debugger) counts as this long.
constexpr float kLongestFrame = 0.1f;

bool ReadSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    try {
        std::size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        if (used != x) {
            return false;
        }
        const std::string rest = text.substr(x + 1);
        height = std::stoi(rest, &used);
        return used == rest.size() && width >= 90 && height >= 160 && width <= 16384 &&
               height <= 16384;
    } catch (...) {
        return false;
    }
}

// The screen as the game sees it: the drawable's pixels, origin lower left.
struct Surface {
    int width = 0;
    int height = 0;
    float scaleX = 1.0f;  // drawable pixels per window coordinate
    float scaleY = 1.0f;
};

// The window as it is, not as SDL takes it to be: SDL's own sizes give the drawable's
// pixels per window coordinate, the display server's the window's size.
Surface MeasureSurface(SDL_Window* window, const WindowSize& size, const gl::GlContext& context) {
    int sdlWidth = 0;
    int sdlHeight = 0;
    SDL_GetWindowSize(window, &sdlWidth, &sdlHeight);
    int drawableWidth = 0;
    int drawableHeight = 0;
    context.DrawableSize(drawableWidth, drawableHeight);
    Surface surface;
    surface.scaleX = sdlWidth > 0 ? static_cast<float>(drawableWidth) / sdlWidth : 1.0f;
    surface.scaleY = sdlHeight > 0 ? static_cast<float>(drawableHeight) / sdlHeight : 1.0f;
    int windowWidth = 0;
    int windowHeight = 0;
    size.Get(windowWidth, windowHeight);
    surface.width = static_cast<int>(std::lround(static_cast<float>(windowWidth) * surface.scaleX));
    surface.height =
        static_cast<int>(std::lround(static_cast<float>(windowHeight) * surface.scaleY));
    return surface;
}

bool SameSize(const Surface& a, const Surface& b) {
    return a.width == b.width && a.height == b.height;
}

void ApplySurface(const Surface& surface) {
    platform::InputFeed::SetScreenSize(surface.width, surface.height);
    platform::InputFeed::SetSafeArea(0, 0, static_cast<float>(surface.width),
                                     static_cast<float>(surface.height));
}

platform::Vector2 PointerPosition(const Surface& surface, int x, int y) {
    return {static_cast<float>(x) * surface.scaleX,
            static_cast<float>(surface.height) - static_cast<float>(y) * surface.scaleY};
}

bool IsInvisibleVideoDriver(const char* driver) {
    const std::string_view name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

long long MicrosecondsSinceEpoch() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

float SecondsBetween(Uint64 from, Uint64 to) {
    return static_cast<float>(static_cast<double>(to - from) /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
}

// The game as it is when its window can draw: the engine with its sound device, the main
// scene loaded, the first frame updated (its drawing left to do) and the interface font
// made.
struct BuiltGame {
    std::unique_ptr<headless::HeadlessBackend> backend;
    bool started = false;
    // When the first frame was updated (SDL's performance counter).
    Uint64 firstFrameAt = 0;
};

// Builds the game in two steps: the engine and the game's parts at once, the rest once
// `screen` tells the size the game is drawn at, or, when it holds none (no display),
// nothing more: a machine without a display hears nothing of its sound card either.
std::unique_ptr<BuiltGame> BuildGame(const DesktopOptions& options, const GameHooks& hooks,
                                     std::future<std::optional<Surface>> screen) {
    auto game = std::make_unique<BuiltGame>();
    headless::HeadlessOptions engineOptions;
    engineOptions.dataDir = options.dataDir;
    engineOptions.assetRoots = options.assetRoots;
    game->backend = std::make_unique<headless::HeadlessBackend>(engineOptions);
    if (hooks.install) {
        hooks.install(options.levelsDir);
    }
    const std::optional<Surface> surface = screen.get();
    if (!surface) {
        return game;
    }
    ApplySurface(*surface);
    platform::Engine& engine = game->backend->engine();
    engine.System<platform::AudioSystem>().SetDevice(std::make_unique<OpenAlAudioDevice>());
    game->started = game->backend->Start();
    if (game->started) {
        if (hooks.started) {
            hooks.started();
        }
        // As the frame loop times its first frame: from the main scene being up.
        const Uint64 startedAt = SDL_GetPerformanceCounter();
        game->firstFrameAt = SDL_GetPerformanceCounter();
        engine.UpdateFrame(SecondsBetween(startedAt, game->firstFrameAt));
        // Every screen has text; the font's atlas would otherwise be made while the
        // first frame is drawn.
        platform::Font::Default();
    }
    return game;
}

}  // namespace

std::optional<DesktopOptions> ParseDesktopArguments(const std::vector<std::string>& arguments,
                                                    std::ostream& err) {
    DesktopOptions options;
    auto fail = [&err](const std::string& why) -> std::optional<DesktopOptions> {
        err << "quarterturn: " << why << "\n" << kDesktopUsage;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        if (flag == "--report-first-frame") {
            options.reportFirstFrame = true;
            continue;
        }
        if (flag != "--window" && flag != "--data-dir" && flag != "--levels" &&
            flag != "--quality" && flag != "--frames") {
            return fail("unknown option '" + flag + "'");
        }
        if (i + 1 >= arguments.size()) {
            return fail(flag + " needs a value");
        }
        const std::string& value = arguments[++i];
        if (const std::string fault = headless::FolderOptionFault(flag, value); !fault.empty()) {
            return fail(fault);
        }
        if (flag == "--window") {
            if (!ReadSize(value, options.width, options.height)) {
                return fail("--window needs WIDTHxHEIGHT in pixels, not '" + value + "'");
            }
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--quality") {
            options.quality = value;
        } else if (flag == "--frames") {
            std::size_t used = 0;
            try {
                options.frames = std::stoi(value, &used);
            } catch (...) {
                used = 0;
            }
            if (used != value.size() || options.frames < 1) {
                return fail("--frames needs a count of frames, not '" + value + "'");
            }
        } else {
            options.levelsDir = value;
        }
    }
    return options;
}

int RunDesktop(const DesktopOptions& options, const GameHooks& hooks, std::ostream& err) {
    // Starting SDL and opening the window and its OpenGL context keep this thread busy
    // for most of the start-up; the game is built meanwhile on a second one: the engine
    // and the game's parts at once, and, once the size it is drawn at is known, the
    // sound device, the main scene and the interface font. Nothing there draws or calls
    // SDL, and nothing of it is touched here before the build is taken back.
    std::promise<std::optional<Surface>> screen;
    std::future<std::unique_ptr<BuiltGame>> building =
        std::async(std::launch::async, [&options, &hooks, size = screen.get_future()]() mutable {
            return BuildGame(options, hooks, std::move(size));
        });
    // Says there is no window after all; the build stops where it is.
    auto stopBuilding = [&screen, &building] {
        screen.set_value(std::nullopt);
        building.get().reset();
    };

    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "quarterturn: no display to open a window on (" << SDL_GetError()
            << "); run with --headless for the scripted game\n";
        stopBuilding();
        return 1;
    }
    // Finding no display, SDL falls back to a window nobody sees; that one is only
    // wanted when asked for by name (SDL_VIDEODRIVER=offscreen, as the tests do).
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr &&
        IsInvisibleVideoDriver(SDL_GetCurrentVideoDriver())) {
        err << "quarterturn: no display to open a window on; run with --headless for the "
               "scripted game\n";
        stopBuilding();
        SDL_Quit();
        return 1;
    }
    SdlGlContext::RequestAttributes();

    int width = options.width;
    int height = options.height;
    if (width == 0) {
        SDL_Rect usable{0, 0, 720, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
            SDL_GetDisplayBounds(0, &usable);
        }
        height = std::max(320, static_cast<int>(std::lround(usable.h * kShareOfDisplayHeight)));
        width = static_cast<int>(std::lround(static_cast<float>(height) * kNineBySixteen));
    }
    // The size the game is built for; the drawable measured once the window is up
    // replaces it if the window manager or a high-DPI display made it otherwise.
    Surface expected{width, height, 1.0f, 1.0f};
    if (options.fullscreen) {
        SDL_Rect display{0, 0, width, height};
        if (SDL_GetDisplayBounds(0, &display) == 0) {
            expected.width = display.w;
            expected.height = display.h;
        }
    }

    screen.set_value(expected);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow("Quarter Turn", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        err << "quarterturn: no window (" << SDL_GetError()
            << "); run with --headless for the scripted game\n";
        building.get().reset();
        SDL_Quit();
        return 1;
    }
    std::string why;
    std::unique_ptr<SdlGlContext> context = SdlGlContext::Create(window, why);
    if (context == nullptr) {
        err << "quarterturn: no OpenGL 3.3 (" << why
            << "); run with --headless for the scripted game\n";
        building.get().reset();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    // A context whose GLSL is older than the shaders' would draw a blank window forever.
    if (!gl::ShadersBuild(gl::GlFeatures::Of(*context).dialect, why)) {
        err << "quarterturn: cannot draw: " << why
            << "; run with --headless for the scripted game\n";
        building.get().reset();
        context.reset();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    const WindowSize windowSize(window);
    Surface surface = MeasureSurface(window, windowSize, *context);
    int exitCode = 0;
    std::thread closingSound;
    {
        const std::unique_ptr<BuiltGame> game = building.get();
        headless::HeadlessBackend& backend = *game->backend;
        platform::Engine& engine = backend.engine();
        if (!SameSize(surface, expected)) {
            ApplySurface(surface);
        }
        gl::GlRenderer renderer(*context);
        platform::RenderSystem::Get().set_device(&renderer);
        if (!game->started) {
            err << "quarterturn: the main scene could not be built\n";
            exitCode = 1;
        }

        bool running = exitCode == 0;
        bool paused = false;
        bool fullscreen = options.fullscreen;
        int framesDrawn = 0;
        // The first frame was updated while the window opened; it is drawn in the
        // first turn of the loop.
        bool firstFrameUpdated = game->started;
        Uint64 last = firstFrameUpdated ? game->firstFrameAt : SDL_GetPerformanceCounter();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        auto setPaused = [&](bool pause) {
            if (pause != paused) {
                paused = pause;
                engine.SendPause(pause);
            }
        };
        while (running) {
            SDL_Event event;
            // While hidden nothing is drawn: wait for the window to come back.
            bool haveEvent =
                paused ? SDL_WaitEventTimeout(&event, 250) != 0 : SDL_PollEvent(&event) != 0;
            while (haveEvent) {
                switch (event.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT:
                        switch (event.window.event) {
                            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                                // Also sent on a switch to full screen that did not happen.
                                const Surface measured =
                                    MeasureSurface(window, windowSize, *context);
                                if (!SameSize(measured, surface)) {
                                    ApplySurface(measured);
                                }
                                surface = measured;
                                break;
                            }
                            case SDL_WINDOWEVENT_HIDDEN:
                            case SDL_WINDOWEVENT_MINIMIZED:
                            case SDL_WINDOWEVENT_FOCUS_LOST:
                                setPaused(true);
                                break;
                            case SDL_WINDOWEVENT_SHOWN:
                            case SDL_WINDOWEVENT_RESTORED:
                            case SDL_WINDOWEVENT_FOCUS_GAINED:
                                setPaused(false);
                                break;
                            default:
                                break;
                        }
                        break;
                    case SDL_MOUSEMOTION:
                        platform::InputFeed::MouseMove(
                            PointerPosition(surface, event.motion.x, event.motion.y));
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_MOUSEBUTTONUP:
                        if (event.button.button == SDL_BUTTON_LEFT) {
                            platform::InputFeed::MouseButton(
                                0, event.type == SDL_MOUSEBUTTONDOWN,
                                PointerPosition(surface, event.button.x, event.button.y));
                        }
                        break;
                    case SDL_FINGERDOWN:
                    case SDL_FINGERMOTION:
                    case SDL_FINGERUP: {
                        const platform::TouchPhase phase =
                            event.type == SDL_FINGERDOWN
                                ? platform::TouchPhase::Began
                                : (event.type == SDL_FINGERUP ? platform::TouchPhase::Ended
                                                              : platform::TouchPhase::Moved);
                        const platform::Vector2 at{
                            event.tfinger.x * static_cast<float>(surface.width),
                            (1.0f - event.tfinger.y) * static_cast<float>(surface.height)};
                        platform::InputFeed::TouchEvent(static_cast<int>(event.tfinger.fingerId),
                                                        phase, at);
                        break;
                    }
                    case SDL_KEYDOWN:
                        if (event.key.repeat != 0) {
                            break;
                        }
                        switch (event.key.keysym.sym) {
                            case SDLK_ESCAPE:
                                if (!hooks.back || hooks.back()) {
                                    running = false;
                                }
                                break;
                            case SDLK_r:
                                if (hooks.restart) {
                                    hooks.restart();
                                }
                                break;
                            case SDLK_m:
                                if (hooks.toggleSound) {
                                    hooks.toggleSound();
                                }
                                break;
                            case SDLK_F11:
                                fullscreen = !fullscreen;
                                SDL_SetWindowFullscreen(
                                    window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                                break;
                            default:
                                break;
                        }
                        break;
                    default:
                        break;
                }
                haveEvent = SDL_PollEvent(&event) != 0;
            }
            if (!running) {
                break;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            if (paused) {
                last = now;
                continue;
            }
            const float elapsed =
                static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
            if (firstFrameUpdated) {
                firstFrameUpdated = false;
                engine.DrawFrame();
            } else {
                last = now;
                engine.Step(std::min(elapsed, kLongestFrame));
            }
            context->Present();
            if (framesDrawn == 0 && options.reportFirstFrame) {
                renderer.Finish();
                err << "quarterturn: first frame on screen at " << MicrosecondsSinceEpoch()
                    << " us\n";
            }
            if (options.frames > 0 && ++framesDrawn >= options.frames) {
                renderer.Finish();
                break;
            }

            // Keep to the game's frame rate without spinning: sleep off what
            // is left of the frame.
            const int asked = platform::Application::targetFrameRate();
            const int rate = asked > 0 ? asked : 60;
            const double frame = 1.0 / rate;
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < frame) {
                SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
            }
        }
        engine.SendQuit();
        platform::RenderSystem::Get().set_device(nullptr);
        // The sound device closes beside the rest of the teardown.
        closingSound =
            std::thread([device = engine.System<platform::AudioSystem>().TakeDevice()]() mutable {
                if (device != nullptr) {
                    device->Close();
                }
            });
    }
    context.reset();
    SDL_DestroyWindow(window);
    if (closingSound.joinable()) {
        closingSound.join();
    }
    SDL_Quit();
    return exitCode;
}

}  // namespace desktop
