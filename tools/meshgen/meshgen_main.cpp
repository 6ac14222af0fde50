// Writes the game's meshes as ".mesh" files under OUT_DIR/Meshes: road tiles
// with asphalt, lane marks and kerbs (the curve a real quarter circle), the
// plain tile, cars and stars, in look.md's palette. Each mesh is made in the
// unit box its template scales (-0.5 .. 0.5 on every axis), so a template
// only swaps "Cube" for the mesh's path.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/output_folder.h"
#include "mesh_builder.h"

namespace {

using meshgen::Hex;
using meshgen::MeshBuilder;
using meshgen::Point;
using meshgen::Rgb;

constexpr float kPi = 3.14159265f;

// A tile's slab: the plain top in the tile colour, sand-coloured sides.
void Slab(MeshBuilder& mesh, const char* top) {
    mesh.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Hex(top), Hex("#D9C7A3"));
}

// Heights in the unit box of a tile (the template scales y by 0.1).
constexpr float kTop = 0.5f;
constexpr float kAsphalt = 0.56f;
constexpr float kMark = 0.59f;
constexpr float kKerb = 0.85f;
// Across the road, from its middle.
constexpr float kHalfRoad = 0.27f;
constexpr float kKerbWidth = 0.06f;
constexpr float kHalfMark = 0.022f;

MeshBuilder RoadStraight() {
    MeshBuilder mesh;
    Slab(mesh, "#CDB48A");
    mesh.Box({-kHalfRoad, kTop, -0.5f}, {kHalfRoad, kAsphalt, 0.5f}, Hex("#4A4E57"),
             Hex("#3E424A"));
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * kHalfRoad;
        const float outer = side * (kHalfRoad + kKerbWidth);
        mesh.Box({std::min(inner, outer), kTop, -0.5f}, {std::max(inner, outer), kKerb, 0.5f},
                 Hex("#F4F1E8"), Hex("#D9C7A3"));
    }
    // Four dashes a tile, so that the marks run on across joined tiles.
    for (int dash = 0; dash < 4; ++dash) {
        const float centre = -0.375f + 0.25f * static_cast<float>(dash);
        mesh.Box({-kHalfMark, kAsphalt, centre - 0.07f}, {kHalfMark, kMark, centre + 0.07f},
                 Hex("#F4F1E8"), Hex("#F4F1E8"));
    }
    return mesh;
}

// The road turns a quarter circle about the tile's corner at (+x, -z): it
// comes in through the -z edge and leaves through the +x edge.
MeshBuilder RoadCurve() {
    MeshBuilder mesh;
    Slab(mesh, "#CDB48A");
    constexpr int kSegments = 12;
    const float cx = 0.5f;
    const float cz = -0.5f;
    auto ring = [&](float r0, float r1, float y0, float y1, Rgb top, Rgb sides,
                    const std::function<bool(int)>& keep) {
        for (int i = 0; i < kSegments; ++i) {
            if (!keep(i)) {
                continue;
            }
            const float a0 = kPi - (kPi / 2) * static_cast<float>(i) / kSegments;
            const float a1 = kPi - (kPi / 2) * static_cast<float>(i + 1) / kSegments;
            mesh.Prism({{cx + r0 * std::cos(a0), cz + r0 * std::sin(a0)},
                        {cx + r1 * std::cos(a0), cz + r1 * std::sin(a0)},
                        {cx + r1 * std::cos(a1), cz + r1 * std::sin(a1)},
                        {cx + r0 * std::cos(a1), cz + r0 * std::sin(a1)}},
                       y0, y1, top, sides);
        }
    };
    auto every = [](int) { return true; };
    ring(0.5f - kHalfRoad, 0.5f + kHalfRoad, kTop, kAsphalt, Hex("#4A4E57"), Hex("#3E424A"), every);
    ring(0.5f - kHalfRoad - kKerbWidth, 0.5f - kHalfRoad, kTop, kKerb, Hex("#F4F1E8"),
         Hex("#D9C7A3"), every);
    ring(0.5f + kHalfRoad, 0.5f + kHalfRoad + kKerbWidth, kTop, kKerb, Hex("#F4F1E8"),
         Hex("#D9C7A3"), every);
    ring(0.5f - kHalfMark, 0.5f + kHalfMark, kAsphalt, kMark, Hex("#F4F1E8"), Hex("#F4F1E8"),
         [](int i) { return i % 2 == 1; });
    return mesh;
}

MeshBuilder PlainTile() {
    MeshBuilder mesh;
    Slab(mesh, "#CDB48A");
    return mesh;
}

