/*
 * Casts rays at small scenes of boxes and checks which colliders are reported, in what order, how
 * far away and with what face normal. The array form of Physics::Raycast fills the caller's
 * storage up to a capacity and returns a count, while the single form fills one hit and returns
 * whether there was any. HitNames wraps the array form around one fixed ray, so a test can compare
 * a whole result as a list of names. Boxes are one unit wide unless a test says otherwise, so
 * their faces lie 0.5 from their centers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "testing/engine_fixture.h"
#include "testing/near.h"

namespace platform {
namespace {

using physics_testing::MakeBox;
using testing_support::Near;

class RaycastTest : public testing_support::EngineTest {
  protected:
    // Names of what a ray down the +z axis from z = -10 hits, nearest first.
    std::vector<std::string> HitNames(std::uint32_t mask, int capacity = 16,
                                      float maxDistance = Mathf::Infinity) {
        // Callers must keep capacity at 16 or below, the size of this array.
        RaycastHit hits[16];
        const int count =
            Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hits, capacity, maxDistance, mask);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(hits[i].collider->gameObject().name());
        }
        return names;
    }
};

TEST_F(RaycastTest, LayerMaskChoosesWhatTheRaySees) {
    MakeBox("Road", {0, 0, 0}).gameObject().set_layer(0);
    MakeBox("Car", {0, 0, 2}).gameObject().set_layer(LayerMask::NameToLayer("Vehicle"));
    MakeBox("Star", {0, 0, -2}).gameObject().set_layer(LayerMask::NameToLayer("Props"));
    MakeBox("Hidden", {0, 0, -4}).gameObject().set_layer(LayerMask::NameToLayer("Ignore Raycast"));
    using Names = std::vector<std::string>;
    struct Case {
        std::uint32_t mask;
        Names expected;
    };
    // The boxes lie at z = -4, -2, 0 and 2, which sets the order of the names. A complement mask
    // keeps each layer it does not name, so Hidden shows up there although the default mask leaves
    // it out.
    const Case cases[] = {
        {Physics::kDefaultRaycastLayers, {"Star", "Road", "Car"}},
        {LayerMask::kEverything, {"Hidden", "Star", "Road", "Car"}},
        {~LayerMask::GetMask({"Props", "UI"}), {"Hidden", "Road", "Car"}},
        {LayerMask::GetMask({"Vehicle"}), {"Car"}},
        {0u, {}},
    };
    for (const Case& c : cases) {
        // Hex makes the layer bits readable in a failure message.
        EXPECT_EQ(HitNames(c.mask), c.expected) << std::hex << c.mask;
    }
}

TEST_F(RaycastTest, HitsComeNearestFirstAndTheNearestFillTheArray) {
    // Twelve boxes on the ray, made in a scrambled order.
    const int order[] = {7, 2, 11, 0, 5, 9, 3, 10, 1, 8, 6, 4};
    for (int index : order) {
        MakeBox("Box" + std::to_string(index), {0, 0, static_cast<float>(index) * 2});
    }
    RaycastHit hits[8];
    // With twelve boxes on the ray and room for eight, the result must be the nearest eight, not
    // the first eight found.
    const int count = Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hits, 8);
    ASSERT_EQ(count, 8);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(hits[i].collider->gameObject().name(), "Box" + std::to_string(i));
        // The near face of Box0 is at z = -0.5, 9.5 from the start, and each later box is 2
        // further on.
        EXPECT_NEAR(hits[i].distance, 9.5f + static_cast<float>(i) * 2, 1e-4f);
        EXPECT_TRUE(Near(hits[i].point, {0, 0, static_cast<float>(i) * 2 - 0.5f}));
        EXPECT_TRUE(Near(hits[i].normal, {0, 0, -1}));
    }
    EXPECT_EQ(HitNames(LayerMask::kEverything).size(), 12u);
    EXPECT_EQ(HitNames(LayerMask::kEverything, 3),
              (std::vector<std::string>{"Box0", "Box1", "Box2"}));
    // A reach of 12 ends at z = 2: Box1 begins 11.5 away and counts, Box2 begins 13.5 away and
    // does not.
    EXPECT_EQ(HitNames(LayerMask::kEverything, 16, 12.0f),
              (std::vector<std::string>{"Box0", "Box1"}))
        << "max distance";
    // With no room for a hit the count is 0, however many boxes are in the way.
    EXPECT_EQ(HitNames(LayerMask::kEverything, 0).size(), 0u);

    RaycastHit nearest;
    // From the far end the order turns round, so the last box at z = 22 comes first.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 30}, {0, 0, -1}), nearest));
    EXPECT_EQ(nearest.collider->gameObject().name(), "Box11");
    // At y = 5 the ray passes above the boxes, whose tops are at 0.5.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 30}, {0, 0, -1}), nearest));
}

TEST_F(RaycastTest, DisabledInactiveAndEnclosingCollidersAreNotHit) {
    BoxCollider& disabled = MakeBox("Disabled", {0, 0, 0});
    BoxCollider& inactive = MakeBox("Inactive", {0, 0, 2});
    MakeBox("Around", {0, 0, -10}, {3, 3, 3});  // holds the ray's origin
    MakeBox("Seen", {0, 0, 4});
    MakeBox("Trigger", {0, 0, 6}, Vector3::one(), true);
    disabled.set_enabled(false);
    inactive.gameObject().SetActive(false);
    // Around spans z from -11.5 to -8.5, and the ray leaving it is not a hit. The trigger is
    // reported because queries include triggers at this point.
    EXPECT_EQ(HitNames(LayerMask::kEverything), (std::vector<std::string>{"Seen", "Trigger"}));

    // The setting belongs to Physics as a whole, not to this scene, so it is put back before the
    // checks that follow.
    Physics::set_queriesHitTriggers(false);
    EXPECT_EQ(HitNames(LayerMask::kEverything), (std::vector<std::string>{"Seen"}));
    Physics::set_queriesHitTriggers(true);

    disabled.set_enabled(true);
    inactive.gameObject().SetActive(true);
    EXPECT_EQ(HitNames(LayerMask::kEverything),
              (std::vector<std::string>{"Disabled", "Inactive", "Seen", "Trigger"}));
}

TEST_F(RaycastTest, TurnedAndScaledBoxesAreHitWhereTheyAre) {
    // A unit box turned 45 degrees about y shows the ray its corner, 0.707 before its center.
    BoxCollider& turned = MakeBox("Turned", {0, 0, 0});
    turned.transform().set_rotation(Quaternion::Euler(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0.2f, -10}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 10.0f - 0.70711f, 1e-4f);
    // Off centre the ray meets the face turned toward -x and -z.
    ASSERT_TRUE(Physics::Raycast(Ray({0.3f, 0, -10}, {0, 0, 1}), hit));
    // To the right of the corner the face runs along z = x - 0.70711, so at x = 0.3 the ray meets
    // it at z = -0.40711.
    EXPECT_NEAR(hit.distance, 10.0f - (0.70711f - 0.3f), 1e-4f);
    EXPECT_TRUE(Near(hit.normal, Vector3(1, 0, -1).normalized()));
    // Along a face, just outside it: through the corner of the world box that the turned
    // shape leaves empty.
    const Ray besideTheFace({-9.25f, 0, -10}, {1, 0, 1});
    // The ray follows z = x - 0.75, which passes 0.53 from the center. The face lies at 0.5, so
    // the turned box is missed.
    EXPECT_FALSE(Physics::Raycast(besideTheFace, hit));
    // The world box reaches 0.707 each way and is crossed, so a hit must be decided on the turned
    // shape and not on its bounds.
    EXPECT_TRUE(turned.bounds().IntersectRay(besideTheFace, hit.distance));

    // Scaled by its parent and offset by its center.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().set_position({10, 0, 0});
    parent->transform().set_localScale({2, 2, 2});
    BoxCollider& child = MakeBox("Child", {0, 0, 0});
    // Passing false keeps the local values, so the child takes over its parent's place and scale.
    // The center offset of 1 then becomes 2 in the world, and the doubled box is first met at z =
    // 1.
    child.transform().SetParent(&parent->transform(), false);
    child.set_center({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, -10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &child);
    EXPECT_NEAR(hit.distance, 11.0f, 1e-4f);  // world z from 1 to 3
    EXPECT_TRUE(Near(child.bounds().size(), {2, 2, 2}));
}

TEST_F(RaycastTest, AHitNamesTheRigidBodysTransform) {
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<Rigidbody>().set_isKinematic(true);
    BoxCollider& body = MakeBox("Body", {0, 0, 0});
    body.transform().SetParent(&car->transform());
    BoxCollider& tile = MakeBox("Tile", {0, 0, 3});
    RaycastHit hits[2];
    ASSERT_EQ(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hits, 2), 2);
    // The collider is the box that was struck, while transform() leads to the object holding the
    // rigid body, so a hit on a part finds the whole car. Without a body it falls back to the
    // collider's own transform, and rigidbody() is null.
    EXPECT_EQ(hits[0].collider, &body);
    EXPECT_EQ(hits[0].transform(), &car->transform());
    EXPECT_EQ(hits[0].rigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_EQ(hits[1].transform(), &tile.transform());
    EXPECT_EQ(hits[1].rigidbody(), nullptr);
}

}  // namespace
}  // namespace platform
