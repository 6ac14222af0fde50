/*
 * Implements stateless helpers for shuffling, camera geometry, motion under constant acceleration
 * and interpolation between keys. The camera functions look up the main camera on every call and
 * return a neutral result when there is none. They share HalfViewTangent, and both Lerp overloads
 * share FindSegment, so a change in either helper reaches all of its users.
 */
#include "game/input/common.h"

#include <cmath>
#include <cstddef>

#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/math/ray.h"
#include "platform/prefs/local_clock.h"
#include "platform/render/camera.h"

namespace qt {
namespace {

// Degrees to radians as the camera helpers have always converted them.
constexpr float kDegreesToRadians = 0.017453292f;

// tan of half the main camera's vertical field of view.
float HalfViewTangent(const platform::Camera& camera) {
    // A field of view of 60 degrees gives tan(30 degrees), about 0.577.
    return std::tan(camera.fieldOfView() * kDegreesToRadians * 0.5f);
}

// The segment of evenly spaced keys that t falls in, and the fraction along it.
struct KeySegment {
    std::size_t from = 0;
    // Equal to `from` at the last key, where no further key exists.
    std::size_t to = 0;
    float fraction = 0.0f;
};

// b = (int)((n - 1) * t) picks the segment and u = (t - b / (n - 1)) / (1 / (n - 1)) the
// fraction, computed in exactly this form. b is kept within the keys so that a t outside
// 0..1 reads the end key instead of past the array.
KeySegment FindSegment(std::size_t count, float t) {
    // Needs at least two keys: with one, `last` is 0 and the step below divides by zero. Both Lerp
    // overloads return early for shorter input.
    const float last = static_cast<float>(count - 1);
    const float scaled = last * t;
    long long segment = 0;
    // Testing before the cast keeps a very large t from being converted to an integer that cannot
    // hold it. A negative t passes neither test and stays in segment 0.
    if (scaled >= last) {
        segment = static_cast<long long>(count - 1);
    } else if (scaled > 0.0f) {
        segment = static_cast<long long>(scaled);
    }
    const auto b = static_cast<std::size_t>(segment);
    const float step = 1.0f / last;
    KeySegment result;
    result.from = b;
    result.to = b + 1 < count ? b + 1 : b;
    // With 3 keys and t = 0.75, `scaled` is 1.5, b is 1 and the step is 0.5, so the fraction is
    // (0.75 - 0.5) / 0.5 = 0.5. Keys 0, 10, 40 then give 25.
    result.fraction = platform::Mathf::Clamp((t - step * static_cast<float>(b)) / step, 0.0f, 1.0f);
    return result;
}

}  // namespace

std::vector<int> Common::Shuffle(int min, int max) {
    std::vector<int> cards;
    if (max > min) {
        // Widened before subtracting, since max - min can overflow an int when the two lie far
        // apart.
        cards.reserve(static_cast<std::size_t>(static_cast<long long>(max) - min));
    }
    for (int card = min; card < max; ++card) {
        cards.push_back(card);
    }
    Shuffle(cards);
    return cards;
}

void Common::Shuffle(std::vector<int>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The result is used as an index, so this relies on Range leaving out its upper bound. An
        // empty list draws nothing.
        const int drawn = platform::Random::Range(0, static_cast<int>(cards.size()));
        const auto j = static_cast<std::size_t>(drawn);
        const int saved = cards[i];
        cards[i] = cards[j];
        cards[j] = saved;
    }
}

float Common::GetVisibleHeight(float viewerDist) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return 0.0f;
    }
    return HalfViewTangent(*camera) * viewerDist * 2.0f;
}

float Common::GetVisibleWidth(float viewerDist) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return 0.0f;
    }
    return GetVisibleHeight(viewerDist) * camera->aspect();
}

// The inverse of GetVisibleWidth: at a 90 degree view and aspect 2, a width of 20 means a height
// of 10 and a distance of 5.
float Common::GetViewerDist(float visibleWidth) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return 0.0f;
    }
    return visibleWidth / camera->aspect() * 0.5f / HalfViewTangent(*camera);
}

bool Common::ScreenPoint2WorldPos(platform::Vector2 screenPoint, platform::Vector3& worldPos) {
    worldPos = platform::Vector3::zero();
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const platform::Ray ray =
        camera->ScreenPointToRay(platform::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    // The ground: the plane through the origin with the world's up as its normal.
    const platform::Vector3 normal = platform::Vector3::up();
    const float along = platform::Vector3::Dot(ray.direction, normal);
    // A ray parallel to the ground would make the division below blow up.
    if (platform::Mathf::Approximately(along, 0.0f)) {
        return false;
    }
    // An origin 10 above the ground and a direction with y = -0.5 give a distance of 20.
    const float distance = -platform::Vector3::Dot(ray.origin, normal) / along;
    // Written as a negation so that NaN is rejected as well.
    if (!(distance > 0.0f)) {
        return false;
    }
    worldPos = ray.origin + ray.direction * distance;
    return true;
}

float Common::CalculateDistance(float vi, float acc, float t) {
    return vi * t + acc * 0.5f * (t * t);
}

float Common::CalculateDistance2(float vi, float vf, float t) {
    return (vi + vf) * 0.5f * t;
}

// Solves vf² = vi² + 2 · acc · dist for vi: stopping within 25 at an acceleration of -2 needs a
// starting speed of 10.
float Common::CalculateInitialVelocity(float dist, float vf, float acc) {
    return std::sqrt(vf * vf + acc * -2.0f * dist);
}

// The same equation solved for vf: starting at 10 with -2 over 25 gives 0.
float Common::CalculateFinalVelocity(float vi, float acc, float dist) {
    return std::sqrt(vi * vi + (acc + acc) * dist);
}

float Common::CalculateAcceleration(float ti, float tf, float vi, float vf) {
    return (vf - vi) / (tf - ti);
}

float Common::CalculateAverageVelocity(float vi, float vf) {
    return (vi + vf) * 0.5f;
}

float Common::Lerp(std::span<const float> keys, float t) {
    if (keys.empty()) {
        return 0.0f;
    }
    if (keys.size() == 1) {
        return keys[0];
    }
    const KeySegment segment = FindSegment(keys.size(), t);
    const float first = keys[segment.from];
    const float second = keys[segment.to];
    return first + (second - first) * segment.fraction;
}

platform::Vector3 Common::Lerp(std::span<const platform::Vector3> points, float t) {
    if (points.empty()) {
        return platform::Vector3::zero();
    }
    if (points.size() == 1) {
        return points[0];
    }
    const KeySegment segment = FindSegment(points.size(), t);
    const platform::Vector3 first = points[segment.from];
    const platform::Vector3 second = points[segment.to];
    return first + (second - first) * segment.fraction;
}

std::int64_t Common::GetSystemTime() {
    return platform::LocalClock::Current()->NowSeconds();
}

}  // namespace qt
