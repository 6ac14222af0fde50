// Writes the game's meshes as ".mesh" files under OUT_DIR/Meshes, in look.md's
// palette: road tiles with asphalt, lane marks and kerbs (the curve a real
// quarter circle), the plain tile, falling boards, lifts and their pit,
// switches and their lever, the gate, the level sign, station barriers, the
// start line, the field's sandstone blocks, cars and stars. Tiles, cars,
// stars and the gate's parts are made in the unit box their template scales
// (-0.5 .. 0.5 on every axis), so a template only swaps "Cube" for the
// mesh's path; the others in their template's own units (said at each).
#include <array>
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

// Templates scale a tile to 0.96 of its cell, leaving a narrow gap all round;
// what reaches out to the cell's edge (and a hair beyond, so that neighbours
// overlap) reaches this far in the unit box.
constexpr float kCellEdge = 0.5f / 0.96f + 0.002f;

// Under a tile's top, a darker skirt out to the cell's edge: the gap between
// two tiles shows it as a shaded joint instead of the sky beneath the board.
void Skirt(MeshBuilder& mesh, float below) {
    const Rgb joint = Hex("#8F7D5E");
    mesh.Box({-kCellEdge, -0.5f, -kCellEdge}, {kCellEdge, below, kCellEdge}, joint, joint);
}

// A tile's slab: the plain top in the tile colour, sand-coloured sides.
void Slab(MeshBuilder& mesh, const char* top) {
    mesh.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Hex(top), Hex("#D9C7A3"));
    Skirt(mesh, 0.2f);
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

// The road across a tile's top: asphalt with its lane marks, and kerbs
// along both sides where the tile has them (boards and lifts have none).
// Straight, it runs along z; curved, it turns a quarter circle about the
// tile's corner at (+x, -z): in through the -z edge, out through the +x edge.
struct RoadTop {
    bool curve = false;
    bool kerbs = true;
    // Where the road stands: the slab's top (a lift's edge band lies under it).
    float base = kTop;
};

// The road's asphalt and kerbs carried on from the tile's edge across the gap
// to the cell's edge, so that joined roads run on without a seam. `across`
// picks the edge: the road leaves along z (false) or along x (true), on the
// side `side` (-1 or 1).
void RoadEnd(MeshBuilder& mesh, const RoadTop& road, bool across, float side) {
    const float from = side > 0 ? 0.49f : -kCellEdge;
    const float to = side > 0 ? kCellEdge : -0.49f;
    const auto box = [&](float a0, float a1, float y1, Rgb top, Rgb sides) {
        if (across) {
            mesh.Box({from, road.base, a0}, {to, y1, a1}, top, sides);
        } else {
            mesh.Box({a0, road.base, from}, {a1, y1, to}, top, sides);
        }
    };
    box(-kHalfRoad, kHalfRoad, kAsphalt, Hex("#4A4E57"), Hex("#3E424A"));
    if (road.kerbs) {
        box(-kHalfRoad - kKerbWidth, -kHalfRoad, kKerb, Hex("#F4F1E8"), Hex("#D9C7A3"));
        box(kHalfRoad, kHalfRoad + kKerbWidth, kKerb, Hex("#F4F1E8"), Hex("#D9C7A3"));
    }
}

void StraightRoad(MeshBuilder& mesh, const RoadTop& road) {
    RoadEnd(mesh, road, false, -1.0f);
    RoadEnd(mesh, road, false, 1.0f);
    mesh.Box({-kHalfRoad, road.base, -0.5f}, {kHalfRoad, kAsphalt, 0.5f}, Hex("#4A4E57"),
             Hex("#3E424A"));
    if (road.kerbs) {
        for (float side : {-1.0f, 1.0f}) {
            const float inner = side * kHalfRoad;
            const float outer = side * (kHalfRoad + kKerbWidth);
            mesh.Box({std::min(inner, outer), road.base, -0.5f},
                     {std::max(inner, outer), kKerb, 0.5f}, Hex("#F4F1E8"), Hex("#D9C7A3"));
        }
    }
    // Four dashes a tile, so that the marks run on across joined tiles.
    for (int dash = 0; dash < 4; ++dash) {
        const float centre = -0.375f + 0.25f * static_cast<float>(dash);
        mesh.Box({-kHalfMark, kAsphalt, centre - 0.07f}, {kHalfMark, kMark, centre + 0.07f},
                 Hex("#F4F1E8"), Hex("#F4F1E8"));
    }
}

