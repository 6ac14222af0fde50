#include "game/app/game_event.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/actors/crash_info.h"
#include "game/actors/props.h"
#include "game/app/game_app.h"
#include "game/progress/player_state.h"
#include "game/vehicles/vehicle_world.h"
#include "platform/core/game_object.h"
#include "testing/log_capture.h"

namespace {

using platform::Vector3;
using qt::BBKey;
using qt::EType;

// The dispatcher with its rule helpers open to the tests.
class OpenGameEvent : public qt::GameEvent {
  public:
    using GameEvent::IsLinked;
    using GameEvent::IsValidCollision;
};

class GameEventTest : public vehicle_testing::VehicleWorld {
  protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        // Line 0 and 1 of column 2 join; column 3 beside them does not; the tile on line 2
        // is raised one unit, as on a risen elevator.
        AddRoad(2, 0);
        AddRoad(2, 1);
        AddRoad(3, 0);
        AddRoad(2, 2, 0.0f, vehicle_testing::StraightRoad(), 1.0f);
        qt::GameApp::PlayerState().Clear();
    }

    static qt::GameEvent& Events() { return qt::GameApp::GameEvent(); }

    platform::GameObject& AddProps(qt::PropsType type, bool withCrashInfo) {
        auto* object = platform::GameObject::Create("Star");
        object->set_layer(qt::GameDefine::PropsLayer);
        object->transform().set_position({2.5f, 0.0f, 0.5f});
        object->AddComponent<platform::BoxCollider>();
        auto& props = object->AddComponent<qt::Props>();
        props.propsType = type;
        if (withCrashInfo) {
            Key<qt::BBValue_Object>(props, BBKey::CrashInfo).Set(std::make_shared<qt::CrashInfo>());
        }
        return *object;
    }

    static qt::CrashInfo* CrashRecord(platform::GameObject& props) {
        return Key<qt::BBValue_Object>(*props.GetComponent<qt::Actor>(), BBKey::CrashInfo)
            .Get<qt::CrashInfo>();
    }
};

enum class Hit { Station, VehicleBody, VehicleMesh, Props, DefaultLayer };
enum class Where { SameCell, JoinedNeighbour, UnjoinedNeighbour, RaisedNeighbour };

struct CollisionCase {
    const char* name;
    bool player;
    Hit hit;
    Where where;
    bool brakes;
    bool crashes;
    bool keepsCollisionInfo;
    bool logs;
};

// What a contact does to the car that reports it, by the car's class, what it met and
// where the other car stands.
TEST_F(GameEventTest, CollisionRules) {
    const CollisionCase cases[] = {
        {"player/station", true, Hit::Station, Where::SameCell, true, true, true, false},
        {"player/body same", true, Hit::VehicleBody, Where::SameCell, true, false, true, false},
        {"player/mesh same", true, Hit::VehicleMesh, Where::SameCell, true, true, true, false},
        {"player/mesh joined", true, Hit::VehicleMesh, Where::JoinedNeighbour, true, true, true,
         false},
        {"player/mesh unjoined", true, Hit::VehicleMesh, Where::UnjoinedNeighbour, false, false,
         false, true},
        {"player/mesh raised", true, Hit::VehicleMesh, Where::RaisedNeighbour, false, false, false,
         true},
        {"player/props", true, Hit::Props, Where::SameCell, false, false, false, false},
        {"player/default", true, Hit::DefaultLayer, Where::SameCell, false, false, true, false},
        {"car/station", false, Hit::Station, Where::SameCell, true, false, true, false},
        {"car/mesh same", false, Hit::VehicleMesh, Where::SameCell, true, false, true, false},
        {"car/body joined", false, Hit::VehicleBody, Where::JoinedNeighbour, true, false, true,
         false},
        {"car/mesh unjoined", false, Hit::VehicleMesh, Where::UnjoinedNeighbour, false, false,
         false, false},
        {"car/props", false, Hit::Props, Where::SameCell, false, false, false, false},
        {"car/default", false, Hit::DefaultLayer, Where::SameCell, false, false, true, false},
    };
    for (const CollisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        qt::GameApp::PlayerState().Clear();
        // The raised case happens one line up, beside the raised tile.
        const int line = c.where == Where::RaisedNeighbour ? 1 : 0;
        qt::Vehicle& car =
            c.player ? static_cast<qt::Vehicle&>(AddVehicle<qt::Player>(2, line, 0.0f, 0.4f, false))
                     : AddVehicle(2, line, 0.0f, 0.4f, false);

        platform::GameObject* target = nullptr;
        platform::GameObject* props = nullptr;
        switch (c.hit) {
            case Hit::Station:
                target = &AddStation({2.5f, 0.0f, 0.9f}, {0.2f, 0.2f, 0.2f});
                break;
            case Hit::Props:
                props = &AddProps(qt::PropsType::Star, true);
                target = props;
                break;
            case Hit::DefaultLayer:
                target = platform::GameObject::Create("Plain");
                target->AddComponent<platform::BoxCollider>();
                break;
            case Hit::VehicleBody:
            case Hit::VehicleMesh: {
                int column = 2;
                int otherLine = 0;
                float height = 0.0f;
                if (c.where == Where::JoinedNeighbour) {
                    otherLine = 1;
                } else if (c.where == Where::UnjoinedNeighbour) {
                    column = 3;
                } else if (c.where == Where::RaisedNeighbour) {
                    otherLine = 2;
                    height = 1.0f;
                }
                qt::Vehicle& other = AddVehicle(column, otherLine, 180.0f, 0.4f, false, height);
                target = &other.gameObject();
                if (c.hit == Hit::VehicleMesh) {
                    target = &other.transform().Find("Car_cm")->gameObject();
                }
                break;
            }
        }
        auto* collider = target->GetComponent<platform::Collider>();
        Key<qt::BBValue_Object>(car, BBKey::CollisionInfo)
            .Set(platform::Ref<platform::Collider>(collider));

        testing_support::LogCapture log;
        Events().Process(EType::ActorCollision, qt::EActorCollisionInfo(&car, collider));

        EXPECT_EQ(Bool(car, BBKey::Break), c.brakes);
        EXPECT_EQ(qt::GameApp::PlayerState().m_Crash, c.crashes);
        EXPECT_EQ(CollisionInfo(car), c.keepsCollisionInfo ? collider : nullptr);
        EXPECT_EQ(log.Contains(platform::LogLevel::Info, "321321"), c.logs);
        if (props != nullptr) {
            // The player's car picks the star up; any other car crushes it.
            qt::Actor& star = *props->GetComponent<qt::Actor>();
            EXPECT_EQ(Bool(star, BBKey::JumpUp), c.player);
            EXPECT_EQ(CrashRecord(*props)->m_Collider.get(), c.player ? nullptr : &car);
        }
    }
}

