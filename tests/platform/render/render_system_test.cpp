/*
 * Renders whole frames through the global RenderSystem and checks what cameras, image hooks and
 * the pool of temporary textures did. The tests add cameras and hook components to game objects,
 * call Frame, and then read the counters, textures and colours left behind. A camera's image
 * passes through its enabled hooks by way of temporary textures and ends on the screen. The hooks
 * in this file record what they were handed and then blit source to destination, without which the
 * next link would have no image to work on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"
#include "testing/engine_fixture.h"

namespace {

using platform::Camera;
using platform::Color;
using platform::GameObject;
using platform::RenderSystem;
using platform::RenderTexture;
using platform::RenderTextureFormat;

class RenderSystemTest : public testing_support::EngineTest {
  protected:
    // Fixes the screen size before a test body runs; the expected texture sizes of 1080 and 1920
    // come from here.
    RenderSystemTest() { platform::InputFeed::SetScreenSize(1080, 1920); }
    platform::RenderTexturePool& pool() { return RenderSystem::Get().temporaryTextures(); }
};

TEST_F(RenderSystemTest, TemporaryTexturesAreReusedForTheSameDescription) {
    RenderTexture* first = RenderTexture::GetTemporary(540, 960);
    // Same size as the first but another format, which is enough to make it a different
    // description.
    RenderTexture* other = RenderTexture::GetTemporary(540, 960, 0, RenderTextureFormat::ARGBHalf);
    EXPECT_NE(first, other);
    EXPECT_TRUE(first->isTemporary());
    EXPECT_EQ(2, pool().liveCount());
    RenderTexture::ReleaseTemporary(first);
    EXPECT_EQ(1, pool().liveCount());
    EXPECT_EQ(1, pool().pooledCount());

    // The pooled texture is handed out again first. The next request finds it in use and has to
    // create one, the third after first and other.
    EXPECT_EQ(first, RenderTexture::GetTemporary(540, 960));
    EXPECT_NE(first, RenderTexture::GetTemporary(540, 960));
    EXPECT_EQ(3, pool().createdCount());

    // Giving back what the pool does not hold changes nothing.
    RenderTexture own(16, 16, 0);
    RenderTexture::ReleaseTemporary(&own);
    RenderTexture::ReleaseTemporary(other);
    // The second release of the same texture must be ignored. Three were live before these calls,
    // so one real release leaves two live and one pooled.
    RenderTexture::ReleaseTemporary(other);
    EXPECT_EQ(2, pool().liveCount());
    EXPECT_EQ(1, pool().pooledCount());
}

TEST_F(RenderSystemTest, IdleTemporaryTexturesAreDroppedAfterAWhile) {
    RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(64, 64));
    // The limit is inclusive: a texture idle for exactly this many frames is still kept, and one
    // more frame drops it.
    Frame(platform::RenderTexturePool::kIdleFramesBeforeDrop);
    EXPECT_EQ(1, pool().pooledCount());
    Frame(1);
    EXPECT_EQ(0, pool().pooledCount());
}

// Records what each hook was handed and copies through a material, as an image
// effect does.
class RecordingHook : public platform::Component {
  public:
    // Holds addresses only. The textures can still be read after the frame because the pool keeps
    // released ones for some frames.
    struct Call {
        RenderTexture* source;
        RenderTexture* destination;
    };
    bool HasRenderImageHook() const override { return true; }
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        calls.push_back({&source, &destination});
        platform::Graphics::Blit(&source, &destination, &material, 0);
    }
    // Each hook owns its material, so the material of the last blit tells which hook made it.
    platform::Material material{platform::Shader::Find("Hidden/Uber")};
    std::vector<Call> calls;
};

TEST_F(RenderSystemTest, ImageHooksChainFromTheCameraImageToTheScreen) {
    GameObject* object = GameObject::Create("Main Camera");
    Camera& camera = object->AddComponent<Camera>();
    camera.set_clearFlags(platform::CameraClearFlags::SolidColor);
    camera.set_backgroundColor(Color(0.2f, 0.4f, 0.6f, 1));
    // Hooks run in the order they were added, which the chain below depends on.
    auto& first = object->AddComponent<RecordingHook>();
    auto& second = object->AddComponent<RecordingHook>();
    Frame();

    ASSERT_EQ(1u, first.calls.size());
    ASSERT_EQ(1u, second.calls.size());
    EXPECT_TRUE(first.calls[0].source->isTemporary());
    EXPECT_EQ(1080, first.calls[0].source->width());
    // The link of the chain: what the first hook wrote is what the second reads, and the last hook
    // writes straight to the screen.
    EXPECT_EQ(first.calls[0].destination, second.calls[0].source);
    EXPECT_EQ(&RenderSystem::Get().screen(), second.calls[0].destination);
    // The colour the camera cleared to travels through both copies.
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 1), RenderSystem::Get().screen().contentColor());

    const RenderSystem& system = RenderSystem::Get();
    ASSERT_EQ(2, system.blitCount());
    EXPECT_EQ(&second.material, system.lastBlit()->material.get());
    EXPECT_EQ(0, system.lastBlit()->pass);
    // Blit puts its source into the material as main texture, so the material still points at it
    // afterwards.
    EXPECT_EQ(second.calls[0].source, second.material.mainTexture());
    // The temporaries used between the hooks are back in the pool once the frame is over.
    EXPECT_EQ(0, pool().liveCount());

    // Warm frames take the same textures again and make none.
    const int made = pool().createdCount();
    Frame(3);
    EXPECT_EQ(made, pool().createdCount());
    // Still two after three more frames, so the count covers a single frame and does not add up.
    EXPECT_EQ(2, system.blitCount());

    // With the second hook disabled the first becomes the last in the chain, so its destination
    // changes from a temporary to the screen.
    second.set_enabled(false);
    Frame();
    EXPECT_EQ(first.calls.back().destination, &RenderSystem::Get().screen());
}

// What a post-processing hook sees of the camera's depth texture.
class DepthReadingHook : public platform::Component {
  public:
    platform::Texture* seen = nullptr;
    bool HasRenderImageHook() const override { return true; }
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        // Read while the hook runs: looking the texture up after the frame would not show that it
        // was ready in time.
        seen = platform::Shader::GetGlobalTexture("_CameraDepthTexture");
        platform::Graphics::Blit(&source, &destination);
    }
};

TEST_F(RenderSystemTest, ACameraAskingForDepthHasItsDepthTextureBeforeItsHooksRun) {
    GameObject* object = GameObject::Create("Main Camera");
    Camera& camera = object->AddComponent<Camera>();
    auto& hook = object->AddComponent<DepthReadingHook>();
    Frame();
    // A camera that has not asked for depth leaves the global texture unset.
    EXPECT_EQ(nullptr, hook.seen);

    camera.set_depthTextureMode(platform::DepthTextureMode::Depth);
    Frame();
    const RenderTexture* depth = RenderSystem::Get().cameraDepthTexture();
    ASSERT_NE(nullptr, depth);
    EXPECT_EQ(depth, hook.seen);
    EXPECT_EQ(RenderTextureFormat::Depth, depth->format());
    EXPECT_EQ(1080, depth->width());
    EXPECT_EQ(1920, depth->height());

    // It follows the camera's size, and steady frames keep the same one.
    platform::InputFeed::SetScreenSize(720, 1280);
    Frame();
    // Fetched again because the resize may have replaced the texture the old pointer refers to.
    depth = RenderSystem::Get().cameraDepthTexture();
    EXPECT_EQ(720, depth->width());
    EXPECT_EQ(1280, depth->height());
    Frame(2);
    EXPECT_EQ(depth, RenderSystem::Get().cameraDepthTexture());
}

TEST_F(RenderSystemTest, CamerasDrawByDepthAndCountTheLayersTheyCull) {
    std::vector<std::string> order;
    struct OrderHook : platform::Component {
        // Must be set before the first frame, since the hook writes through it without a check.
        std::vector<std::string>* order = nullptr;
        bool HasRenderImageHook() const override { return true; }
        void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
            order->push_back(gameObject().name());
            platform::Graphics::Blit(&source, &destination);
        }
    };
    // The cameras are created in the opposite order to their depths, so drawing in creation order
    // would give ui before main and fail.
    for (const auto& [name, depth] : {std::pair{"ui", 1.0f}, std::pair{"main", -1.0f}}) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Camera>().set_depth(depth);
        object->AddComponent<OrderHook>().order = &order;
    }
    GameObject* tile = GameObject::Create("tile");
    tile->AddComponent<platform::MeshRenderer>();
    GameObject* button = GameObject::Create("button");
    button->set_layer(5);
    button->AddComponent<platform::MeshRenderer>();
    // This camera now sees layer 5 alone: the button counts and the tile does not. The other
    // camera keeps its mask and sees both.
    Camera::allCameras()[0]->set_cullingMask(1u << 5);

    Frame();
    EXPECT_EQ((std::vector<std::string>{"main", "ui"}), order);
    EXPECT_EQ(1, Camera::allCameras()[0]->lastVisibleRendererCount());
    EXPECT_EQ(2, Camera::allCameras()[1]->lastVisibleRendererCount());
    button->SetActive(false);
    Frame();
    EXPECT_EQ(0, Camera::allCameras()[0]->lastVisibleRendererCount());
    // A camera with nothing visible is still rendered and counted.
    EXPECT_EQ(2, RenderSystem::Get().camerasRenderedThisFrame());
}

}  // namespace
