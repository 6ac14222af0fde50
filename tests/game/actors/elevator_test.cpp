#include "game/actors/elevator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/actors/elevator_handle.h"
#include "game/actors/elevator_handle_idle_node.h"
#include "game/actors/props.h"
#include "game/actors/riser.h"
#include "game/actors/vehicle_counter.h"
#include "game/behaviour/road_state.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/level_world.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/render/animation.h"

namespace {

using level_testing::LevelWorldTest;
using platform::GameObject;
using platform::Vector3;
using qt::BBKey;
using qt::Elevator;
using qt::ElevatorHandle;
using qt::GameApp;
using qt::RoadState;
using qt::Vehicle;

constexpr float kLowered = qt::Riser::ElevatorFallHeight;
constexpr float kFrame = 1.0f / 30.0f;

// Runs the active level's actors once a frame, as the running scene does during play.
class ActiveLevelDriver final : public platform::Component {
  public:
    void Update() override {
        if (qt::GameLevel* level = GameApp::GameScene().m_ActiveLevel) {
            level->OnUpdate();
        }
    }
};

// A level from a level file, assembled on an empty grid (its lines are the world's lines)
// and made the active one, its actors driven every frame: the lifts, switches and cars of
// the file at work without the player's car.
class LiftTest : public LevelWorldTest {
  protected:
    qt::GameLevel& Play(const std::string& levelText) {
        UseLevelFiles({levelText});
        qt::GameLevel& level = Assemble(1);
        GameApp::GameScene().m_ActiveLevel = &level;
        GameObject::Create("ActiveLevelDriver")->AddComponent<ActiveLevelDriver>();
        level_ = &level;
        return level;
    }

    static qt::Road& TileAt(int column, int line) {
        qt::Road* road = GameApp::GridSystem().GetRoad(Cell(column, line));
        EXPECT_NE(road, nullptr) << column << ", " << line;
        return *road;
    }
    static Elevator& LiftAt(int column, int line) {
        auto* lift = dynamic_cast<Elevator*>(&TileAt(column, line));
        EXPECT_NE(lift, nullptr) << column << ", " << line;
        return *lift;
    }
    static ElevatorHandle& SwitchAt(int column, int line) {
        auto* handle = dynamic_cast<ElevatorHandle*>(&TileAt(column, line));
        EXPECT_NE(handle, nullptr) << column << ", " << line;
        return *handle;
    }
    // The level's car that started on the cell.
    Vehicle& CarFrom(int column, int line) const {
        const std::string name = "Car_" + std::to_string(column) + "_" + std::to_string(line);
        for (const auto& car : level_->m_Vehicles) {
            if (car && car->gameObject().name() == name) {
                return *car;
            }
        }
        ADD_FAILURE() << "no car " << name;
        return *level_->m_Vehicles.front();
    }

    static Vector3 Cell(int column, int line) {
        return {static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(line) + 0.5f};
    }
    static int Index(int column, int line) { return qt::GridCells::GetIndex(Cell(column, line)); }

    static RoadState State(qt::Actor& actor) {
        return static_cast<RoadState>(actor.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value);
    }
    // What a switch does: asks the lift to rise or to sink.
    static void Request(Elevator& lift, RoadState state) {
        lift.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value = static_cast<int>(state);
    }
    static float Height(const qt::Actor& actor) { return actor.transform().position().y; }
    static std::size_t CarsOn(qt::Actor& tile) {
        const qt::VehicleList* cars = qt::VehicleCounter::GetVehicles(tile);
        return cars != nullptr ? cars->size() : 0;
    }
    static int CurrentCell(Vehicle& car) {
        const qt::PathInfo* current = car.GetPathInfo(BBKey::CurrentPathInfo);
        return current != nullptr ? current->m_GridIndex : -1;
    }

    // Frames until `done` holds (checked after each frame); false if it never did.
    bool FramesUntil(const std::function<bool()>& done, float seconds = 10.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            Frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    // Raises the lift as a switch would and waits until it stands at road level, free.
    void Raise(Elevator& lift) {
        Request(lift, RoadState::ElevatorRising);
        ASSERT_TRUE(FramesUntil(
            [&] { return State(lift) == RoadState::ElevatorRise && !Key(lift, BBKey::Busy); }));
    }

    qt::GameLevel* level_ = nullptr;
};

// One lift in the left lane and its switch in the right lane, nothing driving.
const char* const kLoneLift = R"({
    "lines": [". . S0 . .", "S0 . S0 . S0", ". . S0 . ."],
    "lifts": [{"at": [0, 1], "groupID": 1}],
    "switches": [{"at": [4, 1], "groupID": 1}]
})";