void CurvedRoad(MeshBuilder& mesh, const RoadTop& road) {
    RoadEnd(mesh, road, false, -1.0f);
    RoadEnd(mesh, road, true, 1.0f);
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
    ring(0.5f - kHalfRoad, 0.5f + kHalfRoad, road.base, kAsphalt, Hex("#4A4E57"), Hex("#3E424A"),
         every);
    if (road.kerbs) {
        ring(0.5f - kHalfRoad - kKerbWidth, 0.5f - kHalfRoad, road.base, kKerb, Hex("#F4F1E8"),
             Hex("#D9C7A3"), every);
        ring(0.5f + kHalfRoad, 0.5f + kHalfRoad + kKerbWidth, road.base, kKerb, Hex("#F4F1E8"),
             Hex("#D9C7A3"), every);
    }
    ring(0.5f - kHalfMark, 0.5f + kHalfMark, kAsphalt, kMark, Hex("#F4F1E8"), Hex("#F4F1E8"),
         [](int i) { return i % 2 == 1; });
}

void Road(MeshBuilder& mesh, const RoadTop& road) {
    if (road.curve) {
        CurvedRoad(mesh, road);
    } else {
        StraightRoad(mesh, road);
    }
}

MeshBuilder RoadTile(bool curve) {
    MeshBuilder mesh;
    Slab(mesh, "#CDB48A");
    Road(mesh, {.curve = curve});
    return mesh;
}

// A falling board: wooden planks laid across the road on a darker frame,
// the road's asphalt on top without kerbs. The wood is painted by the
// material's colour, so the board turns red when the material does.
MeshBuilder Board(bool curve) {
    MeshBuilder mesh;
    const Rgb wood = Hex("#FFFFFF", 1.0f);
    const Rgb woodSide = Hex("#D8D8D8", 1.0f);
    const Rgb gap = Hex("#8C8C8C", 1.0f);
    mesh.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.1f, 0.5f}, gap, woodSide);
    Skirt(mesh, 0.0f);
    constexpr int kPlanks = 6;
    constexpr float kGap = 0.025f;
    for (int plank = 0; plank < kPlanks; ++plank) {
        const float z0 = -0.5f + static_cast<float>(plank) / kPlanks;
        const float z1 = z0 + 1.0f / kPlanks;
        // Every second plank stands a little higher, as nailed boards do.
        const float top = plank % 2 == 0 ? kTop : kTop - 0.08f;
        mesh.Box({-0.5f, 0.1f, z0 + (plank == 0 ? 0.0f : kGap)},
                 {0.5f, top, z1 - (plank == kPlanks - 1 ? 0.0f : kGap)}, wood, woodSide);
    }
    Road(mesh, {.curve = curve, .kerbs = false, .base = kTop - 0.08f});
    return mesh;
}

// A lift's platform: blue, framed by a yellow band along its four edges,
// the road across it without kerbs.
MeshBuilder LiftPlatform(bool curve) {
    MeshBuilder mesh;
    mesh.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Hex("#3A7BD5"), Hex("#2F66B3"));
    constexpr float kBand = 0.09f;
    constexpr float kBandTop = 0.53f;
    const Rgb band = Hex("#FFD23F");
    const Rgb bandSide = Hex("#E0B52E");
    mesh.Box({-0.5f, kTop, -0.5f}, {0.5f, kBandTop, -0.5f + kBand}, band, bandSide);
    mesh.Box({-0.5f, kTop, 0.5f - kBand}, {0.5f, kBandTop, 0.5f}, band, bandSide);
    mesh.Box({-0.5f, kTop, -0.5f + kBand}, {-0.5f + kBand, kBandTop, 0.5f - kBand}, band, bandSide);
    mesh.Box({0.5f - kBand, kTop, -0.5f + kBand}, {0.5f, kBandTop, 0.5f - kBand}, band, bandSide);
    Road(mesh, {.curve = curve, .kerbs = false});
    return mesh;
}

// The meshes below are made in their template's own units (scale 1), as
// they are not stretched from a unit box.

// An upright prism over a regular polygon of `sides` corners about (x, z).
void Column(MeshBuilder& mesh, float x, float z, float radius, int sides, float y0, float y1,
            Rgb top, Rgb side) {
    std::vector<std::array<float, 2>> outline;
    for (int i = 0; i < sides; ++i) {
        const float a = kPi / static_cast<float>(sides) - 2 * kPi * static_cast<float>(i) / sides;
        outline.push_back({x + radius * std::cos(a), z + radius * std::sin(a)});
    }
    mesh.Prism(outline, y0, y1, top, side);
}

