#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace qt {

// Math helpers shared by the game: shuffles, the main camera's visible extent, screen
// point to ground, constant-acceleration kinematics and piecewise-linear interpolation over
// evenly spaced keys. All arithmetic is single precision; results outside a formula's
// domain (a zero time span, a negative square root) come back as infinity or NaN.
class Common {
  public:
    // min, min + 1, ..., max - 1 in shuffled order; empty when max <= min.
    static std::vector<int> Shuffle(int min, int max);
    // Swaps every position with one drawn from the whole list (the engine's random source).
    static void Shuffle(std::vector<int>& cards);

    // Height and width of the main camera's visible area at a distance in front of it;
    // 0 without a main camera.
    static float GetVisibleHeight(float viewerDist);
    static float GetVisibleWidth(float viewerDist);
    // The distance at which the visible width is `visibleWidth`; 0 without a main camera.
    static float GetViewerDist(float visibleWidth);

    // Where the main camera's ray through a screen point (pixels) meets the ground plane
    // y = 0. False, with worldPos zero, when it does not meet it ahead of the camera or
    // there is no main camera.
    static bool ScreenPoint2WorldPos(platform::Vector2 screenPoint, platform::Vector3& worldPos);

    static float CalculateDistance(float vi, float acc, float t);
    static float CalculateDistance2(float vi, float vf, float t);
    static float CalculateInitialVelocity(float dist, float vf, float acc);
    static float CalculateFinalVelocity(float vi, float acc, float dist);
    static float CalculateAcceleration(float ti, float tf, float vi, float vf);
    static float CalculateAverageVelocity(float vi, float vf);

    // Piecewise-linear over evenly spaced keys, t from 0 (first key) to 1 (last key). No
    // keys give 0 (or zero); one key is returned for every t. A t outside 0..1 gives the
    // end key on that side.
    static float Lerp(std::span<const float> keys, float t);
    static platform::Vector3 Lerp(std::span<const platform::Vector3> points, float t);

    // Local wall-clock time in whole seconds since 0001-01-01 (the bolt refill clock).
    static std::int64_t GetSystemTime();
};

}  // namespace qt
