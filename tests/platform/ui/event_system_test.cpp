#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using platform::Button;
using platform::Color;
using platform::EventSystem;
using Log = std::vector<std::string>;

using EventSystemTest = UiTest;

TEST_F(EventSystemTest, PressGoesToTheTopmostElement) {
    platform::Canvas& low = MakeCanvas("Low", 0);
    platform::Canvas& high = MakeCanvas("High", 5);
    GameObject& back = MakeTarget("Back", low.gameObject(), {400, 300}, {400, 400});
    MakeTarget("Front", low.gameObject(), {300, 300}, {100, 100});
    MakeTarget("Child", back, {500, 300}, {100, 100});
    MakeTarget("Popup", high.gameObject(), {650, 500}, {100, 100});
    // Made after the popup canvas but sorted below it.
    MakeTarget("Overlap", low.gameObject(), {650, 500}, {100, 100});

    struct Case {
        Vector2 at;
        const char* expected;
    };
    const Case cases[] = {
        {{400, 300}, "Back.down"},   // only the big panel
        {{300, 300}, "Front.down"},  // a later sibling lies over an earlier one
        {{500, 300}, "Child.down"},  // a child lies over its parent
        {{650, 500}, "Popup.down"},  // a higher sorting order wins over creation order
        {{50, 50}, nullptr},         // nothing there
    };
    for (const Case& c : cases) {
        Press(c.at);
        const Log pressed = TakeLog();
        if (c.expected == nullptr) {
            EXPECT_TRUE(pressed.empty()) << c.at.x << ", " << c.at.y;
            EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
        } else {
            EXPECT_EQ(pressed, Log{c.expected});
            EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
        }
        Release(c.at);
        TakeLog();
    }

    // Raising the low canvas puts its overlapping element on top.
    low.set_sortingOrder(10);
    Press({650, 500});
    EXPECT_EQ(TakeLog(), Log{"Overlap.down"});
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAbove) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeTarget("Panel", canvas.gameObject(), {400, 300}, {400, 400});
    // A plain image with no handler of its own.
    RectTransform& icon = MakeRect("Icon", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    icon.gameObject().AddComponent<platform::Image>();

    Tap({400, 300});
    EXPECT_EQ(TakeLog(), (Log{"Panel.down", "Panel.up", "Panel.click"}));
}

