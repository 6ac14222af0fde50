/*
 * Checks that the physics components, once registered, can be built from a JSON description with
 * their settings applied, and made by type name with their defaults. Registration into the shared
 * registry comes first, because the later steps find the types by name. Colliders built this way
 * must also show up in the physics world when they are enabled.
 */
#include "platform/physics/register_components.h"

#include <gtest/gtest.h>

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"

namespace platform {
namespace {

using RegisterPhysicsComponentsTest = testing_support::EngineTest;

TEST_F(RegisterPhysicsComponentsTest, TemplatesConfigureCollidersAndBodies) {
    RegisterPhysicsComponents(ComponentRegistry::Get());
    // Capturing starts before the object is built, so a complaint about a key or type would be
    // caught.
    testing_support::LogCapture log;
    const Json description = Json::parse(R"({
        "name": "Board",
        "components": [
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 0.2, 2], "isTrigger": true},
            {"type": "BoxCollider", "enabled": false}
        ]
    })");
    GameObject* board = InstantiateDescription(description, "test board", nullptr);
    ASSERT_NE(board, nullptr);
    // The message is evaluated only when the check fails, so front() is reached only if there is a
    // line.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    const Rigidbody* body = board->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());

    std::vector<BoxCollider*> boxes;
    board->GetComponents(boxes);
    // The indexes below rely on this count and on the boxes coming back in the order of the
    // description.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(boxes[0]->size(), Vector3(1, 0.2f, 2));
    EXPECT_TRUE(boxes[0]->isTrigger());
    // This entry sets only "enabled", so its other values come from the component itself.
    EXPECT_EQ(boxes[1]->size(), Vector3::one()) << "defaults";
    EXPECT_FALSE(boxes[1]->isTrigger());
    EXPECT_FALSE(boxes[1]->enabled());

    // Only the enabled collider is in the world.
    const auto& colliders = engine.System<PhysicsWorld>().colliders();
    EXPECT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders.front(), boxes[0]);
}

TEST_F(RegisterPhysicsComponentsTest, RigidbodyDefaultsToAFallingBody) {
    RegisterPhysicsComponents(ComponentRegistry::Get());
    // The component belongs to this pointer and to no object, so it must outlive the uses of body.
    const auto made = ComponentRegistry::Get().Make("Rigidbody");
    // The cast gives null both for a missing component and for one of another type, so one
    // assertion covers both.
    const auto* body = dynamic_cast<const Rigidbody*>(made.get());
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(ComponentRegistry::Get().Knows("BoxCollider"));
}

}  // namespace
}  // namespace platform