// A wheel: an octagonal disc across x.
void Wheel(MeshBuilder& mesh, float x0, float x1, float cy, float cz, float ry, float rz) {
    const Rgb tyre = Hex("#2B2F36");
    std::vector<Point> left;
    std::vector<Point> right;
    for (int i = 0; i < 8; ++i) {
        const float a = kPi / 8 + kPi / 4 * static_cast<float>(i);
        left.push_back({x0, cy + ry * std::sin(a), cz + rz * std::cos(a)});
        right.push_back({x1, cy + ry * std::sin(a), cz + rz * std::cos(a)});
    }
    mesh.Face(left, tyre);
    mesh.Face(right, tyre);
    for (int i = 0; i < 8; ++i) {
        const int j = (i + 1) % 8;
        mesh.Face({left[i], left[j], right[j], right[i]}, tyre);
    }
}

// A car looking along +z: a painted body (the material's colour), a glass
// cabin under a painted roof, four wheels, head lights in front, brake lights
// behind (the emission mask), and a dark disc on the road beneath it.
MeshBuilder Car() {
    MeshBuilder mesh;
    const Rgb paint{1, 1, 1, 1};
    std::vector<Point> shadow;
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12;
        shadow.push_back({0.72f * std::cos(a), -0.45f, 0.62f * std::sin(a)});
    }
    mesh.Face(shadow, Hex("#8A7A62"));
    mesh.Box({-0.5f, -0.32f, -0.5f}, {0.5f, 0.12f, 0.5f}, paint, paint);
    mesh.Box({-0.44f, 0.12f, -0.32f}, {0.44f, 0.44f, 0.18f}, Hex("#2E3A4F"), Hex("#2E3A4F"));
    mesh.Box({-0.46f, 0.44f, -0.34f}, {0.46f, 0.54f, 0.2f}, paint, paint);
    for (float z : {-0.3f, 0.3f}) {
        Wheel(mesh, 0.44f, 0.56f, -0.28f, z, 0.22f, 0.14f);
        Wheel(mesh, -0.56f, -0.44f, -0.28f, z, 0.22f, 0.14f);
    }
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * 0.2f;
        const float outer = side * 0.42f;
        mesh.Box({std::min(inner, outer), -0.12f, 0.5f}, {std::max(inner, outer), 0.06f, 0.53f},
                 Hex("#FFF5D6"), Hex("#FFF5D6"));
        mesh.Box({std::min(inner, outer), -0.1f, -0.53f}, {std::max(inner, outer), 0.08f, -0.5f},
                 Hex("#B3161C"), Hex("#B3161C"), 1.0f);
    }
    return mesh;
}

// A five-pointed star standing in the xy plane, its faces raised to a point
// in the middle so that it catches the light; the rim a warmer colour.
MeshBuilder Star() {
    MeshBuilder mesh;
    const Rgb face{1, 1, 1, 1};
    const Rgb rim{1.0f, 0.78f, 0.5f, 1};
    std::vector<std::array<float, 2>> outline;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + kPi / 5 * static_cast<float>(i);
        const float r = i % 2 == 0 ? 0.5f : 0.21f;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (float side : {-1.0f, 1.0f}) {
        const Point tip{0, 0, side * 1.2f};
        for (int i = 0; i < 10; ++i) {
            const auto& p = outline[static_cast<std::size_t>(i)];
            const auto& q = outline[static_cast<std::size_t>((i + 1) % 10)];
            mesh.Face({tip, {p[0], p[1], side * 0.5f}, {q[0], q[1], side * 0.5f}}, face);
        }
    }
    for (int i = 0; i < 10; ++i) {
        const auto& p = outline[static_cast<std::size_t>(i)];
        const auto& q = outline[static_cast<std::size_t>((i + 1) % 10)];
        mesh.Face(
            {{p[0], p[1], -0.5f}, {q[0], q[1], -0.5f}, {q[0], q[1], 0.5f}, {p[0], p[1], 0.5f}},
            rim);
    }
    return mesh;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder;
    if (const int failed = tools::PrepareOutputFolder(argc, argv, "meshgen", "Meshes", folder)) {
        return failed;
    }
    const std::vector<std::pair<const char*, MeshBuilder>> meshes{
        {"RoadStraight", RoadStraight()},
        {"RoadCurve", RoadCurve()},
        {"PlainTile", PlainTile()},
        {"Car", Car()},
        {"Star", Star()},
    };
    for (const auto& [name, mesh] : meshes) {
        const std::filesystem::path file = folder / (std::string(name) + ".mesh");
        const std::string text = mesh.ToJson();
        if (!tools::WriteFile(file, std::vector<std::uint8_t>(text.begin(), text.end()))) {
            std::fprintf(stderr, "meshgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
