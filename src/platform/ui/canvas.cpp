/*
 * Sizes and places a canvas, and converts between screen pixels and points on its plane.
 * UpdatePlacement gives a root screen-space canvas a size in canvas units, then scales it so that
 * it covers the screen or fills the camera's view. The conversions rely on that fit, mapping by
 * fraction between pixelRect and LocalRect; world-space canvases use camera rays instead. The
 * setters here place the canvas again at once, whereas Configure only stores values, so the
 * transform follows at the next placement.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/application.h"
#include "platform/core/component_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/ray.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

RenderMode ParseRenderMode(const ComponentSettings& settings, RenderMode fallback) {
    if (!settings.Has("renderMode")) {
        return fallback;
    }
    const Json& value = settings.json()["renderMode"];
    if (value.is_number_integer()) {
        const int index = value.get<int>();
        // An integer outside 0 to 2 is not cast but falls through to the name lookup, where an
        // unknown name gives the fallback.
        if (index >= 0 && index <= 2) {
            return static_cast<RenderMode>(index);
        }
    }
    const std::string name = settings.String("renderMode", ToString(fallback));
    for (RenderMode mode :
         {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera, RenderMode::WorldSpace}) {
        if (name == ToString(mode)) {
            return mode;
        }
    }
    return fallback;
}

// Where a ray meets the plane through `origin` facing `normal`.
bool IntersectPlane(const Ray& ray, Vector3 origin, Vector3 normal, Vector3& point) {
    const float facing = Vector3::Dot(ray.direction, normal);
    // The ray runs almost along the plane, so the division below would blow up. The caller's point
    // is left untouched.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    // A ray from z = -10 along forward meets a plane at z = 5 facing the same way at distance 15.
    const float distance = Vector3::Dot(origin - ray.origin, normal) / facing;
    point = ray.GetPoint(distance);
    return true;
}

}  // namespace

const char* ToString(RenderMode mode) {
    switch (mode) {
        case RenderMode::ScreenSpaceOverlay:
            return "ScreenSpaceOverlay";
        case RenderMode::ScreenSpaceCamera:
            return "ScreenSpaceCamera";
        case RenderMode::WorldSpace:
            return "WorldSpace";
    }
    return "ScreenSpaceOverlay";
}

void Canvas::set_renderMode(RenderMode mode) {
    render_mode_ = mode;
    UpdatePlacement();
}

Camera* Canvas::worldCamera() const {
    return world_camera_.get();
}

void Canvas::set_worldCamera(Camera* camera) {
    world_camera_ = Ref<Camera>(camera);
    UpdatePlacement();
}

void Canvas::set_planeDistance(float distance) {
    plane_distance_ = distance;
    UpdatePlacement();
}

float Canvas::scaleFactor() const {
    if (render_mode_ == RenderMode::WorldSpace) {
        return 1.0f;
    }
    // A scaler counts only on a root canvas; a nested one falls back to its stored factor.
    if (const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
        scaler != nullptr && scaler->enabled() && isRootCanvas()) {
        return scaler->ComputeScaleFactor(pixelRect().size());
    }
    // A factor of 0 or less is replaced by 1, because placement and LocalRect divide by the
    // result.
    return scale_factor_ > 0.0f ? scale_factor_ : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* object = gameObject().parent(); object != nullptr;
         object = object->parent()) {
        // Disabled canvases are passed over, so switching off the canvas above can make this one a
        // root.
        if (const Canvas* above = object->GetComponent<Canvas>();
            above != nullptr && above->enabled()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* outermost = this;
    for (const GameObject* object = gameObject().parent(); object != nullptr;
         object = object->parent()) {
        if (Canvas* above = object->GetComponent<Canvas>(); above != nullptr && above->enabled()) {
            // The walk carries on to the top, so the last enabled canvas found is the outermost;
            // with none above, the canvas returns itself.
            outermost = above;
        }
    }
    return outermost;
}

bool Canvas::isScreenSpace() const {
    return render_mode_ != RenderMode::WorldSpace;
}

Camera* Canvas::eventCamera() const {
    // An overlay reports no camera even when one has been assigned.
    if (render_mode_ == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    return world_camera_.get();
}

Rect Canvas::pixelRect() const {
    // Camera mode without a live camera falls through to the whole screen.
    if (render_mode_ == RenderMode::ScreenSpaceCamera) {
        if (const Camera* camera = world_camera_.get()) {
            return camera->pixelRect();
        }
    }
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Canvas::LocalRect() const {
    if (const RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
        return rect->rect();
    }
    // Without a RectTransform the rectangle is derived, centred on the origin: 1920 by 1080 pixels
    // at factor 2 gives (-480, -270, 960, 540).
    const Vector2 size = pixelRect().size() / scaleFactor();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screenPoint, bool& hit) const {
    hit = true;
    if (isScreenSpace()) {
        // The canvas plane faces the viewer square on, so screen pixels map onto
        // it by a plain scale and offset.
        const Rect pixels = pixelRect();
        const Rect local = LocalRect();
        // An empty pixel area would divide by zero, so it is reported as a miss at the canvas
        // position.
        if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
            hit = false;
            return transform().position();
        }
        const Vector2 fraction{(screenPoint.x - pixels.x) / pixels.width,
                               (screenPoint.y - pixels.y) / pixels.height};
        // Pixel 480 of 1920 is fraction 0.25; on a local rectangle starting at -480 and 960 wide,
        // that is x = -240.
        const Vector2 point = local.position() + Vector2::Scale(fraction, local.size());
        return transform().TransformPoint(Vector3(point.x, point.y, 0.0f));
    }
    const Camera* camera = world_camera_.get();
    // With no camera, screen coordinates are taken as world x and y, and the ray starts far back
    // on z to look along forward. WorldToScreenPoint makes the same assumption.
    const Ray ray = camera != nullptr
                        ? camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f))
                        : Ray(Vector3(screenPoint.x, screenPoint.y, -1e6f), Vector3::forward());
    Vector3 point;
    // On a miss the returned point carries no result, so callers have to test hit first.
    hit = IntersectPlane(ray, transform().position(), transform().forward(), point);
    return point;
}

Vector2 Canvas::WorldToScreenPoint(Vector3 worldPoint) const {
    if (isScreenSpace()) {
        const Rect pixels = pixelRect();
        const Rect local = LocalRect();
        // A canvas without area has no fractions to map, so the middle of the pixel area stands
        // for every point.
        if (local.width <= 0.0f || local.height <= 0.0f) {
            return pixels.center();
        }
        // Local depth is dropped, so a point off the canvas plane maps as if moved straight onto
        // it.
        const Vector2 point = transform().InverseTransformPoint(worldPoint).ToVector2();
        const Vector2 fraction{(point.x - local.x) / local.width,
                               (point.y - local.y) / local.height};
        return pixels.position() + Vector2::Scale(fraction, pixels.size());
    }
    if (const Camera* camera = world_camera_.get()) {
        return camera->WorldToScreenPoint(worldPoint).ToVector2();
    }
    return worldPoint.ToVector2();
}

void Canvas::UpdatePlacement() {
    // Nested and world-space canvases keep the transform they were given.
    if (!isScreenSpace() || !isRootCanvas()) {
        return;
    }
    const Rect pixels = pixelRect();
    const float factor = scaleFactor();
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
        // The size is in canvas units: 1920 pixels at factor 2 make 960 units, which the scale set
        // below stretches back to 1920. Each rectangle setter that follows is called only when its
        // value differs.
        const Vector2 size = pixels.size() / factor;
        if (rect->anchorMin() != Vector2::zero()) {
            rect->set_anchorMin(Vector2::zero());
        }
        if (rect->anchorMax() != Vector2::zero()) {
            rect->set_anchorMax(Vector2::zero());
        }
        if (rect->pivot() != Vector2(0.5f, 0.5f)) {
            rect->set_pivot({0.5f, 0.5f});
        }
        if (rect->sizeDelta() != size) {
            rect->set_sizeDelta(size);
        }
    }

    // The overlay case, where one world unit is one pixel; camera mode replaces all three values.
    Vector3 position{pixels.center().x, pixels.center().y, 0.0f};
    Quaternion rotation = Quaternion::identity();
    float worldPerUnit = factor;
    const Camera* camera = world_camera_.get();
    if (render_mode_ == RenderMode::ScreenSpaceCamera && camera != nullptr) {
        // Fill the camera's view at the plane distance.
        const Transform& eye = camera->transform();
        // The perspective height follows from the half angle: 60 degrees at distance 10 gives 2 *
        // 10 * tan(30), about 11.55.
        const float viewHeight =
            camera->orthographic()
                ? 2.0f * camera->orthographicSize()
                : 2.0f * plane_distance_ * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        position = eye.position() + eye.forward() * plane_distance_;
        rotation = eye.rotation();
        // Makes the canvas height match the view: 1080 pixels at factor 2 are 540 units, and for a
        // view 10 high the scale is 10 * 2 / 1080, about 0.0185, so 540 units span 10.
        worldPerUnit = pixels.height > 0.0f ? viewHeight * factor / pixels.height : 1.0f;
    }

    Transform& own = transform();
    own.set_position(position);
    own.set_rotation(rotation);
    Vector3 scale{worldPerUnit, worldPerUnit, worldPerUnit};
    if (const Transform* parent = own.parent()) {
        // Dividing by the parent's scale cancels it: a wanted 2 under a parent scaled by 4 needs a
        // local 0.5. An axis the parent scales to 0 cannot be cancelled and keeps the wanted
        // value.
        const Vector3 parentScale = parent->lossyScale();
        scale = {parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                 parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                 parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z};
    }
    own.set_localScale(scale);
}

void Canvas::Configure(const ComponentSettings& settings) {
    // Each current value is passed as the default, so a setting left out changes nothing.
    render_mode_ = ParseRenderMode(settings, render_mode_);
    sorting_order_ = settings.Int("sortingOrder", sorting_order_);
    plane_distance_ = settings.Float("planeDistance", plane_distance_);
    scale_factor_ = settings.Float("scaleFactor", scale_factor_);
    // Tested first so that a missing key keeps the camera already assigned.
    if (settings.Has("worldCamera")) {
        world_camera_ = Ref<Camera>(settings.ComponentOf<Camera>("worldCamera"));
    }
}

void Canvas::OnEnable() {
    Engine::Current().System<CanvasSystem>().Add(*this);
    // A canvas is what pointer events land on, so it brings the event system along.
    Engine::Current().System<EventSystem>();
    UpdatePlacement();
}

void Canvas::OnDisable() {
    // The engine or the canvas system may already be gone at this point, and FindSystem avoids
    // creating a system just to remove something from it.
    if (Engine::HasCurrent()) {
        if (CanvasSystem* system = Engine::Current().FindSystem<CanvasSystem>()) {
            system->Remove(*this);
        }
    }
}

}  // namespace platform
