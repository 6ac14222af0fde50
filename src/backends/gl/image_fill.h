#pragma once

#include <array>

#include "platform/math/vector2.h"
#include "platform/ui/image.h"

namespace gl {

// The part of a filled image that shows, in the image's own unit square
// ((0, 0) lower left, (1, 1) upper right): a fan of points around points[0].
// Radial fills sweep from their origin about a corner (Radial90: origin 0
// lower left, 1 upper left, 2 upper right, 3 lower right), the middle of an
// edge (Radial180: 0 bottom, 1 left, 2 top, 3 right) or the centre
// (Radial360: 0 bottom, 1 right, 2 top, 3 left), clockwise or not, through
// `amount` of their turn. The angles are the unit square's, so a half-filled
// Radial90 reaches the far corner whatever the image's shape.
struct FillFan {
    static constexpr int kMaxPoints = 8;
    std::array<platform::Vector2, kMaxPoints> points{};
    int count = 0;  // 0: nothing shows
};

FillFan RadialFillFan(platform::Image::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace gl
