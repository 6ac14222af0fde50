#include "platform/math/random.h"

#include <cstdint>

#include "platform/math/mathf.h"

namespace platform {
namespace {

struct XorShiftState {
    std::uint32_t x, y, z, w;
};

// Spreads the seed over the four words the way the usual xorshift seeding does (a linear
// congruential step per word), so that nearby seeds still start far apart.
XorShiftState StateFromSeed(std::uint32_t seed) {
    XorShiftState state{};
    state.x = seed;
    state.y = state.x * 1812433253u + 1u;
    state.z = state.y * 1812433253u + 1u;
    state.w = state.z * 1812433253u + 1u;
    return state;
}

XorShiftState& GlobalState() {
    static XorShiftState state = StateFromSeed(Random::kDefaultSeed);
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    GlobalState() = StateFromSeed(seed);
}

std::uint32_t Random::NextBits() {
    XorShiftState& s = GlobalState();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float Random::value() {
    // 23 random bits over 2^23 - 1 reach both 0 and 1 exactly.
    constexpr std::uint32_t kMantissaMask = (1u << 23) - 1u;
    return static_cast<float>(NextBits() & kMantissaMask) / static_cast<float>(kMantissaMask);
}

float Random::Range(float min, float max) {
    const float result = min + (max - min) * value();
    // Rounding in the sum must not carry the result past either end.
    return Mathf::Clamp(result, Mathf::Min(min, max), Mathf::Max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (min == maxExclusive) {
        return min;
    }
    // Work in 64 bits so that a span of the whole int range does not overflow.
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - min;
    const std::uint64_t width = static_cast<std::uint64_t>(span < 0 ? -span : span);
    const std::int64_t offset = static_cast<std::int64_t>(NextBits() % width);
    return static_cast<int>(span < 0 ? min - offset : min + offset);
}

}  // namespace platform
