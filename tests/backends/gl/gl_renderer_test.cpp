/*
 * Draws small scenes, blits and interface canvases through the real GL renderer on an offscreen
 * context and reads pixels back to judge the result. Most tests build a camera and cubes with the
 * fixture's helpers, run one or more frames and sample the screen; others read the renderer's
 * counters for draw calls, compiled programs or allocations, or drive the renderer directly.
 * Expected colours are often relative to a reference picture taken in the same test, so that the
 * exact lighting need not be known. Shader globals outlive the objects of a scene, which is why
 * the table of surface cases puts them back after each row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backends/gl/gl_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"
#include "platform/render/texture2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "testing/allocation_counter.h"

namespace {

using gl_testing::Near;
using platform::Camera;
using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshRenderer;
using platform::Shader;

constexpr Color kBlue{0, 0, 1, 1};

class GlRendererTest : public gl_testing::GlTest {
  protected:
    // An orthographic camera 5 units in front of the origin, looking at it,
    // clearing to blue.
    Camera& MakeCamera() {
        // With an orthographic size of 1 the 96 pixel high screen shows 2 units, which is 48
        // pixels a unit, and the 64 pixel width shows about 0.67 units to each side of the centre.
        // A unit cube at the origin therefore covers x 8 to 56 and y 24 to 72, with the clear
        // colour around it.
        GameObject* object = GameObject::Create("Main Camera");
        object->set_tag("MainCamera");
        object->transform().set_position({0, 0, -5});
        Camera& camera = object->AddComponent<Camera>();
        camera.set_orthographic(true);
        camera.set_orthographicSize(1.0f);
        camera.set_clearFlags(platform::CameraClearFlags::SolidColor);
        camera.set_backgroundColor(kBlue);
        return camera;
    }

    // A unit cube at the origin in the colour given, on the default layer.
    MeshRenderer& MakeCube(Color color, std::string_view shader = "Standard") {
        GameObject* object = GameObject::Create("Cube");
        object->AddComponent<platform::MeshFilter>().set_sharedMesh(
            platform::Mesh::Builtin("Cube"));
        MeshRenderer& renderer = object->AddComponent<MeshRenderer>();
        // Each cube gets a material of its own, so a test can recolour one without touching
        // another.
        materials_.push_back(std::make_unique<Material>(Shader::Find(shader)));
        materials_.back()->set_color(color);
        // The renderer is given a plain pointer; the material stays owned by materials_.
        renderer.set_sharedMaterial(materials_.back().get());
        return renderer;
    }

    Color Centre() { return ScreenPixel(kWidth / 2, kHeight / 2); }

    // Keeps the cubes' materials alive for the whole test, even after a cube is destroyed. Growing
    // the vector moves the owning pointers and not the materials, so pointers handed out earlier
    // stay valid.
    std::vector<std::unique_ptr<Material>> materials_;
};

// What reaches a lit surface shows on screen: each case changes one thing
// about a red cube and says what the centre of the screen then shows.
TEST_F(GlRendererTest, SurfacePropertiesReachThePicture) {
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&, Camera&)> change;
        std::function<void(Color centre, Color plain)> expect;
    };
    // Captured by reference in the main texture case below, so it has to be declared before the
    // table and live as long as the loop.
    platform::Texture2D green(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            green.SetPixel(x, y, Color(0, 1, 0, 1));
        }
    }
    green.Apply();
    const std::vector<Case> cases{
        {"a plain red cube", [](MeshRenderer&, Camera&) {},
         [](Color c, Color) {
             EXPECT_GT(c.r, 0.25f);
             EXPECT_LT(c.g, 0.05f);
             EXPECT_LT(c.b, 0.05f);
         }},
        {"a property block's colour wins over the material's",
         [](MeshRenderer& cube, Camera&) {
             platform::MaterialPropertyBlock block;
             block.SetColor("_Color", Color(0, 1, 0, 1));
             cube.SetPropertyBlock(block);
         },
         [](Color c, Color) {
             EXPECT_LT(c.r, 0.05f);
             EXPECT_GT(c.g, 0.25f);
         }},
        {"half alpha lets the background through",
         [](MeshRenderer& cube, Camera&) {
             cube.sharedMaterial()->set_color({1, 0, 0, 0.5f});
         },
         [](Color c, Color plain) {
             // Half of the lit red stays, and half of the blue background, 1 x 0.5, comes through.
             EXPECT_NEAR(c.r, plain.r * 0.5f, 0.03f);
             EXPECT_NEAR(c.b, 0.5f, 0.03f);
         }},
        {"the brake light's emission brightens it",
         [](MeshRenderer& cube, Camera&) {
             cube.sharedMaterial()->SetFloat("_EmissionIntensity1", 2.0f);
         },
         [](Color c, Color plain) { EXPECT_GT(c.r, plain.r + 0.3f); }},
        {"a dissolve past the noise leaves nothing",
         [](MeshRenderer& cube, Camera&) {
             // The white map gives a noise of 1 everywhere, so a threshold of 1.01 is past it at
             // every pixel and the blue background is all that remains.
             Material& m = *cube.sharedMaterial();
             m.SetTexture("_DissolveMap", platform::Texture2D::whiteTexture());
             m.SetFloat("_DissolveThreshold", 1.01f);
             m.EnableKeyword("DISSOLVE_EFFECT");
         },
         [](Color c, Color) { EXPECT_TRUE(Near(c, kBlue)); }},
        {"just short of the noise the edge glows in the edge colour",
         [](MeshRenderer& cube, Camera&) {
             // A threshold of 0.95 lies 0.05 short of the white map's 1, so the surface survives
             // but is wholly inside the edge band. The dissolve colour is black, so any green has
             // to come from the edge colour.
             Material& m = *cube.sharedMaterial();
             m.SetTexture("_DissolveMap", platform::Texture2D::whiteTexture());
             m.SetFloat("_DissolveThreshold", 0.95f);
             m.SetColor("_DissolveColor", Color(0, 0, 0, 1));
             m.SetColor("_DissolveEdgeColor", Color(0, 1, 0, 1));
             m.EnableKeyword("DISSOLVE_EFFECT");
         },
         [](Color c, Color plain) {
             EXPECT_GT(c.g, plain.g + 0.25f);
             EXPECT_LT(c.r, plain.r * 0.6f);
         }},
        {"the same threshold without the keyword dissolves nothing",
         [](MeshRenderer& cube, Camera&) {
             Material& m = *cube.sharedMaterial();
             m.SetTexture("_DissolveMap", platform::Texture2D::whiteTexture());
             m.SetFloat("_DissolveThreshold", 1.01f);
         },
         [](Color c, Color plain) { EXPECT_TRUE(Near(c, plain)); }},
        {"a main texture paints the surface (the level sign's digits)",
         [&green](MeshRenderer& cube, Camera&) {
             // The cube starts out red, and red times the green texture would be black; white lets
             // the texture's own colour through.
             cube.sharedMaterial()->set_color(Color::white());
             cube.sharedMaterial()->set_mainTexture(&green);
         },
         [](Color c, Color) {
             EXPECT_LT(c.r, 0.05f);
             EXPECT_GT(c.g, 0.25f);
         }},
        {"a black global fog colour darkens everything",
         [](MeshRenderer&, Camera&) { Shader::SetGlobalColor("_FogColor", Color::black()); },
         [](Color c, Color) { EXPECT_TRUE(Near(c, Color::black())); }},
        {"a grey global colour tints the surface",
         [](MeshRenderer&, Camera&) {
             Shader::SetGlobalColor("_GlobalColor", Color(0.5f, 0.5f, 0.5f, 1));
         },
         [](Color c, Color plain) { EXPECT_NEAR(c.r, plain.r * 0.5f, 0.03f); }},
        {"the lowest level of detail keeps the others' light (and grades as they do)",
         [](MeshRenderer&, Camera&) { Shader::set_globalMaximumLOD(100); },
         [](Color c, Color plain) { EXPECT_NEAR(c.r, plain.r, 0.04f); }},
        {"a layer the camera does not draw stays unseen",
         [](MeshRenderer& cube, Camera& camera) {
             // The mask has every bit set but bit 5, the layer the cube has just been moved to.
             cube.gameObject().set_layer(5);
             camera.set_cullingMask(~(1u << 5));
         },
         [](Color c, Color) { EXPECT_TRUE(Near(c, kBlue)); }},
        {"a camera with a narrow viewport leaves the middle to the others",
         [](MeshRenderer&, Camera& camera) {
             // The viewport is the lower left 16 x 24 pixels, so the centre at (32, 48) lies
             // outside it and keeps the black the frame started with.
             camera.set_rect({0, 0, 0.25f, 0.25f});
         },
         [](Color c, Color) { EXPECT_TRUE(Near(c, Color::black())); }},
    };

    // The reference picture: the unchanged red cube, drawn once before any case so that the checks
    // can be made relative to it. Its camera and cube are destroyed and a frame is run before the
    // first case builds its own.
    Color plain;
    {
        Camera& camera = MakeCamera();
        MeshRenderer& cube = MakeCube({1, 0, 0, 1});
        Frame();
        plain = Centre();
        platform::Destroy(&camera.gameObject());
        platform::Destroy(&cube.gameObject());
        Frame();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera();
        MeshRenderer& cube = MakeCube({1, 0, 0, 1});
        c.change(cube, camera);
        Frame();
        c.expect(Centre(), plain);
        platform::Destroy(&camera.gameObject());
        platform::Destroy(&cube.gameObject());
        // The fog colour, the tint and the level of detail limit belong to no single object, so
        // destroying the camera and the cube would not undo them and one case would colour the
        // next. The checks above are EXPECTs, so this runs after a failed one too.
        Shader::SetGlobalColor("_FogColor", Color::white());
        Shader::SetGlobalColor("_GlobalColor", Color::white());
        Shader::set_globalMaximumLOD(Shader::kNoLodLimit);
        Frame();
    }
}

TEST_F(GlRendererTest, ASkyCameraClearsToItsGradientAndTheGlobalsRecolourIt) {
    Camera& camera = MakeCamera();
    camera.set_clearFlags(platform::CameraClearFlags::Skybox);
    Frame();
    // Sky blue above, the sandy horizon below.
    EXPECT_TRUE(Near(ScreenPixel(kWidth / 2, kHeight - 1), {0.557f, 0.788f, 0.949f}, 0.03f));
    // Row 0 is the bottom of the screen, as pixels are read from the lower left, and kHeight - 1
    // is the top row.
    EXPECT_TRUE(Near(ScreenPixel(kWidth / 2, 0), {0.984f, 0.890f, 0.769f}, 0.03f));

    Shader::SetGlobalColor("_TopColor", Color(0, 1, 0, 1));
    Frame();
    EXPECT_TRUE(Near(ScreenPixel(kWidth / 2, kHeight - 1), {0, 1, 0}, 0.03f));
}

// Bodies the camera cannot see are not handed to GL at all; what it sees even
// partly is drawn, nearest in front, with the sky only where nothing covers it.
TEST_F(GlRendererTest, OnlyWhatTheCameraSeesIsDrawnAndTheSkyStaysBehindIt) {
    // The cubes stand one behind the other along the view, centred 4 and 6 units from the camera.
    // The near one stays put for the whole test while the far one is moved about to be culled or
    // drawn.
    Camera& camera = MakeCamera();
    camera.set_clearFlags(platform::CameraClearFlags::Skybox);
    MeshRenderer& near = MakeCube({1, 0, 0, 1});
    near.transform().set_position({0, 0, -1});
    MeshRenderer& far = MakeCube({0, 1, 0, 1});
    far.transform().set_position({0, 0, 1});
    // Two frames: the count is the last finished frame's.
    Frame(2);
    // Taken as the baseline because it also counts whatever else the frame draws, such as the sky.
    // The cases then only need to tell whether the far cube's one draw call is there.
    const int bothInView = renderer().drawCallsLastFrame();
    EXPECT_GT(Centre().r, 0.25f) << "the nearer red cube hides the green one";
    EXPECT_LT(Centre().g, 0.05f);
    EXPECT_TRUE(Near(ScreenPixel(kWidth / 2, kHeight - 1), {0.557f, 0.788f, 0.949f}, 0.03f))
        << "the sky shows above the cubes";

    struct Case {
        const char* name;
        platform::Vector3 position;
        bool drawn;
    };
    // The view reaches 0.67 units sideways and 1 unit up. A cube centred at x 1.05 starts at 0.55
    // and one centred at y 1.4 starts at 0.9, so both reach just inside although their centres are
    // outside.
    const std::vector<Case> cases{
        {"far to the right", {40, 0, 1}, false},
        {"far above", {0, 40, 1}, false},
        {"behind the camera", {0, 0, -50}, false},
        {"beyond the far plane", {0, 0, 2000}, false},
        {"half over the right edge", {1.05f, 0, 1}, true},
        {"its lower edge inside the top", {0, 1.4f, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        far.transform().set_position(c.position);
        Frame(2);
        EXPECT_EQ(renderer().drawCallsLastFrame(), c.drawn ? bothInView : bothInView - 1);
    }
    // A body scaled up from out of view into it is drawn again.
    far.transform().set_position({3, 0, 1});
    // Unscaled, the cube spans x 2.5 to 3.5, well past the right edge at 0.67. Scaled by 6 it
    // spans 0 to 6 about the same centre, so culling has to take the scale into account and not
    // only the position.
    Frame(2);
    EXPECT_EQ(renderer().drawCallsLastFrame(), bothInView - 1);
    far.transform().set_localScale({6, 1, 1});
    Frame(2);
    EXPECT_EQ(renderer().drawCallsLastFrame(), bothInView);
}

// The screen starts every frame black, whatever the frame before left and
// however the camera clears: pixels no pass paints show black, and a camera
// that clears nothing finds no depth left over to hide its body behind.
// A screen past what the context holds is drawn at its limits: such sizes reached the
// driver unchecked, and one of 1073741824 x 2 smashed its stack.
TEST_F(GlRendererTest, AScreenPastTheContextsLimitsIsDrawnAtThem) {
    gl::GlRenderer& gl = renderer();
    // The last case expects the fixture's own screen size to come back unchanged, which only holds
    // if the context's limits are at least that large.
    ASSERT_GE(gl.maxScreenWidth(), kWidth);
    ASSERT_GE(gl.maxScreenHeight(), kHeight);
    struct Case {
        int width;
        int height;
        int drawnWidth;
        int drawnHeight;
    };
    // Each side is limited by itself: the huge width is cut to the maximum while its height of 2
    // stays, and one row too many is cut while the width of 3 stays. Zero and negative sides
    // become 1.
    for (const Case& c : {Case{1073741824, 2, gl.maxScreenWidth(), 2},
                          Case{3, gl.maxScreenHeight() + 1, 3, gl.maxScreenHeight()},
                          Case{0, -5, 1, 1}, Case{kWidth, kHeight, kWidth, kHeight}}) {
        // The frame is begun and ended on the renderer directly, so these sizes reach it without
        // passing through the engine's screen size.
        gl.BeginFrame(c.width, c.height);
        gl.EndFrame();
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        gl.ReadScreen(rgba, width, height);
        EXPECT_EQ(width, c.drawnWidth) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.drawnHeight) << c.width << " x " << c.height;
        // Four bytes a pixel. The cast comes first so that the product is worked out in size_t and
        // not in int.
        EXPECT_EQ(rgba.size(), static_cast<std::size_t>(width) * height * 4);
    }
}

TEST_F(GlRendererTest, EveryFrameStartsFromABlackScreen) {
    struct Case {
        const char* name;
        platform::CameraClearFlags clear;
        platform::Rect viewport;
    };
    const std::vector<Case> cases{
        {"a camera that clears nothing", platform::CameraClearFlags::Nothing, {0, 0, 1, 1}},
        {"a camera that clears depth only", platform::CameraClearFlags::Depth, {0, 0, 1, 1}},
        {"a sky camera over part of the screen",
         platform::CameraClearFlags::Skybox,
         {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera();
        MeshRenderer& cube = MakeCube({1, 0, 0, 1});
        cube.transform().set_position({0, 0, -3});  // near the camera: the depth it leaves is low
        Frame();
        // In the first frame the cube's front face was 1.5 units from the camera; now it is 4.5
        // away. Depth left over from the first frame would therefore be nearer and hide it.
        cube.transform().set_position({0, 0, 0});
        camera.set_clearFlags(c.clear);
        camera.set_rect(c.viewport);
        Frame();
        // Pixel (1, 1) is outside the cube and outside the partial viewport, so nothing in this
        // frame paints it, while the first frame left it blue.
        EXPECT_TRUE(Near(ScreenPixel(1, 1), Color::black())) << "the last frame's blue is gone";
        // With the partial viewport the centre of the screen is the lower left corner of the sky
        // camera's picture, where the cube does not reach, so only the full-screen cases look for
        // it there.
        if (c.viewport.width == 1) {
            EXPECT_GT(Centre().r, 0.25f) << "the cube is not hidden by the last frame's depth";
        }
        platform::Destroy(&camera.gameObject());
        platform::Destroy(&cube.gameObject());
        Frame();
    }
}

// A camera that only clears depth and has nothing to draw (the interface
// camera, most frames) may leave the clear to whoever tests depth next, but
// that one must find the depth cleared: the far body of the camera after it is
// not hidden behind the first camera's near one.
TEST_F(GlRendererTest, ACameraThatOnlyClearsDepthClearsItEvenWithNothingToDraw) {
    // Three cameras draw in order of their depth, each limited to one layer: the world on layer 0,
    // the interface on layer 5 and the overlay on layer 6. The red cube's front face is 1.5 units
    // away and the green one's 6.5, so green can only win at the centre if the middle camera's
    // depth clear takes place.
    Camera& world = MakeCamera();
    world.set_cullingMask(1u << 0);
    MeshRenderer& nearCube = MakeCube({1, 0, 0, 1});
    nearCube.transform().set_position({0, 0, -3});

    Camera& interface = MakeCamera();
    // MakeCamera tags each camera as the main one; the tag is taken off here and below so that
    // only the world camera keeps it.
    interface.gameObject().set_tag("Untagged");
    interface.set_depth(1);
    interface.set_clearFlags(platform::CameraClearFlags::Depth);
    interface.set_cullingMask(1u << 5);  // a layer nothing is on

    Camera& overlay = MakeCamera();
    overlay.gameObject().set_tag("Untagged");
    overlay.set_depth(2);
    // Clearing nothing makes this camera rely on the depth it finds, which is what the test is
    // about.
    overlay.set_clearFlags(platform::CameraClearFlags::Nothing);
    overlay.set_cullingMask(1u << 6);
    MeshRenderer& farCube = MakeCube({0, 1, 0, 1});
    farCube.transform().set_position({0, 0, 2});
    farCube.gameObject().set_layer(6);

    Frame(2);
    EXPECT_GT(Centre().g, 0.25f) << "the far green cube shows over the near red one";
    EXPECT_LT(Centre().r, 0.05f);
}

// Bodies of one program that differ only in their values each show their own,
// also when the values change between frames: a value the program already
// holds is skipped, a changed one is not.
TEST_F(GlRendererTest, EachBodyShowsItsOwnValuesFrameAfterFrame) {
    MakeCamera();
    MeshRenderer& left = MakeCube({1, 0, 0, 1});
    left.transform().set_position({-0.5f, 0, 0});
    left.transform().set_localScale({0.5f, 0.5f, 0.5f});
    MeshRenderer& right = MakeCube({1, 0, 0, 1});
    right.transform().set_position({0.5f, 0, 0});
    right.transform().set_localScale({0.5f, 0.5f, 0.5f});
    // A quarter of the height is 24 pixels, or 0.5 units, so the two samples at x 8 and x 56 fall
    // on the centres of the half-size cubes at -0.5 and 0.5.
    const auto leftPixel = [&] { return ScreenPixel(kWidth / 2 - kHeight / 4, kHeight / 2); };
    const auto rightPixel = [&] { return ScreenPixel(kWidth / 2 + kHeight / 4, kHeight / 2); };
    Frame();
    const Color red = leftPixel();
    EXPECT_TRUE(Near(rightPixel(), red));

    // Only the right cube's value changes; the left one has to stay red although both use the same
    // program.
    right.sharedMaterial()->set_color({0, 1, 0, 1});
    Frame();
    EXPECT_TRUE(Near(leftPixel(), red));
    EXPECT_GT(rightPixel().g, 0.25f);
    EXPECT_LT(rightPixel().r, 0.05f);

    // Now both change at once: the left cube turns blue through a property block, and the right
    // one goes back to the red it had two frames ago. A value wrongly taken as already held would
    // leave it green, or show it the left cube's blue.
    platform::MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 0, 1, 1));
    left.SetPropertyBlock(block);
    right.sharedMaterial()->set_color({1, 0, 0, 1});
    Frame();
    EXPECT_GT(leftPixel().b, 0.25f);
    EXPECT_LT(leftPixel().r, 0.05f);
    EXPECT_TRUE(Near(rightPixel(), red));
}

TEST_F(GlRendererTest, BlitsRunTheMaterialsPassWithItsKeywords) {
    platform::Texture2D red(4, 4);
    std::vector<Color> pixels(16, Color(1, 0, 0, 1));
    red.SetPixels(pixels);
    red.Apply();
    platform::RenderTexture target(8, 8, 0);
    // One material serves all the cases, so the loop switches its keywords off before each.
    // Numbers and textures set by earlier cases stay on it, and must have no effect while their
    // keyword is off.
    Material uber(Shader::Find("Hidden/Uber"));

    struct Case {
        const char* name;
        std::function<void(Material&)> set;
        Color want;
    };
    const std::vector<Case> cases{
        {"no keyword copies", [](Material&) {}, {1, 0, 0}},
        {"grey",
         [](Material& m) {
             // Pure red has a luminance of 0.299, and full strength puts that in all three
             // channels.
             m.EnableKeyword("GRAY");
             m.SetFloat("_GrayValue", 1.0f);
         },
         {0.299f, 0.299f, 0.299f}},
        {"inverse",
         [](Material& m) {
             m.EnableKeyword("INVERSE");
             m.SetFloat("_InverseValue", 1.0f);
         },
         {0, 1, 1}},
        {"half the Gaussian blur of a black image",
         [](Material& m) {
             // Half way from red to the black blur image: red falls from 1 to 0.5.
             m.EnableKeyword("GAUSSIAN_BLUR");
             m.SetFloat("_GaussianBlurIntensity", 0.5f);
             m.SetTexture("_GaussianBlurTex", platform::Texture2D::blackTexture());
         },
         {0.5f, 0, 0}},
        {"bloom adds its image times its intensity",
         [](Material& m) {
             m.EnableKeyword("BLOOM");
             // White times the intensity of 0.5 adds 0.5 to each channel; red would reach 1.5 and
             // is expected at 1.
             m.SetTexture("_BloomTex", platform::Texture2D::whiteTexture());
             m.SetVector("_Bloom_Settings", {1.0f, 0.5f, 0, 0});
         },
         {1, 0.5f, 0.5f}},
        {"film grain faded out leaves the image",
         [](Material& m) {
             m.EnableKeyword("FILM_GRAIN");
             m.SetTexture("_FilmGrainTex", platform::Texture2D::whiteTexture());
             m.SetVector("_FilmGrainChannel", {1, 0, 0, 0});
             m.SetFloat("_FilmGrainIntensity", 0.0f);
         },
         {1, 0, 0}},
        {"film grain at full strength brightens by its channel",
         [](Material& m) {
             m.EnableKeyword("FILM_GRAIN");
             m.SetTexture("_FilmGrainTex", platform::Texture2D::whiteTexture());
             m.SetVector("_FilmGrainChannel", {1, 0, 0, 0});
             m.SetFloat("_FilmGrainIntensity", 1.0f);
         },
         // (1 - 0.5) x 0.25 x (1 - luminance 0.299 / 2)
         {1, 0.106f, 0.106f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uber.DisableAllKeywords();
        c.set(uber);
        platform::Graphics::Blit(&red, &target, &uber, 0);
        std::vector<Color> got;
        // Stops the test if nothing could be read, since the next line takes the first pixel.
        ASSERT_TRUE(renderer().ReadPixels(&target, 4, 4, 1, 1, got));
        EXPECT_TRUE(Near(got[0], c.want, 0.03f));
    }
    // Without a material the copy is plain.
    platform::Graphics::Blit(&red, &target);
    std::vector<Color> got;
    renderer().ReadPixels(&target, 0, 0, 1, 1, got);
    EXPECT_TRUE(Near(got[0], {1, 0, 0}));
}

TEST_F(GlRendererTest, AFilmGrainFadedOutIsNoPartOfTheCompositeDrawn) {
    platform::RenderTexture target(8, 8, 0);
    Material uber(Shader::Find("Hidden/Uber"));
    uber.SetTexture("_FilmGrainTex", platform::Texture2D::whiteTexture());
    uber.SetVector("_FilmGrainChannel", {1, 0, 0, 0});
    platform::Graphics::Blit(platform::Texture2D::blackTexture(), &target, &uber, 0);
    // Counted after a first blit, so the composite without grain is already compiled and included.
    const int plain = renderer().compiledPrograms();

    uber.EnableKeyword("FILM_GRAIN");
    // The keyword is on but the intensity is zero, so the blit has to reuse the program without
    // grain and the count must not move.
    uber.SetFloat("_FilmGrainIntensity", 0.0f);
    platform::Graphics::Blit(platform::Texture2D::blackTexture(), &target, &uber, 0);
    EXPECT_EQ(renderer().compiledPrograms(), plain);

    // Any grain at all needs the variant with the keyword, which is compiled now for the first
    // time: exactly one program more.
    uber.SetFloat("_FilmGrainIntensity", 0.5f);
    platform::Graphics::Blit(platform::Texture2D::blackTexture(), &target, &uber, 0);
    EXPECT_EQ(renderer().compiledPrograms(), plain + 1);
}

TEST_F(GlRendererTest, TheInterfaceDrawsOverTheWorldWithItsGroupsAlpha) {
    Camera& camera = MakeCamera();
    // A black background keeps the sum simple: green at the group's alpha of 0.5 gives (0, 0.5,
    // 0), where the default blue would add 0.5 of its own.
    camera.set_backgroundColor(Color::black());
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::RectTransform>();
    canvasObject->AddComponent<platform::Canvas>();
    platform::CanvasGroup& group = canvasObject->AddComponent<platform::CanvasGroup>();

    auto makeFullScreen = [&](const char* name) -> GameObject& {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&canvasObject->transform(), false);
        auto& rect = object->AddComponent<platform::RectTransform>();
        rect.set_anchorMin({0, 0});
        rect.set_anchorMax({1, 1});
        rect.set_sizeDelta({0, 0});
        return *object;
    };
    platform::Image& image = makeFullScreen("Panel").AddComponent<platform::Image>();
    image.set_color({0, 1, 0, 1});
    group.set_alpha(0.5f);
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 0.5f, 0}, 0.03f));

    // A raw image shows a camera's render texture: the world drawn elsewhere.
    platform::RenderTexture target(16, 16, 24);
    Camera& other = MakeCamera();
    other.set_backgroundColor({1, 1, 0, 1});
    other.set_targetTexture(&target);
    // A depth below the main camera's has this one drawn first, so the texture is filled before
    // the raw image shows it in the same frame.
    other.set_depth(-1);
    // The panel is switched off and the group made opaque again, so the yellow at the centre can
    // come only from the mirror, at full strength.
    image.set_enabled(false);
    group.set_alpha(1.0f);
    makeFullScreen("Mirror").AddComponent<platform::RawImage>().set_texture(&target);
    Frame();
    EXPECT_TRUE(Near(Centre(), {1, 1, 0}, 0.03f));
}

// A half-float target (bloom, blur) keeps colours above one where the context
// can draw half floats; where it cannot (an ES context without the extension)
// the target is 8 bits a channel and holds them at one.
TEST_F(GlRendererTest, AHalfFloatTargetKeepsBrightColoursWhereTheContextCanDrawThem) {
    Camera& camera = MakeCamera();
    camera.set_backgroundColor(Color::black());
    platform::RenderTexture target(16, 16, 24, platform::RenderTextureFormat::ARGBHalf);
    Camera& bright = MakeCamera();
    // Red is cleared to 2, which an 8 bit channel cannot hold; green at 0.5 fits either format and
    // serves as the control.
    bright.set_backgroundColor({2.0f, 0.5f, 0, 1});
    bright.set_targetTexture(&target);
    bright.set_depth(-1);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::RectTransform>();
    canvasObject->AddComponent<platform::Canvas>();
    GameObject* object = GameObject::Create("Mirror");
    object->transform().SetParent(&canvasObject->transform(), false);
    auto& rect = object->AddComponent<platform::RectTransform>();
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({1, 1});
    rect.set_sizeDelta({0, 0});
    auto& mirror = object->AddComponent<platform::RawImage>();
    mirror.set_texture(&target);
    // The screen itself could not show a red of 2, so the image scales red down to a quarter to
    // bring the difference into range.
    mirror.set_color({0.25f, 1, 1, 1});
    Frame();
    // A kept 2 gives 2 x 0.25 = 0.5; a red held at 1 gives 1 x 0.25 = 0.25.
    const float red = renderer().features().halfFloatTargets ? 0.5f : 0.25f;
    EXPECT_TRUE(Near(Centre(), {red, 0.5f, 0}, 0.03f)) << renderer().features().Describe();
}

// A one-channel picture (as a font atlas is) samples as (0, 0, 0, alpha), whatever
// the image's own colour, as its pixels read on the CPU.
TEST_F(GlRendererTest, AOneChannelPictureShowsBlackWithItsAlpha) {
    Camera& camera = MakeCamera();
    // Black at an alpha of 0.5 would not show on black; over white it gives the grey of 0.5
    // expected below.
    camera.set_backgroundColor(Color::white());
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::RectTransform>();
    canvasObject->AddComponent<platform::Canvas>();
    GameObject* object = GameObject::Create("Coverage");
    object->transform().SetParent(&canvasObject->transform(), false);
    auto& rect = object->AddComponent<platform::RectTransform>();
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({1, 1});
    rect.set_sizeDelta({0, 0});
    platform::Texture2D coverage(4, 4, platform::TextureFormat::Alpha8, false);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // White is written, but the format keeps only the alpha, so the colour has to read
            // back as black.
            coverage.SetPixel(x, y, {1, 1, 1, 0.5f});
        }
    }
    coverage.Apply();
    auto& raw = object->AddComponent<platform::RawImage>();
    raw.set_texture(&coverage);
    // Red times black is still black, so the tint must leave no trace. Were the picture sampled as
    // white, the centre would be (1, 0.5, 0.5) instead of grey.
    raw.set_color({1, 0, 0, 1});
    Frame();
    EXPECT_TRUE(Near(Centre(), {0.5f, 0.5f, 0.5f}, 0.03f));
}

TEST_F(GlRendererTest, SteadyFramesAllocateNothingOfTheirOwn) {
    MakeCamera();
    MakeCube({1, 0, 0, 1});
    // Half transparent and dissolving, so the counted frames cover blending and a keyword variant
    // besides the plain opaque cube.
    MeshRenderer& star = MakeCube({1, 1, 0, 0.5f});
    star.sharedMaterial()->EnableKeyword("DISSOLVE_EFFECT");
    star.sharedMaterial()->SetTexture("_DissolveMap", platform::Texture2D::whiteTexture());
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::RectTransform>();
    canvasObject->AddComponent<platform::Canvas>();
    canvasObject->AddComponent<platform::Image>().set_color({1, 1, 1, 0.3f});
    // Warm-up: what is made once, such as compiled programs and buffers growing to their size, has
    // to be done before the counting starts.
    Frame(5);
    testing_support::StartCountingAllocations();
    Frame(30);
    testing_support::StopCountingAllocations();
    // Mesa's software driver mallocs inside its own draw calls; the engine, the
    // game and the renderer allocate nothing.
    EXPECT_EQ(0, testing_support::CountedOperatorNewAllocations());
    // Guards against an empty success: the two cubes and the panel have to have been drawn, at
    // least three calls, for the zero above to mean anything.
    EXPECT_GT(renderer().drawCallsLastFrame(), 2);
}

}  // namespace
