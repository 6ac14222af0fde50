#pragma once

// Flat-shaded low-poly meshes put together from faces, boxes and prisms, each
// face with vertices of its own so that it carries one colour.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace meshgen {

struct Point {
    float x, y, z;
};

struct Rgb {
    float r, g, b;
    // 1: the material's colour paints this part (a car's body); 0: it keeps its own.
    float paint = 0.0f;
};

// "#RRGGBB", as the palette writes colours.
Rgb Hex(const char* hex, float paint = 0.0f);

class MeshBuilder {
  public:
    // A flat convex polygon, corners in order; fanned from the first corner.
    void Face(const std::vector<Point>& corners, Rgb color, float emission = 0.0f);
    // A flat convex polygon whose colour runs from corner to corner (one colour a corner).
    void ShadedFace(const std::vector<Point>& corners, const std::vector<Rgb>& colors);
    // An axis-aligned box; its top in one colour, its sides and bottom in another.
    void Box(Point low, Point high, Rgb top, Rgb sides, float emission = 0.0f);
    // A straight prism over a convex polygon in the xz plane, from y0 to y1.
    void Prism(const std::vector<std::array<float, 2>>& outline, float y0, float y1, Rgb top,
               Rgb sides);
    // The JSON text of a ".mesh" file; the same bytes every run.
    std::string ToJson() const;

  private:
    std::vector<Point> positions_;
    std::vector<Rgb> colors_;
    std::vector<float> emission_;
    std::vector<int> triangles_;
};

}  // namespace meshgen
