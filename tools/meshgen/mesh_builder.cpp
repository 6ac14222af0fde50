/*
 * Collects geometry in three parallel lists, one entry per vertex for position, colour and
 * emission, plus a list of vertex indices, three to a triangle. Box and Prism only work out
 * corners and hand them to Face; ShadedFace appends to the same lists itself. ToJson then writes
 * the lists out as flat arrays without changing them, so it can be called at any stage of
 * building.
 */
#include "mesh_builder.h"

#include <cstdio>
#include <cstdlib>

namespace meshgen {

Rgb Hex(const char* hex, float paint) {
    // Skips the first character unchecked, so the string must not be empty. "#FF8000" parses to
    // 0xFF8000 and gives 1.0, 0.502 and 0.0.
    const unsigned long value = std::strtoul(hex + 1, nullptr, 16);
    return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
            static_cast<float>((value >> 8) & 0xFF) / 255.0f,
            static_cast<float>(value & 0xFF) / 255.0f, paint};
}

void MeshBuilder::Face(const std::vector<Point>& corners, Rgb color, float emission) {
    // Taken before the corners are added, so the indices below point at this face's own vertices.
    const int first = static_cast<int>(positions_.size());
    for (const Point& corner : corners) {
        positions_.push_back(corner);
        colors_.push_back(color);
        emission_.push_back(emission);
    }
    // Four corners give the triangles 0 1 2 and 0 2 3, counted from `first`; fewer than three
    // corners add vertices but no triangle.
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) {
        triangles_.push_back(first);
        triangles_.push_back(first + i);
        triangles_.push_back(first + i + 1);
    }
}

void MeshBuilder::ShadedFace(const std::vector<Point>& corners, const std::vector<Rgb>& colors) {
    const int first = static_cast<int>(positions_.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        positions_.push_back(corners[i]);
        // `colors` needs at least as many entries as `corners`, as the index is not checked.
        colors_.push_back(colors[i]);
        // Keeps the emission list in step with the positions.
        emission_.push_back(0.0f);
    }
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) {
        triangles_.push_back(first);
        triangles_.push_back(first + i);
        triangles_.push_back(first + i + 1);
    }
}

// `a` must be the lower corner on every axis: the corner orders below then run counter-clockwise
// seen from outside, and swapping one axis would turn every face inward.
void MeshBuilder::Box(Point a, Point b, Rgb top, Rgb sides, float emission) {
    Face({{a.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z}}, top, emission);
    Face({{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}, sides, emission);
    Face({{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}}, sides, emission);
    Face({{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}, sides, emission);
    Face({{a.x, a.y, a.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z}}, sides, emission);
    Face({{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}}, sides, emission);
}

void MeshBuilder::Prism(const std::vector<std::array<float, 2>>& outline, float y0, float y1,
                        Rgb top, Rgb sides) {
    std::vector<Point> cap;
    for (const auto& p : outline) {
        cap.push_back({p[0], y1, p[1]});
    }
    // The cap faces up only if the outline turns from +z towards +x; the sides then face outward
    // too. The underside stays open.
    Face(cap, top);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& p = outline[i];
        // The modulo joins the last corner back to the first.
        const auto& q = outline[(i + 1) % outline.size()];
        Face({{p[0], y0, p[1]}, {q[0], y0, q[1]}, {q[0], y1, q[1]}, {p[0], y1, p[1]}}, sides);
    }
}

std::string MeshBuilder::ToJson() const {
    std::string text = "{\n  \"positions\": [";
    char number[32];
    auto put = [&](float value, bool comma) {
        // Four decimals are finer than a pixel on any tile and the same every run.
        std::snprintf(number, sizeof number, "%s%.4f", comma ? ", " : "", value);
        text += number;
    };
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        // Only the first number of an array goes without a leading comma.
        put(positions_[i].x, i > 0);
        put(positions_[i].y, true);
        put(positions_[i].z, true);
    }
    text += "],\n  \"colors\": [";
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        put(colors_[i].r, i > 0);
        put(colors_[i].g, true);
        put(colors_[i].b, true);
        put(colors_[i].paint, true);
    }
    text += "],\n  \"emission\": [";
    for (std::size_t i = 0; i < emission_.size(); ++i) {
        put(emission_[i], i > 0);
    }
    text += "],\n  \"triangles\": [";
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(triangles_[i]);
    }
    text += "]\n}\n";
    return text;
}

}  // namespace meshgen
