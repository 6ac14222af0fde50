/*
 * Checks how a car sets itself up and reacts, one behaviour at a time, on a small board built by
 * the shared vehicle fixture. A test lays roads, places a car and then reads the results from the
 * car's transform, its current and next path, and the values stored under BBKey. Those keyed
 * values are also the way in: a test raises Touch by hand, runs frames and looks at what the car
 * made of it. Pose tests read the car straight after it is placed, while the tap and collider
 * tests need frames to pass first. The light tests go through the renderers' property blocks
 * instead.
 */
#include <gtest/gtest.h>

#include "game/app/object_helper.h"
#include "game/behaviour/road_state.h"
#include "game/vehicles/vehicle_world.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"

namespace {

using platform::Vector3;
using qt::BBKey;
using qt::TweenPath;
using vehicle_testing::ExpectNear;

class VehicleActorTest : public vehicle_testing::VehicleWorld {};

// A car placed on a straight road (back to front) starts with its head on the side it
// faces and its current path already driven to the end in that direction.
TEST_F(VehicleActorTest, PoseStartsAtTheFacedSideWithThePathDrivenToItsEnd) {
    // The path runs from back to front, so "driven to its end" depends on the facing. A car facing
    // front has covered the whole length, 1, while one facing back travels the path in reverse and
    // is finished at 0.
    struct Case {
        float yaw;
        int exit;
        bool movedToLength;
        Vector3 head;
    };
    const Case cases[] = {
        {0.0f, TweenPath::EdgeFront, true, {2.5f, 0.0f, 4.0f}},
        {180.0f, TweenPath::EdgeBack, false, {2.5f, 0.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        qt::Road& road = AddRoad(2, 3);
        qt::Vehicle& car = AddVehicle(2, 3, c.yaw, 0.5f, false);

        const qt::PathInfo& current = Current(car);
        EXPECT_EQ(current.m_ExitEdge, c.exit);
        EXPECT_EQ(current.m_TweenPath.get(), &PathOf(road));
        // A grid index is the column plus the line times the line width: 2 + 3 * 100 = 302.
        EXPECT_EQ(current.m_GridIndex, 302);
        EXPECT_EQ(car.GetCurrentExitEdge(), c.exit);
        EXPECT_FLOAT_EQ(Float(car, BBKey::MovedLength), c.movedToLength ? 1.0f : 0.0f);
        EXPECT_TRUE(car.IsPlayFinished());

        // No next tile has been planned yet, so the index is -1, but the exit edge is already
        // filled in with the current one.
        const qt::PathInfo& next = Next(car);
        EXPECT_FALSE(next.IsValid());
        EXPECT_EQ(next.m_GridIndex, -1);
        EXPECT_EQ(next.m_ExitEdge, c.exit);

        ExpectNear(Head(car), c.head);
        // The middle trails the head by half a length, and GetPostion trails it by as much.
        const Vector3 back = TweenPath::GetEdgeDirection(c.exit) * -1.0f;
        // With length 0.5 and the head at z = 4.0, the middle is at 3.75 and GetPostion gives 3.5.
        // Facing back, the same offsets give 3.25 and 3.5.
        ExpectNear(car.transform().position(), c.head + back * 0.25f);
        ExpectNear(car.GetPostion(), c.head + back * 0.5f);
        EXPECT_FLOAT_EQ(Float(car, BBKey::MaxVelocity), car.moveVelocity);
        EXPECT_EQ(Key<qt::BBValue_Int>(car, BBKey::RoadState).value,
                  static_cast<int>(qt::RoadState::ElevatorRise));

        // The cell is emptied so that the next case can lay its own road there and its car cannot
        // pick up this one.
        road.gameObject().SetActive(false);
        Grid().Clear();
    }
}

TEST_F(VehicleActorTest, PoseResetClearsTheRequestsAndSpeed) {
    AddRoad(2, 0);
    qt::Vehicle& car = AddVehicle(2, 0, 0.0f, 0.4f, false);
    // Each request is raised first, otherwise finding it false after the reset would prove
    // nothing.
    for (BBKey key : {BBKey::Touch, BBKey::Break, BBKey::Turnaround, BBKey::Stop}) {
        Bool(car, key) = true;
    }
    Float(car, BBKey::MoveVelocity) = 0.7f;
    Float(car, BBKey::MaxVelocity) = 5.0f;
    // The station stands far from the car, so its collider becomes the stored one only through the
    // Set call below, not through contact.
    auto& station = AddStation({9.0f, 0.0f, 9.0f}, Vector3::one());
    Key<qt::BBValue_Object>(car, BBKey::CollisionInfo)
        .Set(platform::Ref<platform::Collider>(station.GetComponent<platform::Collider>()));

    // Changed after placing, so the 1.5 expected below shows that UpdatePose reads the field
    // again, replacing the 5.0 written above.
    car.moveVelocity = 1.5f;
    car.UpdatePose();

    for (BBKey key : {BBKey::Touch, BBKey::Break, BBKey::Turnaround, BBKey::Stop}) {
        EXPECT_FALSE(Bool(car, key)) << static_cast<int>(key);
    }
    EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);
    EXPECT_EQ(Float(car, BBKey::MaxVelocity), 1.5f);
    EXPECT_EQ(CollisionInfo(car), nullptr);
}

TEST_F(VehicleActorTest, SpawnPointMovesTheCarButItsEdgesComeFromWhereItWasPlaced) {
    qt::Road& road = AddRoad(1, 2, 0.0f, vehicle_testing::StraightRoad(), 0.0f, true);
    qt::Vehicle& car = AddVehicle(1, 2, 90.0f, 0.4f, false);
    // Facing +x: the head sits on the right side of the slot, at the spawn point's height.
    EXPECT_EQ(Current(car).m_ExitEdge, TweenPath::EdgeRight);
    // The road's path is taken even though a straight road has no end on the right side the car
    // faces.
    EXPECT_EQ(Current(car).m_TweenPath.get(), &PathOf(road));
    ExpectNear(Head(car), {2.0f, 0.1f, 2.5f});
}

TEST_F(VehicleActorTest, ACarBelowRoadLevelStartsLowered) {
    struct Case {
        float height;
        qt::RoadState state;
    };
    // The limit lies between the first two heights: a dip of 0.005 still counts as road level, one
    // of 0.02 does not.
    const Case cases[] = {{-0.02f, qt::RoadState::ElevatorFall},
                          {-0.005f, qt::RoadState::ElevatorRise},
                          {0.0f, qt::RoadState::ElevatorRise}};
    for (const Case& c : cases) {
        qt::Vehicle& car = AddVehicle(0, 0, 0.0f, 0.4f, false, c.height);
        EXPECT_EQ(Key<qt::BBValue_Int>(car, BBKey::RoadState).value, static_cast<int>(c.state))
            << c.height;
    }
}

TEST_F(VehicleActorTest, ACarWithoutRoadHasNoPathAndIsFinished) {
    qt::Vehicle& car = AddVehicle(0, 0, 0.0f, 0.4f, false);
    EXPECT_FALSE(Current(car).IsValid());
    // Having no path counts as finished, so code waiting for the end of a path is not held up by a
    // car without a road.
    EXPECT_TRUE(car.IsPlayFinished());
    EXPECT_EQ(Float(car, BBKey::MovedLength), 0.0f);
}

TEST_F(VehicleActorTest, SetPositionSteersFromTheMiddleTowardTheHead) {
    qt::Vehicle& car = AddVehicle(0, 0, 0.0f, 0.5f, false);
    car.transform().set_position({0.0f, 0.0f, 0.0f});
    car.transform().set_rotation(platform::Quaternion::identity());

    // The argument is where the head goes. The car turns along the line from its old middle to
    // that point, then puts its middle half a length behind: 1.0 - 0.25 = 0.75.
    car.SetPosition({0.0f, 0.0f, 1.0f});
    ExpectNear(car.transform().forward(), {0.0f, 0.0f, 1.0f});
    ExpectNear(car.transform().position(), {0.0f, 0.0f, 0.75f});

    // A head off to the side turns the car toward it.
    car.SetPosition({1.75f, 0.0f, 0.75f});
    // From the middle at (0, 0.75) the new head lies straight along +x, so the middle ends at x =
    // 1.75 - 0.25 = 1.5.
    ExpectNear(car.transform().forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(car.transform().position(), {1.5f, 0.0f, 0.75f});
}

TEST_F(VehicleActorTest, LengthComesFromTheSolidBoxAndIsZeroWithoutOne) {
    qt::Vehicle& boxed = AddVehicle(0, 0, 0.0f, 0.6f, false);
    EXPECT_FLOAT_EQ(boxed.GetLength(), 0.6f);

    // Built by hand without any collider, so Init and UpdatePose are called here explicitly, in
    // that order.
    auto* bare = platform::GameObject::Create("Bare");
    bare->transform().set_position({3.5f, 0.0f, 0.5f});
    auto& car = bare->AddComponent<qt::Vehicle>();
    car.Init();
    car.UpdatePose();
    EXPECT_EQ(car.GetLength(), 0.0f);
    // Head and middle coincide on the faced side.
    ExpectNear(car.transform().position(), {3.5f, 0.0f, 1.0f});
}

TEST_F(VehicleActorTest, LightsWriteTheRenderersPropertyBlocks) {
    qt::Vehicle& car = AddVehicle(0, 0, 0.0f, 0.4f, false);
    // Without a body or hazard lights nothing is written and nothing fails.
    car.SetBreakLight(true);
    car.SetFlashLight(true);

    auto* bodyObject = platform::GameObject::Create("Body");
    bodyObject->transform().SetParent(&car.transform(), false);
    auto& bodyRenderer = bodyObject->AddComponent<platform::MeshRenderer>();
    // The body starts with a property of its own, to show that switching the brake light changes
    // one value and keeps the rest of the block.
    platform::MaterialPropertyBlock own;
    own.SetFloat("_Dissolve", 0.25f);
    bodyRenderer.SetPropertyBlock(own);
    std::vector<platform::MeshRenderer*> lights;
    for (int i = 0; i < 2; ++i) {
        auto* light = platform::GameObject::Create("Hazard");
        light->transform().SetParent(&car.transform(), false);
        lights.push_back(&light->AddComponent<platform::MeshRenderer>());
        car.flashLightRenderers.emplace_back(lights.back());
    }
    car.body = &bodyObject->transform();
    // The body and hazard lights were assigned after the car was first set up, so Init runs again
    // before they are switched.
    car.Init();

    car.SetBreakLight(true);
    EXPECT_EQ(bodyRenderer.propertyBlock().GetFloat("_EmissionIntensity1"), 2.0f);
    EXPECT_EQ(bodyRenderer.propertyBlock().GetFloat("_Dissolve"), 0.25f);
    car.SetBreakLight(false);
    EXPECT_EQ(bodyRenderer.propertyBlock().GetFloat("_EmissionIntensity1"), 0.0f);

    car.SetFlashLight(true);
    for (platform::MeshRenderer* light : lights) {
        const platform::Color color = light->propertyBlock().GetColor("_Color");
        EXPECT_FLOAT_EQ(color.r, 1.0f);
        EXPECT_FLOAT_EQ(color.g, 235.0f / 255.0f);
        EXPECT_FLOAT_EQ(color.b, 4.0f / 255.0f);
        EXPECT_FLOAT_EQ(color.a, 1.0f);
        // The hazard lights' blocks are their own: no brake light leaks into them.
        EXPECT_FALSE(light->propertyBlock().HasProperty("_EmissionIntensity1"));
    }
    car.SetFlashLight(false);
    for (platform::MeshRenderer* light : lights) {
        // Off is judged by alpha alone; the other colour channels are left open.
        EXPECT_FLOAT_EQ(light->propertyBlock().GetColor("_Color").a, 0.0f);
    }
}

TEST_F(VehicleActorTest, TwoTapsStopAndRestartTheCarEachWithAHop) {
    AddRoad(2, 0);
    AddRoad(2, 1);
    AddRoad(2, 2);
    qt::Vehicle& car = AddVehicle(2, 0);
    // The car must be moving before the tap, or the zero speed expected after it would say
    // nothing.
    Frame(3);
    ASSERT_TRUE(Next(car).IsValid());
    ASSERT_GT(Float(car, BBKey::MoveVelocity), 0.0f);

    Bool(car, BBKey::Touch) = true;
    Frame();
    // One frame consumes the tap: Touch drops back to false while Stop flips and the hop begins,
    // so a second tap has to raise Touch again.
    EXPECT_FALSE(Bool(car, BBKey::Touch));
    EXPECT_TRUE(Bool(car, BBKey::Stop));
    EXPECT_TRUE(Bool(car, BBKey::JumpUpVehicle));
    EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);
    // Long enough for the hop to end. The resting position is taken only afterwards, and must then
    // stay exactly the same for another half second.
    Seconds(0.6f);
    EXPECT_FALSE(Bool(car, BBKey::JumpUpVehicle));
    const float standingAt = car.transform().position().z;
    Seconds(0.5f);
    EXPECT_EQ(car.transform().position().z, standingAt);
    EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);

    Bool(car, BBKey::Touch) = true;
    Frame();
    EXPECT_FALSE(Bool(car, BBKey::Stop));
    EXPECT_TRUE(Bool(car, BBKey::JumpUpVehicle));
    Seconds(0.6f);
    EXPECT_GT(car.transform().position().z, standingAt);
}

// The detector stores what enters, reports it, and forgets it only when that same
// collider leaves; the "Default" layer is ignored.
TEST_F(VehicleActorTest, CollisionDetectorKeepsTheColliderThatEnteredUntilItLeaves) {
    AddRoad(2, 0);
    qt::Vehicle& car = AddVehicle(2, 0, 0.0f, 0.4f, false);
    // The 0.1 boxes placed here reach from the head to 0.1 in front of it, close enough for the
    // car's detector.
    const Vector3 ahead = Head(car) + Vector3(0.0f, 0.0f, 0.05f);

    auto* plain = platform::GameObject::Create("Plain");
    plain->transform().set_position(ahead);
    plain->AddComponent<platform::BoxCollider>().set_size({0.1f, 0.1f, 0.1f});
    Frame();
    EXPECT_EQ(CollisionInfo(car), nullptr);
    EXPECT_FALSE(Bool(car, BBKey::Break));

    platform::GameObject& station = AddStation(ahead, {0.1f, 0.1f, 0.1f});
    auto* stationCollider = station.GetComponent<platform::Collider>();
    Frame();
    EXPECT_EQ(CollisionInfo(car), stationCollider);
    // The event rules ran at once: a station stops any car.
    EXPECT_TRUE(Bool(car, BBKey::Break));

    // The newest collider replaces the stored one although the first station is still in contact.
    // When that first station then leaves, it no longer matches the stored collider, so the entry
    // must survive.
    platform::GameObject& other = AddStation(ahead, {0.1f, 0.1f, 0.1f});
    Frame();
    EXPECT_EQ(CollisionInfo(car), other.GetComponent<platform::Collider>());
    station.SetActive(false);
    Frame();
    EXPECT_EQ(CollisionInfo(car), other.GetComponent<platform::Collider>());
    other.SetActive(false);
    Frame();
    EXPECT_EQ(CollisionInfo(car), nullptr);
}

// The player's car template names its body and hazard lights; the car reads them, and its
// length from its own box.
TEST_F(VehicleActorTest, ThePlayersTemplateConfiguresTheCar) {
    platform::GameObject* object =
        qt::ObjectHelper::CreateSceneObject(qt::GameDefine::PlayerTemplate);
    ASSERT_NE(object, nullptr);
    auto* player = object->GetComponent<qt::Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->moveVelocity, 1.0f);
    ASSERT_NE(player->body.get(), nullptr);
    EXPECT_EQ(player->body->gameObject().name(), "Body");
    ASSERT_EQ(player->flashLightRenderers.size(), 4u);  // hazard lights at the four corners
    // The test gives this car no road and no pose: Init alone is enough for the length and the
    // lights.
    player->Init();
    EXPECT_FLOAT_EQ(player->GetLength(), 0.5f);

    player->SetBreakLight(true);
    const auto* body = player->body->gameObject().GetComponent<platform::MeshRenderer>();
    EXPECT_EQ(body->propertyBlock().GetFloat("_EmissionIntensity1"), 2.0f);
    player->SetFlashLight(true);
    for (const auto& light : player->flashLightRenderers) {
        ASSERT_NE(light.get(), nullptr);
        EXPECT_FLOAT_EQ(light->propertyBlock().GetColor("_Color").a, 1.0f);
    }
}

}  // namespace