TEST_F(LiftTest, ARiseAndAFallRunAtTwoUnitsASecondBetweenTheLoweredHeightAndTheRoad) {
    Play(kLoneLift);
    Elevator& lift = LiftAt(0, 1);
    EXPECT_FLOAT_EQ(Height(lift), kLowered);
    EXPECT_EQ(State(lift), RoadState::ElevatorFall);
    EXPECT_TRUE(Key(lift, BBKey::Busy));

    struct Case {
        RoadState request;
        float from;
        float to;
        RoadState done;
    };
    for (const Case c :
         {Case{RoadState::ElevatorRising, kLowered, 0.0f, RoadState::ElevatorRise},
          Case{RoadState::ElevatorFalling, 0.0f, kLowered, RoadState::ElevatorFall}}) {
        SCOPED_TRACE(static_cast<int>(c.request));
        Request(lift, c.request);
        Frame();  // the controller takes the request and starts the riser
        EXPECT_FLOAT_EQ(Height(lift), c.from);
        EXPECT_TRUE(Key(lift, BBKey::Busy));
        // 0.5 units at 2 units a second: a quarter second, eight frames of 1/30 s.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        for (int frame = 1; frame <= 8; ++frame) {
            Frame();
            const float expected = c.from + direction * 2.0f * kFrame * static_cast<float>(frame);
            const float clamped =
                direction > 0 ? std::fmin(expected, c.to) : std::fmax(expected, c.to);
            EXPECT_NEAR(Height(lift), clamped, 1e-4f) << frame;
            EXPECT_EQ(State(lift), frame < 8 ? c.request : c.done) << frame;
            if (frame < 8) {
                EXPECT_TRUE(Key(lift, BBKey::Busy)) << frame;
            }
        }
        Frame(3);
        EXPECT_FLOAT_EQ(Height(lift), c.to);
        EXPECT_EQ(State(lift), c.done);
        // Raised it is free for routes and taps; lowered it stays busy.
        EXPECT_EQ(Key(lift, BBKey::Busy), c.done == RoadState::ElevatorFall);
    }
}

TEST_F(LiftTest, AStarOnALoweredLiftRidesUpWithItAndIsTouchableOnlyAtTheTop) {
    Play(R"({
        "lines": [". . S0 . .", "S0 . S0 . S0", ". . S0 . ."],
        "lifts": [{"at": [0, 1], "groupID": 1}],
        "switches": [{"at": [4, 1], "groupID": 1}],
        "stars": [[0, 1]]
    })");
    Elevator& lift = LiftAt(0, 1);
    qt::Grid* slot = GameApp::GridSystem().GetGrid(Cell(0, 1));
    ASSERT_NE(slot, nullptr);
    qt::Props* star = slot->m_Props.get();
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(Height(*star), kLowered);
    EXPECT_EQ(State(*star), RoadState::ElevatorFall);

    Request(lift, RoadState::ElevatorRising);
    int movingFrames = 0;
    while (State(lift) != RoadState::ElevatorRise && movingFrames < 20) {
        Frame();
        ++movingFrames;
        EXPECT_FLOAT_EQ(Height(*star), Height(lift)) << movingFrames;
        if (State(lift) != RoadState::ElevatorRise) {
            EXPECT_NE(State(*star), RoadState::ElevatorRise) << movingFrames;
        }
    }
    EXPECT_EQ(State(*star), RoadState::ElevatorRise);
    EXPECT_FLOAT_EQ(Height(*star), 0.0f);
    // Still over the lift's spawn point.
    EXPECT_NEAR(star->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(star->transform().position().z, 1.5f, 1e-4f);
}

TEST_F(LiftTest, ARaisedLiftTurnsWhenTappedAndItsFallWaitsUntilThePressIsOver) {
    Play(kLoneLift);
    Elevator& lift = LiftAt(0, 1);
    Raise(lift);
    lift.GetBBValue<qt::BBValue_Bool>(BBKey::Touch).value = true;  // an accepted tap
    Frame();
    ASSERT_TRUE(Key(lift, BBKey::Busy));
    Request(lift, RoadState::ElevatorFalling);
    while (Key(lift, BBKey::Busy)) {
        Frame();
        // Only the press moves it while it is pressed.
        EXPECT_GE(Height(lift), -0.2f - 1e-4f);
        EXPECT_EQ(State(lift), RoadState::ElevatorFalling);
        ASSERT_LT(platform::Time::time(), 20.0f);
    }
    EXPECT_NEAR(lift.transform().eulerAngles().y, 90.0f, 1e-3f);
    ASSERT_TRUE(FramesUntil([&] { return State(lift) == RoadState::ElevatorFall; }, 1.0f));
    EXPECT_FLOAT_EQ(Height(lift), kLowered);
}