// The pit under a lift, fastened to the platform's underside: dark walls
// down to the lift's lowest stand, and the ram that carries the platform.
MeshBuilder LiftPit() {
    MeshBuilder mesh;
    const Rgb pit = Hex("#2B2F36");
    const Rgb pitInside = Hex("#1F2227");
    constexpr float kOut = 0.48f;
    constexpr float kWall = 0.04f;
    constexpr float kBottom = -0.75f;
    constexpr float kUnder = -0.1f;
    mesh.Box({-kOut, kBottom, -kOut}, {kOut, kBottom + 0.04f, kOut}, pitInside, pit);
    mesh.Box({-kOut, kBottom, -kOut}, {kOut, kUnder, -kOut + kWall}, pit, pit);
    mesh.Box({-kOut, kBottom, kOut - kWall}, {kOut, kUnder, kOut}, pit, pit);
    mesh.Box({-kOut, kBottom, -kOut + kWall}, {-kOut + kWall, kUnder, kOut - kWall}, pit, pit);
    mesh.Box({kOut - kWall, kBottom, -kOut + kWall}, {kOut, kUnder, kOut - kWall}, pit, pit);
    Column(mesh, 0, 0, 0.12f, 8, kBottom, kUnder, Hex("#8A94A6"), Hex("#6B7486"));
    return mesh;
}

// A switch's base: a dark plate with a yellow rim round the lever's slot.
MeshBuilder SwitchBase() {
    MeshBuilder mesh;
    Column(mesh, 0, 0, 0.1f, 8, 0.0f, 0.012f, Hex("#FFD23F"), Hex("#E0B52E"));
    Column(mesh, 0, 0, 0.08f, 8, 0.012f, 0.03f, Hex("#4A4E57"), Hex("#3E424A"));
    mesh.Box({-0.055f, 0.03f, -0.014f}, {0.055f, 0.034f, 0.014f}, Hex("#1F2227"), Hex("#1F2227"));
    return mesh;
}

// The lever itself, standing up from its pivot: a yellow stick and a knob
// large enough to see from a phone's distance.
MeshBuilder SwitchLever() {
    MeshBuilder mesh;
    Column(mesh, 0, 0, 0.022f, 6, 0.0f, 0.24f, Hex("#FFD23F"), Hex("#E0B52E"));
    Column(mesh, 0, 0, 0.06f, 8, 0.22f, 0.33f, Hex("#FFE27A"), Hex("#FFD23F"));
    return mesh;
}

// A gate post in the unit box: white, a red cap, a dark foot.
MeshBuilder GatePost() {
    MeshBuilder mesh;
    mesh.Box({-0.5f, -0.5f, -0.5f}, {0.5f, -0.42f, 0.5f}, Hex("#4A4E57"), Hex("#3E424A"));
    mesh.Box({-0.36f, -0.42f, -0.36f}, {0.36f, 0.4f, 0.36f}, Hex("#F4F1E8"), Hex("#E4DED0"));
    mesh.Box({-0.46f, 0.4f, -0.46f}, {0.46f, 0.5f, 0.46f}, Hex("#E63946"), Hex("#C92F3B"));
    return mesh;
}

// Red and white stripes along x in the unit box: a gate's boom.
MeshBuilder StripedBar(int stripes) {
    MeshBuilder mesh;
    for (int i = 0; i < stripes; ++i) {
        const float x0 = -0.5f + static_cast<float>(i) / static_cast<float>(stripes);
        const float x1 = -0.5f + static_cast<float>(i + 1) / static_cast<float>(stripes);
        const bool red = i % 2 == 0;
        mesh.Box({x0, -0.5f, -0.5f}, {x1, 0.5f, 0.5f}, Hex(red ? "#E63946" : "#F4F1E8"),
                 Hex(red ? "#C92F3B" : "#E4DED0"));
    }
    return mesh;
}

// The level sign without its digits: a post and a navy board framed in
// white, its front (+z) left free where the two digit quads lie.
MeshBuilder LevelSign() {
    MeshBuilder mesh;
    const Rgb post = Hex("#B0B4BA");
    const Rgb postSide = Hex("#8D99AE");
    Column(mesh, 0, 0, 0.07f, 8, 0.0f, 0.03f, Hex("#4A4E57"), Hex("#3E424A"));
    mesh.Box({-0.03f, 0.03f, -0.03f}, {0.03f, 0.36f, 0.03f}, post, postSide);
    constexpr float kW = 0.33f;
    constexpr float kLow = 0.34f;
    constexpr float kHigh = 0.76f;
    constexpr float kFrame = 0.035f;
    mesh.Box({-kW, kLow, -0.02f}, {kW, kHigh, 0.02f}, Hex("#1D3557"), Hex("#1D3557"));
    const Rgb frame = Hex("#F4F1E8");
    const Rgb frameSide = Hex("#D9C7A3");
    mesh.Box({-kW - 0.01f, kHigh - kFrame, -0.025f}, {kW + 0.01f, kHigh + 0.01f, 0.03f}, frame,
             frameSide);
    mesh.Box({-kW - 0.01f, kLow - 0.01f, -0.025f}, {kW + 0.01f, kLow + kFrame, 0.03f}, frame,
             frameSide);
    mesh.Box({-kW - 0.01f, kLow + kFrame, -0.025f}, {-kW + kFrame, kHigh - kFrame, 0.03f}, frame,
             frameSide);
    mesh.Box({kW - kFrame, kLow + kFrame, -0.025f}, {kW + 0.01f, kHigh - kFrame, 0.03f}, frame,
             frameSide);
    return mesh;
}

