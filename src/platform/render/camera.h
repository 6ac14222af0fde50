#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector3.h"
#include "platform/render/render_texture.h"

namespace platform {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Extra images a camera renders for shaders (bit flags).
enum class DepthTextureMode : std::uint32_t {
    None = 0,
    Depth = 1,
    DepthNormals = 2,
    MotionVectors = 4
};

// A view of the scene. The camera looks along +z of its transform, +y up and +x
// to the right (the world is left-handed).
//
// Matrices follow OpenGL: camera space (worldToCameraMatrix) is right-handed
// and looks down -z, so a point in front of the camera has a negative camera z;
// the projection maps the near plane to clip z -1 and the far plane to +1, and
// x, y to -1..1 across the viewport. Screen points are pixels of the target
// (the screen, or the target texture) with the origin at the lower left;
// viewport points are 0..1 across the camera's viewport rectangle. In points a
// camera gives or takes, z is the distance in world units in front of the
// camera, measured along its forward axis.
class Camera final : public Component {
  public:
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera;
    // null when none is enabled.
    static Camera* main();
    static int allCamerasCount();
    // The enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units, for an orthographic camera.
    float orthographicSize() const { return orthographic_size_; }
    void set_orthographicSize(float size) { orthographic_size_ = size; }
    // The vertical field of view in degrees, for a perspective camera.
    float fieldOfView() const { return field_of_view_; }
    void set_fieldOfView(float degrees) { field_of_view_ = degrees; }
    // Width over height: the pixel rectangle's unless set.
    float aspect() const;
    void set_aspect(float aspect);
    void ResetAspect() { aspect_set_ = false; }
    float nearClipPlane() const { return near_; }
    void set_nearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float distance) { far_ = distance; }

    // The viewport as a part of the target, 0..1 (clipped to it when drawing).
    Rect rect() const { return rect_; }
    void set_rect(Rect viewport) { rect_ = viewport; }
    // The viewport in pixels of the target.
    Rect pixelRect() const;
    void set_pixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;

    Color backgroundColor() const { return background_color_; }
    void set_backgroundColor(Color color) { background_color_ = color; }
    CameraClearFlags clearFlags() const { return clear_flags_; }
    void set_clearFlags(CameraClearFlags flags) { clear_flags_ = flags; }
    // Cameras draw in ascending depth; a later one draws over an earlier one.
    float depth() const { return depth_; }
    void set_depth(float depth) { depth_ = depth; }
    // Layers this camera draws, one bit a layer.
    std::uint32_t cullingMask() const { return culling_mask_; }
    void set_cullingMask(std::uint32_t mask) { culling_mask_ = mask; }
    // Null: the camera draws to the screen.
    RenderTexture* targetTexture() const { return target_texture_.get(); }
    void set_targetTexture(RenderTexture* texture) {
        target_texture_ = Ref<RenderTexture>(texture);
    }
    DepthTextureMode depthTextureMode() const { return depth_texture_mode_; }
    void set_depthTextureMode(DepthTextureMode mode) { depth_texture_mode_ = mode; }

    // OpenGL-style projection; a matrix set here replaces the one made from the
    // settings until ResetProjectionMatrix.
    Matrix4x4 projectionMatrix() const;
    void set_projectionMatrix(const Matrix4x4& matrix);
    void ResetProjectionMatrix() { projection_set_ = false; }
    // World to camera space (looking down -z); the transform's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (its z is ignored), pointing away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Renderers the camera counted in its last drawing (headless bookkeeping).
    int lastVisibleRendererCount() const { return last_visible_renderers_; }
    // How often the camera has drawn.
    int renderCount() const { return render_count_; }

    void OnEnable() override;
    void OnDisable() override;
    // Settings: "orthographic", "orthographicSize", "fieldOfView", "near", "far",
    // "rect" (normalised viewport), "backgroundColor", "clearFlags" ("Skybox",
    // "SolidColor", "Depth", "Nothing"), "depth", "cullingMask" (a number, or a
    // list of layer names), "aspect".
    void Configure(const ComponentSettings& settings) override;

  private:
    friend class RenderSystem;

    // Size of what the camera draws into, in pixels.
    float TargetWidth() const;
    float TargetHeight() const;
    // The viewport point at camera depth `distance` on the line of sight through
    // the viewport point (x, y), in camera space.
    Vector3 ViewportToCameraSpace(float x, float y, float distance) const;

    bool orthographic_ = false;
    float orthographic_size_ = 5.0f;
    float field_of_view_ = 60.0f;
    float aspect_ = 1.0f;
    bool aspect_set_ = false;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect rect_{0, 0, 1, 1};
    Color background_color_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    CameraClearFlags clear_flags_ = CameraClearFlags::Skybox;
    float depth_ = 0.0f;
    std::uint32_t culling_mask_ = 0xFFFFFFFFu;
    Ref<RenderTexture> target_texture_;
    DepthTextureMode depth_texture_mode_ = DepthTextureMode::None;
    Matrix4x4 projection_;
    bool projection_set_ = false;
    bool registered_ = false;
    int last_visible_renderers_ = 0;
    int render_count_ = 0;
};

}  // namespace platform
