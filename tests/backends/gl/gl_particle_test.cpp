#include <gtest/gtest.h>

#include <memory>

#include "backends/gl/gl_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "testing/allocation_counter.h"

namespace {

using gl_testing::Near;
using platform::Camera;
using platform::Color;
using platform::GameObject;
using platform::ParticleSystem;

constexpr Color kBlack{0, 0, 0, 1};

class GlParticleTest : public gl_testing::GlTest {
  protected:
    // An orthographic camera 5 units in front of the origin, looking at it,
    // clearing to black; the screen shows 2 units from bottom to top.
    Camera& MakeCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->transform().set_position({0, 0, -5});
        Camera& camera = object->AddComponent<Camera>();
        camera.set_orthographic(true);
        camera.set_orthographicSize(1.0f);
        camera.set_clearFlags(platform::CameraClearFlags::SolidColor);
        camera.set_backgroundColor(kBlack);
        return camera;
    }

    // A system at `where` holding one still particle of `size` in `color`.
    ParticleSystem& MakeDot(platform::Vector3 where, float size, Color color) {
        GameObject* object = GameObject::Create("Dot");
        object->SetActive(false);
        object->transform().set_position(where);
        ParticleSystem& system = object->AddComponent<ParticleSystem>();
        system.main().playOnAwake = false;
        system.main().startLifetime = 100.0f;
        system.main().startSpeed = 0.0f;
        system.main().startSize = size;
        system.main().startColor = color;
        system.shape().enabled = false;
        system.emission().enabled = false;
        object->SetActive(true);
        system.Play();
        system.Emit(1);
        return system;
    }

    platform::MeshRenderer& MakeCube(platform::Vector3 where, Color color) {
        GameObject* object = GameObject::Create("Cube");
        object->transform().set_position(where);
        object->AddComponent<platform::MeshFilter>().set_sharedMesh(
            platform::Mesh::Builtin("Cube"));
        auto& renderer = object->AddComponent<platform::MeshRenderer>();
        materials_.push_back(
            std::make_unique<platform::Material>(platform::Shader::Find("Standard")));
        materials_.back()->set_color(color);
        renderer.set_sharedMaterial(materials_.back().get());
        return renderer;
    }

    // A full-screen image on a canvas placed in front of `camera`.
    platform::Image& MakeCanvasImage(Camera* camera, Color color) {
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<platform::RectTransform>();
        auto& canvas = canvasObject->AddComponent<platform::Canvas>();
        if (camera != nullptr) {
            canvas.set_renderMode(platform::RenderMode::ScreenSpaceCamera);
            canvas.set_worldCamera(camera);
            canvas.set_planeDistance(5.0f);
        }
        GameObject* object = GameObject::Create("Panel");
        object->transform().SetParent(&canvasObject->transform(), false);
        auto& rect = object->AddComponent<platform::RectTransform>();
        rect.set_anchorMin({0, 0});
        rect.set_anchorMax({1, 1});
        rect.set_sizeDelta({0, 0});
        auto& image = object->AddComponent<platform::Image>();
        image.set_color(color);
        return image;
    }

    Color Centre() { return ScreenPixel(kWidth / 2, kHeight / 2); }

    std::vector<std::unique_ptr<platform::Material>> materials_;
};

TEST_F(GlParticleTest, AParticleIsARoundDotInItsColourBehindWhatIsNearer) {
    MakeCamera();
    ParticleSystem& dot = MakeDot({0, 0, 0}, 1.0f, {1, 0.5f, 0, 1});
    Frame();
    EXPECT_TRUE(Near(Centre(), {1, 0.5f, 0}, 0.03f));
    // Round: a corner of its quad (0.45 units off centre each way) stays dark.
    const int corner = static_cast<int>(kHeight / 2 * 0.45f);
    EXPECT_TRUE(Near(ScreenPixel(kWidth / 2 + corner, kHeight / 2 + corner), kBlack, 0.05f));

    // A cube nearer the camera hides it; the dot in front of the cube shows.
    MakeCube({0, 0, -1}, {0, 0, 1, 1});
    Frame();
    const Color cube = Centre();
    EXPECT_GT(cube.b, 0.3f);
    EXPECT_LT(cube.r, 0.1f);
    dot.transform().set_position({0, 0, -3});  // local particles move with the system
    Frame();
    EXPECT_TRUE(Near(Centre(), {1, 0.5f, 0}, 0.03f));

    // Half transparent over the cube; gone once the system is off.
    dot.main().startColor = {1, 0, 0, 0.5f};
    Frame();
    EXPECT_TRUE(Near(Centre(), {0.5f + cube.r * 0.5f, cube.g * 0.5f, cube.b * 0.5f}, 0.04f));
    dot.gameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(Near(Centre(), cube, 0.03f));
}

