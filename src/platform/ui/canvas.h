#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

class Camera;
class RectTransform;
struct Ray;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of an interface: everything below it with a RectTransform is laid
// out in the canvas's rectangle. A screen-space canvas places itself over the
// screen (overlay) or in front of its camera at `planeDistance` (camera mode;
// without a camera it behaves like an overlay), in canvas units of
// 1 / scaleFactor pixels; a world-space canvas stays where its Transform puts it.
//
// The canvas's world placement is refreshed every frame before the interface
// events and again before drawing, so changes of screen size, scaler or camera
// show up within the frame.
class Canvas final : public Component {
  public:
    RenderMode renderMode() const { return render_mode_; }
    void set_renderMode(RenderMode mode);
    Camera* worldCamera() const;
    void set_worldCamera(Camera* camera);
    int sortingOrder() const { return sorting_order_; }
    void set_sortingOrder(int order) { sorting_order_ = order; }
    float planeDistance() const { return plane_distance_; }
    void set_planeDistance(float distance);

    // Pixels per canvas unit: the root canvas's CanvasScaler decides when it has
    // an enabled one; otherwise the value set here (1 by default). World-space
    // canvases always use 1.
    float scaleFactor() const;
    void set_scaleFactor(float factor) { scale_factor_ = factor; }

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Whether the canvas maps straight onto the screen (overlay or camera mode).
    bool isScreenSpace() const;

    // The camera that sees pointer events on this canvas: none for an overlay
    // (or a camera canvas without camera), the world camera otherwise.
    Camera* eventCamera() const;

    // The screen area of a screen-space canvas in pixels: the whole screen, or
    // the camera's pixel rectangle in camera mode.
    Rect pixelRect() const;

    // Conversions between screen pixels and world points on the canvas plane.
    // A world-space canvas goes through its event camera (straight along z
    // without one); `hit` is false when the screen ray misses the plane.
    Vector3 ScreenToWorldPoint(Vector2 screenPoint, bool& hit) const;
    Vector2 WorldToScreenPoint(Vector3 worldPoint) const;

    // Puts a root screen-space canvas where its mode says. Called by the canvas
    // bookkeeping each frame; harmless to call any time.
    void UpdatePlacement();

    void Configure(const ComponentSettings& settings) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The canvas's own rectangle in its local space (canvas units).
    Rect LocalRect() const;

    RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> world_camera_;
    int sorting_order_ = 0;
    float plane_distance_ = 100.0f;
    float scale_factor_ = 1.0f;
};

const char* ToString(RenderMode mode);

}  // namespace platform
