#pragma once

#include <cstdint>

namespace platform {

// The engine's one global source of uniform random numbers (xorshift128). It starts from a
// fixed seed, so a headless run with the same inputs draws the same numbers.
class Random {
  public:
    static constexpr std::uint32_t kDefaultSeed = 0x5EED1234u;

    // Restarts the sequence; the same seed always gives the same sequence.
    static void InitState(std::uint32_t seed);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included; the arguments may come in either order.
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty. When maxExclusive
    // is below min the range runs downward, (maxExclusive, min].
    static int Range(int min, int maxExclusive);

  private:
    static std::uint32_t NextBits();
};

}  // namespace platform
