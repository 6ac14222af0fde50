#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_settings.h"
#include "platform/core/time.h"
#include "platform/render/setting_warning.h"

namespace platform {
namespace {

// The shortest cycle a looping system runs, so that a zero duration cannot spin.
constexpr float kShortestCycle = 0.0001f;

void ReadCurve(const ComponentSettings& settings, std::string_view key, MinMaxCurve& curve) {
    if (!settings.Has(key)) {
        return;
    }
    const Json& value = settings.json()[std::string(key)];
    if (value.is_number()) {
        curve = MinMaxCurve(value.get<float>());
    } else if (value.is_array() && value.size() == 2 && value[0].is_number() &&
               value[1].is_number()) {
        curve = MinMaxCurve(value[0].get<float>(), value[1].get<float>());
    } else {
        WarnSetting(settings, key, "a number or [min, max]");
    }
}

}  // namespace

void MinMaxCurve::SetMultiplier(float value) {
    if (mode == Mode::Constant) {
        constant = constantMin = constantMax = value;
        return;
    }
    if (constantMax != 0.0f) {
        const float scale = value / constantMax;
        constantMin *= scale;
        constantMax = value;
    } else {
        constantMin = constantMax = value;
    }
    constant = constantMax;
}

float ParticleSystem::NextRandom() {
    // xorshift32: each system draws its own numbers and leaves the game's
    // random sequence alone.
    random_state_ ^= random_state_ << 13;
    random_state_ ^= random_state_ >> 17;
    random_state_ ^= random_state_ << 5;
    return static_cast<float>(random_state_ >> 8) / static_cast<float>(1u << 24);
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && emitting_;
}

void ParticleSystem::Play() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Stopped) {
        Restart();
    }
}

void ParticleSystem::Restart() {
    const auto capacity = static_cast<std::size_t>(std::max(main_.maxParticles, 0));
    if (ages_.capacity() < capacity) {
        ages_.reserve(capacity);
    }
    random_state_ ^= static_cast<std::uint32_t>(instance_id() * 2654435761u) | 1u;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.0f;
    emit_credit_ = 0.0f;
    delay_left_ = std::max(main_.startDelay.Evaluate(NextRandom()), 0.0f);
}

void ParticleSystem::Stop(StopBehavior behavior) {
    emitting_ = false;
    state_ = State::Stopped;
    if (behavior == StopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Pause() {
    if (state_ == State::Playing) {
        state_ = State::Paused;
    }
}

void ParticleSystem::Clear() {
    ages_.clear();
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

void ParticleSystem::Simulate(float seconds) {
    Advance(seconds);
}

void ParticleSystem::Spawn(int count) {
    const int room = std::max(main_.maxParticles - particleCount(), 0);
    for (int i = 0; i < std::min(count, room); ++i) {
        const float lifetime = main_.startLifetime.Evaluate(NextRandom());
        if (lifetime > 0.0f) {
            ages_.push_back({0.0f, lifetime});
        }
    }
}

void ParticleSystem::Advance(float seconds) {
    if (state_ == State::Paused || seconds <= 0.0f) {
        return;
    }
    const float step = seconds * main_.simulationSpeed;
    for (std::size_t i = 0; i < ages_.size();) {
        ages_[i].age += step;
        if (ages_[i].age >= ages_[i].lifetime) {
            ages_[i] = ages_.back();
            ages_.pop_back();
        } else {
            ++i;
        }
    }
    if (state_ != State::Playing) {
        return;
    }
    float remaining = step;
    const float consumed = std::min(remaining, delay_left_);
    delay_left_ -= consumed;
    remaining -= consumed;
    const float duration = std::max(main_.duration, main_.loop ? kShortestCycle : 0.0f);
    while (emitting_ && remaining > 0.0f) {
        const float slice = main_.loop ? remaining : std::min(remaining, duration - time_);
        if (emission_.enabled) {
            emit_credit_ += emission_.rateOverTimeMultiplier() * slice;
            const float whole = std::floor(emit_credit_);
            emit_credit_ -= whole;
            Spawn(static_cast<int>(whole));
        }
        time_ += slice;
        remaining -= slice;
        if (time_ >= duration) {
            if (main_.loop) {
                time_ = std::fmod(time_, duration);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
        if (!main_.loop && time_ >= duration) {
            break;
        }
    }
    if (!emitting_ && ages_.empty()) {
        state_ = State::Stopped;
    }
}

void ParticleSystem::OnEnable() {
    if (main_.playOnAwake && state_ == State::Stopped) {
        Play();
    }
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime());
}

void ParticleSystem::Configure(const ComponentSettings& settings) {
    main_.duration = settings.Float("duration", main_.duration);
    main_.loop = settings.Bool("loop", main_.loop);
    ReadCurve(settings, "startDelay", main_.startDelay);
    ReadCurve(settings, "startLifetime", main_.startLifetime);
    ReadCurve(settings, "startSpeed", main_.startSpeed);
    ReadCurve(settings, "startSize", main_.startSize);
    main_.maxParticles = settings.Int("maxParticles", main_.maxParticles);
    main_.playOnAwake = settings.Bool("playOnAwake", main_.playOnAwake);
    main_.simulationSpeed = settings.Float("simulationSpeed", main_.simulationSpeed);
    emission_.enabled = settings.Bool("emission", emission_.enabled);
    ReadCurve(settings, "rateOverTime", emission_.rateOverTime);
    size_over_lifetime_.enabled = settings.Bool("sizeOverLifetime", size_over_lifetime_.enabled);
    size_over_lifetime_.sizeMultiplier =
        settings.Float("sizeMultiplier", size_over_lifetime_.sizeMultiplier);
}

}  // namespace platform
