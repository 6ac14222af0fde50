#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"
#include "testing/engine_fixture.h"

namespace {

using platform::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineTest {
  protected:
    ParticleSystem& MakeSystem(bool loop) {
        auto* object = platform::GameObject::Create("smoke");
        object->SetActive(false);
        auto& system = object->AddComponent<ParticleSystem>();
        system.main().playOnAwake = false;
        system.main().loop = loop;
        system.main().duration = 1.0f;
        system.main().startDelay = 0.5f;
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
    Seconds(0.4f);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(0, system.particleCount());  // still in the start delay
    EXPECT_FLOAT_EQ(0.0f, system.time());

    Seconds(0.6f);
    EXPECT_GT(system.particleCount(), 5);
    EXPECT_NEAR(0.5f, system.time(), 0.05f);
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
    EXPECT_FLOAT_EQ(2.0f, system.main().startLifetimeMultiplier());
}

TEST_F(ParticleSystemTest, LoopingKeepsPlayingUntilStoppedAndPauseFreezes) {
    ParticleSystem& system = MakeSystem(true);
    system.main().startDelay = 0.0f;
    system.main().startLifetime = 0.5f;
    system.Play();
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

    system.Play();
    system.Stop();
    EXPECT_TRUE(system.isStopped());
    EXPECT_GT(system.particleCount(), 0);
    Seconds(0.6f);
    EXPECT_EQ(0, system.particleCount());

    system.Play();
    Seconds(0.2f);
    system.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(0, system.particleCount());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectComesUp) {
    auto* object = platform::GameObject::Create("spark");
    object->SetActive(false);
    auto& system = object->AddComponent<ParticleSystem>();
    EXPECT_FALSE(system.isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(system.isPlaying());
}

}  // namespace
