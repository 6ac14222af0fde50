/*
 * Turns a radial fill into a fan of points in the unit square. RadialFillFan picks a pivot, a
 * start angle and a full span from the method and origin, then emits the pivot, the start ray's
 * exit from the square, the corners the sweep passes and the last ray's exit. ExitOfSquare and
 * SweptTo do the ray and angle arithmetic, and no state outlives a call.
 */
#include "backends/gl/image_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/mathf.h"

namespace gl {
namespace {

using platform::Vector2;

// Where the ray from `from` at `degrees` leaves the unit square.
Vector2 ExitOfSquare(Vector2 from, float degrees) {
    const float radians = degrees * platform::Mathf::Deg2Rad;
    const Vector2 way{std::cos(radians), std::sin(radians)};
    // Longer than the square's diagonal (about 1.414), so a border in the ray's way shortens it.
    float reach = 2.0f;
    // Near-zero components are skipped: from (0, 0) at 90 degrees the cosine comes out near -4e-8,
    // and dividing by it would give a reach of 0 and collapse the exit onto the pivot.
    if (way.x > 1e-6f) {
        reach = std::min(reach, (1.0f - from.x) / way.x);
    } else if (way.x < -1e-6f) {
        reach = std::min(reach, -from.x / way.x);
    }
    if (way.y > 1e-6f) {
        reach = std::min(reach, (1.0f - from.y) / way.y);
    } else if (way.y < -1e-6f) {
        reach = std::min(reach, -from.y / way.y);
    }
    reach = std::max(reach, 0.0f);
    return {std::clamp(from.x + way.x * reach, 0.0f, 1.0f),
            std::clamp(from.y + way.y * reach, 0.0f, 1.0f)};
}

// Degrees from `start` to `angle` in the sweep's sense, in [0, 360).
float SweptTo(float start, float angle, float sense) {
    // fmod keeps the dividend's sign, hence the added turn: from 90 to 0 is -90, so 270
    // counter-clockwise, but 90 clockwise.
    float swept = std::fmod((angle - start) * sense, 360.0f);
    if (swept < 0.0f) {
        swept += 360.0f;
    }
    return swept;
}

}  // namespace

FillFan RadialFillFan(platform::Image::FillMethod method, int origin, bool clockwise,
                      float amount) {
    using Method = platform::Image::FillMethod;
    FillFan fan;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return fan;
    }
    // Wraps negative origins too, since % keeps the sign: -1 becomes 3, a valid table index.
    const int side = ((origin % 4) + 4) % 4;
    const float sense = clockwise ? -1.0f : 1.0f;
    Vector2 pivot{0.5f, 0.5f};
    float span = 360.0f;
    float start = 0.0f;
    if (method == Method::Radial90) {
        // The corner, and the first of the two edges leaving it counter-clockwise.
        constexpr std::array<Vector2, 4> corners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
        constexpr std::array<float, 4> firstEdge{0.0f, 270.0f, 180.0f, 90.0f};
        pivot = corners[static_cast<std::size_t>(side)];
        span = 90.0f;
        // A clockwise sweep starts at the other edge, so both senses cover the same quarter:
        // origin 0 runs 0 to 90 or 90 to 0.
        start = firstEdge[static_cast<std::size_t>(side)] + (clockwise ? 90.0f : 0.0f);
    } else if (method == Method::Radial180) {
        constexpr std::array<Vector2, 4> middles{{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
        constexpr std::array<float, 4> firstEdge{0.0f, 270.0f, 180.0f, 90.0f};
        pivot = middles[static_cast<std::size_t>(side)];
        span = 180.0f;
        start = firstEdge[static_cast<std::size_t>(side)] + (clockwise ? 180.0f : 0.0f);
    } else {
        // From the centre towards the origin's edge: bottom, right, top, left.
        constexpr std::array<float, 4> towards{270.0f, 0.0f, 90.0f, 180.0f};
        start = towards[static_cast<std::size_t>(side)];
    }
    const float swept = span * amount;

    fan.points[0] = pivot;
    fan.points[1] = ExitOfSquare(pivot, start);
    fan.count = 2;
    // The square's corners inside the swept wedge, in the order the sweep meets them.
    std::array<std::pair<float, Vector2>, 4> inside{};
    int insideCount = 0;
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        const Vector2 away = corner - pivot;
        // The pivot of a Radial90 is itself a corner and has no direction to measure.
        if (std::abs(away.x) < 1e-6f && std::abs(away.y) < 1e-6f) {
            continue;
        }
        const float angle = std::atan2(away.y, away.x) * platform::Mathf::Rad2Deg;
        const float to = SweptTo(start, angle, sense);
        // Corners on the first or last ray are left out because ExitOfSquare already yields them.
        // Radial90 at origin 0, full: (1, 0) at 0 and (0, 1) at 90 drop out, (1, 1) at 45 stays.
        if (to > 1e-3f && to < swept - 1e-3f) {
            inside[static_cast<std::size_t>(insideCount++)] = {to, corner};
        }
    }
    // At most four: sorted in place by hand.
    for (int i = 1; i < insideCount; ++i) {
        for (int j = i; j > 0 && inside[static_cast<std::size_t>(j)].first <
                                     inside[static_cast<std::size_t>(j - 1)].first;
             --j) {
            std::swap(inside[static_cast<std::size_t>(j)], inside[static_cast<std::size_t>(j - 1)]);
        }
    }
    for (int i = 0; i < insideCount; ++i) {
        // Pivot, two exits and four corners make at most 7 points, within kMaxPoints.
        fan.points[static_cast<std::size_t>(fan.count++)] =
            inside[static_cast<std::size_t>(i)].second;
    }
    fan.points[static_cast<std::size_t>(fan.count++)] = ExitOfSquare(pivot, start + sense * swept);
    return fan;
}

}  // namespace gl
