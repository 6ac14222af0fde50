/*
 * Answers where a screen point meets an element by intersecting a line with the element's plane.
 * LineOfSight picks the line, ScreenPointToWorldPointInRectangle intersects it, and the local
 * conversion and the containment test each build on the step before. A failure at any stage is
 * passed up as false, with the output point left at zero.
 */
#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/math/ray.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

// The line of sight through a screen point for an element: see the class comment.
bool LineOfSight(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Ray& ray) {
    // The outermost canvas is asked because it is the one that places the element on screen; a
    // camera passed in takes precedence over its own.
    const Canvas* root = rect.rootCanvas();
    if (camera == nullptr && root != nullptr) {
        camera = root->eventCamera();
    }
    if (camera != nullptr) {
        ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        return true;
    }
    if (root != nullptr && root->isScreenSpace()) {
        bool hit = false;
        const Vector3 onCanvas = root->ScreenToWorldPoint(screenPoint, hit);
        // Without a point on the canvas there is no origin for the line, so the conversion fails.
        if (!hit) {
            return false;
        }
        ray = Ray(onCanvas, root->transform().forward());
        return true;
    }
    // Here one world unit counts as one pixel, so the screen point serves directly as the origin.
    ray = Ray(Vector3(screenPoint.x, screenPoint.y, 0.0f), Vector3::forward());
    return true;
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    Ray ray;
    if (!LineOfSight(rect, screenPoint, camera, ray)) {
        return false;
    }
    const Transform& element = rect.transform();
    const Vector3 normal = element.rotation() * Vector3::back();
    const float facing = Vector3::Dot(ray.direction, normal);
    // A line nearly parallel to the plane would make the division below blow up.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    // The whole line counts, so elements a little behind the canvas plane are
    // still reached.
    const float distance = Vector3::Dot(element.position() - ray.origin, normal) / facing;
    // The sign of the normal cancels out in the quotient. With direction (0, 0, 1), normal (0, 0,
    // -1) and the element 15 units ahead, this is -15 / -1 = 15. A negative distance is accepted
    // too.
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    // The point lies in the element's plane, so dropping the local z loses nothing but rounding.
    localPoint = rect.transform().InverseTransformPoint(world).ToVector2();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint, const Camera* camera) {
    // An element squashed flat covers nothing (its inverse would map every
    // point onto its pivot).
    const Vector3 scale = rect.transform().lossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) {
        return false;
    }
    Vector2 local;
    // The order matters: `local` is compared with the rectangle only once the conversion has
    // succeeded, otherwise its zero would count as a hit on the pivot.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (camera == nullptr) {
        return worldPoint.ToVector2();
    }
    return camera->WorldToScreenPoint(worldPoint).ToVector2();
}

}  // namespace platform
