#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace platform {

// A value that is a constant or drawn between two constants per particle.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants };

    Mode mode = Mode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
    MinMaxCurve(float min, float max)
        : mode(Mode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}

    // The largest value a particle can get.
    float Max() const { return mode == Mode::Constant ? constant : constantMax; }
    // The value at `t` in 0..1 between the two constants (the constant itself in Constant mode).
    float Evaluate(float t) const {
        return mode == Mode::Constant ? constant : constantMin + (constantMax - constantMin) * t;
    }
    // Scales the curve so that Max() becomes `value`.
    void SetMultiplier(float value);
};

// A particle emitter. Headless the particles are simulated only as far as
// their number goes: birth by the emission rate, death by their lifetime, so
// that isPlaying, time and particleCount behave as on screen. Storage for
// particles is made once, when the system first plays.
//
// A system plays for `duration` seconds after `startDelay`, then starts over
// when it loops; when it does not, it stops emitting and stops playing once its
// last particle has died, at most startDelay + duration + the longest lifetime
// after Play.
class ParticleSystem final : public Component {
  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        float simulationSpeed = 1.0f;

        float startDelayMultiplier() const { return startDelay.Max(); }
        void set_startDelayMultiplier(float value) { startDelay.SetMultiplier(value); }
        float startLifetimeMultiplier() const { return startLifetime.Max(); }
        void set_startLifetimeMultiplier(float value) { startLifetime.SetMultiplier(value); }
        float startSizeMultiplier() const { return startSize.Max(); }
        void set_startSizeMultiplier(float value) { startSize.SetMultiplier(value); }
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;

        float rateOverTimeMultiplier() const { return rateOverTime.Max(); }
        void set_rateOverTimeMultiplier(float value) { rateOverTime.SetMultiplier(value); }
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float sizeMultiplier = 1.0f;
    };

    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    SizeOverLifetimeModule& sizeOverLifetime() { return size_over_lifetime_; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return size_over_lifetime_; }

    // Starts from the beginning when stopped, resumes when paused.
    void Play();
    // Stops emitting; with StopEmittingAndClear the particles go at once too.
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause();
    // Removes the particles; playing goes on.
    void Clear();
    // Emits `count` particles now (within maxParticles).
    void Emit(int count);
    // Advances the system by `seconds` as if that much time had passed.
    void Simulate(float seconds);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    // Still has particles, or is still playing.
    bool IsAlive() const { return isPlaying() || particleCount() > 0; }
    // Seconds into the current cycle, 0..duration (after the start delay).
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(ages_.size()); }

    void OnEnable() override;
    void Update() override;
    // Settings: "duration", "loop", "startDelay", "startLifetime", "startSpeed",
    // "startSize" (each a number or [min, max]), "maxParticles", "playOnAwake",
    // "simulationSpeed", "emission" (bool), "rateOverTime", "sizeOverLifetime"
    // (bool), "sizeMultiplier".
    void Configure(const ComponentSettings& settings) override;

  private:
    enum class State { Stopped, Playing, Paused };
    struct Particle {
        float age;
        float lifetime;
    };

    void Restart();
    void Advance(float seconds);
    void Spawn(int count);
    float NextRandom();

    MainModule main_;
    EmissionModule emission_;
    SizeOverLifetimeModule size_over_lifetime_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float delay_left_ = 0.0f;
    float time_ = 0.0f;
    float emit_credit_ = 0.0f;
    std::vector<Particle> ages_;
    std::uint32_t random_state_ = 0x9E3779B9u;
};

}  // namespace platform
