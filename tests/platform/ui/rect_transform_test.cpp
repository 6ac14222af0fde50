/*
 * Checks how rectangles on a canvas are placed from anchors, offsets and pivots, how a scaler
 * picks its factor, and how screen points turn into local ones. The tests build a small tree with
 * the fixture's MakeCanvas and MakeRect, change one input and compare the result with numbers
 * worked out by hand for an 800 x 600 screen. Layout that depends on the screen, the scaler or a
 * camera is read after a Frame(), while sizes and positions set on a rectangle are also read back
 * straight away.
 */
#include <array>

#include <gtest/gtest.h>

#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/register_components.h"
#include "testing/near.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using testing_support::ExpectNear;
// Layouts are in pixels; a thousandth of one is the same place.
constexpr float kLayoutTolerance = 1e-3f;

using platform::Rect;
using platform::Vector3;

using RectTransformTest = UiTest;

// Each child of a 400 x 200 panel, before and after the panel grows to 600 x 300.
TEST_F(RectTransformTest, ChildrenLayOutInTheirParentAndFollowItsSize) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel =
        MakeRect("Panel", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});

    // A child's size is its anchor span in the parent plus sizeDelta, and its rect starts at minus
    // half that size because the pivot is central. The stretched row gives 400 - 20 = 380 by 200 -
    // 10 = 190, so the rect starts at (-190, -95).
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, anchored, sizeDelta;
        Rect rect;       // in the child's own space, 400 x 200 parent
        // Measured from the panel's centre. The lower-left anchor is at (-200, -100), so an
        // anchored position of (30, 20) lands at (-170, -80); in the grown panel the anchor moves
        // to (-300, -150) and the child to (-270, -130).
        Vector2 local;   // pivot in the panel's space, 400 x 200 parent
        Rect grownRect;  // 600 x 300 parent
        Vector2 grownLocal;
    };
    const std::array<Case, 4> cases{{
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {50, 40},
         {-25, -20, 50, 40},
         {10, 20},
         {-25, -20, 50, 40},
         {10, 20}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {0, 0},
         {-290, -145, 580, 290},
         {0, 0}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {30, 20},
         {60, 40},
         {-30, -20, 60, 40},
         {-170, -80},
         {-30, -20, 60, 40},
         {-270, -130}},
        {"strip along the top",
         {0, 1},
         {1, 1},
         {0, -15},
         {0, 30},
         {-200, -15, 400, 30},
         {0, 85},
         {-300, -15, 600, 30},
         {0, 135}},
    }};

    // The children are kept so that the second loop checks the same objects after the panel has
    // grown, not freshly made ones.
    std::array<RectTransform*, 4> children{};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        children[i] = &MakeRect(c.name, panel.gameObject(), c.anchorMin, c.anchorMax, c.anchored,
                                c.sizeDelta);
        ExpectNear(children[i]->rect(), c.rect, kLayoutTolerance, c.name);
        ExpectNear(children[i]->transform().localPosition().ToVector2(), c.local, kLayoutTolerance,
                   c.name);
    }

    // No Frame() follows the resize, so the getters below must already give the new layout when
    // they are called.
    panel.set_sizeDelta({600, 300});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        ExpectNear(children[i]->rect(), c.grownRect, kLayoutTolerance, c.name);
        ExpectNear(children[i]->transform().localPosition().ToVector2(), c.grownLocal,
                   kLayoutTolerance, c.name);
        // The anchored position is an input to the layout. A growing parent may move the child,
        // but must leave this value as it was set.
        ExpectNear(children[i]->anchoredPosition(), c.anchored, kLayoutTolerance, c.name);
    }
}

