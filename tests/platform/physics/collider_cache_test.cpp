// A collider keeps its world box and its rigid body until something they come from changes:
// a transform on its way up to the root, a parent, or a component on the way.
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

// A unit box that counts how often its world box is worked out.
class CountingBox final : public Collider {
  public:
    // Counts each call and then builds the box from the transform, halving the world scale because
    // extents are measured from the center. The placedBox method used below hands out the kept
    // box, so a test can read it without adding to the count.
    OrientedBox worldBox() const override {
        ++made;
        OrientedBox box;
        box.center = transform().position();
        box.axes[0] = transform().right();
        box.axes[1] = transform().up();
        box.axes[2] = transform().forward();
        box.halfExtents = Vector3::Scale(transform().lossyScale(), {0.5f, 0.5f, 0.5f});
        return box;
    }
    // Mutable because worldBox is const and still has to count.
    mutable int made = 0;
};

class ColliderCacheTest : public testing_support::EngineTest {
  protected:
    PhysicsWorld& world() { return engine.System<PhysicsWorld>(); }
};

TEST_F(ColliderCacheTest, AWorldBoxIsWorkedOutAgainOnlyWhenAPlacementOnItsWayUpChanges) {
    GameObject* grandparent = GameObject::Create("Board");
    GameObject* parent = GameObject::Create("Tile");
    parent->transform().SetParent(&grandparent->transform());
    GameObject* holder = GameObject::Create("Counter");
    holder->transform().SetParent(&parent->transform());
    CountingBox& box = holder->AddComponent<CountingBox>();
    box.set_isTrigger(true);
    // Starts ten units away, so it touches nothing until the last step moves it.
    BoxCollider& car = MakeBox("Car", {10, 0, 0}, {0.5f, 0.5f, 0.5f});
    Frame();
    // The baseline is taken after the first frame, because set-up may build the box more than
    // once.
    const int first = box.made;
    EXPECT_GE(first, 1);
    Frame(20);
    EXPECT_EQ(box.made, first) << "standing still";

    struct Case {
        const char* change;
        // Lambdas without captures convert to this pointer, so the objects are passed in as
        // arguments.
        void (*apply)(GameObject& grandparent, GameObject& parent, GameObject& holder);
        Vector3 center;  // where the box lies after the change
    };
    // The changes add up, so their order matters. After the two moves the box lies at (1, 0, 2),
    // and the quarter turn about y takes z to x and x to -z, giving (2, 0, -1). The last case
    // keeps the local position (1, 0, 0) but loses the parent's offset of 2, giving (0, 0, -1).
    const Case cases[] = {
        {"own move",
         [](GameObject&, GameObject&, GameObject& h) {
             h.transform().set_localPosition({1, 0, 0});
         },
         {1, 0, 0}},
        {"parent move",
         [](GameObject&, GameObject& p, GameObject&) {
             p.transform().set_localPosition({0, 0, 2});
         },
         {1, 0, 2}},
        {"grandparent turn",
         [](GameObject& g, GameObject&, GameObject&) {
             g.transform().set_localEulerAngles({0, 90, 0});
         },
         {2, 0, -1}},
        {"moved to another parent",
         [](GameObject& g, GameObject&, GameObject& h) {
             h.transform().SetParent(&g.transform(), false);
         },
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        const int before = box.made;
        c.apply(*grandparent, *parent, *holder);
        Frame();
        // No new build would mean a stale box, and more than one would mean wasted work.
        EXPECT_EQ(box.made, before + 1) << c.change;
        // Read only after the count is checked, so a build set off by this call could not hide one
        // missed during the frame.
        const Vector3 center = box.placedBox().center;
        EXPECT_NEAR(center.x, c.center.x, 1e-4f) << c.change;
        EXPECT_NEAR(center.z, c.center.z, 1e-4f) << c.change;
        Frame(5);
        EXPECT_EQ(box.made, before + 1) << c.change << ", then still";
    }

    // A car that comes to the box's new place touches it there.
    car.transform().set_position(box.placedBox().center);
    Frame();
    EXPECT_TRUE(world().AreTouching(box, car));
}

TEST_F(ColliderCacheTest, AResizedBoxTouchesWithItsNewSize) {
    BoxCollider& tile = MakeBox("Tile", {0, 0, 0}, {1, 1, 1}, true);
    // The tile ends at x = 0.5 and the car begins at 1.25, which leaves a gap of 0.75.
    BoxCollider& car = MakeBox("Car", {1.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    Frame();
    EXPECT_FALSE(world().AreTouching(tile, car));
    // The tile now reaches x = 1.5, past the near face of the car.
    tile.set_size({3, 1, 1});
    Frame();
    EXPECT_TRUE(world().AreTouching(tile, car));
    // The tile now spans -3.5 to -0.5 although its transform has not moved, so a change to the
    // collider alone must also renew the box.
    tile.set_center({-2, 0, 0});
    Frame();
    EXPECT_FALSE(world().AreTouching(tile, car));
}

TEST_F(ColliderCacheTest, TheRigidBodyFollowsParentsAndComponentsThatChange) {
    GameObject* car = GameObject::Create("Car");
    GameObject* truck = GameObject::Create("Truck");
    Rigidbody& truckBody = truck->AddComponent<Rigidbody>();
    GameObject* bumper = GameObject::Create("Bumper");
    bumper->transform().SetParent(&car->transform());
    Collider& collider = bumper->AddComponent<CountingBox>();
    Frame();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);

    // No frame runs from here on, so each change must drop the remembered body at once and not at
    // the next update.
    Rigidbody& carBody = car->AddComponent<Rigidbody>();
    EXPECT_EQ(collider.attachedRigidbody(), &carBody) << "a body added above";
    Rigidbody& own = bumper->AddComponent<Rigidbody>();
    // The nearest body on the way up wins, so this one hides the car's.
    EXPECT_EQ(collider.attachedRigidbody(), &own) << "a body added on its own object";
    // The body is gone when this returns; a remembered pointer to it would dangle, and the search
    // has to fall back to the parent.
    DestroyImmediate(&own);
    EXPECT_EQ(collider.attachedRigidbody(), &carBody) << "its own body gone";
    bumper->transform().SetParent(&truck->transform());
    EXPECT_EQ(collider.attachedRigidbody(), &truckBody) << "moved under another body";
    // The car and the truck keep their bodies, but neither is above the bumper any more.
    bumper->transform().SetParent(nullptr);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr) << "moved to the root";
}

}  // namespace
}  // namespace platform
