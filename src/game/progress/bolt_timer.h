#pragma once

#include <cstdint>

namespace qt {

class PlayerInfo;

// to - from in seconds, saturated to the 64-bit range (stored times are outside input).
inline std::int64_t ElapsedSeconds(std::int64_t from, std::int64_t to) {
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(to, from, &elapsed)) {
        return to > from ? INT64_MAX : INT64_MIN;
    }
    return elapsed;
}

// Refills one bolt each time more than the bolt interval has passed on the local clock.
// The bolt goes to the progress record that owns the timer.
class BoltTimer {
  public:
    explicit BoltTimer(PlayerInfo& owner) : m_Owner(owner) {}
    BoltTimer(const BoltTimer&) = delete;
    BoltTimer& operator=(const BoltTimer&) = delete;

    // Starts counting from now.
    void Init();
    // Called every frame. Seconds beyond the interval are not carried over; at the most
    // bolts the credit is clamped away and only the restart remains. A clock set back
    // before m_LastTime restarts the count from now instead of stalling until it catches up.
    void Update();

    // The moment (local-clock seconds) from which the next bolt is counted.
    std::int64_t m_LastTime = 0;

  private:
    PlayerInfo& m_Owner;
};

}  // namespace qt
