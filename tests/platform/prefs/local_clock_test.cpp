/*
 * Checks the conversion from calendar fields to seconds since the start of year one, and the
 * clocks that report time on that count. The conversion is pinned to known dates first, because
 * the clock tests use it or the epoch constant to form their expected values. Game time, a
 * manually advanced clock and the system clock are then each compared with such values.
 */
#include "platform/prefs/local_clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/prefs/env_override.h"

namespace platform {
namespace {

using prefs_testing::EnvOverride;

constexpr std::int64_t kDay = 86400;
// 1970-01-01 00:00:00 on the year-one count (621355968000000000 ticks of 100 ns).
constexpr std::int64_t kUnixEpoch = 62135596800;

TEST(SecondsSinceYearOneTest, CountsFromTheStartOfYearOne) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t expected;
    };
    // The count starts at zero, so the last second of the first day is 86399. Year one has 365
    // days, which puts year two at 365 * 86400.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 0, kDay},
        {1, 1, 1, 23, 59, 59, kDay - 1},
        {2, 1, 1, 0, 0, 0, 365 * kDay},
        {1970, 1, 1, 0, 0, 0, kUnixEpoch},
        {2000, 1, 1, 0, 0, 0, 63082281600},
        {2000, 1, 1, 12, 30, 15, 63082281600 + 12 * 3600 + 30 * 60 + 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(SecondsSinceYearOne(c.year, c.month, c.day, c.hour, c.minute, c.second),
                  c.expected);
    }
}

TEST(SecondsSinceYearOneTest, FollowsGregorianLeapYears) {
    struct Case {
        int year;
        std::int64_t daysInFebruary;
    };
    // 1900 divides by 100 but not by 400 and has no leap day; 2000 divides by 400 and has one.
    for (const Case& c : {Case{1900, 28}, Case{2000, 29}, Case{2023, 28}, Case{2024, 29}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(
            SecondsSinceYearOne(c.year, 3, 1, 0, 0, 0) - SecondsSinceYearOne(c.year, 2, 1, 0, 0, 0),
            c.daysInFebruary * kDay);
    }
    EXPECT_EQ(SecondsSinceYearOne(2001, 1, 1, 0, 0, 0) - SecondsSinceYearOne(2000, 1, 1, 0, 0, 0),
              366 * kDay);
}

TEST(SecondsSinceYearOneTest, FieldsPastTheirRangeCarryOver) {
    const std::int64_t newYear = SecondsSinceYearOne(2025, 1, 1, 0, 0, 0);
    EXPECT_EQ(SecondsSinceYearOne(2024, 12, 31, 23, 59, 60), newYear);
    EXPECT_EQ(SecondsSinceYearOne(2024, 13, 1, 0, 0, 0), newYear);
    EXPECT_EQ(SecondsSinceYearOne(2024, 12, 32, 0, 0, 0), newYear);
    // Month 0 carries backwards, to December of the year before.
    EXPECT_EQ(SecondsSinceYearOne(2025, 0, 1, 0, 0, 0), SecondsSinceYearOne(2024, 12, 1, 0, 0, 0));
}

TEST(GameTimeClockTest, AdvancesByWholeGameSecondsFromItsStart) {
    double gameTime = 12.25;
    // The lambda reads the variable by reference, so assigning it in the loop moves the clock's
    // time.
    GameTimeClock clock(1000, [&gameTime] { return gameTime; });
    struct Step {
        double gameTime;
        std::int64_t expected;
    };
    // Rounding down applies to the elapsed time, not to the reading: 13.2 - 12.25 = 0.95 gives 0
    // seconds, though 13 and 12 differ by one. Likewise 612.0 - 12.25 = 599.75 gives 599.
    for (const Step& step : {Step{12.25, 1000}, Step{13.2, 1000}, Step{13.25, 1001},
                             Step{312.75, 1300}, Step{612.0, 1599}}) {
        SCOPED_TRACE(step.gameTime);
        gameTime = step.gameTime;
        EXPECT_EQ(clock.NowSeconds(), step.expected);
    }
}

TEST(LocalClockTest, CurrentIsTheInstalledClockOrTheSystemOne) {
    ManualClock manual(SecondsSinceYearOne(2024, 5, 1, 8, 0, 0));
    LocalClock::SetCurrent(&manual);
    // 301 seconds are 5 minutes and 1 second.
    manual.Advance(301);
    EXPECT_EQ(LocalClock::Current()->NowSeconds(), SecondsSinceYearOne(2024, 5, 1, 8, 5, 1));

    // Uninstalling also matters for lifetime: the installed pointer refers to a local object of
    // this test.
    LocalClock::SetCurrent(nullptr);
    ASSERT_NE(LocalClock::Current(), nullptr);
    EXPECT_NE(LocalClock::Current(), &manual);
    EXPECT_GT(LocalClock::Current()->NowSeconds(), SecondsSinceYearOne(2020, 1, 1, 0, 0, 0));
}

TEST(SystemLocalClockTest, ReadsWallClockTimeOfTheLocalZone) {
    struct Case {
        const char* zone;
        std::int64_t offsetSeconds;
    };
    // POSIX zone strings count westward: "XST-3" is three hours ahead of UTC, "YST+5:30" is 19800
    // seconds behind.
    for (const Case& c : {Case{"UTC0", 0}, Case{"XST-3", 3 * 3600}, Case{"YST+5:30", -19800}}) {
        SCOPED_TRACE(c.zone);
        std::optional<EnvOverride> zone(std::in_place, "TZ", c.zone);
        tzset();
        SystemLocalClock clock;
        // The time is taken on both sides of the call, so a second ticking over in between cannot
        // fail the test.
        const std::int64_t before = kUnixEpoch + std::time(nullptr) + c.offsetSeconds;
        const std::int64_t now = clock.NowSeconds();
        const std::int64_t after = kUnixEpoch + std::time(nullptr) + c.offsetSeconds;
        // TZ has to be restored before tzset reads it again, or the test zone would stay in effect
        // for later tests.
        zone.reset();
        tzset();
        EXPECT_GE(now, before);
        EXPECT_LE(now, after);
    }
}

}  // namespace
}  // namespace platform
