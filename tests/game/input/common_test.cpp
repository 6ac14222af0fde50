/*
 * Checks the helpers in Common: interpolation over keys, formulas of uniform acceleration,
 * shuffling, clock time and camera geometry. Most expected values can be worked out by hand. The
 * shuffle and clock cases rest on process-wide state, the random seed and the current local clock,
 * which they set themselves. The camera cases run in an engine fixture, and the helpers there take
 * no camera argument but work from the main one, so a test must create it first or deliberately go
 * without.
 */
#include "game/input/common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/prefs/local_clock.h"
#include "platform/render/camera.h"
#include "testing/engine_fixture.h"

namespace qt {
namespace {

using platform::Vector2;
using platform::Vector3;

TEST(CommonLerpTest, InterpolatesEvenlySpacedKeys) {
    struct Case {
        std::vector<float> keys;
        float t;
        float expected;
    };
    // The keys share the range 0 to 1 evenly, so t falls at position t * (count - 1). For {0, 10,
    // 20} at 0.25 that is 0.5, halfway from 0 to 10, giving 5. For {1, 3, 2, 8} at 5/6 it is 2.5,
    // halfway from 2 to 8, giving 5 again.
    const Case cases[] = {
        {{0, 10, 20}, 0.0f, 0.0f},
        {{0, 10, 20}, 0.25f, 5.0f},
        {{0, 10, 20}, 0.5f, 10.0f},
        {{0, 10, 20}, 0.75f, 15.0f},
        {{0, 10, 20}, 1.0f, 20.0f},
        // Uneven values on four keys: t = k / 3 lands on key k, halfway between in between.
        {{1, 3, 2, 8}, 1.0f / 3.0f, 3.0f},
        {{1, 3, 2, 8}, 0.5f, 2.5f},
        {{1, 3, 2, 8}, 5.0f / 6.0f, 5.0f},
        {{1, 3, 2, 8}, 1.0f, 8.0f},
        // One key is the answer for every t.
        {{7}, -3.0f, 7.0f},
        {{7}, 0.4f, 7.0f},
        {{7}, 5.0f, 7.0f},
        // Past either end, the end key (instead of reading beyond the keys).
        {{0, 10, 20}, 1.5f, 20.0f},
        {{0, 10, 20}, -0.7f, 0.0f},
        // No keys at all.
        {{}, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        // Compared with a tolerance because thirds and sixths have no exact float value.
        EXPECT_NEAR(Common::Lerp(c.keys, c.t), c.expected, 1e-5f)
            << c.keys.size() << " keys at t = " << c.t;
    }
}

TEST(CommonLerpTest, InterpolatesPointsPerComponent) {
    // Each segment takes half of the range although the first is longer, since spacing goes by
    // index and not by length. At 0.25 the result is the middle of the first segment, (0.5, 1,
    // 1.5); at 0.75 z is midway between 3 and 5.
    const std::vector<Vector3> path = {{0, 0, 0}, {1, 2, 3}, {1, 2, 5}};
    const Vector3 quarter = Common::Lerp(path, 0.25f);
    EXPECT_NEAR(quarter.x, 0.5f, 1e-6f);
    EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);
    EXPECT_NEAR(quarter.z, 1.5f, 1e-6f);
    const Vector3 threeQuarters = Common::Lerp(path, 0.75f);
    EXPECT_NEAR(threeQuarters.z, 4.0f, 1e-6f);
    EXPECT_EQ(Common::Lerp(path, 1.0f), Vector3(1, 2, 5));
    EXPECT_EQ(Common::Lerp(std::vector<Vector3>{{4, 5, 6}}, 0.9f), Vector3(4, 5, 6));
    EXPECT_EQ(Common::Lerp(std::vector<Vector3>{}, 0.5f), Vector3::zero());
}

TEST(CommonKinematicsTest, FormulasAgreeOnOneUniformlyAcceleratedRun) {
    // From 2 units/s at 4 units/s^2 for 3 s: 14 units/s at the end, 24 units covered.
    const float vi = 2, acc = 4, t = 3, vf = 14, dist = 24;
    // 2 * 3 + 4 * 3 * 3 / 2 = 6 + 18 = 24.
    EXPECT_FLOAT_EQ(Common::CalculateDistance(vi, acc, t), dist);
    // The same distance from the mean speed: (2 + 14) / 2 * 3 = 24.
    EXPECT_FLOAT_EQ(Common::CalculateDistance2(vi, vf, t), dist);
    // The root of 2 * 2 + 2 * 4 * 24 = 196 is 14; the next line runs this backwards, from 196 -
    // 192 = 4 to 2.
    EXPECT_FLOAT_EQ(Common::CalculateFinalVelocity(vi, acc, dist), vf);
    EXPECT_FLOAT_EQ(Common::CalculateInitialVelocity(dist, vf, acc), vi);
    // The first two arguments are the start and end times. Starting at 5 shows that only their
    // difference counts: (14 - 2) / (8 - 5) = 4.
    EXPECT_FLOAT_EQ(Common::CalculateAcceleration(5, 5 + t, vi, vf), acc);
    EXPECT_FLOAT_EQ(Common::CalculateAverageVelocity(vi, vf), 8);
    // The page turner's settling speed.
    EXPECT_FLOAT_EQ(Common::CalculateFinalVelocity(0, 4, 2), 4);
}

TEST(CommonKinematicsTest, ResultsOutsideTheDomainPassThrough) {
    // Braking at 4 from rest over 2 units puts 0 - 16 under the root. The next line likewise gets
    // 0 - 80, so callers must expect NaN when the numbers describe an impossible run.
    EXPECT_TRUE(std::isnan(Common::CalculateFinalVelocity(0, -4, 2)));
    EXPECT_TRUE(std::isnan(Common::CalculateInitialVelocity(10, 0, 4)));
    // Equal start and end times divide a speed change of 1 by zero, which gives infinity.
    EXPECT_TRUE(std::isinf(Common::CalculateAcceleration(1, 1, 0, 1)));
}

TEST(CommonShuffleTest, ShufflesARangeIntoAPermutation) {
    // The range includes its start and excludes its end, so equal or reversed bounds yield an
    // empty list, and (0, 5) below yields 0 to 4.
    EXPECT_TRUE(Common::Shuffle(3, 3).empty());
    EXPECT_TRUE(Common::Shuffle(5, 2).empty());

    platform::Random::InitState(42);
    std::vector<int> cards = Common::Shuffle(0, 5);
    // A copy is sorted, because the shuffled order itself is needed again for the repeat with the
    // same seed.
    std::vector<int> sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));