// A gem: an octahedron 0.12 across, flattened in z.
MeshBuilder Gem() {
    MeshBuilder mesh;
    const Point top{0, 0.085f, 0};
    const Point bottom{0, -0.085f, 0};
    const std::array<Point, 4> ring{
        {{0.085f, 0, 0}, {0, 0, 0.03f}, {-0.085f, 0, 0}, {0, 0, -0.03f}}};
    const std::array<Rgb, 2> shades{Hex("#FFD23F"), Hex("#FFE27A")};
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point& a = ring[i];
        const Point& b = ring[(i + 1) % ring.size()];
        mesh.Face({top, b, a}, shades[i % 2]);
        mesh.Face({bottom, a, b}, shades[(i + 1) % 2]);
    }
    return mesh;
}

// A station: a road barrier inside its 0.4 x 0.3 x 0.4 collider, two white
// legs on dark feet carrying two boards of red and white stripes.
MeshBuilder StationBarrier() {
    MeshBuilder mesh;
    for (float x : {-0.15f, 0.15f}) {
        mesh.Box({x - 0.045f, 0.0f, -0.12f}, {x + 0.045f, 0.03f, 0.12f}, Hex("#4A4E57"),
                 Hex("#3E424A"));
        mesh.Box({x - 0.02f, 0.03f, -0.02f}, {x + 0.02f, 0.3f, 0.02f}, Hex("#F4F1E8"),
                 Hex("#E4DED0"));
    }
    constexpr int kStripes = 5;
    for (float y : {0.13f, 0.23f}) {
        for (int i = 0; i < kStripes; ++i) {
            const float x0 = -0.2f + 0.4f * static_cast<float>(i) / kStripes;
            const float x1 = -0.2f + 0.4f * static_cast<float>(i + 1) / kStripes;
            const bool red = (i + (y > 0.2f ? 1 : 0)) % 2 == 0;
            mesh.Box({x0, y - 0.035f, 0.02f}, {x1, y + 0.035f, 0.05f},
                     Hex(red ? "#E63946" : "#F4F1E8"), Hex(red ? "#C92F3B" : "#E4DED0"));
        }
    }
    return mesh;
}

// One piece of the environment field: three stepped sandstone blocks, light
// and dark in turn, 1 x 0.9 x 1 standing on y 0.
MeshBuilder SandstoneBlocks() {
    MeshBuilder mesh;
    const Rgb light = Hex("#E2C28F");
    const Rgb lightSide = Hex("#D4B27C");
    const Rgb dark = Hex("#C99E63");
    const Rgb darkSide = Hex("#B88E55");
    mesh.Box({-0.5f, 0.0f, -0.5f}, {0.5f, 0.3f, 0.5f}, light, lightSide);
    mesh.Box({-0.32f, 0.3f, -0.32f}, {0.32f, 0.6f, 0.32f}, dark, darkSide);
    mesh.Box({-0.15f, 0.6f, -0.15f}, {0.15f, 0.9f, 0.15f}, light, lightSide);
    return mesh;
}

