/*
 * Turns geometry into pixels. The shape functions tell how far a point lies from an edge, the
 * combining functions merge such answers, and Draw samples the finished distance at each pixel
 * centre and converts it to coverage and alpha. No state is kept between calls. Distances must
 * stay in pixel units, since Draw spreads an edge over one unit.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace spritegen {

namespace {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

float Circle(Point p, Point centre, float radius) {
    return Length(p.x - centre.x, p.y - centre.y) - radius;
}

float RoundedBox(Point p, Point centre, float hx, float hy, float radius) {
    const float qx = std::abs(p.x - centre.x) - hx + radius;
    const float qy = std::abs(p.y - centre.y) - hy + radius;
    // qx and qy are measured from a box shrunk by the radius, so hx and hy include the rounding
    // and must not be smaller than it.
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
}

float Capsule(Point p, Point a, Point b, float radius) {
    const float px = p.x - a.x;
    const float py = p.y - a.y;
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    // h is the nearest point's place between a and b, held to 0..1 to make the ends round. The
    // ends must differ, or this divides by zero.
    const float h = Clamp01((px * bx + py * by) / (bx * bx + by * by));
    return Length(px - bx * h, py - by * h) - radius;
}

float Polygon(Point p, const std::vector<Point>& v) {
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float sign = 1.0f;
    // j starts at the last corner so that the closing edge is included. Neighbouring corners must
    // differ, as each edge's squared length is a divisor.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const float ex = v[j].x - v[i].x;
        const float ey = v[j].y - v[i].y;
        const float wx = p.x - v[i].x;
        const float wy = p.y - v[i].y;
        const float h = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        const float bx = wx - ex * h;
        const float by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = ex * wy > ey * wx;
        // Counts the edges to the right of p; an odd count leaves the sign negative, meaning
        // inside. Pairing >= with < stops a row through a corner from counting one crossing twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(d);
}

std::vector<Point> StarCorners(Point centre, float outer, float inner) {
    std::vector<Point> corners;
    constexpr float kPi = 3.14159265358979f;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle = -kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        corners.push_back(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return corners;
}

float Union(float a, float b) {
    return std::min(a, b);
}

float Cut(float shape, float cut) {
    return std::max(shape, -cut);
}

float Outline(float d, float halfWidth) {
    return std::abs(d) - halfWidth;
}

Picture Draw(int width, int height, const std::function<float(Point)>& distance, float shadow) {
    Picture picture{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height) * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Distance -0.5 or less gives full coverage, 0 gives half and 0.5 or more gives none.
            const float shape = Clamp01(0.5f - distance(centre));
            float under = 0.0f;
            if (shadow > 0.0f) {
                // A soft edge as wide as the drop, at a quarter opacity.
                const float d = distance({centre.x, centre.y - shadow});
                // With a shadow of 8, this fades from 0.25 at d = -4 to 0 at d = 4.
                under = 0.25f * Clamp01(0.5f - d / shadow);
            }
            // The white shape over its dark shadow, in straight alpha.
            const float alpha = shape + under * (1.0f - shape);
            // Straight alpha needs the colour undimmed: shape 0.5 over under 0.25 gives alpha
            // 0.625 and white 0.8.
            const float white = alpha > 0.0f ? shape / alpha : 0.0f;
            std::uint8_t* pixel =
                &picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              4];
            pixel[0] = pixel[1] = pixel[2] = ToByte(white);
            pixel[3] = ToByte(alpha);
        }
    }
    return picture;
}

}  // namespace spritegen
