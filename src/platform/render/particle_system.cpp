/*
 * Runs a particle emitter: its clock, births, flight and deaths, and the look of a particle at its
 * age. Update and Simulate both feed Advance, which ages and moves the living, works off the start
 * delay, then turns the time left into births through Spawn and PickBirth. Random draws share one
 * per-system state, so adding or reordering a draw changes the particles that follow. Enabled
 * systems also sit in a per-engine list in which each remembers its slot, so leaving needs no
 * search.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_settings.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/material_description.h"
#include "platform/render/setting_warning.h"

namespace platform {
namespace {

// The shortest cycle a looping system runs, so that a zero duration cannot spin.
constexpr float kShortestCycle = 0.0001f;

// A missing key or a value of the wrong form leaves the curve as it was; only the wrong form
// warns.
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

Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void MinMaxCurve::SetMultiplier(float value) {
    if (mode == Mode::Constant) {
        constant = constantMin = constantMax = value;
        return;
    }
    // Scaling both ends keeps their ratio: [2, 4] set to 8 becomes [4, 8]. A maximum of zero has
    // no ratio to keep, so both ends take the value.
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
    // The top 24 bits over 2^24 fit a float exactly, so the result lies in 0..1 and never reaches
    // 1.
    return static_cast<float>(random_state_ >> 8) / static_cast<float>(1u << 24);
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && emitting_;
}

void ParticleSystem::Play() {
    // Resuming leaves the clock, the remaining delay and the emission credit where Pause froze
    // them.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Stopped) {
        Restart();
    }
}

// Resets the clock but not the particles: those still flying after a plain Stop live on beside the
// new ones.
void ParticleSystem::Restart() {
    const auto capacity = static_cast<std::size_t>(std::max(main_.maxParticles, 0));
    if (particles_.capacity() < capacity) {
        particles_.reserve(capacity);
    }
    random_state_ ^= static_cast<std::uint32_t>(instance_id() * 2654435761u) | 1u;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.0f;
    emit_credit_ = 0.0f;
    delay_left_ = std::max(main_.startDelay.Evaluate(NextRandom()), 0.0f);
}

// Stopped does not freeze the particles: Advance goes on ageing and moving them until they die,
// whereas Paused holds them still.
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
    particles_.clear();
}

// Does not look at the play state, so a burst works on a stopped system too, and Advance then
// carries it to its end.
void ParticleSystem::Emit(int count) {
    Spawn(count);
}

void ParticleSystem::Simulate(float seconds) {
    Advance(seconds);
}

void ParticleSystem::PickBirth(Vector3& position, Vector3& direction) {
    if (!shape_.enabled) {
        position = Vector3::zero();
        direction = Vector3::forward();
        return;
    }
    const float turn = NextRandom() * 2.0f * Mathf::PI;
    if (shape_.shapeType == ShapeType::Sphere) {
        // Uniform over the sphere: the height uniform in -1..1, the turn about it.
        const float z = NextRandom() * 2.0f - 1.0f;
        // The clamp keeps rounding from handing sqrt a negative number near the poles. A height of
        // 0.6 gives a ring of 0.8, so the direction has length 1.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(turn), ring * std::sin(turn), z};
        position = direction * (shape_.radius * NextRandom());
        return;
    }
    if (shape_.shapeType == ShapeType::Circle) {
        direction = {std::cos(turn), std::sin(turn), 0.0f};
        // The square root spreads births evenly over the area: a draw of 0.25 lands at half the
        // radius, and the disc inside that holds a quarter of the area.
        position = direction * (shape_.radius * std::sqrt(NextRandom()));
        return;
    }
    // A cone: born on the disc, flying out as far from the axis as the point
    // lies from the centre, up to `angle` at the rim.
    const float reach = std::sqrt(NextRandom());
    const Vector3 outward{std::cos(turn), std::sin(turn), 0.0f};
    position = outward * (shape_.radius * reach);
    // With an angle of 25 and a draw of 0.25, reach is 0.5 and the particle tilts 12.5 degrees
    // from the axis.
    const float tilt = std::clamp(shape_.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * reach;
    direction = outward * std::sin(tilt) + Vector3::forward() * std::cos(tilt);
}

void ParticleSystem::Spawn(int count) {
    // Requests beyond the limit are dropped, not queued: with 990 of 1000 alive, asking for 50
    // gives 10. If the limit was lowered below the living count, room is zero and nobody is
    // removed.
    const int room = std::max(main_.maxParticles - particleCount(), 0);
    const bool inWorld = main_.simulationSpace == SimulationSpace::World;
    for (int i = 0; i < std::min(count, room); ++i) {
        const float lifetime = main_.startLifetime.Evaluate(NextRandom());
        // Besides dropping particles that would die at once, this keeps lifetime above zero, which
        // SizeOf and ColorOf rely on when they divide by it.
        if (lifetime <= 0.0f) {
            continue;
        }
        Particle particle{};
        particle.age = 0.0f;
        particle.lifetime = lifetime;
        particle.startSize = main_.startSize.Evaluate(NextRandom());
        Vector3 direction;
        PickBirth(particle.position, direction);
        particle.velocity = direction * main_.startSpeed.Evaluate(NextRandom());
        if (inWorld) {
            // Born where the system is now, then left behind as it moves on.
            const Transform& pose = transform();
            particle.position = pose.TransformPoint(particle.position);
            particle.velocity = pose.TransformDirection(particle.velocity);
        }
        particles_.push_back(particle);
    }
}

// The space is read at each call and not kept per particle, so switching it reinterprets the
// particles already alive.
Vector3 ParticleSystem::WorldPositionOf(const Particle& particle) const {
    return main_.simulationSpace == SimulationSpace::World
               ? particle.position
               : transform().TransformPoint(particle.position);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    float size = particle.startSize;
    if (size_over_lifetime_.enabled) {
        const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        // Here the curve's two constants are the values at birth and death, not the bounds of a
        // random draw: startSize 2 with [1, 0] gives 1 at half life.
        size *= size_over_lifetime_.size.Evaluate(life) * size_over_lifetime_.sizeMultiplier;
    }
    return std::max(size, 0.0f);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    if (!color_over_lifetime_.enabled) {
        return main_.startColor;
    }
    const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // The tint multiplies channel by channel, so a blend from white to transparent white halves
    // the start colour's alpha at half life.
    return Times(main_.startColor, Blend(color_over_lifetime_.from, color_over_lifetime_.to, life));
}

// Living particles move before new ones are born, so a newborn keeps age 0 and its birth point
// until the next step.
void ParticleSystem::Advance(float seconds) {
    if (state_ == State::Paused || seconds <= 0.0f) {
        return;
    }
    const float step = seconds * main_.simulationSpeed;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.age += step;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap, which makes removal cheap but gives up birth order.
            // The index stays put so that the particle moved in gets its own step.
            particle = particles_.back();
            particles_.pop_back();
        } else {
            particle.position += particle.velocity * step;
            ++i;
        }
    }
    if (state_ != State::Playing) {
        return;
    }
    float remaining = step;
    // The delay uses up time first and only the rest emits: a step of 0.5 against a delay of 0.2
    // leaves 0.3. It runs in scaled time, like everything else here.
    const float consumed = std::min(remaining, delay_left_);
    delay_left_ -= consumed;
    remaining -= consumed;
    const float duration = std::max(main_.duration, main_.loop ? kShortestCycle : 0.0f);
    while (emitting_ && remaining > 0.0f) {
        // A one-shot system emits only up to its end, so a long step cannot add births past the
        // duration. A looping one takes the whole step at once and wraps the clock below.
        const float slice = main_.loop ? remaining : std::min(remaining, duration - time_);
        if (emission_.enabled) {
            // The fraction carries over, so the rate holds at any frame rate: at 10 per second and
            // steps of 0.016 each step adds 0.16, and the seventh reaches 1.12, giving one birth
            // and leaving 0.12.
            emit_credit_ += emission_.rateOverTimeMultiplier() * slice;
            const float whole = std::floor(emit_credit_);
            emit_credit_ -= whole;
            Spawn(static_cast<int>(whole));
        }
        time_ += slice;
        remaining -= slice;
        if (time_ >= duration) {
            if (main_.loop) {
                // Keeps the overshoot: 4.9 plus 0.3 in a cycle of 5 continues at 0.2.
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
    // A one-shot system that has finished emitting still counts as playing until its last particle
    // dies.
    if (!emitting_ && particles_.empty()) {
        state_ = State::Stopped;
    }
}

void ParticleSystem::OnEnable() {
    if (Engine::HasCurrent()) {
        Engine::Current().System<ParticleSystems>().Add(*this);
    }
    // Disabling does not change the play state, so a system that was playing carries on when
    // enabled again, while a stopped one with playOnAwake starts over on each enable.
    if (main_.playOnAwake && state_ == State::Stopped) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    // Without an engine or a list there is nothing to leave, so disabling during teardown is
    // harmless.
    if (ParticleSystems* list = ParticleSystems::Find()) {
        list->Remove(*this);
    }
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime());
}

// Each setting falls back to the current value, so an absent key changes nothing and a second call
// can adjust a few settings alone.
void ParticleSystem::Configure(const ComponentSettings& settings) {
    main_.duration = settings.Float("duration", main_.duration);
    main_.loop = settings.Bool("loop", main_.loop);
    ReadCurve(settings, "startDelay", main_.startDelay);
    ReadCurve(settings, "startLifetime", main_.startLifetime);
    ReadCurve(settings, "startSpeed", main_.startSpeed);
    ReadCurve(settings, "startSize", main_.startSize);
    main_.startColor = settings.ColorValue("startColor", main_.startColor);
    if (settings.Has("simulationSpace")) {
        const std::string space = settings.String("simulationSpace");
        if (space == "World" || space == "Local") {
            main_.simulationSpace =
                space == "World" ? SimulationSpace::World : SimulationSpace::Local;
        } else {
            WarnSetting(settings, "simulationSpace", "\"Local\" or \"World\"");
        }
    }
    main_.maxParticles = settings.Int("maxParticles", main_.maxParticles);
    main_.playOnAwake = settings.Bool("playOnAwake", main_.playOnAwake);
    main_.simulationSpeed = settings.Float("simulationSpeed", main_.simulationSpeed);
    emission_.enabled = settings.Bool("emission", emission_.enabled);
    ReadCurve(settings, "rateOverTime", emission_.rateOverTime);
    if (settings.Has("shape")) {
        const Json& shape = settings.json()["shape"];
        // A boolean only switches the shape on or off and keeps its type; naming a type also
        // switches it on.
        if (shape.is_boolean()) {
            shape_.enabled = shape.get<bool>();
        } else if (shape == "Cone" || shape == "Sphere" || shape == "Circle") {
            shape_.enabled = true;
            shape_.shapeType = shape == "Sphere"   ? ShapeType::Sphere
                               : shape == "Circle" ? ShapeType::Circle
                                                   : ShapeType::Cone;
        } else {
            WarnSetting(settings, "shape", "\"Cone\", \"Sphere\", \"Circle\" or false");
        }
    }
    shape_.angle = settings.Float("shapeAngle", shape_.angle);
    shape_.radius = settings.Float("shapeRadius", shape_.radius);
    size_over_lifetime_.enabled = settings.Bool("sizeOverLifetime", size_over_lifetime_.enabled);
    ReadCurve(settings, "sizeCurve", size_over_lifetime_.size);
    size_over_lifetime_.sizeMultiplier =
        settings.Float("sizeMultiplier", size_over_lifetime_.sizeMultiplier);
    if (settings.Has("colorOverLifetime")) {
        const Json& colors = settings.json()["colorOverLifetime"];
        Color from;
        Color to;
        // Both colours are parsed into locals first, so a bad second one leaves the module as it
        // was. A valid pair also enables it.
        if (colors.is_array() && colors.size() == 2 && ParseColor(colors[0], from) &&
            ParseColor(colors[1], to)) {
            color_over_lifetime_ = {true, from, to};
        } else {
            WarnSetting(settings, "colorOverLifetime", "[from, to] colours");
        }
    }
}

ParticleSystems* ParticleSystems::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<ParticleSystems>() : nullptr;
}

void ParticleSystems::OnShutdown() {
    // From here on Add refuses systems, so one enabled late cannot enter the emptied list.
    shut_down_ = true;
    enabled_.clear();
}

bool ParticleSystems::Holds(const ParticleSystem& system) const {
    // The slot alone proves nothing: it starts at 0 and goes stale after removal or shutdown. Only
    // finding this very system there does.
    return system.list_slot_ < enabled_.size() && enabled_[system.list_slot_] == &system;
}

void ParticleSystems::Add(ParticleSystem& system) {
    if (!shut_down_ && !Holds(system)) {
        system.list_slot_ = enabled_.size();
        enabled_.push_back(&system);
    }
}

// The last system takes the place of the one leaving.
void ParticleSystems::Remove(ParticleSystem& system) {
    if (!Holds(system)) {
        return;
    }
    ParticleSystem* last = enabled_.back();
    // Removing A from [A, B, C] gives [C, B] with C's slot now 0. When the leaving system is the
    // last, both writes land on itself and the pop removes it.
    enabled_[system.list_slot_] = last;
    last->list_slot_ = system.list_slot_;
    enabled_.pop_back();
}

}  // namespace platform