// What a press at a point would go to, asked without pressing: the board
// asks it to leave presses that the interface takes.
TEST_F(EventSystemTest, PressTargetAtNamesWhatWouldTakeThePress) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    // A backdrop that handles nothing, a button on it, and an icon on the button.
    RectTransform& backdrop =
        MakeRect("Backdrop", canvas.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop.gameObject().AddComponent<platform::Image>();
    RectTransform& button =
        MakeRect("Button", backdrop.gameObject(), {0, 0}, {0, 0}, {100, 100}, {120, 120});
    button.gameObject().AddComponent<platform::Image>();
    button.gameObject().AddComponent<Button>();
    RectTransform& icon =
        MakeRect("Icon", button.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    icon.gameObject().AddComponent<platform::Image>();
    MakeTarget("Clickable", canvas.gameObject(), {600, 300}, {100, 100});
    Frame();

    struct Case {
        Vector2 at;
        const GameObject* expected;
    };
    const Case cases[] = {
        {{100, 100}, &button.gameObject()},  // the icon passes the press up to its button
        {{150, 150}, &button.gameObject()},  // the button itself
        {{400, 500}, nullptr},               // only the backdrop: nobody takes it
        {{600, 300}, &canvas.gameObject().transform().Find("Clickable")->gameObject()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventSystem::current().PressTargetAt(c.at), c.expected)
            << c.at.x << ", " << c.at.y;
    }
    EXPECT_TRUE(TakeLog().empty()) << "asking presses nothing";
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    const PressRecorder& a = *MakeTarget("A", canvas.gameObject(), {200, 300}, {100, 100}, false)
                                  .GetComponent<PressRecorder>();
    MakeTarget("B", canvas.gameObject(), {600, 300}, {100, 100}, false);

    Tap({200, 300});
    EXPECT_EQ(TakeLog(), (Log{"A.down", "A.up", "A.click"}));
    EXPECT_EQ(a.last.pressPosition, Vector2(200, 300));
    EXPECT_EQ(a.last.pointerId, platform::PointerEventData::kMousePointerId);

    // Released over another element: the pressed one hears the release, nobody clicks.
    Press({200, 300});
    Release({600, 300});
    EXPECT_EQ(TakeLog(), (Log{"A.down", "A.up"}));

    // Released over empty space.
    Press({200, 300});
    Release({400, 500});
    EXPECT_EQ(TakeLog(), (Log{"A.down", "A.up"}));

    // Wandering off and back before the release still clicks.
    Press({200, 300});
    MoveTo({400, 500});
    MoveTo({210, 290});
    Release({210, 290});
    EXPECT_EQ(TakeLog(), (Log{"A.down", "A.up", "A.click"}));

    // An element that drags itself still clicks when released over itself.
    MakeTarget("Slider", canvas.gameObject(), {400, 100}, {200, 50});
    Press({400, 100});
    MoveTo({450, 100});
    Release({450, 100});
    EXPECT_EQ(TakeLog(), (Log{"Slider.down", "Slider.beginDrag", "Slider.drag", "Slider.up",
                              "Slider.click", "Slider.endDrag"}));
}

TEST_F(EventSystemTest, DragStartsAfterTheThreshold) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    GameObject& page = MakeTarget("Page", canvas.gameObject(), {400, 300}, {600, 400});
    PointerRecorder& recorder = *page.GetComponent<PointerRecorder>();

    Press({400, 300});
    MoveTo({406, 300});  // 6 px: not a drag yet
    MoveTo({409, 303});  // under 10 px still
    EXPECT_EQ(TakeLog(), Log{"Page.down"});

    MoveTo({415, 300});
    EXPECT_EQ(TakeLog(), (Log{"Page.beginDrag", "Page.drag"}));
    EXPECT_EQ(recorder.last.delta, Vector2(6, -3));
    EXPECT_TRUE(recorder.last.dragging);

    Frame();  // no movement, no drag event
    MoveTo({450, 320});
    EXPECT_EQ(TakeLog(), Log{"Page.drag"});
    EXPECT_EQ(recorder.last.delta, Vector2(35, 20));

    Release({450, 320});
    // The press and the drag belong to the same object, so the release still clicks.
    EXPECT_EQ(TakeLog(), (Log{"Page.up", "Page.click", "Page.endDrag"}));
}

