/*
 * Checks a road tile that gives way after a car has crossed it: a countdown starts once the board
 * is empty again, the fall is requested through BoardFall, and the board drops under gravity until
 * it is hidden. The fixture builds a board from a template, and the tests teleport cars on and off
 * it, stepping frames so that the vehicle counter notices. Progress is read from the RoadState,
 * Busy and BoardFall keys, the rigid body's flags and the shown colour. Most tests begin with
 * CrossWith, which returns at the start of the countdown, so their times are measured from there.
 */
#include "game/actors/board.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/actors/board_fall_node.h"
#include "game/actors/vehicle_counter.h"
#include "game/app/object_helper.h"
#include "game/behaviour/road_state.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/component_settings.h"
#include "platform/core/json.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "testing/log_capture.h"
#include "testing/near.h"
#include "tile_fixture.h"

namespace tiles_testing {
namespace {

using platform::Color;
using qt::BBKey;
using qt::Board;
using qt::RoadState;
using qt::Vehicle;

// The centre of cell (1, 1), as cells are one unit wide. The cars' parking place is far enough off
// that no collider reaches the board.
constexpr Vector3 kBoardCell(1.5f, 0.0f, 1.5f);
constexpr Vector3 kFarAway(40.5f, 0.0f, 40.5f);
// The tests' own copy of the delay, in seconds. It has to change together with the board's.
constexpr float kFallDelay = 0.8f;

// Compares all four channels, alpha included, with a small tolerance for float rounding.
bool SameColor(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f &&
           std::fabs(a.b - b.b) < 1e-4f && std::fabs(a.a - b.a) < 1e-4f;
}

// A falling board from the game's template on the grid, and cars that the test moves on and
// off it by hand, so the board's counter sees them come and go.
class BoardTest : public TileTest {
  protected:
    // `alter` changes the board as its template gave it, before the level would assemble it.
    Board& MakeBoard(std::string_view path = "Prefabs/Roads/Board_Straight",
                     const std::function<void(Board&)>& alter = nullptr) {
        GameObject* object =
            qt::ObjectHelper::CreateSceneObject(path, kBoardCell, Quaternion::identity());
        EXPECT_NE(object, nullptr) << path;
        Board& board = *object->GetComponent<Board>();
        if (alter) {
            alter(board);
        }
        Assemble(board);
        return board;
    }

    // The car has no route and moves only through Drive. It is parked far away before it gets its
    // collider, so it cannot count as being on the board too early. Its 0.3 by 0.5 footprint fits
    // well inside one cell.
    Vehicle& MakeCar(const char* name = "Car") {
        GameObject* car = GameObject::Create(name);
        car->transform().set_position(kFarAway);
        car->AddComponent<platform::BoxCollider>().set_size({0.3f, 0.2f, 0.5f});
        return car->AddComponent<Vehicle>();
    }
    // Moves the car at once, but the board's counter notices only in a later frame, so step frames
    // before checking anything.
    static void Drive(Vehicle& car, Vector3 position) { car.transform().set_position(position); }

    // What a level restart does to the board.
    static void Restart(Board& board) {
        // Activation is needed because a board that has finished falling is hidden. Nothing here
        // sets the keys, colour or body directly; the restart test checks that they are back to
        // normal after these calls.
        board.gameObject().SetActive(true);
        board.transform().set_position(kBoardCell);
        board.transform().set_rotation(Quaternion::identity());
        board.UpdatePose();
    }

    // A car drives onto the board, stays a moment and leaves; returns once the board has
    // noticed the board is empty again (the first frame of the countdown).
    void CrossWith(Vehicle& car, Board& board) {
        // Three frames on the board let the counter register the car; up to five more let it see
        // the car gone. A failed assertion here ends only this helper, not the test that called
        // it.
        Drive(car, kBoardCell);
        Frame(3);
        Drive(car, kFarAway);
        for (int frame = 0; frame < 5 && State(board) != RoadState::ElevatorFall; ++frame) {
            Frame();
        }
        ASSERT_EQ(State(board), RoadState::ElevatorFall);
    }

