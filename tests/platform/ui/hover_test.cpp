// What the pointer is over is looked up when the pointer moves, presses or lets go, or when
// someone asks, and not in every frame while it stands still.
#include <gtest/gtest.h>

#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using platform::EventSystem;
using Log = std::vector<std::string>;

// A graphic that counts the hover and press look-ups that reach it.
class CountingImage final : public platform::Graphic {
  public:
    bool Raycast(Vector2 screenPoint, const platform::Camera* eventCamera) const override {
        ++lookUps;
        return platform::Graphic::Raycast(screenPoint, eventCamera);
    }
    mutable int lookUps = 0;
};

class HoverTest : public UiTest {
  protected:
    // A 200 x 200 button in the middle of the screen.
    CountingImage& MakeCountingTarget() {
        platform::Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& rect =
            MakeRect("Button", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
        rect.gameObject().AddComponent<PressRecorder>(log);
        return rect.gameObject().AddComponent<CountingImage>();
    }
};

TEST_F(HoverTest, AStillPointerIsNotLookedUpAgainUntilItMovesPressesOrIsAskedAbout) {
    CountingImage& button = MakeCountingTarget();
    MoveTo({400, 300});
    EXPECT_EQ(button.lookUps, 1);
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());

    // Standing still: no look-up in any frame.
    const int before = button.lookUps;
    Frame(30);
    EXPECT_EQ(button.lookUps, before);

    // Moving: one look-up a frame that it moved in.
    MoveTo({410, 300});
    MoveTo({420, 300});
    EXPECT_EQ(button.lookUps, before + 2);

    // A press and a release each see the screen as it is in their frame.
    Tap({420, 300});
    EXPECT_EQ(TakeLog(), (Log{"Button.down", "Button.up", "Button.click"}));
}

TEST_F(HoverTest, AskingAfterTheInterfaceChangedUnderAStillPointerSeesTheChange) {
    CountingImage& button = MakeCountingTarget();
    MoveTo({400, 300});
    ASSERT_TRUE(EventSystem::current().IsPointerOverGameObject());

    button.gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    button.gameObject().SetActive(true);
    Frame();
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());

    // A button that slides away from under a still, pressed pointer gets no click.
    Press({400, 300});
    button.gameObject().GetComponent<RectTransform>()->set_anchoredPosition({300, 0});
    Frame(3);
    Release({400, 300});
    EXPECT_EQ(TakeLog(), (Log{"Button.down", "Button.up"}));
}

}  // namespace
}  // namespace ui_test
