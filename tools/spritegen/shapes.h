#pragma once

// Signed distances to simple shapes, in pixels, negative inside. Pictures are
// unions (min), cuts (max with the negated cut) and outlines (|d| - width) of
// these, turned into anti-aliased coverage by `Coverage`.
#include <cstdint>
#include <functional>
#include <vector>

namespace spritegen {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

float Circle(Point p, Point centre, float radius);
// A box of half extents (hx, hy) with corners rounded by `radius`.
float RoundedBox(Point p, Point centre, float hx, float hy, float radius);
// A line from a to b, `radius` thick on each side, with round ends.
float Capsule(Point p, Point a, Point b, float radius);
// A closed polygon, corners in order (either winding).
float Polygon(Point p, const std::vector<Point>& corners);
// The points of a five-pointed star, the first one straight up (y grows down).
std::vector<Point> StarCorners(Point centre, float outer, float inner);

float Union(float a, float b);
float Cut(float shape, float cut);
float Outline(float d, float halfWidth);

// A straight-alpha RGBA picture, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A white shape, its edge anti-aliased over one pixel; with `shadow`, a soft
// dark copy of it lies `shadow` pixels lower, under the shape.
Picture Draw(int width, int height, const std::function<float(Point)>& distance,
             float shadow = 0.0f);

}  // namespace spritegen