TEST_F(LiftTest, AFallAskedForOnTheWayUpWaitsForTheTopAndNeverFreesTheLiftOnTheWay) {
    Play(kLoneLift);
    Elevator& lift = LiftAt(0, 1);
    Request(lift, RoadState::ElevatorRising);
    Frame(4);
    ASSERT_LT(Height(lift), 0.0f);
    Request(lift, RoadState::ElevatorFalling);
    float highest = Height(lift);
    ASSERT_TRUE(FramesUntil(
        [&] {
            highest = std::fmax(highest, Height(lift));
            // A tile at road level takes taps; this one is on its way back down.
            EXPECT_NE(State(lift), RoadState::ElevatorRise);
            return State(lift) == RoadState::ElevatorFall;
        },
        2.0f));
    EXPECT_FLOAT_EQ(highest, 0.0f);
    EXPECT_FLOAT_EQ(Height(lift), kLowered);
    EXPECT_TRUE(Key(lift, BBKey::Busy));

    // On the way down a rise request turns it straight back.
    Raise(lift);
    Request(lift, RoadState::ElevatorFalling);
    Frame(4);
    const float turnedAt = Height(lift);
    ASSERT_LT(turnedAt, 0.0f);
    Request(lift, RoadState::ElevatorRising);
    Frame(3);  // one frame on down while the request is taken, then back up
    EXPECT_GT(Height(lift), turnedAt);
}

// Cars in the left lane come up to the lowered lift at (0, 1) and wait for it; what lies
// beyond the lift decides whether a car parks on it or drives across.
struct CarsCase {
    const char* name;
    const char* level;
    int liftLine;
    bool sinks;
};

TEST_F(LiftTest, AParkedCarSinksWithTheLiftButACarDrivingAcrossOrTwoCarsHoldItUp) {
    const CarsCase cases[] = {
        {"one car parked at the end of its road on the lift", R"({
            "lines": ["S0 . S0 . S0", "S0 . S0 . .", ". . S0 . ."],
            "cars": [{"at": [0, 0]}],
            "lifts": [{"at": [0, 1], "groupID": 1}], "switches": [{"at": [4, 0], "groupID": 1}]
         })",
         1, true},
        {"one car driving across the lift", R"({
            "lines": ["S0 . S0 . S0", "S0 . S0 . .", "S0 . S0 . .", "S0 . S0 . ."],
            "cars": [{"at": [0, 0]}],
            "lifts": [{"at": [0, 1], "groupID": 1}], "switches": [{"at": [4, 0], "groupID": 1}]
         })",
         1, false},
        {"two cars, one parked on the lift and one queued behind it", R"({
            "lines": ["S0 . S0 . S0", "S0 . S0 . .", "S0 . S0 . .", ". . S0 . ."],
            "cars": [{"at": [0, 0]}, {"at": [0, 1]}],
            "lifts": [{"at": [0, 2], "groupID": 1}], "switches": [{"at": [4, 0], "groupID": 1}]
         })",
         2, false},
    };
    for (const CarsCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        Play(c.level);
        Elevator& lift = LiftAt(0, c.liftLine);
        const int liftCell = Index(0, c.liftLine);
        Vehicle& front = CarFrom(0, c.liftLine - 1);
        if (level_->m_Vehicles.size() == 1) {
            Frame(30);
            EXPECT_NE(CurrentCell(front), liftCell);  // no route onto a lowered lift
        }
        // Up at once for two cars, before the second catches up with the first: two cars queued
        // before a lowered lift both brake for good (a car's sensor runs along its whole body).
        Raise(lift);
        // Ask for the fall once the front car is on the lift.
        ASSERT_TRUE(FramesUntil([&] { return CurrentCell(front) == liftCell; }, 5.0f));
        if (c.sinks) {
            ASSERT_TRUE(FramesUntil([&] { return front.IsPlayFinished(); }, 5.0f));
        } else if (level_->m_Vehicles.size() > 1) {
            ASSERT_TRUE(FramesUntil([&] { return CarsOn(lift) == 2; }, 5.0f));
        }
        Request(lift, RoadState::ElevatorFalling);
        if (c.sinks) {
            ASSERT_TRUE(FramesUntil([&] { return State(lift) == RoadState::ElevatorFall; }, 1.0f));
            EXPECT_FLOAT_EQ(Height(front), kLowered);
            EXPECT_EQ(State(front), RoadState::ElevatorFall);
            continue;
        }
        // Held up as long as a car drives on it or two stand on it.
        bool stayedUp = true;
        FramesUntil(
            [&] {
                const bool carOnIt = CurrentCell(front) == liftCell || CarsOn(lift) > 0;
                if (carOnIt && Height(lift) < 0.0f) {
                    stayedUp = false;
                }
                return !carOnIt;
            },
            3.0f);
        EXPECT_TRUE(stayedUp);
        for (const auto& car : level_->m_Vehicles) {
            EXPECT_FLOAT_EQ(Height(*car), 0.0f);
        }
        if (level_->m_Vehicles.size() == 1) {
            // Once the car has left, the lift goes down without it.
            ASSERT_TRUE(FramesUntil([&] { return State(lift) == RoadState::ElevatorFall; }, 1.0f));
            EXPECT_FLOAT_EQ(Height(front), 0.0f);
        } else {
            EXPECT_EQ(CarsOn(lift), 2u);
            EXPECT_EQ(State(lift), RoadState::ElevatorFalling);
            EXPECT_FLOAT_EQ(Height(lift), 0.0f);
        }
    }
}

