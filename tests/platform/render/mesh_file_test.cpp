/*
 * Checks that mesh JSON parses into the right vertices and triangles, that broken JSON is refused
 * with a reason, and that generated mesh files load by resource path. The parsing tests hand
 * literal text to Mesh::FromJson and need nothing else. The loading tests share a fixture that
 * points the global Resources roots at the folder in QT_GENERATED_ASSETS_DIR, then unloads
 * everything and clears the roots afterwards. One of them also walks the templates under
 * QT_ASSETS_DIR, gathers the mesh paths they name and loads each. A test whose environment
 * variable is unset is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/render/mesh.h"
#include "platform/render/resource_loaders.h"
#include "testing/engine_fixture.h"

namespace {

using platform::Json;
using platform::Mesh;

TEST(MeshFile, ReadsPositionsColoursEmissionAndTriangles) {
    std::string why;
    const std::unique_ptr<Mesh> mesh =
        Mesh::FromJson(Json::parse(R"({"positions": [0, 0, 0, 1, 0, 0, 0, 2, 0],
                        "colors": [1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0.5],
                        "emission": [0, 1, 0], "triangles": [0, 1, 2]})"),
                       why);
    ASSERT_NE(nullptr, mesh) << why;
    EXPECT_EQ(3, mesh->vertexCount());
    // The third vertex is (0, 2, 0), so the bounds must have been computed from the positions; the
    // JSON gives none.
    EXPECT_EQ(2.0f, mesh->bounds().max().y);
    EXPECT_EQ(0.5f, mesh->colors()[2].a);
    // Emission has no array of its own in the mesh: the value for vertex 1 comes back as the x of
    // its uv.
    EXPECT_EQ(1.0f, mesh->uv()[1].x);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), mesh->triangles());
}

// Each text breaks one rule and must give both a null mesh and a reason. With a single vertex, for
// example, index 0 is the last valid one, so 1 is already refused.
TEST(MeshFile, RefusesWhatIsNoMesh) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"not an object", "[1, 2, 3]"},
        {"positions not in threes", R"({"positions": [0, 0], "triangles": []})"},
        {"an index past the vertices", R"({"positions": [0, 0, 0], "triangles": [0, 0, 1]})"},
        {"a negative index", R"({"positions": [0, 0, 0], "triangles": [0, 0, -1]})"},
        {"a fractional index", R"({"positions": [0, 0, 0, 1, 1, 1], "triangles": [0, 1, 0.5]})"},
        {"a colour short", R"({"positions": [0, 0, 0], "colors": [1, 1, 1], "triangles": []})"},
        {"emission for no vertex", R"({"positions": [], "emission": [1], "triangles": []})"},
        {"a word among the numbers", R"({"positions": [0, "a", 0], "triangles": []})"},
    };
    for (const auto& [name, text] : cases) {
        // Declared inside the loop so that a reason left by one case cannot satisfy the check of
        // the next.
        std::string why;
        EXPECT_EQ(nullptr, Mesh::FromJson(Json::parse(text), why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
}

// The meshes the build makes load by the paths the templates give them.
class GeneratedMeshesTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        const char* generated = std::getenv("QT_GENERATED_ASSETS_DIR");
        if (generated == nullptr || *generated == '\0') {
            // Skipping here keeps the test body from running, but gtest still calls TearDown,
            // which therefore has to work when no loader or root was set.
            GTEST_SKIP() << "QT_GENERATED_ASSETS_DIR is not set";
        }
        platform::RegisterRenderResourceLoaders();
        platform::Resources::SetRoots({generated});
    }
    void TearDown() override {
        platform::Resources::UnloadAll();
        platform::Resources::SetRoots({});
    }
};

TEST_F(GeneratedMeshesTest, EveryTemplateMeshLoadsAndStaysNearItsUnitBox) {
    for (const char* path :
         {"Meshes/RoadStraight", "Meshes/RoadCurve", "Meshes/PlainTile", "Meshes/Car",
          "Meshes/Star", "Meshes/BoardStraight", "Meshes/BoardCurve", "Meshes/LiftStraight",
          "Meshes/LiftCurve", "Meshes/GatePost", "Meshes/GateBoom", "Meshes/StartLine"}) {
        SCOPED_TRACE(path);
        const Mesh* mesh = platform::Resources::Load<Mesh>(path);
        ASSERT_NE(nullptr, mesh);
        // Three indices make a triangle, so more than 12 means at least five triangles.
        EXPECT_GT(mesh->triangles().size(), 12u);
        EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());
        // Templates scale the unit box; parts may stand a little out of it
        // (kerbs, wheels, the car's shadow, the star's raised faces) but not far.
        const platform::Bounds& box = mesh->bounds();
        EXPECT_GE(box.min().x, -0.75f);
        EXPECT_LE(box.max().x, 0.75f);
        EXPECT_GE(box.min().y, -0.6f);
        EXPECT_LE(box.max().y, 0.9f);
        EXPECT_GE(box.min().z, -1.3f);
        EXPECT_LE(box.max().z, 1.3f);
    }
    // Only the car's brake lights light up.
    const Mesh* car = platform::Resources::Load<Mesh>("Meshes/Car");
    // Counts the vertices whose emission, held in uv x, is above one half. The exact total of 48
    // fails on a lost lamp as well as on a stray lit vertex elsewhere on the car.
    int lit = 0;
    for (const platform::Vector2& mask : car->uv()) {
        lit += mask.x > 0.5f ? 1 : 0;
    }
    EXPECT_EQ(2 * 24, lit);
}

// Every "Meshes/..." path named anywhere in a template.
void CollectMeshPaths(const Json& node, std::set<std::string>& paths) {
    if (node.is_object()) {
        const auto mesh = node.find("mesh");
        // Only strings that begin with the folder count: "Meshes/Car" is kept, while a name
        // without the prefix, such as "Cube", is passed over.
        if (mesh != node.end() && mesh->is_string() &&
            mesh->get<std::string>().rfind("Meshes/", 0) == 0) {
            paths.insert(mesh->get<std::string>());
        }
    }
    // Objects and arrays are both descended into, so nesting depth does not matter. The check also
    // ends the recursion, because iterating a plain JSON value yields that value itself.
    if (node.is_structured()) {
        for (const Json& child : node) {
            CollectMeshPaths(child, paths);
        }
    }
}

TEST_F(GeneratedMeshesTest, EveryMeshTheShippedTemplatesNameIsGenerated) {
    const char* assets = std::getenv("QT_ASSETS_DIR");
    if (assets == nullptr || *assets == '\0') {
        GTEST_SKIP() << "QT_ASSETS_DIR is not set";
    }
    // A set, so a mesh named by several templates is loaded and checked once.
    std::set<std::string> paths;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(assets) / "Prefabs")) {
        if (entry.path().extension() == ".json") {
            std::ifstream file(entry.path());
            CollectMeshPaths(Json::parse(file), paths);
        }
    }
    // Without this an empty set would let the loop below pass with nothing checked.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Mesh* mesh = platform::Resources::Load<Mesh>(path);
        ASSERT_NE(nullptr, mesh);
        EXPECT_FALSE(mesh->triangles().empty());
        EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());
    }
    // A falling board turns red through its material's colour: its wood is painted by the
    // material, its road keeps its own asphalt.
    for (const char* path : {"Meshes/BoardStraight", "Meshes/BoardCurve"}) {
        SCOPED_TRACE(path);
        const Mesh* board = platform::Resources::Load<Mesh>(path);
        ASSERT_NE(nullptr, board);
        // Vertex alpha above one half marks what the material paints. Some vertices must have it
        // and some must not: none would leave the board unable to turn red, and all would turn the
        // road red too.
        int painted = 0;
        for (const platform::Color& color : board->colors()) {
            painted += color.a > 0.5f ? 1 : 0;
        }
        EXPECT_GT(painted, 0);
        EXPECT_LT(painted, static_cast<int>(board->colors().size()));
    }
}

}  // namespace
