/*
 * Checks how a camera maps between world, screen and viewport space, how its viewport rectangle
 * and target set the pixel area, and which camera counts as the main one. Screen points are in
 * pixels from the bottom left, with z as the distance in front of the camera. The expected values
 * are worked out by hand from the screen size that the fixture's constructor sets.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "testing/engine_fixture.h"
#include "testing/near.h"

namespace {

using testing_support::ExpectNear;

using platform::Camera;
using platform::GameObject;
using platform::Quaternion;
using platform::Rect;
using platform::Vector3;

class CameraTest : public testing_support::EngineTest {
  protected:
    // The pixel values in the tests below derive from this portrait size: its middle is (540, 960)
    // and its aspect 0.5625.
    CameraTest() { platform::InputFeed::SetScreenSize(1080, 1920); }

    Camera& MakeCamera(const char* name, Vector3 position, Vector3 euler) {
        GameObject* object = GameObject::Create(name);
        object->transform().set_position(position);
        object->transform().set_eulerAngles(euler);
        return object->AddComponent<Camera>();
    }
};

// A perspective camera and a tilted orthographic one like the level camera.
struct Projection {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripAndRaysPassThroughThem) {
    const Projection projections[] = {
        {"perspective", false, {1, 2, -3}, {10, 20, 0}},
        {"orthographic", true, {2.5f, 5, 8.387f}, {60, 180, 0}},
    };
    // The middle, two opposite corners and an off-centre point, at differing depths, so that an
    // error in scale, offset or depth shows up.
    const Vector3 screenPoints[] = {{540, 960, 10}, {0, 0, 4}, {1080, 1920, 25}, {100, 1500, 0.5f}};
    for (const Projection& projection : projections) {
        SCOPED_TRACE(projection.name);
        Camera& camera = MakeCamera(projection.name, projection.position, projection.euler);
        camera.set_orthographic(projection.orthographic);
        for (const Vector3& screen : screenPoints) {
            const Vector3 world = camera.ScreenToWorldPoint(screen);
            ExpectNear(camera.WorldToScreenPoint(world), screen, 0.05f);
            // The distance is measured along the camera's forward axis.
            EXPECT_NEAR(screen.z,
                        Vector3::Dot(world - projection.position, camera.transform().forward()),
                        1e-3f);

            const platform::Ray ray = camera.ScreenPointToRay(screen);
            // The ray starts on the near plane, whatever z the screen point carries.
            EXPECT_NEAR(
                camera.nearClipPlane(),
                Vector3::Dot(ray.origin - projection.position, camera.transform().forward()),
                1e-3f);
            // The ray runs through the world point.
            const Vector3 toPoint = world - ray.origin;
            // Projecting toPoint on the direction gives the distance along the ray to the closest
            // point, which equals the world point just when the ray passes through it. This relies
            // on the direction having unit length.
            const Vector3 onRay = ray.GetPoint(Vector3::Dot(toPoint, ray.direction));
            ExpectNear(onRay, world, 2e-3f);
            EXPECT_GT(Vector3::Dot(ray.direction, camera.transform().forward()), 0.0f);
        }
        // Straight through the middle of the screen the ray is the line of sight.
        const platform::Ray middle = camera.ScreenPointToRay({540, 960, 0});
        ExpectNear(middle.direction, camera.transform().forward(), 1e-4f);
    }
}

TEST_F(CameraTest, ProjectionEdgesMatchFieldOfViewAndOrthographicSize) {
    Camera& camera = MakeCamera("camera", {0, 0, 0}, {0, 0, 0});
    camera.set_fieldOfView(60);
    // The field of view is the full vertical angle, so half of it, 30 degrees, spans the upper
    // half of the screen: at depth 10 the top edge lies at 10 * tan(30°), about 5.77.
    const float halfHeight = 10.0f * std::tan(30.0f * platform::Mathf::Deg2Rad);
    ExpectNear(camera.WorldToScreenPoint({0, halfHeight, 10}), {540, 1920, 10}, 0.05f);
    // +x of the world is to the right on the screen (the world is left-handed).
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 540.0f);

    camera.set_orthographic(true);
    camera.set_orthographicSize(5);
    // The orthographic size is half the visible height; the width follows from the aspect: 5 *
    // 0.5625 = 2.8125. The point (2.8125, -5) is thus the bottom right corner, at any depth.
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;
    ExpectNear(camera.WorldToScreenPoint({halfWidth, -5, 7}), {1080, 0, 7}, 0.05f);
    ExpectNear(camera.WorldToViewportPoint({0, 5, 3}), {0.5f, 1.0f, 3}, 1e-4f);
}

TEST_F(CameraTest, ViewportRectSetsPixelRectAspectAndScreenMapping) {
    Camera& camera = MakeCamera("camera", {0, 0, 0}, {0, 0, 0});
    // The rectangle is in fractions of the screen: x 0.5 * 1080 = 540, y 0.25 * 1920 = 480, width
    // 540 and height 960.
    camera.set_rect(Rect(0.5f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(Rect(540, 480, 540, 960), camera.pixelRect());
    EXPECT_FLOAT_EQ(540.0f / 960.0f, camera.aspect());
    // The line of sight meets the middle of the viewport, not of the screen.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {810, 960, 5}, 0.05f);
    // Viewport coordinates count from the camera's own rectangle: (810 - 540) / 540 and (960 -
    // 480) / 960 both give 0.5.
    ExpectNear(camera.ScreenToViewportPoint({810, 960, 5}), {0.5f, 0.5f, 5}, 1e-5f);

    // A rectangle reaching past the screen is cut at its edge.
    camera.set_rect(Rect(0.5f, 0, 1, 1));
    // Uncut, the width would be 1080 and the right edge at 1620; the part on the screen is 540
    // wide.
    EXPECT_EQ(Rect(540, 0, 540, 1920), camera.pixelRect());

    // An aspect set by hand wins until reset; a target texture replaces the screen.
    camera.set_aspect(2.0f);
    EXPECT_FLOAT_EQ(2.0f, camera.aspect());
    camera.ResetAspect();
    platform::RenderTexture target(200, 100, 24);
    // Back to the full rectangle, so that the pixel area is the whole texture and the aspect
    // derives from it as 200 / 100.
    camera.set_rect(Rect(0, 0, 1, 1));
    camera.set_targetTexture(&target);
    EXPECT_EQ(Rect(0, 0, 200, 100), camera.pixelRect());
    EXPECT_FLOAT_EQ(2.0f, camera.aspect());
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
    // With no camera in the scene there is no main one, so callers must expect null.
    EXPECT_EQ(nullptr, Camera::main());
    Camera& ui = MakeCamera("ui", {}, {});
    Camera& first = MakeCamera("first main", {}, {});
    Camera& second = MakeCamera("second main", {}, {});
    EXPECT_EQ(&ui, Camera::main());

    // Both tagged cameras come after ui, so the tag must outweigh creation order, and order then
    // decides between the two.
    first.gameObject().set_tag("MainCamera");
    second.gameObject().set_tag("MainCamera");
    EXPECT_EQ(&first, Camera::main());
    first.set_enabled(false);
    EXPECT_EQ(&second, Camera::main());
    // Deactivating the object takes its camera out just as disabling the component does, leaving
    // ui as the one camera counted.
    second.gameObject().SetActive(false);
    EXPECT_EQ(&ui, Camera::main());
    EXPECT_EQ(1, Camera::allCamerasCount());

    first.set_enabled(true);
    EXPECT_EQ(&first, Camera::main());
    EXPECT_EQ(2, Camera::allCamerasCount());
    // The destroyed camera must leave the list at once, without waiting for a frame to end, or
    // main() would return a dead object.
    platform::DestroyImmediate(&first.gameObject());
    EXPECT_EQ(&ui, Camera::main());
}

}  // namespace
