/*
 * Runs particle systems through the engine clock and through direct Simulate calls, and checks
 * their play state, particle counts, motion and looks. Tests about timing build a system that
 * emits by rate and advance it with Seconds. Tests about shape, space and appearance use one with
 * emission switched off, so that Emit alone decides how many particles exist. Both helpers
 * configure the component on an inactive object and activate it afterwards, since activation is
 * the moment a system may start by itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "testing/engine_fixture.h"

namespace {

using platform::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineTest {
  protected:
    ParticleSystem& MakeSystem(bool loop) {
        auto* object = platform::GameObject::Create("smoke");
        // Inactive while it is being set up: activation would otherwise start the system before
        // playOnAwake is cleared.
        object->SetActive(false);
        auto& system = object->AddComponent<ParticleSystem>();
        system.main().playOnAwake = false;
        system.main().loop = loop;
        system.main().duration = 1.0f;
        system.main().startDelay = 0.5f;
        // Two numbers give a range of lifetimes from 0.5 to 2 seconds; the longer one decides when
        // a one-shot system is finished.
        system.main().startLifetime = platform::MinMaxCurve(0.5f, 2.0f);
        system.emission().rateOverTime = 30.0f;
        object->SetActive(true);
        return system;
    }
};

TEST_F(ParticleSystemTest, OneShotStopsOnceDelayDurationAndLongestLifetimeHavePassed) {
    ParticleSystem& system = MakeSystem(false);
    EXPECT_TRUE(system.isStopped());
    system.Play();
    // 0.4 of the 0.5 seconds of delay have passed: the system counts as playing, yet its time has
    // not begun to run.
    Seconds(0.4f);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(0, system.particleCount());  // still in the start delay
    EXPECT_FLOAT_EQ(0.0f, system.time());

    // The clock is now at 1.0, which is 0.5 past the delay. At 30 a second about 15 particles have
    // been born, so the bound of 5 leaves ample room.
    Seconds(0.6f);
    EXPECT_GT(system.particleCount(), 5);
    EXPECT_NEAR(0.5f, system.time(), 0.05f);
    // At 1.6 the duration ended 0.1 seconds ago. Time stays at the duration instead of running on,
    // and emission is over while the system still plays.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(1.0f, system.time());
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());  // the last particles still live

    // 0.5 delay + 1 duration + 2 longest lifetime.
    Seconds(2.0f);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.isStopped());
    EXPECT_EQ(0, system.particleCount());
    EXPECT_EQ(platform::MinMaxCurve::Mode::TwoConstants, system.main().startLifetime.mode);
    // For a range the multiplier is its upper end, 2.0 of 0.5 to 2.0.
    EXPECT_FLOAT_EQ(2.0f, system.main().startLifetimeMultiplier());
}

TEST_F(ParticleSystemTest, LoopingKeepsPlayingUntilStoppedAndPauseFreezes) {
    ParticleSystem& system = MakeSystem(true);
    system.main().startDelay = 0.0f;
    system.main().startLifetime = 0.5f;
    system.Play();
    // With a duration of one second, 3.2 seconds are three full loops and 0.2 of the fourth, and
    // time reports the position within the loop.
    Seconds(3.2f);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_NEAR(0.2f, system.time(), 0.05f);
    // Thirty a second living half a second each.
    EXPECT_NEAR(15, system.particleCount(), 2);

    system.Pause();
    const int frozen = system.particleCount();
    Seconds(1.0f);
    EXPECT_TRUE(system.isPaused());
    EXPECT_EQ(frozen, system.particleCount());

    // Play after Pause goes on with the particles that were frozen. A plain Stop then ends
    // emission at once but lets those particles live out their half second, which the 0.6 seconds
    // below outlast.
    system.Play();
    system.Stop();
    EXPECT_TRUE(system.isStopped());
    EXPECT_GT(system.particleCount(), 0);
    Seconds(0.6f);
    EXPECT_EQ(0, system.particleCount());

    system.Play();
    // About six particles are born in this time, so the clearing stop has something to remove.
    Seconds(0.2f);
    system.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(0, system.particleCount());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectComesUp) {
    auto* object = platform::GameObject::Create("spark");
    // The component must be added while the object is inactive, so that the checks before and
    // after SetActive can tell activation from creation.
    object->SetActive(false);
    auto& system = object->AddComponent<ParticleSystem>();
    EXPECT_FALSE(system.isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(system.isPlaying());
}

// A system that emits only when told, its particles living two seconds.
ParticleSystem& MakeQuietSystem(ParticleSystem::ShapeType shape, float angle, float radius) {
    auto* object = platform::GameObject::Create("emitter");
    object->SetActive(false);
    auto& system = object->AddComponent<ParticleSystem>();
    system.main().playOnAwake = false;
    system.main().startLifetime = 2.0f;
    system.main().startSpeed = 3.0f;
    // Turns off emission by rate; Emit still works, so a test gets exactly the number of particles
    // it asks for.
    system.emission().enabled = false;
    system.shape().shapeType = shape;
    system.shape().angle = angle;
    system.shape().radius = radius;
    object->SetActive(true);
    system.Play();
    return system;
}

// Where particles fly: along the cone's axis, within its angle, or every way
// from a ball, at startSpeed.
TEST_F(ParticleSystemTest, ParticlesFlyAtStartSpeedThroughTheShape) {
    struct Case {
        const char* name;
        ParticleSystem::ShapeType shape;
        float angle;
        float radius;
        float widest;  // the largest angle from +z, degrees
    };
    // The limits sit slightly above the exact angles because acos is coarse near 1: a cosine one
    // float step below 1 already reads as about 0.02 degrees.
    const Case cases[] = {
        {"a cone without angle or radius flies along +z", ParticleSystem::ShapeType::Cone, 0, 0,
         0.1f},
        {"a 30-degree cone", ParticleSystem::ShapeType::Cone, 30, 0.5f, 30.1f},
        {"a ball flies every way", ParticleSystem::ShapeType::Sphere, 0, 0.2f, 180.0f},
        {"a circle flies outwards in its plane", ParticleSystem::ShapeType::Circle, 0, 0.3f,
         90.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = MakeQuietSystem(c.shape, c.angle, c.radius);
        system.Emit(200);
        // A copy, because Simulate moves the particles in place and the birth positions are needed
        // for comparison.
        const std::vector<ParticleSystem::Particle> born(system.particles().begin(),
                                                         system.particles().end());
        system.Simulate(0.5f);
        // Lifetimes are 2 seconds, so none may die in half a second. The loop relies on this: it
        // pairs particles before and after by index.
        ASSERT_EQ(200, system.particleCount());
        float widest = 0.0f;
        float lowestZ = 1.0f;
        for (std::size_t i = 0; i < born.size(); ++i) {
            const ParticleSystem::Particle& now = system.particles()[i];
            EXPECT_NEAR(3.0f, now.velocity.magnitude(), 1e-4f);
            // Half a second at speed 3 is a path of 1.5, whichever way the particle flies.
            const platform::Vector3 moved = now.position - born[i].position;
            EXPECT_NEAR(1.5f, moved.magnitude(), 1e-4f);
            EXPECT_LE(born[i].position.magnitude(), c.radius + 1e-4f);
            // The z of a unit vector is the cosine of its angle from +z. Rounding can push it just
            // past 1, where acos gives NaN, hence the clamp; the factor turns radians into
            // degrees.
            const float fromAxis =
                std::acos(std::clamp(now.velocity.normalized().z, -1.0f, 1.0f)) * 57.29578f;
            widest = std::max(widest, fromAxis);
            lowestZ = std::min(lowestZ, now.velocity.normalized().z);
        }
        EXPECT_LE(widest, c.widest);
        if (c.shape == ParticleSystem::ShapeType::Circle) {
            EXPECT_GT(widest, 89.99f);  // every one square to the axis
            for (const ParticleSystem::Particle& particle : system.particles()) {
                EXPECT_NEAR(0.0f, particle.position.z, 1e-5f);
            }
        } else if (c.shape == ParticleSystem::ShapeType::Sphere) {
            EXPECT_LT(lowestZ, -0.9f);  // some fly backwards
        } else if (c.angle > 0) {
            // For the 30-degree cone some particle must lean more than 24 degrees.
            EXPECT_GT(widest, c.angle * 0.8f);  // the cone is used, not just its axis
        }
        system.gameObject().SetActive(false);
    }
}

// Local particles move with their system; world particles stay where they were born.
TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheSystem) {
    for (auto space :
         {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        const bool local = space == ParticleSystem::SimulationSpace::Local;
        SCOPED_TRACE(local ? "local" : "world");
        ParticleSystem& system = MakeQuietSystem(ParticleSystem::ShapeType::Cone, 0, 0);
        system.main().simulationSpace = space;
        platform::Transform& pose = system.transform();
        pose.set_position({10, 0, 0});
        pose.set_eulerAngles({0, 90, 0});  // +z of the system is +x of the world
        // Emitted after the pose is set, because a world particle takes its start and direction
        // from the pose at birth. Flying one second at speed 3 along world +x, it goes from x = 10
        // to 13 in either space.
        system.Emit(1);
        system.Simulate(1.0f);
        const platform::Vector3 flown = system.WorldPositionOf(system.particles()[0]);
        EXPECT_NEAR(13.0f, flown.x, 1e-3f);
        EXPECT_NEAR(0.0f, flown.z, 1e-3f);
        // Only y changes, so y alone shows the difference: a local particle is carried up to 5, a
        // world particle stays at 0.
        pose.set_position({10, 5, 0});
        const platform::Vector3 after = system.WorldPositionOf(system.particles()[0]);
        EXPECT_NEAR(local ? 5.0f : 0.0f, after.y, 1e-3f);
        system.gameObject().SetActive(false);
    }
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheParticlesLife) {
    ParticleSystem& system = MakeQuietSystem(ParticleSystem::ShapeType::Cone, 0, 0);
    system.main().startLifetime = 1.0f;
    system.main().startSize = 2.0f;
    system.main().startColor = {1, 0.5f, 0, 1};
    system.Emit(1);
    // A quarter of the one-second life, the age behind the blend values below.
    system.Simulate(0.25f);
    const ParticleSystem::Particle& particle = system.particles()[0];
    // Off, the modules leave the start values alone.
    EXPECT_FLOAT_EQ(2.0f, system.SizeOf(particle));
    EXPECT_FLOAT_EQ(0.5f, system.ColorOf(particle).g);
    EXPECT_FLOAT_EQ(1.0f, system.ColorOf(particle).a);

    // The modules are switched on after the particle was born and moved. SizeOf and ColorOf still
    // pick them up, so both work from the current settings.
    system.sizeOverLifetime().enabled = true;
    // The size module reads the two numbers as start and end of life: at a quarter the curve gives
    // 0.75, times start size 2 and multiplier 0.5 makes 0.75.
    system.sizeOverLifetime().size = platform::MinMaxCurve(1.0f, 0.0f);  // shrinks to nothing
    system.sizeOverLifetime().sizeMultiplier = 0.5f;
    system.colorOverLifetime() = {true, {1, 1, 1, 1}, {0, 1, 1, 0}};
    EXPECT_NEAR(2.0f * 0.75f * 0.5f, system.SizeOf(particle), 1e-5f);
    // A quarter of the way from (1, 1, 1, 1) to (0, 1, 1, 0) is (0.75, 1, 1, 0.75). Times the
    // start colour (1, 0.5, 0, 1) that gives (0.75, 0.5, 0, 0.75).
    const platform::Color color = system.ColorOf(particle);
    EXPECT_NEAR(0.75f, color.r, 1e-5f);
    EXPECT_NEAR(0.5f, color.g, 1e-5f);  // startColor times the blend
    EXPECT_NEAR(0.75f, color.a, 1e-5f);
}

}  // namespace
