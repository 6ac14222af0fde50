#include "platform/prefs/local_clock.h"

#include <cmath>
#include <ctime>
#include <utility>

namespace platform {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar
// (month 1..12), counted in 400-year eras so that it holds for any year.
std::int64_t DaysFromUnixEpoch(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

LocalClock& SystemClock() {
    static SystemLocalClock clock;
    return clock;
}

LocalClock*& InstalledClock() {
    static LocalClock* clock = nullptr;
    return clock;
}

}  // namespace

LocalClock::~LocalClock() = default;

LocalClock* LocalClock::Current() {
    LocalClock* installed = InstalledClock();
    return installed != nullptr ? installed : &SystemClock();
}

void LocalClock::SetCurrent(LocalClock* clock) {
    InstalledClock() = clock;
}

std::int64_t SystemLocalClock::NowSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        // No time zone could be applied: UTC is the closest honest answer.
        return SecondsSinceYearOne(1970, 1, 1, 0, 0, 0) + static_cast<std::int64_t>(now);
    }
    return SecondsSinceYearOne(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec);
}

GameTimeClock::GameTimeClock(std::int64_t startSeconds, std::function<double()> gameTime)
    : startSeconds_(startSeconds),
      gameTime_(std::move(gameTime)),
      gameTimeAtStart_(gameTime_ ? gameTime_() : 0.0) {}

std::int64_t GameTimeClock::NowSeconds() {
    if (!gameTime_) {
        return startSeconds_;
    }
    return startSeconds_ + static_cast<std::int64_t>(std::floor(gameTime_() - gameTimeAtStart_));
}

std::int64_t SecondsSinceYearOne(int year, int month, int day, int hour, int minute, int second) {
    // Carry the month into the year first; the day arithmetic below is linear in the rest.
    std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
    const std::int64_t wholeYear = months >= 0 ? months / 12 : (months - 11) / 12;
    const std::int64_t monthOfYear = months - wholeYear * 12 + 1;
    const std::int64_t days =
        DaysFromUnixEpoch(wholeYear, monthOfYear, 1) + (day - 1) - DaysFromUnixEpoch(1, 1, 1);
    return days * kSecondsPerDay + static_cast<std::int64_t>(hour) * 3600 +
           static_cast<std::int64_t>(minute) * 60 + second;
}

}  // namespace platform