    static void ExpectNearPosition(qt::Actor& actor, Vector3 expected) {
        EXPECT_TRUE(testing_support::Near(actor.transform().position(), expected));
    }
    // For a board, ElevatorRise means resting at road level. ElevatorFall covers everything from
    // the first frame of the countdown until a restart, so it does not by itself mean that the
    // board is moving.
    static RoadState State(qt::Actor& actor) {
        return static_cast<RoadState>(actor.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value);
    }
    // Needs a board that still has its meshRenderer. The tests compare this colour with the one in
    // sharedMaterial().
    static Color Shown(Board& board) { return board.meshRenderer->material()->color(); }
    static platform::Rigidbody& Body(Board& board) {
        return *board.gameObject().GetComponent<platform::Rigidbody>();
    }
    // Falls and Held each need both flags, so they are not opposites: a body with only one flag
    // changed is neither. Both need the rigid body to exist.
    static bool Falls(Board& board) {
        return !Body(board).isKinematic() && Body(board).useGravity();
    }
    static bool Held(Board& board) {
        return Body(board).isKinematic() && !Body(board).useGravity();
    }
};

TEST_F(BoardTest, TheTemplatesShowTheirOwnColourHeldInPlaceAndTurnLikeAnyTile) {
    for (const char* path : {"Prefabs/Roads/Board_Straight", "Prefabs/Roads/Board_Curve"}) {
        SCOPED_TRACE(path);
        Board& board = MakeBoard(path);
        ASSERT_TRUE(board.meshRenderer);
        EXPECT_TRUE(SameColor(Shown(board), board.meshRenderer->sharedMaterial()->color()));
        // The two colours must differ, or the later checks for the active colour would prove
        // nothing.
        EXPECT_FALSE(SameColor(Shown(board), board.activeColor));
        EXPECT_TRUE(Held(board));
        EXPECT_EQ(State(board), RoadState::ElevatorRise);
        ASSERT_NE(board.GetTweenPath(), nullptr);

        Tap(board);
        Frame();
        EXPECT_TRUE(Key(board, BBKey::Busy));
        Seconds(1.0f);
        EXPECT_LT(YawGap(Yaw(board), 90.0f), 0.01f);
        EXPECT_NEAR(Height(board), 0.0f, 1e-4f);
        EXPECT_FALSE(Key(board, BBKey::Busy));
        // The next pass puts its board on the same cell, so this one is taken out of play first.
        board.gameObject().SetActive(false);
    }
}

// Five seconds is more than six times the delay, so a countdown that started without a car would
// show.
TEST_F(BoardTest, ABoardNoVehicleTouchedNeverFalls) {
    Board& board = MakeBoard();
    Seconds(5.0f);
    EXPECT_FALSE(Key(board, BBKey::BoardFall));
    EXPECT_FALSE(Key(board, BBKey::Busy));
    EXPECT_EQ(State(board), RoadState::ElevatorRise);
    EXPECT_NEAR(Height(board), 0.0f, 1e-4f);
    EXPECT_TRUE(board.gameObject().activeSelf());
    EXPECT_TRUE(Held(board));
}

TEST_F(BoardTest, AStandingCarHoldsTheBoardAndTheFallComesWhenItHasBeenEmptyForTheDelay) {
    Board& board = MakeBoard();
    Vehicle& car = MakeCar();
    Drive(car, kBoardCell);
    // Far longer than the 0.8 s delay: a countdown that began on arrival, not on leaving, would
    // have ended by now.
    Seconds(3.0f);
    // Occupied: nothing shows yet, however long the car stands there.
    EXPECT_EQ(State(board), RoadState::ElevatorRise);
    EXPECT_FALSE(Key(board, BBKey::Busy));
    EXPECT_FALSE(SameColor(Shown(board), board.activeColor));

    Drive(car, kFarAway);
    float countdownStart = -1.0f;
    for (int frame = 0; frame < 5 && countdownStart < 0.0f; ++frame) {
        Frame();
        if (State(board) == RoadState::ElevatorFall) {
            countdownStart = Now();
        }
    }
    ASSERT_GE(countdownStart, 0.0f);
    // From the first empty frame on: the active colour, busy, no taps, and no fall yet.
    EXPECT_TRUE(SameColor(Shown(board), board.activeColor));
    EXPECT_TRUE(Key(board, BBKey::Busy));
    // The two seconds only keep the loop from running forever; the assertion after it reports a
    // request that never came.
    while (!Key(board, BBKey::BoardFall) && Now() - countdownStart < 2.0f) {
        EXPECT_TRUE(Key(board, BBKey::Busy));
        EXPECT_EQ(State(board), RoadState::ElevatorFall);
        Frame();
    }
    ASSERT_TRUE(Key(board, BBKey::BoardFall));
    const float requestedAfter = Now() - countdownStart;
    EXPECT_GE(requestedAfter, kFallDelay - 1e-4f);
    // The request can only come on a frame, so it may be up to one frame late. The 1e-4 absorbs
    // rounding.
    EXPECT_LT(requestedAfter, kFallDelay + kFrameTime + 1e-4f);
    // The fall starts in the frame of the request.
    EXPECT_TRUE(Falls(board));
}

TEST_F(BoardTest, ASecondCarDuringTheCountdownDelaysTheRequestButDoesNotRestartIt) {
    struct Case {
        const char* what;
        float enterAfter;
        float leaveAfter;
        // Time of the request after the countdown started.
        float requestAfter;
    };
    // In the first case the car leaves at 0.5 s and the request still comes at 0.8 s; a restarted
    // countdown would give 1.3 s. In the second the delay ends at 0.8 s with the car on the board,
    // so the request waits until it leaves at 1.5 s, and not until 2.3 s.
    const Case cases[] = {
        {"in and out before the delay ends", 0.2f, 0.5f, kFallDelay},
        {"still on the board when the delay ends", 0.3f, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board& board = MakeBoard();
        Vehicle& first = MakeCar("First");
        Vehicle& second = MakeCar("Second");
        CrossWith(first, board);
        const float start = Now();
        float requested = -1.0f;
        while (requested < 0.0f && Now() - start < 3.0f) {
            const float elapsed = Now() - start;
            // The car is placed anew before each frame, so it enters and leaves on the first frame
            // at or after the given times.
            Drive(second,
                  elapsed >= c.enterAfter && elapsed < c.leaveAfter ? kBoardCell : kFarAway);
            Frame();
            if (Key(board, BBKey::BoardFall)) {
                requested = Now() - start;
            }
        }
        ASSERT_GE(requested, 0.0f);
        // A frame for the counter to see the car go, a frame for the watcher to see it.
        EXPECT_GE(requested, c.requestAfter - 1e-4f);
        EXPECT_LT(requested, c.requestAfter + 3.0f * kFrameTime);
        board.gameObject().SetActive(false);
    }
}

TEST_F(BoardTest, TheBoardFallsUnderGravityAndIsHiddenOnceTenUnitsDown) {
    Board& board = MakeBoard();
    Vehicle& car = MakeCar();
    CrossWith(car, board);
    while (!Falls(board) && board.gameObject().activeSelf()) {
        Frame();
    }
    const float fallStart = Now();
    float lastHeight = Height(board);
    while (board.gameObject().activeSelf() && Now() - fallStart < 3.0f) {
        Frame();
        EXPECT_LE(Height(board), lastHeight);
        lastHeight = Height(board);
    }
    EXPECT_FALSE(board.gameObject().activeSelf());
    // The height is at or below the limit, not equal to it, because the last frame can carry the
    // board past it.
    EXPECT_LE(Height(board), qt::BoardFallNode::FallDepth);
    // Free fall from road level: y = -g t^2 / 2 reaches -10 after about 1.43 s.
    EXPECT_NEAR(Now() - fallStart, 1.43f, 2.0f * kFrameTime);
    // Once hidden, the body is kinematic again and without gravity, so the board does not go on
    // falling.
    EXPECT_TRUE(Held(board));
    // Hidden, the board stays busy and untouchable until a restart.
    Seconds(2.0f);
    EXPECT_FALSE(board.gameObject().activeSelf());
    EXPECT_TRUE(Key(board, BBKey::Busy));
    EXPECT_EQ(State(board), RoadState::ElevatorFall);
}

TEST_F(BoardTest, ARestartAtAnyStageOfTheFallPutsTheBoardBackIntactAndWatchingAfresh) {
    struct Case {
        const char* what;
        // Seconds after the countdown started.
        float restartAfter;
    };
    // Measured against the 0.8 s delay and a fall of about 1.43 s: 0.4 s is mid-countdown, 1.5 s
    // is 0.7 s into the fall and some 2.4 units down, and 4.0 s is well past the end at about 2.23
    // s.
    const Case cases[] = {
        {"during the countdown", 0.4f},
        {"while falling", 1.5f},
        {"once gone", 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board& board = MakeBoard();
        Vehicle& car = MakeCar();
        CrossWith(car, board);
        Seconds(c.restartAfter);
        Restart(board);
        EXPECT_TRUE(board.gameObject().activeSelf());
        ExpectNearPosition(board, kBoardCell);
        EXPECT_TRUE(Held(board));
        EXPECT_TRUE(SameColor(Shown(board), board.meshRenderer->sharedMaterial()->color()));
        EXPECT_FALSE(Key(board, BBKey::BoardFall));
        EXPECT_FALSE(Key(board, BBKey::Busy));
        EXPECT_EQ(State(board), RoadState::ElevatorRise);
        EXPECT_FALSE(qt::VehicleCounter::HasVehicles(board));

        // No car since the restart: it stays, and takes taps again.
        Seconds(2.0f);
        ExpectNearPosition(board, kBoardCell);
        EXPECT_EQ(State(board), RoadState::ElevatorRise);
        EXPECT_FALSE(Key(board, BBKey::BoardFall));

        // The next car to cross makes it give way again.
        CrossWith(car, board);
        // Just past the delay: the request has been made, but the board has fallen for only about
        // 0.1 s and is still far from being hidden.
        Seconds(kFallDelay + 0.1f);
        EXPECT_TRUE(Key(board, BBKey::BoardFall));
        EXPECT_TRUE(Falls(board));
        board.gameObject().SetActive(false);
    }
}

TEST_F(BoardTest, WithoutRendererItFallsUnchangedAndWithoutRigidBodyItNeverFalls) {
    Board& plain = MakeBoard("Prefabs/Roads/Board_Straight",
                             [](Board& board) { board.meshRenderer = nullptr; });
    Vehicle& car = MakeCar();
    // The board no longer points to its renderer, so the colour is read from the Ground child
    // directly.
    const Color before = plain.gameObject()
                             .transform()
                             .Find("Ground")
                             ->gameObject()
                             .GetComponent<platform::MeshRenderer>()
                             ->sharedMaterial()
                             ->color();
    CrossWith(car, plain);
    // Delay plus fall take about 2.23 s, so after 2.8 s the board must be gone.
    Seconds(kFallDelay + 2.0f);
    EXPECT_FALSE(plain.gameObject().activeSelf());
    EXPECT_TRUE(SameColor(plain.gameObject()
                              .transform()
                              .Find("Ground")
                              ->gameObject()
                              .GetComponent<platform::MeshRenderer>()
                              ->sharedMaterial()
                              ->color(),
                          before));

    Board& stuck = MakeBoard("Prefabs/Roads/Board_Straight", [](Board& board) {
        // The body is removed before the board is assembled, so the board never has one to drop.
        platform::DestroyImmediate(board.gameObject().GetComponent<platform::Rigidbody>());
    });
    CrossWith(car, stuck);
    Seconds(kFallDelay + 3.0f);
    // The countdown and the request do not depend on the body. Only the drop does, so the board
    // stays active on its cell in the fall state.
    EXPECT_TRUE(Key(stuck, BBKey::BoardFall));
    EXPECT_TRUE(stuck.gameObject().activeSelf());
    ExpectNearPosition(stuck, kBoardCell);
    EXPECT_EQ(State(stuck), RoadState::ElevatorFall);
}

// The object is bare and has no child called Planks. The lookup leaves the renderer empty and logs
// a warning that names the settings' label, the field and the path, while the colour in the same
// settings is still applied.
TEST_F(BoardTest, ARendererPathThatLeadsNowhereIsReported) {
    // Has to exist before Configure runs, or the warning would not be captured.
    testing_support::LogCapture log;
    GameObject* object = GameObject::Create("Board");
    Board& board = object->AddComponent<Board>();
    const platform::Json settings = {{"meshRenderer", "Planks"}, {"activeColor", "#FF0000"}};
    board.Configure(platform::ComponentSettings(settings, *object, *object, "test board"));
    EXPECT_FALSE(board.meshRenderer);
    EXPECT_TRUE(SameColor(board.activeColor, Color::red()));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "test board: meshRenderer \"Planks\""));
}

}  // namespace
}  // namespace tiles_testing