TEST_F(LiftTest, AStoppedCarWithARoadAheadHoldsTheLiftUpAndCanStillBeTappedToDriveOff) {
    Play(R"({
        "lines": ["S0 . S0 . S0", "S0 . S0 . .", "S1 . S0 . .", ". . S0 . ."],
        "cars": [{"at": [0, 0]}],
        "lifts": [{"at": [0, 1], "groupID": 1}], "switches": [{"at": [4, 0], "groupID": 1}]
    })");
    Elevator& lift = LiftAt(0, 1);
    Vehicle& car = CarFrom(0, 0);
    Raise(lift);
    ASSERT_TRUE(
        FramesUntil([&] { return CurrentCell(car) == Index(0, 1) && car.IsPlayFinished(); }));
    car.GetBBValue<qt::BBValue_Bool>(BBKey::Stop).value = true;  // tapped: it stands
    // The tile ahead turns into place: the stopped car now has a road to take.
    TileAt(0, 2).GetBBValue<qt::BBValue_Bool>(BBKey::Touch).value = true;
    ASSERT_TRUE(FramesUntil([&] {
        const qt::PathInfo* next = car.GetPathInfo(BBKey::NextPathInfo);
        return next != nullptr && next->IsValid();
    }));
    Request(lift, RoadState::ElevatorFalling);
    Frame(30);
    EXPECT_FLOAT_EQ(Height(lift), 0.0f);
    // A car is tapped only at road level: it must not have taken the fall that never came.
    EXPECT_EQ(State(car), RoadState::ElevatorRise);
    car.GetBBValue<qt::BBValue_Bool>(BBKey::Stop).value = false;  // tapped again
    ASSERT_TRUE(FramesUntil([&] { return State(lift) == RoadState::ElevatorFall; }, 5.0f));
    EXPECT_FLOAT_EQ(Height(car), 0.0f);
    EXPECT_NE(CurrentCell(car), Index(0, 1));
}

// A car in the left lane drives across the switch of group 1 at (0, 1) and parks at the
// end of its lane; the lifts of groups 1 and 2 stand in the right lane.
const char* const kSwitchLane = R"({
    "lines": ["S0 . S0 . .", "S0 . S0 . S0", "S0 . S0 . S0", "S0 . S0 . ."],
    "cars": [{"at": [0, 0]}],
    "lifts": [{"at": [4, 1], "groupID": 1}, {"at": [4, 2], "groupID": 2}],
    "switches": [{"at": [0, 1], "groupID": 1}, {"at": [2, 2], "groupID": 2}]
})";

