/*
 * Feeds mouse events to the running game and checks what the pointer state and the click
 * recognizer report after each poll. Both objects carry state from one poll to the next, so the
 * steps of a test form one sequence and cannot be reordered. The tests cover an ordinary press,
 * move and release, and a press that is dragged past the screen edge.
 */
#include <gtest/gtest.h>

#include "game/app/game_app.h"
#include "game/game_fixture.h"
#include "game/input/gesture_recognizer.h"
#include "game/input/player_input.h"
#include "platform/core/input.h"

namespace {

using qt::GestureRecognizer;
using qt::PlayerInput;
using State = qt::PlayerInput::StateType;

// The pointer and the click as the play state polls them, frame by frame.
class PointerTest : public game_testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Comes after the base SetUp, which starts the game and already runs a frame; both objects
        // then begin from a reset state.
        input().Reset();
        gestures().Reset();
    }
    static PlayerInput& input() { return qt::GameApp::PlayerInput(); }
    static GestureRecognizer& gestures() { return qt::GameApp::GestureRecognizer(); }
    // One frame of the engine, then the game's polling in play order.
    void Poll() {
        // The engine frame comes first so that the event just fed in is there for the two updates
        // to see.
        Frame();
        input().Update();
        gestures().Update();
    }
};

TEST_F(PointerTest, APressClicksOnItsFirstFrameOnly) {
    platform::InputFeed::MouseButton(0, true, {300, 400});
    Poll();
    EXPECT_EQ(input().m_State, State::Pressed);
    EXPECT_EQ(gestures().m_Type, GestureRecognizer::Type::gT_Click);
    EXPECT_EQ(gestures().m_ClickPosition, platform::Vector2(300, 400));

    platform::InputFeed::MouseMove({320, 420});
    Poll();
    // The button is still down, yet the click is gone: holding or moving does not repeat it.
    EXPECT_EQ(gestures().m_Type, GestureRecognizer::Type::gT_None);
    EXPECT_EQ(input().m_MovePoint, platform::Vector2(320, 420));

    platform::InputFeed::MouseButton(0, false, {330, 430});
    Poll();
    EXPECT_EQ(input().m_State, State::Released);
    // Measured from the press at (300, 400), not from the last move to (320, 420), which would
    // give (10, 10).
    EXPECT_EQ(input().m_MoveVector, platform::Vector2(30, 30));
    EXPECT_FALSE(gestures().m_Pressing);
    Poll();  // a release shows for one frame
    EXPECT_EQ(input().m_State, State::None);

    platform::InputFeed::MouseButton(0, true, {10, 10});
    Poll();
    EXPECT_EQ(gestures().m_Type, GestureRecognizer::Type::gT_Click);
}

TEST_F(PointerTest, APressDraggedOffTheScreenEndsThereButItsEdgeIsInside) {
    platform::InputFeed::MouseButton(0, true, {500, 500});
    Poll();
    // Exactly the fixture's screen size, which still counts as inside; x = 1081 below is one pixel
    // too far.
    platform::InputFeed::MouseMove({1080, 1920});
    Poll();
    EXPECT_EQ(input().m_State, State::Pressed);

    platform::InputFeed::MouseMove({1081, 900});
    Poll();
    EXPECT_EQ(input().m_State, State::Released);
    EXPECT_EQ(input().m_ReleasedPoint, platform::Vector2(0, 0));  // keeps its old value
    EXPECT_FALSE(gestures().m_Pressing);
    Poll();  // still held off the screen: reset, then released again
    EXPECT_EQ(input().m_State, State::Released);
    platform::InputFeed::MouseButton(0, false, {1081, 900});
    Poll();
    // Letting go of the real button out there leads to None and not to one more release.
    EXPECT_EQ(input().m_State, State::None);
    platform::InputFeed::MouseButton(0, true, {200, 200});
    Poll();
    // The drag off the screen leaves nothing behind that would block the next click.
    EXPECT_EQ(gestures().m_Type, GestureRecognizer::Type::gT_Click);
}

}  // namespace
