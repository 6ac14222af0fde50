#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "testing/engine_fixture.h"

namespace platform {
namespace {

using physics_testing::MakeBox;
using physics_testing::NoticeLog;
using physics_testing::NoticeRecorder;
using Lines = std::vector<std::string>;

class TriggerContactsTest : public testing_support::EngineTest {
  protected:
    // A trigger volume "Tile" at the origin and a solid "Car" far from it.
    void SetUp() override {
        tile = &MakeBox("Tile", {0, 0, 0}, {1, 1, 1}, true);
        car = &MakeBox("Car", {5, 0, 0}, {0.5f, 0.5f, 1});
        tile->gameObject().AddComponent<NoticeRecorder>(log);
        car->gameObject().AddComponent<NoticeRecorder>(log);
        Frame();
    }
    void MoveCar(Vector3 position) {
        car->transform().set_position(position);
        Frame();
    }
    PhysicsWorld& world() { return engine.System<PhysicsWorld>(); }

    NoticeLog log;
    BoxCollider* tile = nullptr;
    BoxCollider* car = nullptr;
};

TEST_F(TriggerContactsTest, EnterAndExitAsTheCarDrivesThrough) {
    EXPECT_TRUE(log.Take().empty());
    MoveCar({0.7f, 0, 0});  // edges overlap by 0.05
    EXPECT_EQ(log.Take(), (Lines{"enter Tile>Car", "enter Car>Tile"}));
    EXPECT_TRUE(world().AreTouching(*tile, *car));
    MoveCar({0.2f, 0, 0.3f});
    EXPECT_TRUE(log.Take().empty()) << "a contact is announced once";
    MoveCar({0, 0, 1.05f});  // 0.05 apart along z
    EXPECT_EQ(log.Take(), (Lines{"exit Tile>Car", "exit Car>Tile"}));
    EXPECT_EQ(world().contactCount(), 0u);
    MoveCar({0, 0, -0.7f});
    EXPECT_EQ(log.Take(), (Lines{"enter Tile>Car", "enter Car>Tile"}));
}

TEST_F(TriggerContactsTest, TurnedBoxesOverlapOnlyWhereTheyReallyMeet) {
    // A unit car turned 45 degrees is a diamond whose corners lie 0.707 from its center.
    car->set_size({1, 1, 1});
    car->transform().set_rotation(Quaternion::Euler(0, 45, 0));
    // Off the tile's corner: the world boxes around both overlap, the shapes do not.
    MoveCar({1.15f, 0, 1.15f});
    EXPECT_TRUE(car->bounds().Intersects(tile->bounds()));
    EXPECT_TRUE(log.Take().empty());
    // Beside the tile's face at x = 0.5: the corner stops at 0.54, then reaches 0.49.
    MoveCar({1.25f, 0, 0.3f});
    EXPECT_TRUE(log.Take().empty());
    MoveCar({1.2f, 0, 0.3f});
    EXPECT_EQ(log.Take(), (Lines{"enter Tile>Car", "enter Car>Tile"}));
    // Scaled up, a tile reaches a car that a unit tile would miss.
    MoveCar({1.25f, 0, 0.3f});
    log.Take();
    tile->transform().set_localScale({1.2f, 1, 1});
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"enter Tile>Car", "enter Car>Tile"}));
}

TEST_F(TriggerContactsTest, SolidsAndPartsOfOneBodyNeverTouch) {
    tile->set_isTrigger(false);
    MoveCar({0, 0, 0});
    EXPECT_TRUE(log.Take().empty()) << "two solid colliders report nothing";

    // A car with its trigger volume on a child: the volume overlaps its own body.
    GameObject* body = GameObject::Create("Body");
    body->transform().set_position({10, 0, 0});
    body->AddComponent<BoxCollider>();
    body->AddComponent<NoticeRecorder>(log);
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform().SetParent(&body->transform(), false);
    sensor->AddComponent<BoxCollider>().set_isTrigger(true);
    sensor->AddComponent<NoticeRecorder>(log);
    Frame();
    EXPECT_TRUE(log.Take().empty()) << "an object and its child are one body";

    body->AddComponent<Rigidbody>().set_isKinematic(true);
    Frame();
    EXPECT_TRUE(log.Take().empty()) << "colliders of one rigid body";
}