// The player's sensor that reaches another car's collision mesh is a crash, whatever that
// car does: standing, driving away, or toward the player's car, seeing it or not.
TEST_F(GameEventTest, ReachingAnotherCarsCollisionMeshIsACrashWhateverThatCarDoes) {
    struct Case {
        const char* name;
        float yaw;      // of the other car on the joined tile ahead; 180 faces the player
        float speed;    // its MoveVelocity
        bool sensorOn;  // off: its sensor does not meet the player's car
    };
    const Case cases[] = {
        {"stands", 180.0f, 0.0f, false},
        {"drives away ahead", 0.0f, 0.8f, false},
        {"drives toward it and sees it", 180.0f, 0.8f, true},
        {"drives toward it without seeing it", 180.0f, 0.8f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt::GameApp::PlayerState().Clear();
        qt::Player& player = AddVehicle<qt::Player>(2, 0, 0.0f, 0.4f, false);
        qt::Vehicle& other = AddVehicle(2, 1, c.yaw, 0.4f, false);
        Float(other, BBKey::MoveVelocity) = c.speed;
        other.transform()
            .Find("Trigger")
            ->gameObject()
            .GetComponent<platform::BoxCollider>()
            ->set_enabled(c.sensorOn);
        auto* mesh =
            other.transform().Find("Car_cm")->gameObject().GetComponent<platform::Collider>();
        Key<qt::BBValue_Object>(player, BBKey::CollisionInfo)
            .Set(platform::Ref<platform::Collider>(mesh));

        Events().Process(EType::ActorCollision, qt::EActorCollisionInfo(&player, mesh));
        EXPECT_TRUE(Bool(player, BBKey::Break));
        EXPECT_TRUE(qt::GameApp::PlayerState().m_Crash);
        player.gameObject().SetActive(false);
        other.gameObject().SetActive(false);
    }
}

// Pick-ups without a crash record, or props-layer colliders without an actor, only clear the
// car's contact.
TEST_F(GameEventTest, PropsContactsWithoutARecordOnlyClearTheContact) {
    qt::Vehicle& car = AddVehicle(2, 0, 0.0f, 0.4f, false);
    platform::GameObject& bare = AddProps(qt::PropsType::Star, false);
    auto* plain = platform::GameObject::Create("Plain");
    plain->set_layer(qt::GameDefine::PropsLayer);
    plain->AddComponent<platform::BoxCollider>();
    for (platform::GameObject* object : {&bare, plain}) {
        auto* collider = object->GetComponent<platform::Collider>();
        Key<qt::BBValue_Object>(car, BBKey::CollisionInfo)
            .Set(platform::Ref<platform::Collider>(collider));
        Events().Process(EType::ActorCollision, qt::EActorCollisionInfo(&car, collider));
        EXPECT_EQ(CollisionInfo(car), nullptr) << object->name();
        EXPECT_FALSE(Bool(car, BBKey::Break));
    }
    EXPECT_EQ(CrashRecord(bare), nullptr);
}

TEST_F(GameEventTest, TilesJoinOnlyWhenTheirRoadEndsMeetAtTheSameHeight) {
    // A bend from the back round to the right, met by a tile on its right turned to run
    // from its left side.
    AddRoad(5, 4);
    AddRoad(5, 5, 0.0f, vehicle_testing::CurvedRoad());
    AddRoad(6, 5, 90.0f);
    AddRoad(6, 4);
    AddRoad(5, 6);
    Grid().Add(407, qt::Grid{});
    struct Case {
        int first;
        int second;
        bool linked;
    };
    const Case cases[] = {
        {2, 102, true},     // straight after straight
        {102, 2, true},     // either way round
        {2, 3, false},      // side by side, roads parallel
        {102, 202, false},  // the second tile raised one unit
        {2, 502, false},    // no slot
        {406, 407, false},  // a slot without road
        {405, 505, true},   // straight into the bend's entry
        {505, 506, true},   // the bend's exit into a turned straight
        {505, 605, false},  // the bend has no front end
        {506, 406, false},  // turned straight beside an unturned one
    };
    OpenGameEvent rules;
    for (const Case& c : cases) {
        EXPECT_EQ(rules.IsLinked(c.first, c.second), c.linked) << c.first << " " << c.second;
    }
}

TEST_F(GameEventTest, TwoCarsCollideOnOneCellOrOnJoinedNeighbours) {
    OpenGameEvent rules;
    qt::Vehicle& a = AddVehicle(2, 0, 0.0f, 0.4f, false);
    qt::Vehicle& sameCell = AddVehicle(2, 0, 180.0f, 0.4f, false);
    qt::Vehicle& joined = AddVehicle(2, 1, 180.0f, 0.4f, false);
    qt::Vehicle& beside = AddVehicle(3, 0, 180.0f, 0.4f, false);
    EXPECT_TRUE(rules.IsValidCollision(&a, &sameCell));
    EXPECT_TRUE(rules.IsValidCollision(&a, &joined));
    EXPECT_FALSE(rules.IsValidCollision(&a, &beside));
    EXPECT_FALSE(rules.IsValidCollision(&a, nullptr));
    EXPECT_FALSE(rules.IsValidCollision(nullptr, &a));
}

// A finished jump counts a star only for a star, and always hides the pick-up.
TEST_F(GameEventTest, AFinishedJumpCountsStarsAndHidesThePickUp) {
    struct Case {
        qt::PropsType type;
        int stars;
    };
    const Case cases[] = {{qt::PropsType::Star, 1}, {qt::PropsType::None, 0}};
    for (const Case& c : cases) {
        qt::GameApp::PlayerState().Clear();
        platform::GameObject& props = AddProps(c.type, false);
        Events().Process(EType::PropsJumpUpFinished,
                         qt::EJumpUpFinished(props.GetComponent<qt::Actor>()));
        EXPECT_EQ(qt::GameApp::PlayerState().m_Star, c.stars);
        EXPECT_FALSE(props.activeSelf());
    }

    // Anything that is not a pick-up is left alone.
    qt::GameApp::PlayerState().Clear();
    qt::Vehicle& car = AddVehicle(2, 0, 0.0f, 0.4f, false);
    Events().Process(EType::PropsJumpUpFinished, qt::EJumpUpFinished(&car));
    Events().Process(EType::PropsJumpUpFinished, qt::EJumpUpFinished(nullptr));
    EXPECT_TRUE(car.gameObject().activeSelf());
    EXPECT_EQ(qt::GameApp::PlayerState().m_Star, 0);
}

// Events without a handler, outside the table or with the wrong payload do nothing.
TEST_F(GameEventTest, UnhandledEventsDoNothing) {
    qt::Vehicle& car = AddVehicle(2, 0, 0.0f, 0.4f, false);
    platform::GameObject& station = AddStation({2.5f, 0.0f, 0.9f}, {0.2f, 0.2f, 0.2f});
    const qt::EActorCollisionInfo hit(&car, station.GetComponent<platform::Collider>());
    platform::GameObject& star = AddProps(qt::PropsType::Star, false);
    const qt::EJumpUpFinished jumped(star.GetComponent<qt::Actor>());

    Events().Process(EType::None, hit);
    Events().Process(EType::Count, hit);
    Events().Process(static_cast<EType>(-1), hit);
    Events().Process(EType::ActorCollision, jumped);
    Events().Process(EType::PropsJumpUpFinished, hit);
    Events().Process(EType::ActorCollision, qt::EActorCollisionInfo(&car, nullptr));
    Events().Process(EType::ActorCollision, qt::EActorCollisionInfo(nullptr, hit.m_CollisionInfo));
    EXPECT_FALSE(Bool(car, BBKey::Break));
    EXPECT_TRUE(star.activeSelf());

    // A dispatcher that was never made ready handles nothing.
    qt::GameEvent fresh;
    fresh.Process(EType::ActorCollision, hit);
    EXPECT_FALSE(Bool(car, BBKey::Break));
    Events().Process(EType::ActorCollision, hit);
    EXPECT_TRUE(Bool(car, BBKey::Break));
}

}  // namespace
