/*
 * Static access to settings held in the current engine's state. Each call looks the state up
 * afresh, so it follows engines as they come and go; with no engine, getters give a fixed fallback
 * and the engine setters do nothing. The data path alone lives outside the engine.
 */
#include "platform/core/application.h"

#include "platform/core/engine_state.h"

namespace platform {
namespace {

// Set once by the backend for the whole run, before or after engines come and go.
std::string& DataPath() {
    // Built on the first call, so the path can be set at any point of start-up.
    static std::string path;
    return path;
}

}  // namespace

int Application::targetFrameRate() {
    const EngineState* state = CurrentEngineState();
    return state != nullptr ? state->target_frame_rate : -1;
}

void Application::set_targetFrameRate(int framesPerSecond) {
    // Without an engine the value is dropped, not kept for the next one.
    if (EngineState* state = CurrentEngineState()) {
        state->target_frame_rate = framesPerSecond;
    }
}

// The reference is to the one shared string, so a later SetPersistentDataPath changes what its
// holder sees.
const std::string& Application::persistentDataPath() {
    return DataPath();
}

bool Application::isPlaying() {
    const EngineState* state = CurrentEngineState();
    return state != nullptr && state->is_playing;
}

void Application::SetPersistentDataPath(std::string path) {
    DataPath() = std::move(path);
}

void Application::SetIsPlaying(bool playing) {
    if (EngineState* state = CurrentEngineState()) {
        state->is_playing = playing;
    }
}

int Screen::width() {
    const EngineState* state = CurrentEngineState();
    return state != nullptr ? state->screen_width : 0;
}

int Screen::height() {
    const EngineState* state = CurrentEngineState();
    return state != nullptr ? state->screen_height : 0;
}

Rect Screen::safeArea() {
    const EngineState* state = CurrentEngineState();
    if (state == nullptr) {
        return {};
    }
    // An area given explicitly wins; otherwise it is the whole screen, so 1080 x 1920 gives 0, 0,
    // 1080, 1920.
    if (state->has_safe_area) {
        return state->safe_area;
    }
    return {0.0f, 0.0f, static_cast<float>(state->screen_width),
            static_cast<float>(state->screen_height)};
}

}  // namespace platform