TEST_F(RectTransformTest, WorldPlacementFollowsTheScreenAndTheScaler) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& corner =
        MakeRect("Corner", canvas.gameObject(), {1, 1}, {1, 1}, {-50, -25}, {100, 50});

    // An unscaled overlay: world units are screen pixels.
    Frame();
    // The canvas pivot is its centre, which on an 800 x 600 screen is (400, 300).
    EXPECT_EQ(canvas.transform().position(), Vector3(400, 300, 0));
    // The anchor is the screen's upper-right corner: (800, 600) - (50, 25) = (750, 575). Half of
    // 100 x 50 taken off that gives the rect's start, (700, 550).
    ExpectNear(corner.transform().position().ToVector2(), {750, 575}, kLayoutTolerance, "unscaled");
    ExpectNear(corner.screenRect(), {700, 550, 100, 50}, kLayoutTolerance, "unscaled");

    // Fitting a 400 x 300 reference to the width doubles every canvas unit.
    platform::CanvasScaler& scaler = canvas.gameObject().AddComponent<platform::CanvasScaler>();
    scaler.set_uiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.set_referenceResolution({400, 300});
    Frame();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    // The canvas rect is in canvas units, so it shrinks as the factor grows: 800 / 2 by 600 / 2,
    // centred on the pivot.
    ExpectNear(canvas.gameObject().GetComponent<RectTransform>()->rect(), {-200, -150, 400, 300},
               kLayoutTolerance, "scaled canvas");
    // Both the offset and the size are doubled: the pivot is at (800 - 100, 600 - 50) = (700,
    // 550), and a 200 x 100 rect around it starts at (600, 500).
    ExpectNear(corner.screenRect(), {600, 500, 200, 100}, kLayoutTolerance, "scaled");
    std::array<Vector3, 4> corners;
    corner.GetWorldCorners(corners);
    ExpectNear(corners[0].ToVector2(), {600, 500}, kLayoutTolerance, "lower-left corner");
    ExpectNear(corners[2].ToVector2(), {800, 600}, kLayoutTolerance, "upper-right corner");

    // A new screen size lays the canvas out again in the next frame.
    platform::InputFeed::SetScreenSize(1200, 600);
    Frame();
    // The width gives 1200 / 400 = 3 and the height only 600 / 300 = 2, so this also shows that
    // the width decides. The corner's pivot goes to (1200 - 150, 600 - 75) = (1050, 525).
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 3.0f);
    ExpectNear(corner.screenRect(), {900, 450, 300, 150}, kLayoutTolerance, "wider screen");
}

// A 1080 x 1920 reference on screens of other shapes: the factor, and so the
// canvas size in units, for each way of matching.
TEST_F(RectTransformTest, ScalerMatchesTheReferenceByItsMode) {
    using Match = platform::CanvasScaler::ScreenMatchMode;
    struct Case {
        const char* name;
        Match mode;
        Vector2 screen;
        float factor;
    };
    // Each factor comes from two ratios, screen to reference, for width and height. Expand takes
    // the smaller and Shrink the larger. On 1920 x 1080 they are 1.7778 and 0.5625; the half-way
    // match gives 1.0, their geometric mean, where a plain average would give about 1.17.
    const std::array<Case, 7> cases{{
        {"half-way, same shape", Match::MatchWidthOrHeight, {540, 960}, 0.5f},
        {"half-way, landscape", Match::MatchWidthOrHeight, {1920, 1080}, 1.0f},
        {"expand, same shape", Match::Expand, {540, 960}, 0.5f},
        {"expand, landscape: the height decides", Match::Expand, {1920, 1080}, 0.5625f},
        {"expand, a taller phone: the width decides", Match::Expand, {1080, 2400}, 1.0f},
        {"shrink, landscape: the width decides", Match::Shrink, {1920, 1080}, 1.7777778f},
        {"shrink, a taller phone: the height decides", Match::Shrink, {1080, 2400}, 1.25f},
    }};
    platform::Canvas& canvas = MakeCanvas("Canvas");
    platform::CanvasScaler& scaler = canvas.gameObject().AddComponent<platform::CanvasScaler>();
    scaler.set_uiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.set_referenceResolution({1080, 1920});
    scaler.set_matchWidthOrHeight(0.5f);
    for (const Case& c : cases) {
        scaler.set_screenMatchMode(c.mode);
        // The screen is passed in as an argument, so the rows need neither a change of the real
        // screen size nor a frame between them.
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.factor, 1e-5f) << c.name;
        if (c.mode == Match::Expand) {
            // The whole reference area stays on the screen.
            const Vector2 units = c.screen / c.factor;
            // For 1920 x 1080 the canvas is about 3413 x 1920 units: the height fits exactly and
            // the width has room to spare. The tolerance absorbs rounding on the side that fits
            // exactly.
            EXPECT_GE(units.x, 1080.0f - kLayoutTolerance) << c.name;
            EXPECT_GE(units.y, 1920.0f - kLayoutTolerance) << c.name;
        }
    }
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndOffsets) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel =
        MakeRect("Panel", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // The bar spans the panel's bottom edge: its anchors are 400 apart across and 0 apart upwards,
    // so the two axes turn a size into sizeDelta differently.
    RectTransform& bar = MakeRect("Bar", panel.gameObject(), {0, 0}, {1, 0}, {0, 10}, {0, 20});

    // The wanted size less the anchor span becomes sizeDelta: 300 - 400 = -100 across, and 50 - 0
    // = 50 upwards.
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    ExpectNear(bar.sizeDelta(), {-100, 50}, kLayoutTolerance, "size delta");
    ExpectNear(bar.rect().size(), {300, 50}, kLayoutTolerance, "rect size");

    // Offsets are the corners' distances from the anchors.
    bar.set_offsetMin({10, 0});
    // The left edge is now at 10 and the right at 400 - 30 = 370, so the width is 360 and the
    // centre 190. That is 10 left of the anchors' middle at 200, hence the anchored position of
    // -10; upwards the centre of 0 to 40 is 20.
    bar.set_offsetMax({-30, 40});
    ExpectNear(bar.rect(), {-180, -20, 360, 40}, kLayoutTolerance, "rect from offsets");
    ExpectNear(bar.anchoredPosition(), {-10, 20}, kLayoutTolerance,
               "anchored position from offsets");
}

