#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Whole seconds of local wall-clock time since 0001-01-01 00:00:00 in the proleptic
// Gregorian calendar. Stored refill times are counted this way, so the epoch and the
// unit must never change.
class LocalClock {
  public:
    virtual ~LocalClock();
    virtual std::int64_t NowSeconds() = 0;

    // The clock the game reads; a SystemLocalClock until another is installed.
    static LocalClock* Current();
    // Installs a clock the caller keeps alive; null goes back to the system clock.
    static void SetCurrent(LocalClock* clock);
};

// The device's local time, with its UTC offset (and daylight saving) applied.
class SystemLocalClock : public LocalClock {
  public:
    std::int64_t NowSeconds() override;
};

// A clock that only moves when told to.
class ManualClock : public LocalClock {
  public:
    explicit ManualClock(std::int64_t seconds = 0) : seconds_(seconds) {}

    std::int64_t NowSeconds() override { return seconds_; }
    void Set(std::int64_t seconds) { seconds_ = seconds; }
    void Advance(std::int64_t seconds) { seconds_ += seconds; }

  private:
    std::int64_t seconds_;
};

// A clock that starts at a chosen moment and then runs with game time, so that scripted
// runs with a fixed frame time see the same clock every time.
class GameTimeClock : public LocalClock {
  public:
    GameTimeClock(std::int64_t startSeconds, std::function<double()> gameTime);

    // startSeconds plus the whole game seconds passed since construction.
    std::int64_t NowSeconds() override;

  private:
    std::int64_t startSeconds_;
    std::function<double()> gameTime_;
    double gameTimeAtStart_;
};

// The local-clock count of a calendar moment. Fields past their range carry over
// (month 13 is January of the next year, second 60 the next minute).
std::int64_t SecondsSinceYearOne(int year, int month, int day, int hour, int minute, int second);

}  // namespace platform
