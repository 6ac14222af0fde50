#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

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

// A particle emitter. Each particle is born by the emission rate at a point
// of the emitter's shape, flies at startSpeed along the shape's direction and
// dies at the end of its lifetime; its size and colour follow its life. The
// particles live in the system's own space (they move with it) or in the world
// (they stay where they were born). Storage for particles is made once, when
// the system first plays; the random numbers are the system's own, so a run
// draws the same particles every time and the game's sequence is left alone.
//
// A system plays for `duration` seconds after `startDelay`, then starts over
// when it loops; when it does not, it stops emitting and stops playing once its
// last particle has died, at most startDelay + duration + the longest lifetime
// after Play.
class ParticleSystem final : public Component {
  public:
    enum class SimulationSpace { Local, World };
    enum class ShapeType { Cone, Sphere, Circle };

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        Color startColor = Color::white();
        SimulationSpace simulationSpace = SimulationSpace::Local;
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
    // Where particles are born and which way they fly, in the system's space:
    // a cone opening along +z from a disc of `radius`, every way from a ball,
    // or outwards in the xy plane from a disc (a burst facing the viewer).
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float angle = 25.0f;  // degrees from +z
        float radius = 1.0f;
    };
    // The size is startSize times `size` at the particle's age (0 at birth, 1
    // at death) times sizeMultiplier.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size = 1.0f;
        float sizeMultiplier = 1.0f;
    };
    // The colour is startColor times the blend from `from` to `to` over the life.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color from = Color::white();
        Color to = Color::white();
    };
    // One particle, in the simulation space.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float startSize;
    };

    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    SizeOverLifetimeModule& sizeOverLifetime() { return size_over_lifetime_; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return size_over_lifetime_; }
    ShapeModule& shape() { return shape_; }
    const ShapeModule& shape() const { return shape_; }
    ColorOverLifetimeModule& colorOverLifetime() { return color_over_lifetime_; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return color_over_lifetime_; }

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
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // The living particles, for drawing.
    std::span<const Particle> particles() const { return particles_; }
    Vector3 WorldPositionOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Settings: "duration", "loop", "startDelay", "startLifetime", "startSpeed",
    // "startSize" (each a number or [min, max]), "startColor", "simulationSpace"
    // ("Local" or "World"), "maxParticles", "playOnAwake", "simulationSpeed",
    // "emission" (bool), "rateOverTime", "shape" ("Cone", "Sphere",
    // "Circle" or false),
    // "shapeAngle", "shapeRadius", "sizeOverLifetime" (bool), "sizeCurve" (a
    // number or [birth, death]), "sizeMultiplier", "colorOverLifetime" ([from,
    // to] colours).
    void Configure(const ComponentSettings& settings) override;

  private:
    friend class ParticleSystems;
    enum class State { Stopped, Playing, Paused };

    void Restart();
    void Advance(float seconds);
    void Spawn(int count);
    float NextRandom();
    // A point of the shape and the way a particle born there flies, in the
    // system's space.
    void PickBirth(Vector3& position, Vector3& direction);

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    SizeOverLifetimeModule size_over_lifetime_;
    ColorOverLifetimeModule color_over_lifetime_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float delay_left_ = 0.0f;
    float time_ = 0.0f;
    float emit_credit_ = 0.0f;
    std::vector<Particle> particles_;
    std::uint32_t random_state_ = 0x9E3779B9u;
    std::size_t list_slot_ = 0;
};

// The enabled particle systems of an engine, for the backend that draws them.
class ParticleSystems final : public EngineSystem {
  public:
    ParticleSystems() { enabled_.reserve(64); }
    // The current engine's list if any system was ever enabled; else null.
    static ParticleSystems* Find();
    const std::vector<ParticleSystem*>& enabled() const { return enabled_; }
    void OnShutdown() override;

  private:
    friend class ParticleSystem;
    bool Holds(const ParticleSystem& system) const;
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

    std::vector<ParticleSystem*> enabled_;
    bool shut_down_ = false;
};

}  // namespace platform