TEST_F(LiftTest, ACarOnASwitchRaisesItsGroupWithTheLeverAndLeavingItLowersThemAgain) {
    Play(kSwitchLane);
    ElevatorHandle& handle = SwitchAt(0, 1);
    Elevator& ours = LiftAt(4, 1);
    Elevator& other = LiftAt(4, 2);
    auto* lever = handle.gameObject().GetComponentInChildren<platform::Animation>(true);
    ASSERT_NE(lever, nullptr);
    platform::AnimationState* open =
        lever->GetState(qt::ElevatorHandleIdleNode::ElevatorHandleAnimation);
    ASSERT_NE(open, nullptr);
    const platform::Quaternion closedPose = lever->transform().localRotation();
    EXPECT_FALSE(lever->isPlaying());

    ASSERT_TRUE(FramesUntil([&] { return CarsOn(handle) == 1; }, 3.0f));
    Frame();
    EXPECT_TRUE(lever->IsPlaying(qt::ElevatorHandleIdleNode::ElevatorHandleAnimation));
    EXPECT_GT(open->speed, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return State(ours) == RoadState::ElevatorRise; }, 0.5f));
    EXPECT_FLOAT_EQ(Height(ours), 0.0f);
    EXPECT_EQ(State(other), RoadState::ElevatorFall);
    EXPECT_FLOAT_EQ(Height(other), kLowered);
    EXPECT_FLOAT_EQ(open->time, open->length);  // the lever stands open
    const platform::Quaternion openPose = lever->transform().localRotation();
    EXPECT_LT(std::fabs(platform::Quaternion::Dot(openPose, closedPose)), 0.999f);

    ASSERT_TRUE(FramesUntil([&] { return CarsOn(handle) == 0; }, 3.0f));
    Frame();
    EXPECT_LT(open->speed, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return State(ours) == RoadState::ElevatorFall; }, 0.5f));
    EXPECT_FLOAT_EQ(Height(ours), kLowered);
    Frame(10);
    EXPECT_FLOAT_EQ(open->time, 0.0f);
    EXPECT_NEAR(
        std::fabs(platform::Quaternion::Dot(lever->transform().localRotation(), closedPose)), 1.0f,
        1e-5f);
}

TEST_F(LiftTest, WithTwoSwitchesOfOneGroupTheFirstCarToLeaveEitherLowersTheGroup) {
    // The left car parks on its switch; the right car drives across its own.
    qt::GameLevel& level = Play(R"({
        "lines": ["S0 . S0 . S0", "S0 . S0 . S0", ". . S0 . S0", ". . S0 . S0"],
        "cars": [{"at": [0, 0]}, {"at": [4, 0]}],
        "lifts": [{"at": [2, 2], "groupID": 1}],
        "switches": [{"at": [0, 1], "groupID": 1}, {"at": [4, 1], "groupID": 1}]
    })");
    ElevatorHandle& parkedOn = SwitchAt(0, 1);
    ElevatorHandle& crossed = SwitchAt(4, 1);
    Elevator& lift = LiftAt(2, 2);
    ASSERT_TRUE(FramesUntil([&] { return State(lift) == RoadState::ElevatorRise; }, 3.0f));
    ASSERT_TRUE(FramesUntil([&] { return CarsOn(crossed) == 0; }, 3.0f));
    ASSERT_TRUE(FramesUntil([&] { return State(lift) == RoadState::ElevatorFall; }, 0.5f));
    EXPECT_EQ(CarsOn(parkedOn), 1u);

    // A restart forgets the parked car; driving onto the switch again raises the lift again.
    level.Restart();
    Frame();
    EXPECT_EQ(State(lift), RoadState::ElevatorFall);
    ASSERT_TRUE(FramesUntil([&] { return State(lift) == RoadState::ElevatorRise; }, 3.0f));
}

TEST_F(LiftTest, ARestartLeavesTheLiftLoweredWhateverItWasDoing) {
    struct Case {
        const char* name;
        std::function<void(Elevator&)> before;
    };
    const Case cases[] = {
        {"half way up",
         [this](Elevator& lift) {
             Request(lift, RoadState::ElevatorRising);
             Frame(4);
         }},
        {"pressed after a tap at road level",
         [this](Elevator& lift) {
             Raise(lift);
             lift.GetBBValue<qt::BBValue_Bool>(BBKey::Touch).value = true;
             Frame(10);
         }},
        {"raised and free", [this](Elevator& lift) { Raise(lift); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        qt::GameLevel& level = Play(kLoneLift);
        Elevator& lift = LiftAt(0, 1);
        c.before(lift);
        level.Restart();
        Seconds(1.5f);
        EXPECT_FLOAT_EQ(Height(lift), kLowered);
        EXPECT_EQ(State(lift), RoadState::ElevatorFall);
        EXPECT_TRUE(Key(lift, BBKey::Busy));
        EXPECT_NEAR(lift.transform().eulerAngles().y, 0.0f, 1e-3f);
        // And it works as before: up on request, then a tap presses it and lets it go.
        Raise(lift);
        lift.GetBBValue<qt::BBValue_Bool>(BBKey::Touch).value = true;
        Frame();
        EXPECT_TRUE(Key(lift, BBKey::Busy));
        Seconds(1.0f);
        EXPECT_FALSE(Key(lift, BBKey::Busy));
        EXPECT_FLOAT_EQ(Height(lift), 0.0f);
    }
}

}  // namespace
