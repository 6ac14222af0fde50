#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "game/actors/road.h"
#include "game/actors/vehicle_counter.h"
#include "game/audio/audio_mgr.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "game/board_context.h"
#include "game/game_fixture.h"
#include "game/game_setup.h"
#include "game/vehicles/tween_path.h"
#include "game/world/board/grid_system.h"
#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "testing/engine_fixture.h"

namespace tiles_testing {

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;

// Distance between two yaws on the circle, so 359.99 and 0 are close.
inline float YawGap(float a, float b) {
    const float gap = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(gap, 360.0f - gap);
}

// Runs the trees of its actors once a frame in the update phase, the way the running
// scene runs the actors of the active level.
class TreeDriver final : public platform::Component {
  public:
    void Update() override {
        for (const platform::Ref<qt::Actor>& actor : actors) {
            if (actor) {
                actor->OnUpdate();
            }
        }
    }
    std::vector<platform::Ref<qt::Actor>> actors;
};

// A bare engine with the game's assets, an audio manager and the root's subsystems
// (BoardContext), with tiles built in code as a level assembles them: initialised, posed,
// registered on the grid, and driven every frame. No main scene, screens or flow.
class TileTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // A test may set up again for a fresh board: what the last one built goes first.
        if (platform::Scene* scene = platform::SceneManager::GetActiveScene()) {
            std::vector<GameObject*> roots;
            scene->GetRootGameObjects(roots);
            for (GameObject* root : roots) {
                platform::DestroyImmediate(root);
            }
        }
        context_.grid.Clear();
        context_.attempt.Clear();
        platform::InputFeed::SetScreenSize(1080, 1920);
        // A main camera over the board, for what flies toward a corner of the screen.
        GameObject* eye = GameObject::Create("Main Camera");
        eye->set_tag("MainCamera");
        eye->transform().set_position({2.5f, 10.0f, 0.0f});
        eye->transform().set_eulerAngles({60.0f, 0.0f, 0.0f});
        auto& camera = eye->AddComponent<platform::Camera>();
        camera.set_orthographic(true);
        camera.set_orthographicSize(5.0f);
        headless::RegisterPlatformComponents();
        qt::RegisterGameComponents(platform::ComponentRegistry::Get());
        platform::Resources::SetRoots(game_testing::TestAssetRoots());
        GameObject::Create("AudioMgr")->AddComponent<qt::AudioMgr>();
        driver_ = &GameObject::Create("TreeDriver")->AddComponent<TreeDriver>();
    }

    // Frames until `seconds` more game time has passed.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds / kFrameTime + 0.999f)); }

    // A road tile standing on the centre of its cell, with a tap collider, a counting
    // trigger child and, unless asked otherwise, a straight path from its back (edge 3)
    // to its front (edge 1).
    qt::Road& MakeRoad(Vector3 position, float yaw = 0.0f, bool withPath = true) {
        GameObject* tile = GameObject::Create("Road");
        tile->transform().set_position(position);
        tile->transform().set_rotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        tile->AddComponent<platform::BoxCollider>().set_size({1.0f, 0.2f, 1.0f});
        if (withPath) {
            const std::array<Vector3, 2> points = {Vector3(0.0f, 0.0f, -0.5f),
                                                   Vector3(0.0f, 0.0f, 0.5f)};
            tile->AddComponent<qt::TweenPath>().SetLocalPath(points, 3, 1);
        }
        GameObject* counter = GameObject::Create("Counter");
        counter->transform().SetParent(&tile->transform(), false);
        auto& volume = counter->AddComponent<platform::BoxCollider>();
        volume.set_isTrigger(true);
        volume.set_size({0.9f, 1.0f, 0.9f});
        counter->AddComponent<qt::VehicleCounter>();
        qt::Road& road = tile->AddComponent<qt::Road>();
        Assemble(road);
        context_.grid.Add(&road);
        return road;
    }

    // Init and pose, as level assembly does, then drive the actor's tree every frame.
    void Assemble(qt::Actor& actor) {
        actor.Init();
        actor.UpdatePose();
        driver_->actors.emplace_back(&actor);
    }

    static bool Key(qt::Actor& actor, qt::BBKey key) {
        return actor.GetBBValue<qt::BBValue_Bool>(key).value;
    }
    static void SetKey(qt::Actor& actor, qt::BBKey key, bool value) {
        actor.GetBBValue<qt::BBValue_Bool>(key).value = value;
    }
    // What the touch dispatcher does with an accepted tap.
    static void Tap(qt::Actor& actor) { SetKey(actor, qt::BBKey::Touch, true); }

    static float Yaw(const qt::Actor& actor) { return actor.transform().eulerAngles().y; }
    static float Height(const qt::Actor& actor) { return actor.transform().position().y; }
    static float Now() { return platform::Time::time(); }

    game_testing::BoardContext context_;
    TreeDriver* driver_ = nullptr;
};

}  // namespace tiles_testing
