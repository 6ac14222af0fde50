#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/game_app.h"
#include "game/audio/audio_mgr.h"
#include "game/progress/player_state.h"
#include "game/vehicles/vehicle_world.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace {

using platform::Vector3;
using qt::BBKey;
using vehicle_testing::ExpectNear;

class VehicleReactionTest : public vehicle_testing::VehicleWorld {};

// A tap hops the car: up to height 0.1 and scale 1.1 in 0.15 s, back in 0.2 s; the request
// is cleared when the hop ends, and driving stays aborted.
TEST_F(VehicleReactionTest, ATapHopsTheCarOnTheSpot) {
    for (int line = 0; line < 4; ++line) {
        AddRoad(2, line);
    }
    qt::Vehicle& car = AddVehicle(2, 0);
    Frame(10);
    Bool(car, BBKey::Touch) = true;
    const float tappedAt = platform::Time::time();
    float peakHeight = 0.0f;
    float peakScale = 0.0f;
    float peakAt = 0.0f;
    Frame();
    EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);
    while (Bool(car, BBKey::JumpUpVehicle) && platform::Time::time() - tappedAt < 2.0f) {
        Frame();
        const float height = car.transform().position().y;
        if (height > peakHeight) {
            peakHeight = height;
            peakAt = platform::Time::time() - tappedAt;
        }
        peakScale = std::max(peakScale, car.transform().localScale().x);
    }
    const float hop = platform::Time::time() - tappedAt;
    EXPECT_NEAR(peakHeight, 0.1f, 1e-4f);
    EXPECT_NEAR(peakScale, 1.1f, 1e-4f);
    EXPECT_NEAR(peakAt, 0.15f, 0.05f);
    EXPECT_NEAR(hop, 0.35f, 0.1f);
    EXPECT_NEAR(car.transform().position().y, 0.0f, 1e-5f);
    ExpectNear(car.transform().localScale(), Vector3::one());
    // The same tap stopped the car: it stands after the hop.
    EXPECT_TRUE(Bool(car, BBKey::Stop));
    const Vector3 standing = car.transform().position();
    Frame(10);
    ExpectNear(car.transform().position(), standing, 1e-6f);
}

// A tap during a hop toggles Stop but starts no second hop; its hop request is cleared when
// the running hop exits.
TEST_F(VehicleReactionTest, ATapDuringAHopStartsNoSecondHop) {
    AddRoad(2, 0);
    qt::Vehicle& car = AddVehicle(2, 0);
    Frame(2);
    Bool(car, BBKey::Touch) = true;
    Frame(3);
    ASSERT_GT(car.transform().position().y, 0.0f);
    ASSERT_TRUE(Bool(car, BBKey::Stop));
    Bool(car, BBKey::Touch) = true;
    Frame();
    EXPECT_FALSE(Bool(car, BBKey::Stop));
    EXPECT_TRUE(Bool(car, BBKey::JumpUpVehicle));
    Seconds(0.4f);
    EXPECT_FALSE(Bool(car, BBKey::JumpUpVehicle));
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_NEAR(car.transform().position().y, 0.0f, 1e-5f) << i;
    }
}