// The start marker in the unit box: two rows of black and white squares.
MeshBuilder StartLine() {
    MeshBuilder mesh;
    constexpr int kSquares = 10;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < kSquares; ++i) {
            const float x0 = -0.5f + static_cast<float>(i) / kSquares;
            const float x1 = -0.5f + static_cast<float>(i + 1) / kSquares;
            const bool white = (i + row) % 2 == 0;
            mesh.Box({x0, -0.5f, -0.5f + 0.5f * static_cast<float>(row)},
                     {x1, 0.5f, 0.5f * static_cast<float>(row)}, Hex(white ? "#F4F1E8" : "#2B2F36"),
                     Hex(white ? "#F4F1E8" : "#2B2F36"));
        }
    }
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
// behind (the emission mask), and a shadow on the road beneath it. The glass
// slopes in to a shorter roof, so that from above the windscreen and the rear
// window show as dark bands across the car.
MeshBuilder Car() {
    MeshBuilder mesh;
    const Rgb paint{1, 1, 1, 1};
    // The shadow: a dark core under the body that fades out to the asphalt's own
    // colour a little past the body's sides, so it grounds the car without an edge.
    constexpr int kShadowCorners = 16;
    const Rgb core = Hex("#2A2C31");
    const Rgb road = Hex("#4A4E57");
    std::vector<Point> shadowCore;
    for (int i = 0; i < kShadowCorners; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kShadowCorners;
        shadowCore.push_back({0.4f * std::cos(a), -0.45f, 0.46f * std::sin(a)});
    }
    mesh.Face(shadowCore, core);
    for (int i = 0; i < kShadowCorners; ++i) {
        const int j = (i + 1) % kShadowCorners;
        const float a0 = 2 * kPi * static_cast<float>(i) / kShadowCorners;
        const float a1 = 2 * kPi * static_cast<float>(j) / kShadowCorners;
        mesh.ShadedFace({shadowCore[static_cast<std::size_t>(i)],
                         {0.6f * std::cos(a0), -0.45f, 0.64f * std::sin(a0)},
                         {0.6f * std::cos(a1), -0.45f, 0.64f * std::sin(a1)},
                         shadowCore[static_cast<std::size_t>(j)]},
                        {core, road, road, core});
    }
    mesh.Box({-0.5f, -0.32f, -0.5f}, {0.5f, 0.12f, 0.5f}, paint, paint);
    const Rgb glass = Hex("#26303F");
    const float sill = 0.12f;
    const float eaves = 0.44f;
    const std::array<Point, 4> base{Point{-0.44f, sill, -0.4f}, Point{0.44f, sill, -0.4f},
                                    Point{0.44f, sill, 0.3f}, Point{-0.44f, sill, 0.3f}};
    const std::array<Point, 4> roof{Point{-0.4f, eaves, -0.2f}, Point{0.4f, eaves, -0.2f},
                                    Point{0.4f, eaves, 0.04f}, Point{-0.4f, eaves, 0.04f}};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t j = (i + 1) % 4;
        mesh.Face({base[i], base[j], roof[j], roof[i]}, glass);
    }
    mesh.Box({-0.4f, eaves, -0.2f}, {0.4f, 0.52f, 0.04f}, paint, paint);
    for (float z : {-0.3f, 0.3f}) {
        Wheel(mesh, 0.44f, 0.56f, -0.28f, z, 0.22f, 0.14f);
        Wheel(mesh, -0.56f, -0.44f, -0.28f, z, 0.22f, 0.14f);
    }
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * 0.1f;
        const float outer = side * 0.42f;
        mesh.Box({std::min(inner, outer), -0.12f, 0.5f}, {std::max(inner, outer), 0.06f, 0.53f},
                 Hex("#FFF5D6"), Hex("#FFF5D6"));
        // The brake lights wrap over the rear edge onto the boot, where the camera
        // looking down on the board sees them, set in a dark trim so that they read
        // on a red body too.
        const float brakeOuter = side * 0.34f;
        mesh.Box({std::min(inner, brakeOuter), -0.1f, -0.53f},
                 {std::max(inner, brakeOuter), 0.17f, -0.41f}, Hex("#B3161C"), Hex("#B3161C"),
                 1.0f);
    }
    mesh.Box({-0.47f, 0.12f, -0.52f}, {0.47f, 0.145f, -0.39f}, Hex("#2E3A4F"), Hex("#2E3A4F"));
    return mesh;
}

// A five-pointed star in the xy plane (its template lays it flat, so that the
// camera's slant shows all five points as it spins), its faces raised to a
// point in the middle so that it catches the light; the rim a warmer colour.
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
        {"RoadStraight", RoadTile(false)},
        {"RoadCurve", RoadTile(true)},
        {"BoardStraight", Board(false)},
        {"BoardCurve", Board(true)},
        {"LiftStraight", LiftPlatform(false)},
        {"LiftCurve", LiftPlatform(true)},
        {"LiftPit", LiftPit()},
        {"SwitchBase", SwitchBase()},
        {"SwitchLever", SwitchLever()},
        {"GatePost", GatePost()},
        {"GateBoom", StripedBar(7)},
        {"LevelSign", LevelSign()},
        {"SignGem", Gem()},
        {"StationBarrier", StationBarrier()},
        {"SandstoneBlocks", SandstoneBlocks()},
        {"StartLine", StartLine()},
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