// A camera that shows a canvas draws the particles on the canvas's layer over
// the interface; its particles on other layers stay under the interface, and
// the interface of a canvas without camera covers the world's particles.
TEST_F(GlParticleTest, ParticlesOnACanvasLayerShowOverTheCanvas) {
    constexpr int kInterfaceLayer = 5;
    Camera& camera = MakeCamera();
    platform::Image& panel = MakeCanvasImage(&camera, {0, 1, 0, 1});
    panel.transform().parent()->gameObject().set_layer(kInterfaceLayer);
    MakeDot({0, 0, 0}, 1.0f, {1, 0, 0, 1}).gameObject().set_layer(kInterfaceLayer);
    MakeDot({0, -0.6f, 0}, 0.5f, {1, 0, 0, 1});  // a world particle below the centre
    Frame();
    EXPECT_TRUE(Near(Centre(), {1, 0, 0}, 0.03f));
    EXPECT_TRUE(Near(ScreenPixel(2, 2), {0, 1, 0}, 0.03f));
    EXPECT_TRUE(Near(ScreenPixel(kWidth / 2, kHeight / 2 - static_cast<int>(kHeight * 0.3f)),
                     {0, 1, 0}, 0.03f));
}

// Sparks over the interface are not cut off at the camera's near and far
// planes: by depth clamping where the context has it, by the particles' vertex
// shader where not (CTest runs this suite on OpenGL ES without the extension).
TEST_F(GlParticleTest, SparksOverTheInterfaceShowNearerThanTheNearPlaneAndBeyondTheFar) {
    constexpr int kInterfaceLayer = 5;
    Camera& camera = MakeCamera();
    camera.set_farClipPlane(20.0f);
    MakeCanvasImage(&camera, {0, 1, 0, 1})
        .transform()
        .parent()
        ->gameObject()
        .set_layer(kInterfaceLayer);
    // 0.1 in front of the camera, under its near plane 0.3; 45 behind its far plane.
    MakeDot({-0.5f, 0, -4.9f}, 0.6f, {1, 0, 0, 1}).gameObject().set_layer(kInterfaceLayer);
    MakeDot({0.5f, 0, 60.0f}, 0.6f, {0, 0, 1, 1}).gameObject().set_layer(kInterfaceLayer);
    Frame();
    const int quarter = kHeight / 4;
    EXPECT_TRUE(Near(ScreenPixel(kWidth / 2 - quarter, kHeight / 2), {1, 0, 0}, 0.03f));
    EXPECT_TRUE(Near(ScreenPixel(kWidth / 2 + quarter, kHeight / 2), {0, 0, 1}, 0.03f));
    EXPECT_TRUE(Near(ScreenPixel(2, 2), {0, 1, 0}, 0.03f));
}

TEST_F(GlParticleTest, ParticlesUnderAnOverlayCanvasAreCovered) {
    MakeCamera();
    MakeCanvasImage(nullptr, {0, 1, 0, 1});
    MakeDot({0, 0, 0}, 1.0f, {1, 0, 0, 1});
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 1, 0}, 0.03f));
}

TEST_F(GlParticleTest, AFilledImageShowsOnlyItsSweep) {
    MakeCamera();
    platform::Image& image = MakeCanvasImage(nullptr, {1, 1, 1, 1});
    image.set_type(platform::Image::Type::Filled);
    image.set_fillMethod(platform::Image::FillMethod::Radial360);
    image.set_fillOrigin(0);  // from the bottom
    image.set_fillClockwise(true);
    image.set_fillAmount(0.25f);
    const int left = kWidth / 4;
    const int right = kWidth * 3 / 4;
    const int low = kHeight / 4;
    const int high = kHeight * 3 / 4;
    Frame();
    EXPECT_TRUE(Near(ScreenPixel(left, low), {1, 1, 1}));
    EXPECT_TRUE(Near(ScreenPixel(right, low), kBlack));
    EXPECT_TRUE(Near(ScreenPixel(left, high), kBlack));
    image.set_fillClockwise(false);
    Frame();
    EXPECT_TRUE(Near(ScreenPixel(left, low), kBlack));
    EXPECT_TRUE(Near(ScreenPixel(right, low), {1, 1, 1}));
    // Radial90 about the lower left, half way: the upper-left triangle (clockwise).
    image.set_fillMethod(platform::Image::FillMethod::Radial90);
    image.set_fillClockwise(true);
    image.set_fillAmount(0.5f);
    Frame();
    EXPECT_TRUE(Near(ScreenPixel(left, high), {1, 1, 1}));
    EXPECT_TRUE(Near(ScreenPixel(right, low), kBlack));
}

TEST_F(GlParticleTest, SteadyFramesWithParticlesAllocateNothingOfTheirOwn) {
    MakeCamera();
    MakeCube({0, 0, 1}, {0, 0, 1, 1});
    GameObject* object = GameObject::Create("Smoke");
    object->SetActive(false);
    ParticleSystem& smoke = object->AddComponent<ParticleSystem>();
    smoke.main().startLifetime = 1.0f;
    smoke.main().startSize = 0.3f;
    smoke.main().simulationSpace = ParticleSystem::SimulationSpace::World;
    smoke.main().maxParticles = 200;
    smoke.emission().rateOverTime = 150.0f;
    smoke.colorOverLifetime() = {true, {1, 1, 1, 1}, {1, 1, 1, 0}};
    object->SetActive(true);
    Frame(90);  // the store full, the buffer at its largest
    testing_support::StartCountingAllocations();
    Frame(30);
    testing_support::StopCountingAllocations();
    EXPECT_EQ(0, testing_support::CountedOperatorNewAllocations());
    EXPECT_GT(smoke.particleCount(), 100);
}

}  // namespace
