#pragma once

#include <string_view>
#include <vector>

#include "platform/core/resources.h"
#include "platform/math/bounds.h"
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
    const std::vector<int>& triangles() const { return triangles_; }
    void set_triangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Fits the bounds around the vertices (empty bounds at the origin without any).
    void RecalculateBounds();

    // The shared built-in shapes: "Cube" (1 x 1 x 1 about the origin), "Quad"
    // (1 x 1 in the xy plane, facing -z), "Plane" (10 x 10 in the xz plane,
    // facing +y). Null for any other name.
    static Mesh* Builtin(std::string_view name);

  private:
    Bounds bounds_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
};

}  // namespace platform