// Tweens and game code move interface objects through the Transform too.
TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel =
        MakeRect("Panel", canvas.gameObject(), {0, 0}, {0, 0}, {100, 100}, {200, 100});
    Frame();

    // A local position counts from the canvas centre, and the panel's anchor is the lower-left
    // corner at (-400, -300). The anchored position is the difference: (-250 + 400, -150 + 300) =
    // (150, 150).
    panel.transform().set_localPosition({-250, -150, 0});
    ExpectNear(panel.anchoredPosition(), {150, 150}, kLayoutTolerance, "after a local move");
    // In world space the same anchor is at the origin, so here the anchored position equals the
    // world position.
    panel.transform().set_position({100, 50, 0});
    ExpectNear(panel.anchoredPosition(), {100, 50}, kLayoutTolerance, "after a world move");

    // Moved again by the layout, the element keeps the position given through its Transform.
    canvas.gameObject().GetComponent<RectTransform>()->ForceUpdateRectTransforms();
    ExpectNear(panel.anchoredPosition(), {100, 50}, kLayoutTolerance, "after a layout pass");
}

TEST_F(RectTransformTest, ScreenPointToLocalPointOnAnOverlay) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    platform::CanvasScaler& scaler = canvas.gameObject().AddComponent<platform::CanvasScaler>();
    scaler.set_scaleFactor(2.0f);
    RectTransform& panel =
        MakeRect("Panel", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {100, 60});
    // A quarter turn: the panel's +x points up the screen.
    panel.transform().set_localEulerAngles({0, 0, 90});
    Frame();

    // Local points are in canvas units along the turned axes, with two pixels to a unit. (500,
    // 380) is 80 pixels up, so 40 along +x; (460, 300) is 40 pixels left, so 20 along +y. (600,
    // 300) gives -50 on y, beyond the half height of 30.
    struct Case {
        Vector2 screen;
        Vector2 local;
        bool inside;
    };
    // The pivot sits at screen (400 + 2 * 50, 300) = (500, 300).
    const std::array<Case, 4> cases{{
        {{500, 300}, {0, 0}, true},
        {{500, 380}, {40, 0}, true},
        {{460, 300}, {0, 20}, true},
        {{600, 300}, {0, -50}, false},
    }};
    for (const Case& c : cases) {
        Vector2 local;
        // The conversion must succeed for the last row too: a point outside the rectangle still
        // has a local position, and only the containment check tells the two apart.
        ASSERT_TRUE(platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            panel, c.screen, nullptr, local));
        ExpectNear(local, c.local, kLayoutTolerance, "local point");
        EXPECT_EQ(platform::RectTransformUtility::RectangleContainsScreenPoint(panel, c.screen),
                  c.inside)
            << c.screen.x << ", " << c.screen.y;
    }
}

