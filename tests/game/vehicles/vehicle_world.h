#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/road.h"
#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/behaviour/bb_value.h"
#include "game/game_fixture.h"
#include "game/vehicles/collision_detector.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider.h"
#include "testing/near.h"

namespace vehicle_testing {

// Runs the trees of the actors it holds once a frame, in the order added, as a level does
// during play; the engine's tweens and physics follow in the same frame.
class ActorDriver final : public platform::Component {
  public:
    void Update() override {
        for (auto& actor : actors) {
            if (qt::Actor* live = actor.get()) {
                live->OnUpdate();
            }
        }
    }
    std::vector<platform::Ref<qt::Actor>> actors;
};

// Local control points of the roads a test lays, for a tile in its authored turn.
struct RoadShape {
    std::vector<platform::Vector3> points;
    int entryEdge;
    int exitEdge;
};

// From the back side straight to the front side.
inline RoadShape StraightRoad() {
    return {{{0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, 0.5f}},
            qt::TweenPath::EdgeBack,
            qt::TweenPath::EdgeFront};
}

// From the back side round to the right side.
inline RoadShape CurvedRoad() {
    return {{{0.0f, 0.0f, -0.5f}, {0.05f, 0.0f, -0.05f}, {0.5f, 0.0f, 0.0f}},
            qt::TweenPath::EdgeBack,
            qt::TweenPath::EdgeRight};
}

// The whole game in its level select state, with hand-laid road tiles and cars on the
// game's grid and a driver that updates them.
class VehicleWorld : public game_testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        driverObject = platform::GameObject::Create("ActorDriver");
        driver = &driverObject->AddComponent<ActorDriver>();
    }

    static qt::GridSystem& Grid() { return qt::GameApp::GridSystem(); }

    // A road tile centred on the cell, turned by `yaw`, registered on the grid and posed.
    qt::Road& AddRoad(int column, int line, float yaw = 0.0f, RoadShape shape = StraightRoad(),
                      float height = 0.0f, bool withSpawnPoint = false) {
        auto* object = platform::GameObject::Create("Road_" + std::to_string(column) + "_" +
                                                    std::to_string(line));
        object->transform().set_position(
            {static_cast<float>(column) + 0.5f, height, static_cast<float>(line) + 0.5f});
        object->transform().set_eulerAngles({0.0f, yaw, 0.0f});
        if (withSpawnPoint) {
            auto* spawn = platform::GameObject::Create("Road_sp");
            spawn->transform().SetParent(&object->transform(), false);
            spawn->transform().set_localPosition({0.0f, 0.1f, 0.0f});
        }
        auto& path = object->AddComponent<qt::TweenPath>();
        path.SetLocalPath(shape.points, shape.entryEdge, shape.exitEdge);
        auto& road = object->AddComponent<qt::Road>();
        Grid().Add(&road);
        road.Init();
        road.UpdatePose();
        return road;
    }

    static qt::TweenPath& PathOf(qt::Road& road) {
        return *road.gameObject().GetComponent<qt::TweenPath>();
    }

    // Turns a laid tile to `yaw` and renews its path, as a finished press does.
    static void TurnRoad(qt::Road& road, float yaw) {
        road.transform().set_eulerAngles({0.0f, yaw, 0.0f});
        PathOf(road).UpdatePose();
    }

    // A car of `length` standing in the middle of the cell, facing `yaw`, with its body box,
    // a collision mesh child "_cm" and a trigger child that watches for contacts. Its tree
    // runs every frame once `drive` is set.
    template <class VehicleT = qt::Vehicle>
    VehicleT& AddVehicle(int column, int line, float yaw = 0.0f, float length = 0.4f,
                         bool drive = true, float height = 0.0f) {
        auto* object = platform::GameObject::Create("Car");
        object->set_layer(qt::GameDefine::VehicleLayer);
        object->transform().set_position(
            {static_cast<float>(column) + 0.5f, height, static_cast<float>(line) + 0.5f});
        object->transform().set_eulerAngles({0.0f, yaw, 0.0f});
        auto& box = object->AddComponent<platform::BoxCollider>();
        box.set_size({0.3f, 0.2f, length});

        auto* mesh = platform::GameObject::Create("Car_cm");
        mesh->set_layer(qt::GameDefine::VehicleLayer);
        mesh->transform().SetParent(&object->transform(), false);
        mesh->AddComponent<platform::BoxCollider>().set_size({0.3f, 0.2f, length});

        auto* trigger = platform::GameObject::Create("Trigger");
        trigger->set_layer(qt::GameDefine::VehicleLayer);
        trigger->transform().SetParent(&object->transform(), false);
        trigger->transform().set_localPosition({0.0f, 0.0f, length * 0.5f + 0.05f});
        auto& volume = trigger->AddComponent<platform::BoxCollider>();
        volume.set_size({0.3f, 0.2f, 0.1f});
        volume.set_isTrigger(true);
        trigger->AddComponent<qt::CollisionDetector>();

        auto& vehicle = object->AddComponent<VehicleT>();
        vehicle.Init();
        vehicle.UpdatePose();
        if (drive) {
            driver->actors.emplace_back(&vehicle);
        }
        return vehicle;
    }

    // A box on the station layer standing on the cell.
    platform::GameObject& AddStation(platform::Vector3 position, platform::Vector3 size) {
        auto* object = platform::GameObject::Create("Station");
        object->set_layer(qt::GameDefine::StationLayer);
        object->transform().set_position(position);
        object->AddComponent<platform::BoxCollider>().set_size(size);
        return *object;
    }

    template <class T>
    static T& Key(qt::Actor& actor, qt::BBKey key) {
        return actor.GetBBValue<T>(key);
    }
    static bool& Bool(qt::Actor& actor, qt::BBKey key) {
        return Key<qt::BBValue_Bool>(actor, key).value;
    }
    static float& Float(qt::Actor& actor, qt::BBKey key) {
        return Key<qt::BBValue_Float>(actor, key).value;
    }
    static platform::Collider* CollisionInfo(qt::Actor& actor) {
        return Key<qt::BBValue_Object>(actor, qt::BBKey::CollisionInfo).Get<platform::Collider>();
    }
    static const qt::PathInfo& Current(qt::Vehicle& vehicle) {
        return *vehicle.GetPathInfo(qt::BBKey::CurrentPathInfo);
    }
    static const qt::PathInfo& Next(qt::Vehicle& vehicle) {
        return *vehicle.GetPathInfo(qt::BBKey::NextPathInfo);
    }
    // The car's head: where its middle points, half a length ahead.
    static platform::Vector3 Head(qt::Vehicle& vehicle) {
        const platform::Transform& own = vehicle.transform();
        return own.position() + own.forward() * (vehicle.GetLength() * 0.5f);
    }

    platform::GameObject* driverObject = nullptr;
    ActorDriver* driver = nullptr;
};

using testing_support::ExpectNear;

}  // namespace vehicle_testing
