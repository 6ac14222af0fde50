/*
 * Checks that the rotator turns its object about the object's own up axis, pauses while an actor
 * on the same object is busy, and takes its speed from a template. The busy flag is written to the
 * actor's blackboard before each frame, and the resulting rotation is compared with the starting
 * one.
 */
#include <gtest/gtest.h>

#include "game/actors/rotator.h"
#include "game/behaviour/bb_value.h"
#include "game/game_fixture.h"
#include "game/world/ornament.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/math/quaternion.h"

namespace {

using platform::Quaternion;
using platform::Vector3;

class RotatorTest : public game_testing::GameTest {};

// Thirty frames make one second, so the default speed shows as 100 degrees. With the actor busy
// for the first 15 frames only the other 15 count, which gives 50: the pause loses the time and
// does not catch up later.
TEST_F(RotatorTest, SpinsAboutItsOwnUpAxisUnlessItsActorIsBusy) {
    struct Case {
        const char* name;
        float tilt;  // degrees about x, so the own up axis is not the world's
        bool withActor;
        int busyFrames;  // of the 30 frames, the first ones with the actor busy
        float expectedDegrees;
    };
    const Case cases[] = {
        {"no actor: always spins", 0.0f, false, 0, 100.0f},
        {"tilted", 30.0f, false, 0, 100.0f},
        {"actor at rest", 0.0f, true, 0, 100.0f},
        {"actor busy throughout", 0.0f, true, 30, 0.0f},
        {"busy, then free again", 30.0f, true, 15, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::GameObject* object = platform::GameObject::Create("Spinner");
        object->transform().set_rotation(Quaternion::Euler(c.tilt, 0.0f, 0.0f));
        qt::Ornament* actor = c.withActor ? &object->AddComponent<qt::Ornament>() : nullptr;
        object->AddComponent<qt::Rotator>();
        const Quaternion start = object->transform().rotation();
        const Vector3 up = object->transform().up();
        for (int frame = 0; frame < 30; ++frame) {
            if (actor != nullptr) {
                actor->GetBBValue<qt::BBValue_Bool>(qt::BBKey::Busy).value = frame < c.busyFrames;
            }
            Frame();
        }
        EXPECT_NEAR(Quaternion::Angle(start, object->transform().rotation()), c.expectedDegrees,
                    0.05f);
        // An object's up axis stays fixed only if it spins about that axis. In the tilted rows a
        // spin about the world's up would cover the angle too, but would swing this vector round.
        EXPECT_LT((object->transform().up() - up).magnitude(), 1e-4f);
        platform::DestroyImmediate(object);
    }
}

TEST_F(RotatorTest, TakesItsVelocityFromTheTemplate) {
    const platform::Json description = {{"name", "Spinner"},
                                        {"components", {{{"type", "Rotator"}, {"velocity", -45}}}}};
    platform::GameObject* object =
        platform::InstantiateDescription(description, "rotator test", nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_FLOAT_EQ(object->GetComponent<qt::Rotator>()->velocity, -45.0f);
    Frame(30);
    // One second at -45 degrees per second ends at -45, which the Euler angles report as 360 - 45
    // = 315.
    EXPECT_NEAR(object->transform().eulerAngles().y, 315.0f, 0.05f);
}

}  // namespace
