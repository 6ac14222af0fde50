/*
 * Builds game objects from JSON descriptions and checks that the settings arrive in the render
 * components. The fixture registers the component types with the global registry, and Build parses
 * a description and instantiates it. One test sets many options at once and expects a silent log;
 * the other gives wrong values and expects a warning for each, with the object still built and the
 * defaults kept. Both start a LogCapture before Build, because the messages appear while the
 * object is being made.
 */
#include <gtest/gtest.h>

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/register_components.h"
#include "platform/render/shader.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"

namespace {

using platform::Color;
using platform::Json;

class RenderSettingsTest : public testing_support::EngineTest {
  protected:
    // Has to come before Build, which finds components by the type names registered here.
    RenderSettingsTest() { platform::RegisterRenderComponents(platform::ComponentRegistry::Get()); }

    platform::GameObject* Build(const char* description) {
        return platform::InstantiateDescription(Json::parse(description), "test.json", nullptr);
    }
};

TEST_F(RenderSettingsTest, TemplatesConfigureCamerasRenderersAndAnimations) {
    testing_support::LogCapture log;
    platform::GameObject* root = Build(R"({
        "name": "Main Camera", "tag": "MainCamera",
        "components": [
            { "type": "Camera", "orthographic": true, "orthographicSize": 5.5,
              "near": 0.1, "far": 50, "rect": [0, 0.1, 1, 0.8], "depth": -1,
              "backgroundColor": "#000000", "clearFlags": "SolidColor",
              "cullingMask": ["Default", "Vehicle"] },
            { "type": "MeshFilter", "mesh": "Cube" },
            { "type": "MeshRenderer", "material": { "shader": "Custom/Board",
              "color": [0.2, 0.3, 0.4], "floats": { "_DissolveThreshold": 0.5 },
              "keywords": ["DISSOLVE_EFFECT"] } },
            { "type": "ParticleSystem", "loop": false, "duration": 2,
              "startLifetime": [0.5, 1.5], "emission": false, "sizeMultiplier": 0.2 },
            { "type": "Animator", "states": [ { "name": "Open", "length": 2,
              "speedParameter": "Speed" } ], "parameters": { "Speed": 1 } }
        ] })");
    ASSERT_NE(nullptr, root);
    // The first line is read only when the check fails, because gtest evaluates the streamed
    // message in the failing branch alone; on an empty log front() is not reached.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    platform::Camera* camera = root->GetComponent<platform::Camera>();
    ASSERT_NE(nullptr, camera);
    // The tag in the description is what makes this camera the main one.
    EXPECT_EQ(camera, platform::Camera::main());
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(5.5f, camera->orthographicSize());
    EXPECT_FLOAT_EQ(50.0f, camera->farClipPlane());
    EXPECT_EQ(platform::Rect(0, 0.1f, 1, 0.8f), camera->rect());
    EXPECT_EQ(Color::black(), camera->backgroundColor());
    EXPECT_EQ(platform::CameraClearFlags::SolidColor, camera->clearFlags());
    // Layer names become bits: Default is layer 0 and Vehicle layer 8, so the mask is 1 + 256 =
    // 257.
    EXPECT_EQ((1u << 0) | (1u << 8), camera->cullingMask());

    auto* renderer = root->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(nullptr, renderer->sharedMaterial());
    EXPECT_EQ("Custom/Board", renderer->sharedMaterial()->shader()->name());
    // The description gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(Color(0.2f, 0.3f, 0.4f, 1), renderer->sharedMaterial()->color());
    EXPECT_FLOAT_EQ(0.5f, renderer->sharedMaterial()->GetFloat("_DissolveThreshold"));
    EXPECT_TRUE(renderer->sharedMaterial()->IsKeywordEnabled("DISSOLVE_EFFECT"));
    // The renderer takes its bounds from the mesh of the MeshFilter beside it, and the cube
    // reaches half a unit from its centre.
    EXPECT_NEAR(0.5f, renderer->bounds().extents.y, 1e-5f);

    auto* particles = root->GetComponent<platform::ParticleSystem>();
    EXPECT_FALSE(particles->main().loop);
    // Two numbers in JSON become a range, whose multiplier is the upper one.
    EXPECT_FLOAT_EQ(1.5f, particles->main().startLifetimeMultiplier());
    // A plain false in place of an object switches the whole emission module off.
    EXPECT_FALSE(particles->emission().enabled);
    // In JSON this sits directly on the particle system but lands in the size module.
    EXPECT_FLOAT_EQ(0.2f, particles->sizeOverLifetime().sizeMultiplier);

    auto* animator = root->GetComponent<platform::Animator>();
    EXPECT_FLOAT_EQ(1.0f, animator->GetFloat("Speed"));
    // Nothing was played, so the one state listed is current as soon as the object is built.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_FLOAT_EQ(2.0f, animator->GetCurrentAnimatorStateInfo(0).length);
}

// A bad value costs that setting and nothing more: the components exist, and the warnings name the
// path of the value, down to the single entry in floats.
TEST_F(RenderSettingsTest, BadSettingsAreReportedAndSkipped) {
    testing_support::LogCapture log;
    platform::GameObject* root = Build(R"({
        "name": "Broken",
        "components": [
            { "type": "Camera", "clearFlags": "Sky" },
            { "type": "MeshFilter", "mesh": "Teapot" },
            { "type": "MeshRenderer", "material": { "color": "red", "floats": { "_X": "one" } } }
        ] })");
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "clearFlags"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"mesh\""));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "material.color"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "material.floats._X"));
    // "Sky" is not a known name, so the camera keeps its default instead of taking the nearest
    // match.
    EXPECT_EQ(platform::CameraClearFlags::Skybox,
              root->GetComponent<platform::Camera>()->clearFlags());
    const platform::Material* material =
        root->GetComponent<platform::MeshRenderer>()->sharedMaterial();
    // Both settings of the material were bad, yet the material itself is still made and assigned.
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(Color::white(), material->color());
    // The rejected entry must leave no property at all, not one holding zero.
    EXPECT_FALSE(material->HasProperty("_X"));
}

}  // namespace
