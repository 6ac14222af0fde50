/*
 * Checks rotations by what they do to vectors, by the Euler angles read back from them, and by
 * equality between rotations built in different ways. Angles are in degrees, and the range of a
 * reading is checked apart from its nearness to the expected angle. Equality accepts a quaternion
 * and its negation as one turn, so compositions that come out with the opposite sign still match.
 */
#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/near.h"

namespace platform {
namespace {

using testing_support::DegreesNear;
using testing_support::Near;

TEST(QuaternionTest, EulerAnglesReadBackWhatWasSet) {
    // Pitches in [0, 90] or [270, 360) read back as given; others come back as the same
    // rotation under another set of angles.
    const Vector3 cases[] = {
        {0, 0, 0},      {30, 45, 60},  {10, 200, 350}, {300, 90, 10},
        {85, 270, 180}, {275, 359, 1}, {0, 180, 0},    {45, 0, 90},
    };
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const Vector3 read = Quaternion::Euler(angles).eulerAngles();
        EXPECT_TRUE(DegreesNear(read.x, angles.x));
        EXPECT_TRUE(DegreesNear(read.y, angles.y));
        EXPECT_TRUE(DegreesNear(read.z, angles.z));
    }
}

TEST(QuaternionTest, EulerReadingsAreTheSameRotationAndLieInRange) {
    // Some pitches lie outside the range that reads back unchanged. At 90 and -90 yaw and roll
    // turn about the same line, so only their combination is defined.
    const Vector3 cases[] = {{0, 0, 0},   {0, 180, 0},   {120, 30, 0},     {-45, -90, -10},
                             {90, 30, 0}, {-90, 40, 20}, {720, 450, -360}, {180, 0, 0}};
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const Quaternion rotation = Quaternion::Euler(angles);
        const Vector3 read = rotation.eulerAngles();
        for (float reading : {read.x, read.y, read.z}) {
            // Negative zero equals zero and would pass the check below, so the sign bit is tested
            // as well.
            EXPECT_FALSE(std::signbit(reading)) << reading;
            EXPECT_GE(reading, 0.0f);
            // The limit is strict because a tiny negative angle with 360 added rounds to exactly
            // 360 in a float.
            EXPECT_LT(reading, 360.0f);
        }
        // The angles may differ from those given, so the rotations are compared: (120, 30, 0) is
        // the same turn as (60, 210, 180).
        EXPECT_TRUE(Quaternion::Euler(read) == rotation);
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // The right-hand factor acts first, so this turns by 70 about z, then 20 about x, then 50
    // about y.
    const Quaternion composed =
        Quaternion::Euler(0, 50, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 70);
    EXPECT_TRUE(Quaternion::Euler(20, 50, 70) == composed);
}

TEST(QuaternionTest, PositiveTurnsFollowTheLeftHandedAxes) {
    struct Case {
        Quaternion rotation;
        Vector3 from, to;
    };
    // The axis {0, 2, 0} is not of unit length: only its direction may count, or the turn would
    // not be the plain -90 that takes forward to left.
    const Case cases[] = {
        {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
        {Quaternion::AngleAxis(90, Vector3::right()), Vector3::up(), Vector3::forward()},
        {Quaternion::AngleAxis(-90, {0, 2, 0}), Vector3::forward(), Vector3::left()},
        {Quaternion::AngleAxis(180, Vector3::forward()), Vector3::up(), Vector3::down()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.rotation * c.from, c.to));
    }
}

TEST(QuaternionTest, RepeatedQuarterTurnsKeepYawInRange) {
    // A tile turns by +90 about y many times; its yaw must read 90, 180, 270, 0, ... and never
    // 360 or a negative value.
    for (const float startYaw : {0.0f, 45.0f, 270.0f}) {
        Quaternion rotation = Quaternion::Euler(0, startYaw, 0);
        for (int turn = 1; turn <= 40; ++turn) {
            // The new turn goes on the left, so it acts after those already made. Each product
            // feeds the next, which lets rounding errors build up over forty turns and show as
            // drift or as a yaw of 360.
            rotation = Quaternion::Euler(0, 90, 0) * rotation;
            const float yaw = rotation.eulerAngles().y;
            // From a start of 270 the first turn gives 360, which Repeat folds to 0.
            const float expected = Mathf::Repeat(startYaw + static_cast<float>(turn) * 90, 360);
            EXPECT_GE(yaw, 0.0f) << "turn " << turn;
            EXPECT_LT(yaw, 360.0f) << "turn " << turn;
            EXPECT_TRUE(DegreesNear(yaw, expected)) << "turn " << turn;
        }
    }
    // The same turns made by writing the angles back, as a tween of Euler angles does.
    float yaw = 0.0f;
    for (int turn = 1; turn <= 8; ++turn) {
        // The reading feeds the next pass: 270 + 90 must read as 0, so that the fifth turn gives
        // 90 again.
        yaw = Quaternion::Euler(0, yaw + 90.0f, 0).eulerAngles().y;
        EXPECT_LT(yaw, 360.0f);
        EXPECT_TRUE(DegreesNear(yaw, static_cast<float>(turn % 4 * 90)));
    }
    EXPECT_TRUE(DegreesNear(Quaternion::Euler(0, -90, 0).eulerAngles().y, 270));
    // This has to be exactly zero, neither 360 nor a small residue from rounding pi.
    EXPECT_EQ(Quaternion::Euler(0, 360, 0).eulerAngles().y, 0.0f);
}

TEST(QuaternionTest, AngleAxisRoundTripsAndHandlesAZeroAxis) {
    const Vector3 axis = Vector3(1, 2, -3).normalized();
    float degrees = 0;
    Vector3 readAxis;
    // A turn of -75 about the opposite axis is the same rotation, so the two checks also fix which
    // of the two forms comes back.
    Quaternion::AngleAxis(75, axis).ToAngleAxis(degrees, readAxis);
    EXPECT_NEAR(degrees, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(readAxis, axis));

    // A zero axis has no direction to normalize; the result is no turn instead of NaN.
    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::zero()) == Quaternion::identity());
    // The cosine of half of 360 degrees is -1, which makes this the negated identity, and equality
    // has to accept it.
    EXPECT_TRUE(Quaternion::AngleAxis(360, Vector3::up()) == Quaternion::identity());
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpAsCloseAsItCan) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, -1, 1}, {-2, 0.5f, 0.3f}};
    for (const Vector3& direction : directions) {
        const Quaternion look = Quaternion::LookRotation(direction);
        EXPECT_TRUE(Near(look * Vector3::forward(), direction.normalized()));
        // Three checks settle the roll: up is perpendicular to the view direction, it leans toward
        // world up, and right stays level.
        const Vector3 up = look * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(up, direction.normalized()), 0.0f, 1e-5f);
        EXPECT_GT(up.y, 0.0f);
        EXPECT_NEAR((look * Vector3::right()).y, 0.0f, 1e-5f) << "no roll";
    }
    EXPECT_TRUE(DegreesNear(Quaternion::LookRotation(Vector3::right()).eulerAngles().y, 90));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    // Looking along up itself still faces that way.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

