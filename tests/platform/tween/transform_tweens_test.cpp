/*
 * Drives tweens on transforms and a rigid body one frame at a time and compares where the objects
 * end up. The first tests cover motion: single axes, parent space, rotation modes, punches and
 * jumps. The later ones cover the bond between a tween and its target, through destruction and
 * through lookup, completion and killing by target. Frame counts run past the tween's duration
 * before an exact end is expected, at 1/30 s a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "testing/engine_fixture.h"

namespace platform {
namespace {

class TransformTweensTest : public testing_support::EngineTest {
  protected:
    // Position and angles are set in world space while the object has no parent; tests attach
    // parents afterwards. The reference is good only while the object exists.
    Transform& Make(const char* name, Vector3 position = {}, Vector3 euler = {}) {
        GameObject* object = GameObject::Create(name);
        object->transform().set_position(position);
        object->transform().set_eulerAngles(euler);
        return object->transform();
    }
};

TEST_F(TransformTweensTest, HeightTweenLeavesTheOtherAxesFree) {
    Transform& tile = Make("Tile", {1, 2, 3});
    Tweens::MoveY(tile, -0.2f, 0.3f);
    Frame(3);
    // Passes the tweened y through and changes only x. The tween must put its height into the
    // current position, or x would jump back from 5 to 1.
    tile.set_position({5, tile.position().y, tile.position().z});  // moved aside meanwhile
    Frame(10);
    EXPECT_EQ(tile.position(), Vector3(5, -0.2f, 3));
}

TEST_F(TransformTweensTest, LocalMovesWorkInTheParentsSpace) {
    Transform& parent = Make("Parent", {10, 0, 0});
    Transform& localChild = Make("LocalChild");
    Transform& worldChild = Make("WorldChild");
    localChild.SetParent(&parent, false);
    worldChild.SetParent(&parent, false);
    Tweens::LocalMoveX(localChild, 1, 0.1f);
    Tweens::Move(worldChild, {1, 0, 0}, 0.1f);
    Frame(5);
    // Local x 1 under a parent at 10 is world x 11. The world move to 1 leaves the other child at
    // 1 - 10 = -9 in local terms.
    EXPECT_NEAR(localChild.position().x, 11, 1e-5f);
    EXPECT_NEAR(worldChild.localPosition().x, -9, 1e-5f);
}

struct RotateCase {
    const char* name;
    Vector3 start;
    Vector3 to;
    RotateMode mode;
    int frames;  // into a one-second linear tween
    Vector3 expectedThen;
    Vector3 expectedEnd;
};

TEST_F(TransformTweensTest, RotationModes) {
    // One second is 30 frames, so 15 frames are half the turn and 10 are a third. From 350 to 10
    // the short way is 20 degrees, which is at 0 by halfway. A third of 540 is 180, and the full
    // 540 faces the same way as 180. The world add goes from 45 through 45 + 45 = 90 to 135.
    const RotateCase cases[] = {
        {"fast turns the short way across 0",
         {0, 350, 0},
         {0, 10, 0},
         RotateMode::Fast,
         15,
         {0, 0, 0},
         {0, 10, 0}},
        {"beyond 360 follows the angles",
         {0, 0, 0},
         {0, 540, 0},
         RotateMode::FastBeyond360,
         10,
         {0, 180, 0},
         {0, 180, 0}},
        {"world axis add",
         {0, 45, 0},
         {0, 90, 0},
         RotateMode::WorldAxisAdd,
         15,
         {0, 90, 0},
         {0, 135, 0}},
        {"local axis add pitches about the turned x axis",
         {0, 90, 0},
         {90, 0, 0},
         RotateMode::LocalAxisAdd,
         15,
         {45, 90, 0},
         {90, 90, 0}},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& target = Make("Turner", {}, c.start);
        // Linear keeps the intermediate angles proportional to time; the default ease would be
        // three quarters through the turn at half time.
        Tweens::Rotate(target, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
        Frame(c.frames);
        // Compares orientations, not Euler angles, because different angles can describe the same
        // one, such as 540 and 180 degrees.
        EXPECT_LT(Quaternion::Angle(target.rotation(), Quaternion::Euler(c.expectedThen)), 0.1f);
        Frame(40);
        EXPECT_LT(Quaternion::Angle(target.rotation(), Quaternion::Euler(c.expectedEnd)), 0.01f);
    }
}

TEST_F(TransformTweensTest, LocalRotationIsTheParentsSpace) {
    Transform& parent = Make("Parent", {}, {0, 90, 0});
    Transform& child = Make("Child");
    child.SetParent(&parent, false);
    Tweens::LocalRotate(child, {0, 30, 0}, 0.1f);
    Frame(5);
    EXPECT_LT(Quaternion::Angle(child.localRotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
    // The parent's 90 degrees and the child's local 30 add up to 120 in world space.
    EXPECT_NEAR(child.eulerAngles().y, 120, 0.01f);
}

TEST_F(TransformTweensTest, PunchesSwingAboutTheStartAndReturnToIt) {
    Transform& button = Make("Button", {}, {0, 0, 5});
    const Quaternion startRotation = button.rotation();
    // The last argument is the elasticity: 1 lets the punch swing to the far side of the start,
    // while the 0 given to the scale punch below keeps it on one side.
    Tweens::PunchRotation(button, {0, 0, 20}, 0.5f, 10, 1);
    Transform& star = Make("Star");
    Tweens::PunchScale(star, {0.5f, 0.5f, 0.5f}, 0.5f, 10, 0);

    std::vector<float> rolls;
    std::vector<float> scales;
    // Sixteen frames outlast the 15 of a 0.5 s punch, so the peaks are collected and both objects
    // are at rest afterwards.
    for (int i = 0; i < 16; ++i) {
        Frame();
        // Takes the signed offset from the starting roll of 5. A raw angle could wrap: a swing 15
        // degrees back from 5 may read as 350.
        rolls.push_back(Mathf::DeltaAngle(5, button.eulerAngles().z));
        scales.push_back(star.localScale().x);
    }
    // The limits sit below the full punch of 20 degrees, and of 1.5 in scale, because frames
    // sample the swing and can miss its exact peak.
    EXPECT_GT(*std::max_element(rolls.begin(), rolls.end()), 15);
    EXPECT_LT(*std::min_element(rolls.begin(), rolls.end()), -10) << "elasticity 1 swings back";
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.4f);
    EXPECT_GE(*std::min_element(scales.begin(), scales.end()), 1.0f) << "elasticity 0 does not";
    EXPECT_LT(Quaternion::Angle(button.rotation(), startRotation), 1e-3f);
    EXPECT_EQ(star.localScale(), Vector3::one());
    EXPECT_FALSE(Tweens::IsTweening(button));
}

TEST_F(TransformTweensTest, JumpRisesToItsPowerAndLandsOnTheEnd) {
    for (const int jumps : {1, 2}) {
        SCOPED_TRACE(jumps);
        Transform& car = Make("Car");
        const Vector3 end(2, 0, 1);
        Tweens::Jump(car, end, 0.5f, jumps, 0.6f);
        float highest = 0;
        float previousX = 0;
        // Eighteen frames make up the 0.6 s. Height is sampled for its peak while x must never
        // step back, even between two jumps.
        for (int frame = 1; frame <= 18; ++frame) {
            Frame();
            highest = std::max(highest, car.position().y);
            EXPECT_GE(car.position().x, previousX);
            previousX = car.position().x;
            // Half time is the top of a single jump, but with two jumps it is the landing between
            // them, so the height is 0.
            if (frame == 9) {  // halfway
                EXPECT_NEAR(car.position().y, jumps == 1 ? 0.5f : 0.0f, 0.01f);
            }
        }
        Frame();
        EXPECT_NEAR(highest, 0.5f, 0.01f);
        EXPECT_EQ(car.position(), end);
    }
}

TEST_F(TransformTweensTest, BodyJumpMovesInThePhysicsStep) {
    Transform& star = Make("Star");
    auto& body = star.gameObject().AddComponent<Rigidbody>();
    // A kinematic body is not pulled by gravity, so its height comes from the tween alone.
    body.set_isKinematic(true);
    const Vector3 end(0, 0, 1);
    const Tween jump = Tweens::Jump(body, end, 0.5f, 1, 0.5f);
    float highest = 0;
    // Waits on the handle instead of counting frames, so the test does not depend on how physics
    // steps fall within frames.
    while (jump.IsPlaying()) {
        Frame();
        highest = std::max(highest, star.position().y);
    }
    EXPECT_NEAR(highest, 0.5f, 0.02f);
    EXPECT_EQ(star.position(), end);
}

TEST_F(TransformTweensTest, DestroyedTargetEndsItsTweensWithoutCallbacks) {
    Transform& doomed = Make("Doomed");
    Transform& survivor = Make("Survivor");
    int doomedCompletions = 0;
    int survivorCompletions = 0;
    const Tween doomedMove =
        Tweens::Move(doomed, {0, 5, 0}, 0.3f).OnComplete([&] { ++doomedCompletions; });
    const Tween doomedScale =
        Tweens::Scale(doomed, 2, 0.3f).OnComplete([&] { ++doomedCompletions; });
    Tweens::Move(survivor, {0, 5, 0}, 0.3f).OnComplete([&] { ++survivorCompletions; });
    Frame(2);
    Destroy(&doomed.gameObject());
    // Destroy is given a frame to take effect before the handles are examined.
    Frame();
    EXPECT_FALSE(doomedMove.IsActive());
    // Completing through a handle whose target is gone must neither write a scale nor run the
    // callback, which the zero count below confirms.
    doomedScale.Complete();
    EXPECT_FALSE(doomedScale.IsActive());
    // Thirteen frames in all exceed the nine of a 0.3 s tween, so any callback that was still
    // going to run has run.
    Frame(10);
    EXPECT_EQ(doomedCompletions, 0);
    EXPECT_EQ(survivorCompletions, 1);
    EXPECT_EQ(survivor.position(), Vector3(0, 5, 0));
}

TEST_F(TransformTweensTest, TweensAreFoundByTheirTarget) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    int completions = 0;
    const auto count = [&] { ++completions; };
    Tweens::Move(a, {1, 0, 0}, 1.0f).OnComplete(count);
    Tweens::Scale(a, 3, 1.0f).OnComplete(count);
    Tweens::Move(b, {1, 0, 0}, 1.0f).OnComplete(count);
    Frame(3);
    EXPECT_TRUE(Tweens::IsTweening(a));

    // The result counts the tweens affected: the move and the scale on this target, but not the
    // move on the other.
    EXPECT_EQ(Tweens::Complete(a), 2);
    EXPECT_EQ(a.position(), Vector3(1, 0, 0));
    EXPECT_EQ(a.localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(completions, 0) << "completing by target runs no callbacks unless asked";
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));

    Tweens::MoveY(a, 4, 1.0f).OnComplete(count);
    // Passing true finishes the tween before removing it, so y lands on 4 and, unlike Complete
    // above, the callback runs.
    EXPECT_EQ(Tweens::Kill(a, true), 1);
    EXPECT_EQ(a.position().y, 4);
    EXPECT_EQ(completions, 1);

    const float bx = b.position().x;
    EXPECT_EQ(Tweens::Kill(b), 1);
    // Longer than the one-second move would have needed, so a tween that survived the kill would
    // show in x.
    Frame(40);
    EXPECT_EQ(b.position().x, bx);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Kill(b), 0);
}

TEST_F(TransformTweensTest, ValueTweenBoundToATargetDiesWithIt) {
    Transform& owner = Make("Owner");
    float strength = 0;
    // The getter and setter name no object, so SetTarget is what ties this tween to the owner's
    // life and makes it findable by it.
    const Tween fade = Tweens::To([&] { return strength; }, [&](float v) { strength = v; }, 1, 1.0f)
                           .SetTarget(owner);
    EXPECT_TRUE(Tweens::IsTweening(owner));
    Frame(3);
    DestroyImmediate(&owner.gameObject());
    // Taken after the target is destroyed. The float itself outlives the owner, so any later write
    // by the tween would be seen.
    const float held = strength;
    Frame(5);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(strength, held);
}

}  // namespace
}  // namespace platform