// Brake lights from speed 0.01 down, thin smoke below 0.01.
TEST_F(VehicleReactionTest, BrakeLightsAndSmokeFollowTheSpeed) {
    qt::Vehicle& car = AddVehicle(2, 0, 0.0f, 0.4f, false);
    auto* bodyObject = platform::GameObject::Create("Body");
    bodyObject->transform().SetParent(&car.transform(), false);
    auto& body = bodyObject->AddComponent<platform::MeshRenderer>();
    std::vector<platform::ParticleSystem*> smoke;
    for (int i = 0; i < 2; ++i) {
        auto* exhaust = platform::GameObject::Create("Exhaust");
        exhaust->transform().SetParent(&car.transform(), false);
        smoke.push_back(&exhaust->AddComponent<platform::ParticleSystem>());
        car.exhausts.emplace_back(smoke.back());
    }
    car.body = &bodyObject->transform();
    car.Init();

    struct Case {
        float speed;
        float emission;
        float smokeSize;
    };
    const Case cases[] = {{0.0f, 2.0f, 0.1f},
                          {0.005f, 2.0f, 0.1f},
                          {0.01f, 2.0f, 0.2f},
                          {0.011f, 0.0f, 0.2f},
                          {1.0f, 0.0f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Float(car, BBKey::MoveVelocity) = c.speed;
        // The effect node runs before the selector, so it sees the speed as set.
        car.OnUpdate();
        EXPECT_EQ(body.propertyBlock().GetFloat("_EmissionIntensity1"), c.emission);
        for (platform::ParticleSystem* system : smoke) {
            EXPECT_FLOAT_EQ(system->sizeOverLifetime().sizeMultiplier, c.smokeSize);
        }
    }
}

// Only the player's car plays the engine loop: half volume below speed 0.25, and restarted
// on the next update if something stopped it.
TEST_F(VehicleReactionTest, ThePlayersEngineSoundFollowsTheSpeed) {
    ASSERT_NE(qt::AudioMgr::Instance, nullptr);
    qt::AudioMgr& audio = *qt::AudioMgr::Instance;
    const auto loop = qt::GameDefine::VehicleEngineLoop;

    qt::Vehicle& plain = AddVehicle(0, 0, 0.0f, 0.4f, false);
    plain.OnUpdate();
    EXPECT_FALSE(audio.IsPlaying(loop));

    qt::Player& player = AddVehicle<qt::Player>(2, 0, 0.0f, 0.4f, false);
    struct Case {
        float speed;
        float volume;
    };
    const Case cases[] = {{0.0f, 0.5f}, {0.249f, 0.5f}, {0.25f, 1.0f}, {1.35f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Float(player, BBKey::MoveVelocity) = c.speed;
        player.OnUpdate();
        ASSERT_TRUE(audio.IsPlaying(loop));
        EXPECT_FLOAT_EQ(audio.PooledSource(loop)->volume(), c.volume);
        EXPECT_TRUE(audio.PooledSource(loop)->loop());
    }
    audio.PooledSource(loop)->Stop();
    ASSERT_FALSE(audio.IsPlaying(loop));
    player.OnUpdate();
    EXPECT_TRUE(audio.IsPlaying(loop));
}

// While the player's car holds a contact that the rules leave in place, the event is raised
// again every frame; a plain car only hears it once, from its detector.
TEST_F(VehicleReactionTest, ThePlayersCarReRaisesItsContactEveryFrame) {
    qt::PlayerState& state = qt::GameApp::PlayerState();
    platform::GameObject& station = AddStation({9.5f, 0.0f, 9.5f}, Vector3::one());
    const platform::Ref<platform::Collider> collider(station.GetComponent<platform::Collider>());

    qt::Player& player = AddVehicle<qt::Player>(2, 0, 0.0f, 0.4f, false);
    Key<qt::BBValue_Object>(player, BBKey::CollisionInfo).Set(collider);
    for (int frame = 0; frame < 3; ++frame) {
        state.m_Crash = false;
        player.OnUpdate();
        EXPECT_TRUE(state.m_Crash) << frame;
        EXPECT_TRUE(Bool(player, BBKey::Break)) << frame;
        EXPECT_EQ(CollisionInfo(player), collider.get());
    }

    qt::Vehicle& plain = AddVehicle(0, 0, 0.0f, 0.4f, false);
    Key<qt::BBValue_Object>(plain, BBKey::CollisionInfo).Set(collider);
    plain.OnUpdate();
    EXPECT_FALSE(Bool(plain, BBKey::Break));

    // A contact that is gone raises nothing.
    Key<qt::BBValue_Object>(player, BBKey::CollisionInfo).Reset();
    state.m_Crash = false;
    player.OnUpdate();
    EXPECT_FALSE(state.m_Crash);
}

}  // namespace