TEST(QuaternionTest, DotAndEqualityTreatTheNegatedQuaternionAsTheSameTurn) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_NEAR(Quaternion::Dot(q, negated), -1.0f, 1e-6f);
    EXPECT_TRUE(q == negated);
    // The dot product of unit quaternions is the cosine of half the angle between them, here cos
    // 45.
    EXPECT_NEAR(Quaternion::Dot(Quaternion::identity(), Quaternion::AngleAxis(90, Vector3::up())),
                0.70710678f, 1e-6f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::AngleAxis(40, Vector3::up()) * q), 40.0f, 1e-2f);
    // One degree apart gives a dot product of about 0.99996, so the tolerance of equality must be
    // tighter than that.
    EXPECT_FALSE(q == Quaternion::Euler(10, 21, 30));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(25, 130, -40);
    const Vector3 point(1, 2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * point), point));
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity());
}

TEST(QuaternionTest, SlerpTakesTheShortWayAndClamps) {
    const Quaternion from = Quaternion::Euler(0, 350, 0);
    const Quaternion to = Quaternion::Euler(0, 10, 0);
    // The short way from 350 to 10 passes through 0; the long way would read 180 at the middle.
    EXPECT_TRUE(DegreesNear(Quaternion::Slerp(from, to, 0.5f).eulerAngles().y, 0));
    // Without the clamp to 1 this would overshoot to a yaw of 30.
    EXPECT_TRUE(Quaternion::Slerp(from, to, 2.0f) == to);
    EXPECT_TRUE(
        DegreesNear(Quaternion::RotateTowards(Quaternion::identity(), to, 4).eulerAngles().y, 4));
}

}  // namespace
}  // namespace platform
