/*
 * Keeps a list of named clip states and moves the enabled ones along with game time. AddClip fills
 * the list, directly or from Configure; Play enables one state, and LateUpdate hands the frame
 * time to Advance, which disables a state that has run out. The enabled flag is the sole record of
 * what is playing, shared by Play, Stop, Advance and the queries.
 */
#include "platform/render/animation.h"

#include <cmath>

#include "platform/core/component_settings.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/render/setting_warning.h"

namespace platform {

void Animation::AddClip(std::string_view name, float length, WrapMode wrapMode) {
    // Adding a known name changes its length and wrap mode only; time, speed and enabled stay, so
    // a running clip goes on.
    if (AnimationState* existing = GetState(name)) {
        existing->length = length;
        existing->wrapMode = wrapMode;
        return;
    }
    AnimationState state;
    state.name = std::string(name);
    state.length = length;
    state.wrapMode = wrapMode;
    // Growing the vector can move the states, so pointers and references from GetState or
    // operator[] must not be held across AddClip.
    states_.push_back(std::move(state));
    if (default_clip_.empty()) {
        default_clip_ = std::string(name);
    }
}

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& state : states_) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        return *state;
    }
    stand_in_ = AnimationState();
    return stand_in_;
}

bool Animation::Play() {
    return !default_clip_.empty() && Play(default_clip_);
}

bool Animation::Play(std::string_view name) {
    AnimationState* chosen = GetState(name);
    // Checked before anything is stopped: an unknown name leaves the current clip playing.
    if (chosen == nullptr) {
        return false;
    }
    for (AnimationState& state : states_) {
        if (&state != chosen && state.enabled) {
            state.enabled = false;
            state.time = 0.0f;
        }
    }
    chosen->enabled = true;
    return true;
}

void Animation::Stop() {
    for (AnimationState& state : states_) {
        state.enabled = false;
        state.time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        state->enabled = false;
        state->time = 0.0f;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const AnimationState& state : states_) {
        if (state.name == name) {
            return state.enabled;
        }
    }
    return false;
}

bool Animation::isPlaying() const {
    for (const AnimationState& state : states_) {
        if (state.enabled) {
            return true;
        }
    }
    return false;
}

void Animation::Advance(float seconds) {
    for (AnimationState& state : states_) {
        if (!state.enabled) {
            continue;
        }
        state.time += seconds * state.speed;
        // A looping clip of length 0 has no range to wrap in; it falls through to the end tests
        // below and stops.
        if (state.wrapMode == WrapMode::Loop && state.length > 0.0f) {
            state.time = Mathf::Repeat(state.time, state.length);
            continue;
        }
        // These modes stay enabled and their time is not limited: with length 2 and time 5,
        // normalizedTime is 2.5.
        if (state.wrapMode == WrapMode::PingPong || state.wrapMode == WrapMode::ClampForever) {
            continue;
        }
        // With length 1, time 0.9 and a step of 0.2, time reaches 1.1, is set back to 1 and the
        // clip stops. Played backward from time 0 a clip stops at once, so time must be set above
        // 0 first.
        if (state.speed >= 0.0f && state.time >= state.length) {
            state.time = state.length;
            state.enabled = false;
        } else if (state.speed < 0.0f && state.time <= 0.0f) {
            state.time = 0.0f;
            state.enabled = false;
        }
    }
}

void Animation::OnEnable() {
    if (play_automatically_) {
        Play();
    }
}

void Animation::LateUpdate() {
    Advance(Time::deltaTime());
}

void Animation::Configure(const ComponentSettings& settings) {
    play_automatically_ = settings.Bool("playAutomatically", play_automatically_);
    if (settings.Has("clips")) {
        const Json& list = settings.json()["clips"];
        if (!list.is_array()) {
            WarnSetting(settings, "clips", "a list of {\"name\", \"length\"}");
        } else {
            for (const Json& entry : list) {
                auto name = entry.is_object() ? entry.find("name") : entry.end();
                // One bad entry is skipped with a warning and the rest still load.
                if (!entry.is_object() || name == entry.end() || !name->is_string()) {
                    WarnSetting(settings, "clips", "entries with a \"name\"");
                    continue;
                }
                auto length = entry.find("length");
                WrapMode wrap = WrapMode::Once;
                if (auto mode = entry.find("wrapMode"); mode != entry.end() && mode->is_string()) {
                    const std::string text = mode->get<std::string>();
                    wrap = text == "Loop"           ? WrapMode::Loop
                           : text == "PingPong"     ? WrapMode::PingPong
                           : text == "ClampForever" ? WrapMode::ClampForever
                                                    : WrapMode::Once;
                }
                // A missing or non-numeric length becomes 1 second, and an unknown wrapMode plays
                // as Once, both without a warning.
                AddClip(name->get<std::string>(),
                        length != entry.end() && length->is_number() ? length->get<float>() : 1.0f,
                        wrap);
            }
        }
    }
    // Read after the clips, so that it overrides the default AddClip took from the first one.
    if (settings.Has("clip")) {
        default_clip_ = settings.String("clip");
    }
}

}  // namespace platform
