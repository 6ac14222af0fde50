#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_texture_pool.h"
#include "platform/render/shader.h"

namespace platform {

class Camera;
class Component;
class RenderDevice;
class Material;
class Renderer;
class Texture;

// One full-screen copy through a material, as Graphics::Blit recorded it.
struct BlitRecord {
    Ref<Texture> source;
    Ref<RenderTexture> destination;  // empty for the screen
    Ref<Material> material;          // empty for a plain copy
    int pass = -1;                   // -1: every pass of the material
};

// The renderer's per-engine bookkeeping: the enabled cameras and renderers, the
// global shader state, the pool of temporary render targets and what each frame
// drew. Headless "drawing" counts the renderers a camera sees; the GL backend
// reads the same data to draw for real.
//
// In the Render phase every enabled camera, lowest depth first, draws; when
// components of its object implement OnRenderImage, the camera draws into a
// temporary target and the hooks run in component order, each one's
// destination the next one's source, the last one writing the camera's target
// (its target texture, or the screen). Without hooks the camera draws straight
// into its target. A camera whose depth texture mode asks for depth leaves the
// depth of what it drew in "_CameraDepthTexture" before its hooks run. Steady
// frames allocate nothing.
class RenderSystem final : public EngineSystem {
  public:
    RenderSystem();
    ~RenderSystem() override;

    // The current engine's render system, made on first use.
    static RenderSystem& Get();
    // The current engine's render system if it exists yet; null without an engine.
    static RenderSystem* Find();

    void OnFramePhase(FramePhase phase) override;
    void OnShutdown() override;

    // Cameras and renderers register while they are enabled.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    // Whether the renderer is in the list, at the place it was given.
    bool Holds(const Renderer& renderer) const;
    // The enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    ShaderGlobals& shaderGlobals() { return globals_; }
    RenderTexturePool& temporaryTextures() { return pool_; }
    // Stands for the screen's image: the destination of cameras without a target
    // texture and of blits to no texture. Follows the screen size.
    RenderTexture& screen();

    // The backend's GPU, or null for bookkeeping alone. Not owned; the backend
    // removes it before it goes.
    void set_device(RenderDevice* device) { device_ = device; }
    RenderDevice* device() const { return device_; }

    // Records the copy and hands it to the device.
    void RecordBlit(Texture* source, RenderTexture* destination, Material* material, int pass);
    // This frame's blits, in order (kept until the next frame starts).
    const std::vector<BlitRecord>& blits() const { return blits_; }
    int blitCount() const { return static_cast<int>(blits_.size()); }
    // The depth image of the last camera that asks for one (its depth texture
    // mode has Depth), also the global "_CameraDepthTexture"; null until then.
    RenderTexture* cameraDepthTexture() const { return depth_texture_.get(); }

    // Null when nothing was blitted this frame.
    const BlitRecord* lastBlit() const { return blits_.empty() ? nullptr : &blits_.back(); }

    // Cameras that drew in the last Render phase, and how often that phase ran.
    int camerasRenderedThisFrame() const { return cameras_rendered_; }
    int renderedFrameCount() const { return rendered_frames_; }

  private:
    void RenderCameras();
    void RenderCamera(Camera& camera);
    int CountVisibleRenderers(const Camera& camera) const;
    // When `camera` asks for a depth texture: the depth it just drew into
    // `drawn` (null: the screen) goes to the depth texture.
    void KeepDepth(const Camera& camera, RenderTexture* drawn);

    std::vector<Camera*> cameras_;
    std::vector<Camera*> draw_order_;  // reused each frame
    std::vector<Renderer*> renderers_;
    ShaderGlobals globals_;
    RenderTexturePool pool_;
    std::unique_ptr<RenderTexture> screen_;
    std::unique_ptr<RenderTexture> depth_texture_;  // remade when the camera's size changes
    std::vector<BlitRecord> blits_;
    int cameras_rendered_ = 0;
    int rendered_frames_ = 0;
    bool shut_down_ = false;
    RenderDevice* device_ = nullptr;
};

}  // namespace platform
