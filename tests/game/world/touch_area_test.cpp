/*
 * Presses, drags and releases a pointer on a touch area and checks that m_Msg holds the latest
 * message after each stage: None before any input, Down on the press, Move during the drag, Up on
 * the release, then Down for the next press.
 */
#include <gtest/gtest.h>

#include "game/world/touch_area.h"
#include "platform/ui/ui_fixture.h"

namespace {

using qt::TouchArea;

class TouchAreaTest : public ui_test::UiTest {};

TEST_F(TouchAreaTest, PassesOnPressDragAndRelease) {
    platform::Canvas& canvas = MakeCanvas("HUD");
    platform::RectTransform& surface =
        MakeRect("TouchArea", canvas.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    TouchArea& area = surface.gameObject().AddComponent<TouchArea>();
    EXPECT_EQ(area.m_Msg, TouchArea::Message::None);

    Press({400, 300});
    EXPECT_EQ(area.m_Msg, TouchArea::Message::Down);
    MoveTo({460, 300});
    MoveTo({520, 300});
    EXPECT_EQ(area.m_Msg, TouchArea::Message::Move);
    Release({520, 300});
    EXPECT_EQ(area.m_Msg, TouchArea::Message::Up);

    // A new press after the release is passed on again.
    Press({100, 100});
    EXPECT_EQ(area.m_Msg, TouchArea::Message::Down);
}

}  // namespace
