/*
 * Turns a camera's settings and its transform into view and projection matrices, and converts
 * points between world, viewport and screen with them. Going out, a point passes through camera
 * space and clip space to the viewport and then to pixels; the way back unprojects a viewport
 * point to a given depth and applies cameraToWorldMatrix. Matrices and pixel sizes are worked out
 * on each call, so a changed setting or target size shows at once. OnEnable and OnDisable enter
 * the camera in the render system's list and take it out, with registered_ telling whether it is
 * in.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/application.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/setting_warning.h"

namespace platform {
namespace {

// The static vector outlives the call, so allCameras can return a reference even when there is no
// render system.
const std::vector<Camera*>& NoCameras() {
    static const std::vector<Camera*> none;
    return none;
}

}  // namespace

Camera::~Camera() {
    // Normally OnDisable has run; this covers objects torn down without it.
    if (registered_) {
        if (RenderSystem* system = RenderSystem::Find()) {
            system->RemoveCamera(*this);
        }
    }
}

Camera* Camera::main() {
    RenderSystem* system = RenderSystem::Find();
    if (system == nullptr) {
        return nullptr;
    }
    // An untagged camera is only remembered, not returned, because a tagged one may come later in
    // the list.
    Camera* firstEnabled = nullptr;
    for (Camera* camera : system->cameras()) {
        if (!camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
        if (firstEnabled == nullptr) {
            firstEnabled = camera;
        }
    }
    return firstEnabled;
}

int Camera::allCamerasCount() {
    return static_cast<int>(allCameras().size());
}

const std::vector<Camera*>& Camera::allCameras() {
    RenderSystem* system = RenderSystem::Find();
    return system != nullptr ? system->cameras() : NoCameras();
}

float Camera::TargetWidth() const {
    if (const RenderTexture* target = target_texture_.get()) {
        return static_cast<float>(target->width());
    }
    return static_cast<float>(Screen::width());
}

float Camera::TargetHeight() const {
    if (const RenderTexture* target = target_texture_.get()) {
        return static_cast<float>(target->height());
    }
    return static_cast<float>(Screen::height());
}

// Clamps the edges, not the size, so that a part outside the target is cut off. On a target 800
// wide, x -0.25 with width 0.75 runs from 0 to 0.5 and gives 400 pixels from the left edge. A
// rectangle wholly outside, or of negative size, comes out empty.
Rect Camera::pixelRect() const {
    const float left = Mathf::Clamp01(rect_.x);
    const float right = Mathf::Clamp01(rect_.x + rect_.width);
    const float bottom = Mathf::Clamp01(rect_.y);
    const float top = Mathf::Clamp01(rect_.y + rect_.height);
    const float width = TargetWidth();
    const float height = TargetHeight();
    return {left * width, bottom * height, std::max(right - left, 0.0f) * width,
            std::max(top - bottom, 0.0f) * height};
}

void Camera::set_pixelRect(Rect pixels) {
    const float width = TargetWidth();
    const float height = TargetHeight();
    // A target without size would mean dividing by zero, so the old viewport stays. The result is
    // kept as fractions and therefore follows a later change of target size.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    rect_ = {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

int Camera::pixelWidth() const {
    // Rounding matters because fractions of a target seldom multiply out exactly: 399.9999 should
    // count as 400, not 399.
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    if (aspect_set_) {
        return aspect_;
    }
    const Rect pixels = pixelRect();
    // An empty viewport has no ratio; 1 keeps the projection free of a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::set_aspect(float aspect) {
    aspect_ = aspect;
    aspect_set_ = true;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projection_set_) {
        return projection_;
    }
    const float ratio = aspect();
    if (orthographic_) {
        // The size sets the height and the ratio widens it: size 5 at aspect 1.6 spans -8 to 8
        // across and -5 to 5 up.
        const float halfHeight = orthographic_size_;
        const float halfWidth = halfHeight * ratio;
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, near_, far_);
    }
    return Matrix4x4::Perspective(field_of_view_, ratio, near_, far_);
}

void Camera::set_projectionMatrix(const Matrix4x4& matrix) {
    projection_ = matrix;
    projection_set_ = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& placement = gameObject().transform();
    // Undo the placement (a rigid motion), then flip z so that forward is -z.
    const Matrix4x4 undoPlacement = Matrix4x4::Rotate(Quaternion::Inverse(placement.rotation())) *
                                    Matrix4x4::Translate(-placement.position());
    // The rightmost matrix acts first. For an unrotated camera at z -10, the world origin moves to
    // z 10, and the flip makes it -10, in front of the camera.
    return Matrix4x4::Scale({1, 1, -1}) * undoPlacement;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& placement = gameObject().transform();
    // The same steps as worldToCameraMatrix, inverted and in reverse order; the flip is its own
    // inverse. Change both together, or points will not survive the round trip. The unit scale
    // leaves the transform's own scale out.
    return Matrix4x4::TRS(placement.position(), placement.rotation(), Vector3::one()) *
           Matrix4x4::Scale({1, 1, -1});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 inCamera = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(inCamera, 1.0f);
    // A point in the camera's own plane has no projection; keep the numbers finite.
    const float w = std::fabs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    // Maps -1..1 to 0..1, so 0.5 becomes 0.75. The depth comes from camera space, not from clip z,
    // and is negative for a point behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -inCamera.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = pixelRect();
    // The viewport's offset counts too: in a viewport 400 pixels wide that starts at 400, the
    // middle is pixel 600.
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = pixelRect();
    return {pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f,
            pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToCameraSpace(float x, float y, float distance) const {
    // Unproject the pixel's line of sight at the near and far planes, then walk
    // along it to the wanted depth: right for perspective and orthographic alike.
    const Matrix4x4 unproject = projectionMatrix().inverse();
    const Vector3 ndc(x * 2.0f - 1.0f, y * 2.0f - 1.0f, 0.0f);
    const Vector3 nearPoint = unproject.MultiplyPoint({ndc.x, ndc.y, -1.0f});
    const Vector3 farPoint = unproject.MultiplyPoint({ndc.x, ndc.y, 1.0f});
    const float span = farPoint.z - nearPoint.z;
    // Points in front have negative camera z, hence -distance. With planes at 0.3 and 1000, a
    // distance of 0.3 gives t 0, and 10 gives -9.7 / -999.7, about 0.0097. The lerp is unclamped,
    // so depths outside the planes extend the same line.
    const float t = span != 0.0f ? (-distance - nearPoint.z) / span : 0.0f;
    return Vector3::LerpUnclamped(nearPoint, farPoint, t);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(
        ViewportToCameraSpace(viewport.x, viewport.y, viewport.z));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    const Vector3 origin =
        toWorld.MultiplyPoint3x4(ViewportToCameraSpace(viewport.x, viewport.y, near_));
    const Vector3 beyond =
        toWorld.MultiplyPoint3x4(ViewportToCameraSpace(viewport.x, viewport.y, far_));
    // Both points lie on one line of sight, so the difference gives its direction: spreading rays
    // in perspective, parallel ones in orthographic.
    return Ray(origin, beyond - origin);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    if (!registered_) {
        RenderSystem::Get().AddCamera(*this);
        registered_ = true;
    }
}

void Camera::OnDisable() {
    if (registered_) {
        if (RenderSystem* system = RenderSystem::Find()) {
            system->RemoveCamera(*this);
        }
        // Cleared even when the render system is gone, so that the destructor does not try again
        // and a later OnEnable registers afresh.
        registered_ = false;
    }
}

void Camera::Configure(const ComponentSettings& settings) {
    orthographic_ = settings.Bool("orthographic", orthographic_);
    orthographic_size_ = settings.Float("orthographicSize", orthographic_size_);
    field_of_view_ = settings.Float("fieldOfView", field_of_view_);
    near_ = settings.Float("near", near_);
    far_ = settings.Float("far", far_);
    rect_ = settings.RectValue("rect", rect_);
    background_color_ = settings.ColorValue("backgroundColor", background_color_);
    depth_ = settings.Float("depth", depth_);
    // Read only when present, because set_aspect pins the ratio and would stop it following the
    // viewport.
    if (settings.Has("aspect")) {
        set_aspect(settings.Float("aspect", 1.0f));
    }
    if (settings.Has("clearFlags")) {
        const std::string flags = settings.String("clearFlags");
        if (flags == "Skybox") {
            clear_flags_ = CameraClearFlags::Skybox;
        } else if (flags == "SolidColor") {
            clear_flags_ = CameraClearFlags::SolidColor;
        } else if (flags == "Depth") {
            clear_flags_ = CameraClearFlags::Depth;
        } else if (flags == "Nothing") {
            clear_flags_ = CameraClearFlags::Nothing;
        } else {
            WarnSetting(settings, "clearFlags",
                        "\"Skybox\", \"SolidColor\", \"Depth\" or \"Nothing\"");
        }
    }
    if (settings.Has("cullingMask")) {
        if (settings.json()["cullingMask"].is_array()) {
            // A list names all the layers to draw, so it starts from none: layers 0 and 3 give 1 |
            // 8 = 9, and an empty list draws nothing. Unknown names are reported and skipped.
            culling_mask_ = 0;
            for (const std::string& layer : settings.Strings("cullingMask")) {
                const int index = LayerMask::NameToLayer(layer);
                if (index >= 0) {
                    culling_mask_ |= 1u << index;
                } else {
                    WarnSetting(settings, "cullingMask", "a list of layer names");
                }
            }
        } else {
            // The mask passes through int with its bits kept, so -1 selects all 32 layers.
            culling_mask_ = static_cast<std::uint32_t>(
                settings.Int("cullingMask", static_cast<int>(culling_mask_)));
        }
    }
}

}  // namespace platform
