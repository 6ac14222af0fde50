/*
 * Checks the transform arithmetic and the parent and child links of game objects. Tests create
 * objects in the fixture's scene, place or reparent them, and compare world and local values with
 * results worked out by hand. Several use a yaw of 90 degrees, which carries local +z to world +x
 * and local +x to world -z.
 */
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "testing/engine_fixture.h"
#include "testing/near.h"

namespace {

using testing_support::ExpectNear;

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, QuarterTurnsReadBackAsYawInOneTurn) {
    GameObject* tile = GameObject::Create("Tile");
    // Each pass adds 90 degrees to the same tile. The fourth reaches a full turn and must read 0,
    // not 360, and the fifth starts over at 90.
    const float expected[] = {90.0f, 180.0f, 270.0f, 0.0f, 90.0f};
    for (float yaw : expected) {
        tile->transform().Rotate({0.0f, 90.0f, 0.0f});
        EXPECT_NEAR(tile->transform().eulerAngles().y, yaw, 1e-3f);
        EXPECT_NEAR(tile->transform().eulerAngles().x, 0.0f, 1e-3f);
    }
    // A positive yaw carries +z toward +x.
    tile->transform().set_eulerAngles({0.0f, 90.0f, 0.0f});
    ExpectNear(tile->transform().forward(), Vector3::right());
}

TEST_F(TransformTest, RotateIsInLocalSpace) {
    GameObject* object = GameObject::Create("Object");
    object->transform().set_eulerAngles({0.0f, 90.0f, 0.0f});
    // Pitching about its own x tips the forward down; about world x it would stay +x.
    object->transform().Rotate({90.0f, 0.0f, 0.0f});
    ExpectNear(object->transform().forward(), Vector3::down());
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    GameObject* car = GameObject::Create("Car");
    car->transform().set_position({2.0f, 0.0f, 1.0f});
    // The car is (1, 0, 0) away from the pivot. A quarter turn about up makes that (0, 0, -1), and
    // adding the pivot gives (1, 0, 0). The car's own heading turns by the same angle.
    car->transform().RotateAround({1.0f, 0.0f, 1.0f}, Vector3::up(), 90.0f);
    ExpectNear(car->transform().position(), {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    parent->transform().set_position({10.0f, 0.0f, 0.0f});
    parent->transform().set_eulerAngles({0.0f, 90.0f, 0.0f});
    parent->transform().set_localScale({2.0f, 2.0f, 2.0f});
    child->transform().SetParent(&parent->transform(), false);
    child->transform().set_localPosition({0.0f, 0.0f, 1.0f});

    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and lands at x = 12. The inverse below undoes these steps in reverse order.
    ExpectNear(child->transform().position(), {12.0f, 0.0f, 0.0f});
    EXPECT_NEAR(child->transform().eulerAngles().y, 90.0f, 1e-3f);
    ExpectNear(child->transform().lossyScale(), {2.0f, 2.0f, 2.0f});
    ExpectNear(parent->transform().InverseTransformPoint({12.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f});

    // Setting a world position must go back through the parent: the offset (0, 4, 0) is untouched
    // by the yaw and halved by the scale, which leaves 2.
    child->transform().set_position({10.0f, 4.0f, 0.0f});
    ExpectNear(child->transform().localPosition(), {0.0f, 2.0f, 0.0f});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalPlacement) {
    struct Case {
        bool worldPositionStays;
        Vector3 expectedWorld;
        Vector3 expectedLocal;
        float expectedYaw;
    };
    // With the flag set, the child stays put and its local position is recomputed: (1, 2, 3) less
    // (5, 0, 0) is (-4, 2, 3), which turned back by 90 degrees is (-3, 2, -4). Without it, (1, 2,
    // 3) is kept as local, turns to (3, 2, -1) and moves to (8, 2, -1), and the child takes on the
    // parent's yaw.
    const Case cases[] = {
        {true, {1.0f, 2.0f, 3.0f}, {-3.0f, 2.0f, -4.0f}, 0.0f},
        {false, {8.0f, 2.0f, -1.0f}, {1.0f, 2.0f, 3.0f}, 90.0f},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().set_position({5.0f, 0.0f, 0.0f});
        parent->transform().set_eulerAngles({0.0f, 90.0f, 0.0f});
        GameObject* child = GameObject::Create("Child");
        child->transform().set_position({1.0f, 2.0f, 3.0f});

        child->transform().SetParent(&parent->transform(), c.worldPositionStays);

        EXPECT_EQ(child->parent(), parent);
        EXPECT_EQ(parent->transform().childCount(), 1);
        ExpectNear(child->transform().position(), c.expectedWorld);
        ExpectNear(child->transform().localPosition(), c.expectedLocal);
        EXPECT_NEAR(child->transform().eulerAngles().y, c.expectedYaw, 1e-3f);
    }
}

TEST_F(TransformTest, SetParentMovesOwnershipBetweenParentAndSceneRoots) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    platform::Scene* scene = a->scene();
    ASSERT_EQ(scene->rootCount(), 2u);

    // An object is listed either under its parent or among the scene's roots, never both, so the
    // root count drops by one here.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(scene->rootCount(), 1u);
    EXPECT_EQ(a->transform().GetChild(0), &b->transform());
    EXPECT_TRUE(b->transform().IsChildOf(a->transform()));
    EXPECT_EQ(b->transform().root(), &a->transform());

    // A parent cannot go under its own child.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->parent(), nullptr);

    b->transform().SetParent(nullptr);
    EXPECT_EQ(scene->rootCount(), 2u);
    EXPECT_EQ(a->transform().childCount(), 0);
    // B rejoins the roots at the end, behind A, so its index is 1.
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, FindByNameOrPath) {
    GameObject* root = GameObject::Create("Root");
    auto add = [](GameObject* parent, const char* name) {
        GameObject* made = GameObject::Create(name);
        made->transform().SetParent(&parent->transform(), false);
        return made;
    };
    GameObject* canvas = add(root, "Canvas");
    GameObject* star = add(canvas, "Star");
    // A second child with the same name: lookups must settle on the first one in sibling order.
    GameObject* secondCanvas = add(root, "Canvas");
    add(secondCanvas, "Other");

    EXPECT_EQ(root->transform().Find("Canvas"), &canvas->transform());
    EXPECT_EQ(root->transform().Find("Canvas/Star"), &star->transform());
    EXPECT_EQ(root->transform().Find("Star"), nullptr);  // only direct children by name
    EXPECT_EQ(root->transform().Find("Canvas/Missing"), nullptr);
    // A trailing slash is not skipped; the path simply fails to match.
    EXPECT_EQ(root->transform().Find("Canvas/Star/"), nullptr);
    // An index past the last child gives null, so callers can probe without checking the count.
    EXPECT_EQ(root->transform().GetChild(5), nullptr);
}

}  // namespace