TEST_F(EventSystemTest, DragTakenByAParentEndsTheChildsPress) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    GameObject& pages = MakeTarget("Pages", canvas.gameObject(), {400, 300}, {600, 400});
    RectTransform& photo = MakeRect("Photo", pages, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    photo.gameObject().AddComponent<platform::Image>();
    Button& button = photo.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&clicks] { ++clicks; });

    Press({400, 300});
    MoveTo({430, 300});
    Release({430, 300});
    EXPECT_EQ(TakeLog(), (Log{"Pages.beginDrag", "Pages.drag", "Pages.endDrag"}));
    EXPECT_EQ(clicks, 0);

    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect =
        MakeRect("Restart", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 60});
    platform::Image& image = rect.gameObject().AddComponent<platform::Image>();
    image.set_color(Color(0.2f, 0.4f, 0.6f, 1.0f));
    Button& button = rect.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&clicks] { ++clicks; });
    ASSERT_EQ(button.targetGraphic(), &image);

    Tap({400, 300});
    EXPECT_EQ(clicks, 1);

    button.set_interactable(false);
    Seconds(0.5f);  // past the colour fade
    const Color disabled = button.colors().disabledColor;
    EXPECT_EQ(image.GetTint(), disabled);
    EXPECT_EQ(image.color(), Color(0.2f, 0.4f, 0.6f, 1.0f)) << "the authored colour stays";
    EXPECT_FLOAT_EQ(image.drawColor().a, disabled.a);
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);

    // A canvas group above can withhold interaction as well.
    button.set_interactable(true);
    platform::CanvasGroup& group = canvas.gameObject().AddComponent<platform::CanvasGroup>();
    group.set_interactable(false);
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    Seconds(0.5f);
    EXPECT_EQ(image.GetTint(), disabled);

    group.set_interactable(true);
    Tap({400, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonTintsWhilePressed) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect =
        MakeRect("Next", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 60});
    platform::Image& image = rect.gameObject().AddComponent<platform::Image>();
    Button& button = rect.gameObject().AddComponent<Button>();
    platform::ColorBlock colors = button.colors();
    colors.fadeDuration = 0.0f;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    colors.selectedColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
    button.set_colors(colors);
    EXPECT_EQ(image.GetTint(), Color::white());

    Press({400, 300});
    EXPECT_EQ(image.GetTint(), colors.pressedColor);
    Release({400, 300});
    // Pressed controls stay selected until something else is pressed.
    EXPECT_EQ(image.GetTint(), colors.selectedColor);
    Tap({50, 50});
    EXPECT_EQ(image.GetTint(), colors.normalColor);
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockRaycastsLetsPointersThrough) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    MakeTarget("Board", canvas.gameObject(), {400, 300}, {800, 600});
    GameObject& overlay = MakeTarget("Overlay", canvas.gameObject(), {400, 300}, {300, 300});
    MakeTarget("Hint", overlay, {400, 300}, {50, 50});
    platform::CanvasGroup& group = overlay.AddComponent<platform::CanvasGroup>();

    Press({400, 300});
    Release({400, 300});
    EXPECT_EQ(TakeLog().front(), "Hint.down");

    group.set_blocksRaycasts(false);
    Press({400, 300});
    EXPECT_EQ(TakeLog(), Log{"Board.down"});
    Release({400, 300});
    TakeLog();

    // A child group that ignores its parents blocks again.
    platform::CanvasGroup& own =
        overlay.transform().Find("Hint")->gameObject().AddComponent<platform::CanvasGroup>();
    own.set_ignoreParentGroups(true);
    Press({400, 300});
    EXPECT_EQ(TakeLog(), Log{"Hint.down"});
    Release({400, 300});
    TakeLog();

    // Fully transparent graphics still catch the pointer; hidden objects do not.
    group.set_blocksRaycasts(true);
    group.set_alpha(0.0f);
    Press({400, 300});
    EXPECT_EQ(TakeLog(), Log{"Hint.down"});
    Release({400, 300});
    TakeLog();
    overlay.SetActive(false);
    Press({400, 300});
    EXPECT_EQ(TakeLog(), Log{"Board.down"});
}

TEST_F(EventSystemTest, TouchesAreSeparatePointers) {
    platform::InputFeed::SetTouchSupported(true);
    platform::Canvas& canvas = MakeCanvas("Canvas");
    MakeTarget("Left", canvas.gameObject(), {200, 300}, {100, 100});
    MakeTarget("Right", canvas.gameObject(), {600, 300}, {100, 100});
    using platform::InputFeed;
    using platform::TouchPhase;

    InputFeed::TouchEvent(3, TouchPhase::Began, {200, 300});
    InputFeed::TouchEvent(7, TouchPhase::Began, {600, 300});
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"Left.down", "Right.down"}));
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(3));
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(4));

    InputFeed::TouchEvent(3, TouchPhase::Ended, {200, 300});
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"Left.up", "Left.click"}));
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(7));

    // Lifted away from everything: the last move still drags, then the press ends.
    InputFeed::TouchEvent(7, TouchPhase::Ended, {600, 100});
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"Right.beginDrag", "Right.drag", "Right.up", "Right.endDrag"}));
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());

    // The mouse is not read on a touch screen.
    Tap({200, 300});
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
}  // namespace ui_test
