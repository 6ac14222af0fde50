/*
 * Builds meshes from two sources, the built-in shapes and JSON descriptions, and keeps bounds in
 * step with vertices. Built-in shapes are assembled face by face through MakeShape and AddFace,
 * created once and shared. FromJson reads its lists as floats, checks their sizes against each
 * other and then converts them, returning a mesh only when every check has passed. Both paths
 * finish through set_vertices, which fits the bounds.
 */
#include "platform/render/mesh.h"

#include <array>
#include <memory>

namespace platform {

// Replaces bounds given earlier through set_bounds, so custom bounds must be set after the
// vertices.
void Mesh::set_vertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts as a point on the first vertex. Starting from default bounds would pull in the
    // origin: vertices at x = 2 and x = 4 would span 0 to 4 instead of 2 to 4.
    Bounds fitted(vertices_.front(), Vector3::zero());
    for (const Vector3& vertex : vertices_) {
        fitted.Encapsulate(vertex);
    }
    bounds_ = fitted;
}

namespace {

// Appends one square face: `center` its middle, `right` and `up` half its sides,
// wound clockwise as seen from the side its normal points to.
void AddFace(std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
             std::vector<Vector2>& uv, std::vector<int>& triangles, Vector3 center, Vector3 right,
             Vector3 up) {
    // Taken before the corners are added, so indices point at this face's own vertices: the second
    // face starts at 4 and adds 4, 5, 6, 4, 6, 7.
    const int first = static_cast<int>(vertices.size());
    // The cross product points away from the viewer and is flipped. For the cube's front, +x cross
    // +y is +z, which becomes -z.
    const Vector3 normal = Vector3::Cross(right, up).normalized() * -1.0f;
    vertices.push_back(center - right - up);
    vertices.push_back(center - right + up);
    vertices.push_back(center + right + up);
    vertices.push_back(center + right - up);
    // Corners are not shared between faces, so each face keeps a flat normal; a cube has 24
    // vertices and 36 indices.
    for (int i = 0; i < 4; ++i) {
        normals.push_back(normal);
    }
    uv.push_back({0, 0});
    uv.push_back({0, 1});
    uv.push_back({1, 1});
    uv.push_back({1, 0});
    for (int index : {0, 1, 2, 0, 2, 3}) {
        triangles.push_back(first + index);
    }
}

// Each face is three vectors in AddFace's order: centre, half side to the right, half side up.
std::unique_ptr<Mesh> MakeShape(const char* name,
                                std::initializer_list<std::array<Vector3, 3>> faces) {
    auto mesh = std::make_unique<Mesh>();
    mesh->set_name(name);
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const auto& face : faces) {
        AddFace(vertices, normals, uv, triangles, face[0], face[1], face[2]);
    }
    mesh->set_vertices(std::move(vertices));
    mesh->set_normals(std::move(normals));
    mesh->set_uv(std::move(uv));
    mesh->set_triangles(std::move(triangles));
    return mesh;
}

}  // namespace

// The first call builds all three shapes, whichever name is asked for. The function keeps
// ownership, so callers must not delete the result, and a change to it shows for every user.
Mesh* Mesh::Builtin(std::string_view name) {
    const float h = 0.5f;
    static const std::unique_ptr<Mesh> cube =
        MakeShape("Cube", {
                              {{{0, 0, -h}, {h, 0, 0}, {0, h, 0}}},   // front, facing -z
                              {{{0, 0, h}, {-h, 0, 0}, {0, h, 0}}},   // back, facing +z
                              {{{h, 0, 0}, {0, 0, h}, {0, h, 0}}},    // right, facing +x
                              {{{-h, 0, 0}, {0, 0, -h}, {0, h, 0}}},  // left, facing -x
                              {{{0, h, 0}, {h, 0, 0}, {0, 0, h}}},    // top, facing +y
                              {{{0, -h, 0}, {h, 0, 0}, {0, 0, -h}}},  // bottom, facing -y
                          });
    static const std::unique_ptr<Mesh> quad =
        MakeShape("Quad", {{{{0, 0, 0}, {h, 0, 0}, {0, h, 0}}}});
    // Half sides of 5 make 10 x 10, and +x cross +z is -y, flipped to face +y.
    static const std::unique_ptr<Mesh> plane =
        MakeShape("Plane", {{{{0, 0, 0}, {5, 0, 0}, {0, 0, 5}}}});
    if (name == "Cube") {
        return cube.get();
    }
    if (name == "Quad") {
        return quad.get();
    }
    if (name == "Plane") {
        return plane.get();
    }
    return nullptr;
}

std::unique_ptr<Mesh> Mesh::FromJson(const Json& description, std::string& why) {
    if (!description.is_object()) {
        why = "not a mesh description";
        return nullptr;
    }
    // Reads one list into `out`. A missing key succeeds with an empty list; false means it is not
    // a list or holds a non-number.
    auto numbers = [&](const char* key, std::vector<float>& out) {
        out.clear();
        if (!description.contains(key)) {
            return true;
        }
        const Json& list = description[key];
        if (!list.is_array()) {
            return false;
        }
        out.reserve(list.size());
        for (const Json& value : list) {
            if (!value.is_number()) {
                return false;
            }
            out.push_back(value.get<float>());
        }
        return true;
    };
    std::vector<float> positions;
    std::vector<float> colors;
    std::vector<float> triangles;
    std::vector<float> emission;
    if (!numbers("positions", positions) || !numbers("colors", colors) ||
        !numbers("triangles", triangles) || !numbers("emission", emission)) {
        why =
            "\"positions\", \"colors\", \"emission\" and \"triangles\" must be lists of "
            "numbers";
        return nullptr;
    }
    if (positions.size() % 3 != 0 || triangles.size() % 3 != 0) {
        why = "positions and triangles come in threes";
        return nullptr;
    }
    const std::size_t vertexCount = positions.size() / 3;
    // Nine positions are 3 vertices, so colours must number 12 and emission values 3, unless the
    // list is empty.
    if ((!colors.empty() && colors.size() != vertexCount * 4) ||
        (!emission.empty() && emission.size() != vertexCount)) {
        why = "one colour and one emission a vertex, or none";
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    std::vector<Vector3> vertices(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        vertices[i] = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
    }
    std::vector<Color> vertexColors(colors.size() / 4);
    for (std::size_t i = 0; i < vertexColors.size(); ++i) {
        vertexColors[i] = {colors[i * 4], colors[i * 4 + 1], colors[i * 4 + 2], colors[i * 4 + 3]};
    }
    std::vector<Vector2> emissionMask(emission.size());
    for (std::size_t i = 0; i < emission.size(); ++i) {
        emissionMask[i] = {emission[i], 0.0f};
    }
    std::vector<int> indices(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const float index = triangles[i];
        // The range is tested before the cast to int, so the cast stays within bounds. The last
        // test refuses fractions: 1.5 is cut to 1, which differs. Without vertices, no index
        // passes.
        if (index < 0 || index >= static_cast<float>(vertexCount) ||
            index != static_cast<float>(static_cast<int>(index))) {
            why = "triangle index " + std::to_string(index) + " names no vertex";
            return nullptr;
        }
        indices[i] = static_cast<int>(index);
    }
    mesh->set_vertices(std::move(vertices));
    mesh->set_colors(std::move(vertexColors));
    mesh->set_uv(std::move(emissionMask));
    mesh->set_triangles(std::move(indices));
    return mesh;
}

}  // namespace platform
