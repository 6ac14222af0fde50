#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

// Geometry in an object's local space. Headless only the bounds matter; the
// vertex lists are there for the GL backend and may be empty.
class Mesh final : public Resource {
  public:
    Mesh() = default;

    const Bounds& bounds() const { return bounds_; }
    void set_bounds(const Bounds& bounds) { bounds_ = bounds; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Also fits the bounds around the new vertices.
    void set_vertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void set_normals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    const std::vector<Vector2>& uv() const { return uv_; }
    void set_uv(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    // One colour a vertex; its alpha says how far the material's colour tints
    // it. Empty: white, tinted fully.
    const std::vector<Color>& colors() const { return colors_; }
    void set_colors(std::vector<Color> colors) { colors_ = std::move(colors); }
    const std::vector<int>& triangles() const { return triangles_; }
    void set_triangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Fits the bounds around the vertices (empty bounds at the origin without any).
    void RecalculateBounds();

    // The shared built-in shapes: "Cube" (1 x 1 x 1 about the origin), "Quad"
    // (1 x 1 in the xy plane, facing -z), "Plane" (10 x 10 in the xz plane,
    // facing +y). Null for any other name.
    static Mesh* Builtin(std::string_view name);

    // A mesh from its file (".mesh", as tools/meshgen writes them):
    //   { "positions": [x, y, z, ...], "colors": [r, g, b, paint, ...],
    //     "emission": [e, ...], "triangles": [i, ...] }
    // with one colour (0..1, gamma) a vertex or none; `paint` 1 lets the
    // material's "_Color" tint the vertex, 0 keeps its own colour. The emission
    // mask (kept as uv.x) says where "_EmissionIntensity1" lights up (the brake
    // lights). Null, with the reason in `why`, for anything else or an index
    // out of range.
    static std::unique_ptr<Mesh> FromJson(const Json& description, std::string& why);

  private:
    Bounds bounds_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
};

}  // namespace platform