TEST_F(TriggerContactsTest, ChildCollidersReportToTheirRigidBodysObject) {
    GameObject* vehicle = GameObject::Create("Vehicle");
    vehicle->AddComponent<Rigidbody>().set_isKinematic(true);
    vehicle->AddComponent<NoticeRecorder>(log);
    vehicle->transform().set_position({0, 0, 20});
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform().SetParent(&vehicle->transform(), false);
    sensor->AddComponent<BoxCollider>().set_isTrigger(true);
    sensor->AddComponent<NoticeRecorder>(log);
    Frame();
    vehicle->transform().set_position({5.5f, 0, 0});  // the sensor meets the car
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"enter Car>Sensor", "enter Sensor>Car", "enter Vehicle>Car"}));
}

TEST_F(TriggerContactsTest, DisabledComponentsHearNothing) {
    car->gameObject().GetComponent<NoticeRecorder>()->set_enabled(false);
    MoveCar({0, 0, 0});
    EXPECT_EQ(log.Take(), (Lines{"enter Tile>Car"}));
}

// How a collider leaves the world while it overlaps another.
enum class Leave {
    DisableCollider,
    DeactivateObject,
    DeactivateParent,
    DestroyObject,
    DestroyCollider
};

TEST_F(TriggerContactsTest, LeavingEndsContactsAndTheOtherSideHearsIt) {
    struct Case {
        Leave how;
        Lines expected;
    };
    const Case cases[] = {
        {Leave::DisableCollider, {"exit Tile>Car", "exit Car>Tile"}},
        {Leave::DeactivateObject, {"exit Tile>Car", "exit Car>Tile"}},
        {Leave::DeactivateParent, {"exit Tile>Car", "exit Car>Tile"}},
        // The car goes with its collider: only the tile is told.
        {Leave::DestroyObject, {"exit Tile>Car"}},
        {Leave::DestroyCollider, {"exit Tile>Car", "exit Car>Tile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        BoxCollider& leaver = MakeBox("Car", {0, 0, 0});
        GameObject& object = leaver.gameObject();
        object.AddComponent<NoticeRecorder>(log);
        GameObject* parent = GameObject::Create("Parent");
        object.transform().SetParent(&parent->transform());
        Frame();
        log.Take();

        switch (c.how) {
            case Leave::DisableCollider:
                leaver.set_enabled(false);
                break;
            case Leave::DeactivateObject:
                object.SetActive(false);
                break;
            case Leave::DeactivateParent:
                parent->SetActive(false);
                break;
            case Leave::DestroyObject:
                Destroy(&object);
                break;
            case Leave::DestroyCollider:
                Destroy(&leaver);
                break;
        }
        // Deferred destruction happens at the end of this frame.
        Frame();
        EXPECT_EQ(log.Take(), c.expected);
        EXPECT_EQ(world().contactCount(), 0u);
        Frame();
        EXPECT_TRUE(log.Take().empty()) << "no exit is sent twice";
        DestroyImmediate(parent);
    }
}

TEST_F(TriggerContactsTest, ComingBackAfterADisableEntersAgain) {
    MoveCar({0, 0, 0});
    log.Take();
    car->set_enabled(false);
    EXPECT_EQ(log.Take(), (Lines{"exit Tile>Car", "exit Car>Tile"})) << "at once, not next step";
    Frame();
    EXPECT_TRUE(log.Take().empty());
    car->set_enabled(true);
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"enter Tile>Car", "enter Car>Tile"}));
}

// Turns its own object's collider off as soon as something enters.
class DisableOnEnter final : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        (void)other;
        gameObject().GetComponent<BoxCollider>()->set_enabled(false);
    }
};

TEST_F(TriggerContactsTest, AHandlerThatDisablesAColliderEndsItsPendingContacts) {
    // The tile hears the first enter and switches itself off before the second car's enter
    // goes out: that one is never announced, so no exit for it either.
    tile->gameObject().AddComponent<DisableOnEnter>();
    BoxCollider& second = MakeBox("Second", {0, 0, 0.2f});
    second.gameObject().AddComponent<NoticeRecorder>(log);
    MoveCar({0, 0, 0});
    EXPECT_EQ(log.Take(), (Lines{"enter Tile>Car", "exit Tile>Car"}))
        << "the car never heard enter, so it hears no exit";
    EXPECT_EQ(world().contactCount(), 0u);
}

}  // namespace
}  // namespace platform
