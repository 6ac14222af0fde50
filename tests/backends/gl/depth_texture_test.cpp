#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/gl/gl_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"
#include "platform/render/texture2d.h"

namespace {

using platform::Camera;
using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::RenderTexture;
using platform::Shader;

// An orthographic camera looking at a unit cube: on the 64 x 96 screen the
// cube covers x 8 to 56 and y 24 to 72; the rest is cleared background.
class DepthTextureTest : public gl_testing::GlTest {
  protected:
    void SetUp() override {
        gl_testing::GlTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        GameObject* object = GameObject::Create("Main Camera");
        object->set_tag("MainCamera");
        object->transform().set_position({0, 0, -5});
        camera_ = &object->AddComponent<Camera>();
        camera_->set_orthographic(true);
        camera_->set_orthographicSize(1.0f);
        camera_->set_clearFlags(platform::CameraClearFlags::SolidColor);
        camera_->set_backgroundColor({0, 0, 1, 1});
        GameObject* cube = GameObject::Create("Cube");
        cube->AddComponent<platform::MeshFilter>().set_sharedMesh(platform::Mesh::Builtin("Cube"));
        cubeMaterial_ = std::make_unique<Material>(Shader::Find("Standard"));
        cube->AddComponent<platform::MeshRenderer>().set_sharedMaterial(cubeMaterial_.get());
    }

    // The red channel of `texture` copied through `material` (a plain copy
    // without one) at the pixels asked for.
    std::vector<float> Through(platform::Texture* texture, Material* material,
                               const std::vector<std::pair<int, int>>& pixels) {
        RenderTexture target(kWidth, kHeight, 0);
        if (material != nullptr) {
            platform::Graphics::Blit(texture, &target, material, 0);
        } else {
            platform::Graphics::Blit(texture, &target);
        }
        std::vector<float> reds;
        for (const auto& [x, y] : pixels) {
            std::vector<Color> got;
            renderer().ReadPixels(&target, x, y, 1, 1, got);
            reds.push_back(got.at(0).r);
        }
        return reds;
    }

    Camera* camera_ = nullptr;
    std::unique_ptr<Material> cubeMaterial_;
};

constexpr std::pair<int, int> kCubeCentre{32, 48};
constexpr std::pair<int, int> kBesideTheCube{6, 48};
constexpr std::pair<int, int> kFarFromTheCube{1, 2};

TEST_F(DepthTextureTest, ACameraAskingForDepthDrawsItIntoTheGlobalDepthTexture) {
    platform::RenderSystem& system = platform::RenderSystem::Get();
    Frame(1);
    EXPECT_EQ(nullptr, system.cameraDepthTexture()) << "no camera asked for depth yet";

    camera_->set_depthTextureMode(platform::DepthTextureMode::Depth);
    Frame(1);
    RenderTexture* depth = system.cameraDepthTexture();
    ASSERT_NE(nullptr, depth);
    EXPECT_EQ(platform::RenderTextureFormat::Depth, depth->format());
    EXPECT_EQ(kWidth, depth->width());
    EXPECT_EQ(kHeight, depth->height());
    EXPECT_EQ(depth, Shader::GetGlobalTexture("_CameraDepthTexture"));

    // Depth in red: the cube's face is near, the cleared background as far as can be.
    const std::vector<float> reds = Through(depth, nullptr, {kCubeCentre, kFarFromTheCube});
    EXPECT_LT(reds[0], 0.05f);
    EXPECT_GT(reds[1], 0.99f);
}

// Draws the camera's image through the ambient-occlusion pass to the screen.
class OcclusionOnScreen final : public platform::Component {
  public:
    Material* material = nullptr;
    bool HasRenderImageHook() const override { return true; }
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        platform::Graphics::Blit(&source, &destination, material, 0);
    }
};

// The ambient-occlusion pass darkens the background where the nearer cube is
// close by, and nothing without a depth texture: read after the frame from a
// camera that drew to the screen, and on screen from a camera that drew into
// an intermediate image for a post-processing hook.
TEST_F(DepthTextureTest, TheAmbientOcclusionPassReadsTheCamerasDepth) {
    Material ssao(Shader::Find("Hidden/SSAO"));
    ssao.SetFloat("_Radius", 1.0f);
    ssao.SetFloat("_Intensity", 1.0f);
    ssao.SetTexture("_Rand", platform::Texture2D::blackTexture());
    const std::vector<std::pair<int, int>> pixels{kBesideTheCube, kFarFromTheCube, kCubeCentre};

    // The hook stays once added: it comes last.
    for (const bool throughHook : {false, true}) {
        SCOPED_TRACE(throughHook ? "through a hook" : "straight to the screen");
        if (throughHook) {
            camera_->gameObject().AddComponent<OcclusionOnScreen>().material = &ssao;
        }
        auto occlusion = [&] {
            Frame(1);
            if (!throughHook) {
                return Through(platform::Texture2D::whiteTexture(), &ssao, pixels);
            }
            std::vector<float> reds;
            for (const auto& [x, y] : pixels) {
                reds.push_back(ScreenPixel(x, y).r);
            }
            return reds;
        };
        camera_->set_depthTextureMode(platform::DepthTextureMode::None);
        platform::Shader::SetGlobalTexture("_CameraDepthTexture", nullptr);
        EXPECT_GT(occlusion()[0], 0.99f) << "without depth nothing is occluded";

        camera_->set_depthTextureMode(platform::DepthTextureMode::Depth);
        const std::vector<float> with = occlusion();
        EXPECT_LT(with[0], 0.9f) << "beside the cube";
        EXPECT_GT(with[1], 0.99f) << "far from the cube";
        EXPECT_GT(with[2], 0.99f) << "on the cube's flat face";
    }
}

}  // namespace