    // The engine's seeded generator makes the order repeatable.
    platform::Random::InitState(42);
    EXPECT_EQ(Common::Shuffle(0, 5), cards);

    // Over a few seeds, a list of 20 does not stay in order.
    bool moved = false;
    for (std::uint32_t seed = 1; seed <= 5 && !moved; ++seed) {
        platform::Random::InitState(seed);
        std::vector<int> deck = Common::Shuffle(0, 20);
        moved = !std::is_sorted(deck.begin(), deck.end());
    }
    EXPECT_TRUE(moved);

    // This overload shuffles the caller's list in place; a single element is the smallest list
    // with anything to keep.
    std::vector<int> single = {9};
    Common::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{9});
}

TEST(CommonClockTest, SystemTimeReadsTheLocalClock) {
    platform::ManualClock clock(63'900'000'123);
    // The clock is a local object, so it is uninstalled at the end of the test, before it goes out
    // of scope.
    platform::LocalClock::SetCurrent(&clock);
    EXPECT_EQ(Common::GetSystemTime(), 63'900'000'123);
    clock.Advance(301);
    EXPECT_EQ(Common::GetSystemTime(), 63'900'000'424);
    platform::LocalClock::SetCurrent(nullptr);
}

// Leaves the camera to each test instead of creating it in SetUp, so that one test can run without
// any.
class CommonCameraTest : public testing_support::EngineTest {
  protected:
    platform::Camera& MakeCamera(Vector3 position, Vector3 euler) {
        platform::GameObject* object = platform::GameObject::Create("Main Camera");
        object->set_tag("MainCamera");
        object->transform().set_position(position);
        object->transform().set_eulerAngles(euler);
        platform::Camera& camera = object->AddComponent<platform::Camera>();
        // The extent test relies on these two values: it uses half of the 60 degrees and takes the
        // width as 0.5 of the height.
        camera.set_fieldOfView(60.0f);
        camera.set_aspect(0.5f);
        return camera;
    }
    static Vector2 ScreenCentre(const platform::Camera& camera) {
        const platform::Rect pixels = camera.pixelRect();
        return {pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f};
    }
};

TEST_F(CommonCameraTest, VisibleExtentFollowsFieldOfViewAndAspect) {
    MakeCamera({0, 10, 0}, {90, 0, 0});
    ASSERT_NE(platform::Camera::main(), nullptr);
    // Half the field of view is 30 degrees, so at distance 10 the height is 2 * 0.577 * 10, about
    // 11.55, and the width about 5.77.
    const float height = 2.0f * std::tan(30.0f * platform::Mathf::Deg2Rad) * 10.0f;
    EXPECT_NEAR(Common::GetVisibleHeight(10), height, 1e-4f);
    EXPECT_NEAR(Common::GetVisibleWidth(10), height * 0.5f, 1e-4f);
    // GetViewerDist must undo GetVisibleWidth. The tolerance grows with the distance, as float
    // rounding does.
    for (float distance : {0.5f, 7.0f, 42.0f}) {
        EXPECT_NEAR(Common::GetViewerDist(Common::GetVisibleWidth(distance)), distance,
                    distance * 1e-5f);
    }
}

TEST_F(CommonCameraTest, ScreenPointMeetsTheGroundBelowTheCamera) {
    platform::Camera& downward = MakeCamera({2, 10, -3}, {90, 0, 0});
    // Starts away from the expected answer, so a call that leaves the output unwritten cannot
    // pass.
    Vector3 ground(9, 9, 9);
    ASSERT_TRUE(Common::ScreenPoint2WorldPos(ScreenCentre(downward), ground));
    EXPECT_NEAR(ground.x, 2.0f, 1e-4f);
    EXPECT_NEAR(ground.y, 0.0f, 1e-4f);
    EXPECT_NEAR(ground.z, -3.0f, 1e-4f);

    // Tilted 45 degrees down from 5 units up: the centre ray lands 5 units ahead.
    downward.transform().set_position({0, 5, 0});
    downward.transform().set_eulerAngles({45, 0, 0});
    ASSERT_TRUE(Common::ScreenPoint2WorldPos(ScreenCentre(downward), ground));
    EXPECT_NEAR(ground.z, 5.0f, 1e-3f);
    EXPECT_NEAR(ground.x, 0.0f, 1e-4f);
}

TEST_F(CommonCameraTest, RaysThatMissTheGroundGiveFalseAndZero) {
    // No pitch, so the view is level: the screen centre looks along the horizon and higher points
    // look above it.
    platform::Camera& level = MakeCamera({0, 5, 0}, {0, 0, 0});
    const platform::Rect pixels = level.pixelRect();
    Vector3 ground(9, 9, 9);
    // Above the horizon.
    EXPECT_FALSE(Common::ScreenPoint2WorldPos(
        {pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.9f}, ground));
    EXPECT_EQ(ground, Vector3::zero());
    // Parallel to the ground.
    ground = Vector3(9, 9, 9);
    EXPECT_FALSE(Common::ScreenPoint2WorldPos(ScreenCentre(level), ground));
    EXPECT_EQ(ground, Vector3::zero());
    // Below the ground looking further down: the plane lies behind the camera.
    level.transform().set_position({0, -2, 0});
    level.transform().set_eulerAngles({90, 0, 0});
    // Only the result is checked here; ground still holds the zero of the previous case and would
    // prove nothing.
    EXPECT_FALSE(Common::ScreenPoint2WorldPos(ScreenCentre(level), ground));
}

TEST_F(CommonCameraTest, WithoutAMainCameraNothingIsSeen) {
    // Guards the premise: a camera left over from elsewhere would make the zeros below
    // meaningless.
    ASSERT_EQ(platform::Camera::main(), nullptr);
    Vector3 ground(1, 1, 1);
    EXPECT_FALSE(Common::ScreenPoint2WorldPos({10, 10}, ground));
    EXPECT_EQ(ground, Vector3::zero());
    EXPECT_EQ(Common::GetVisibleHeight(10), 0.0f);
    EXPECT_EQ(Common::GetVisibleWidth(10), 0.0f);
    EXPECT_EQ(Common::GetViewerDist(10), 0.0f);
}

}  // namespace
}  // namespace qt