// A camera canvas hangs in front of its camera so that it fills the view: what the
// camera projects and what the conversions compute must agree.
TEST_F(RectTransformTest, CameraCanvasFillsTheCameraView) {
    GameObject* eye = GameObject::Create("UICamera");
    // With the camera away from the origin and turned, a conversion that left out its position or
    // rotation would miss the expected numbers.
    eye->transform().set_position({5, 2, -10});
    eye->transform().set_eulerAngles({0, 30, 0});
    platform::Camera& camera = eye->AddComponent<platform::Camera>();
    camera.set_fieldOfView(50);

    for (const bool orthographic : {false, true}) {
        camera.set_orthographic(orthographic);
        camera.set_orthographicSize(4);
        platform::Canvas& canvas = MakeCanvas(orthographic ? "Ortho" : "Perspective");
        canvas.set_renderMode(platform::RenderMode::ScreenSpaceCamera);
        // The canvas needs both the camera and the plane distance before the frame that places it
        // in front of the view.
        canvas.set_worldCamera(&camera);
        canvas.set_planeDistance(20);
        RectTransform& element =
            MakeRect("Element", canvas.gameObject(), {0, 0}, {0, 0}, {200, 150}, {100, 80});
        Frame();

        // Without a scaler a unit is one pixel, so an anchored position of (200, 150) from the
        // lower-left corner must project to that pixel in either projection. The z value is the
        // depth from the camera, which is the plane distance.
        const Vector3 onScreen = camera.WorldToScreenPoint(element.transform().position());
        ExpectNear(onScreen.ToVector2(), {200, 150}, kLayoutTolerance, "pivot seen by the camera");
        EXPECT_NEAR(onScreen.z, 20.0f, 1e-2f);

        Vector2 local;
        ASSERT_TRUE(platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            element, {230, 130}, &camera, local));
        ExpectNear(local, {30, -20}, kLayoutTolerance, "local point through the camera");
        // The element reaches 50 pixels sideways and 40 up or down from (200, 150). (245, 185) is
        // 45 and 35 away, so inside; (255, 150) is 55 away, so outside.
        EXPECT_TRUE(
            platform::RectTransformUtility::RectangleContainsScreenPoint(element, {245, 185}));
        EXPECT_FALSE(
            platform::RectTransformUtility::RectangleContainsScreenPoint(element, {255, 150}));
        // The camera is shared by both passes, so this canvas is switched off before the next one
        // is made.
        canvas.gameObject().SetActive(false);
    }
}

// A slot built from a template, hung from its top-left corner, with a picture
// stretched inside a 12-unit margin; then sized and placed by code the way a
// screen lays out its cells. The picture must stay inside its slot.
TEST_F(RectTransformTest, StretchedChildFollowsATemplateParentSizedAndMovedInCode) {
    // The template names its components by type, so the types have to be registered before it is
    // instantiated.
    platform::RegisterUiComponents(platform::ComponentRegistry::Get());
    platform::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& page =
        MakeRect("Page", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 500});
    page.set_pivot({0, 1});
    // With its anchors on the slot's corners, a sizeDelta of -24 leaves 12 units on each side of
    // the picture, whatever size the slot has.
    const platform::GameObjectTemplate slotTemplate{platform::Json::parse(R"({
      "name": "Slot",
      "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [0, 0], "sizeDelta": [400, 300]}
      ],
      "children": [
        {"name": "Picture",
         "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [-24, -24]}
         ]}
      ]
    })")};
    GameObject* slot = platform::Instantiate(slotTemplate, &page.transform());
    ASSERT_NE(slot, nullptr);
    auto* slotRect = slot->GetComponent<RectTransform>();
    auto* picture = slot->transform().Find("Picture")->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(slotRect, nullptr);
    ASSERT_NE(picture, nullptr);
    // The slot is laid out once at its template size of 400 x 300, so the resize below has to move
    // a picture that already had a place.
    Frame();
    slotRect->set_sizeDelta({250, 100});
    slotRect->set_anchoredPosition({50, -30});
    Frame();

    std::array<Vector3, 4> slotCorners;
    std::array<Vector3, 4> pictureCorners;
    slotRect->GetWorldCorners(slotCorners);
    picture->GetWorldCorners(pictureCorners);
    // The corners run from lower-left at 0 to upper-right at 2. Only the distance between picture
    // and slot is compared, so the result does not hang on where the page lies; in the 250 x 100
    // slot the picture is 226 x 76.
    ExpectNear(pictureCorners[0].ToVector2(), slotCorners[0].ToVector2() + Vector2{12, 12},
               kLayoutTolerance, "picture's lower-left corner");
    ExpectNear(pictureCorners[2].ToVector2(), slotCorners[2].ToVector2() - Vector2{12, 12},
               kLayoutTolerance, "picture's upper-right corner");
}

}  // namespace
}  // namespace ui_test
