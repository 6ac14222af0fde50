#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/app/object_helper.h"
#include "game/input/common.h"
#include "game/vehicles/vehicle_world.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace {

using platform::Vector3;
using qt::BBKey;
using vehicle_testing::ExpectNear;

class VehicleDrivingTest : public vehicle_testing::VehicleWorld {
  protected:
    // Straight roads from line `from` to line `to` in one column.
    void AddColumn(int column, int from, int to) {
        for (int line = from; line <= to; ++line) {
            AddRoad(column, line);
        }
    }

    // Game seconds until the car's head first moves, or -1 if it stays for `maxSeconds`.
    float SecondsUntilMoving(qt::Vehicle& car, float maxSeconds = 2.0f) {
        const Vector3 start = Head(car);
        const float begin = platform::Time::time();
        while (platform::Time::time() - begin < maxSeconds) {
            Frame();
            if ((Head(car) - start).magnitude() > 1e-6f) {
                return platform::Time::time() - begin;
            }
        }
        return -1.0f;
    }

    static float Dt() { return platform::Time::smoothDeltaTime(); }
};

// Speed rises by 2 units/s each second up to MaxVelocity; a lowered limit bites at once, and
// the distance along the path grows by the speed of each frame.
TEST_F(VehicleDrivingTest, SpeedRisesAtTwoUnitsPerSecondSquaredUpToTheLimit) {
    AddColumn(2, 0, 8);
    qt::Vehicle& car = AddVehicle(2, 0);
    Frame();  // path found and driving entered
    float expected = 0.0f;
    float moved = Float(car, BBKey::MovedLength);
    int lineBefore = Current(car).m_GridIndex;
    for (int frame = 0; frame < 25; ++frame) {
        Frame();
        expected = std::min(1.0f, expected + 2.0f * Dt());
        ASSERT_FLOAT_EQ(Float(car, BBKey::MoveVelocity), expected) << frame;
        if (Current(car).m_GridIndex == lineBefore) {
            ASSERT_NEAR(Float(car, BBKey::MovedLength), moved + expected * Dt(), 1e-5f);
        }
        moved = Float(car, BBKey::MovedLength);
        lineBefore = Current(car).m_GridIndex;
    }
    EXPECT_FLOAT_EQ(Float(car, BBKey::MoveVelocity), 1.0f);

    Float(car, BBKey::MaxVelocity) = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(Float(car, BBKey::MoveVelocity), 0.5f);
    // Raised again, the speed climbs from where it is.
    Float(car, BBKey::MaxVelocity) = 1.35f;
    Frame();
    EXPECT_FLOAT_EQ(Float(car, BBKey::MoveVelocity), 0.5f + 2.0f * Dt());
}

// The speed rule on ten frames of 0.1 s, stepped by hand.
TEST_F(VehicleDrivingTest, SpeedOnTenthOfASecondFrames) {
    AddColumn(2, 0, 8);
    // The smoothed frame time settles on 0.1 s after enough frames of it.
    for (int i = 0; i < 200; ++i) {
        backend().engine().Step(0.1f);
    }
    qt::Vehicle& car = AddVehicle(2, 0);
    backend().engine().Step(0.1f);  // path found and driving entered
    ASSERT_NEAR(Dt(), 0.1f, 1e-6f);
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 7; ++i) {
        backend().engine().Step(0.1f);
        EXPECT_NEAR(Float(car, BBKey::MoveVelocity), expected[i], 1e-5f) << i;
    }
}

// At the end of a path the next one takes over in the same frame, and the overshoot goes on
// as a fraction of the new path: 0.05 past the end of a forward path of length 1 is t 0.95
// on a path driven inverse.
TEST_F(VehicleDrivingTest, HandOverCarriesTheOvershootAsAFractionOfTheNextPath) {
    AddRoad(2, 0);
    qt::Road& reversed = AddRoad(2, 1, 180.0f);
    AddRoad(2, 2);
    qt::Vehicle& car = AddVehicle(2, 0);
    Frame();
    ASSERT_TRUE(Next(car).IsValid());
    ASSERT_EQ(Next(car).m_GridIndex, 102);

    Float(car, BBKey::MaxVelocity) = 1.0f;
    Float(car, BBKey::MoveVelocity) = 1.0f;
    Float(car, BBKey::MovedLength) = 1.05f - Dt();
    Frame();

    EXPECT_EQ(Current(car).m_GridIndex, 102);
    EXPECT_EQ(Current(car).m_TweenPath.get(), &PathOf(reversed));
    EXPECT_TRUE(Current(car).IsInverse());
    EXPECT_EQ(Current(car).m_ExitEdge, qt::TweenPath::EdgeFront);
    EXPECT_NEAR(Float(car, BBKey::MovedLength), 0.95f, 1e-5f);
    const Vector3 expected = qt::Common::Lerp(PathOf(reversed).m_SamplePoints, 0.95f);
    ExpectNear(Head(car), expected);
    ExpectNear(Head(car), {2.5f, 0.0f, 1.05f});

    // Driven inverse the distance counts down, and the next hand-over is forward again.
    for (int i = 0; i < 40 && Current(car).m_GridIndex == 102; ++i) {
        const float before = Float(car, BBKey::MovedLength);
        Frame();
        if (Current(car).m_GridIndex == 102) {
            EXPECT_LT(Float(car, BBKey::MovedLength), before);
        }
    }
    EXPECT_EQ(Current(car).m_GridIndex, 202);
    EXPECT_FALSE(Current(car).IsInverse());
}

// A route with a bend: the car follows the curve, turns to +x and stops exactly at the end
// of the last tile with speed 0.
TEST_F(VehicleDrivingTest, DrivesARouteWithABendAndStopsAtTheEndOfTheRoad) {
    AddRoad(2, 0);
    AddRoad(2, 1, 0.0f, vehicle_testing::CurvedRoad());
    qt::Road& last = AddRoad(3, 1, 90.0f);
    qt::Vehicle& car = AddVehicle(2, 0);
    Seconds(4.0f);

    EXPECT_EQ(Current(car).m_TweenPath.get(), &PathOf(last));
    EXPECT_EQ(Current(car).m_ExitEdge, qt::TweenPath::EdgeRight);
    EXPECT_TRUE(car.IsPlayFinished());
    EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);
    ExpectNear(Head(car), {4.0f, 0.0f, 1.5f});
    // The middle chases the head round the bend and is back in line by the end.
    ExpectNear(car.transform().forward(), {1.0f, 0.0f, 0.0f}, 0.01f);
    EXPECT_FALSE(Next(car).IsValid());
}

// A car leaving the board over its low edges (column 0 to the left, line 0 backward)
// finds no road there: it must not be handed back onto its own tile, whose cell the
// point just off the edge falls into when fractions are dropped toward zero.
TEST_F(VehicleDrivingTest, StopsAtTheLowEdgesOfTheBoard) {
    struct Case {
        int column;
        int line;
        float tileYaw;
        float carYaw;
        Vector3 head;
    };
    const Case cases[] = {
        {0, 3, 90.0f, 270.0f, {0.0f, 0.0f, 3.5f}},  // leaving column 0 to the left
        {2, 0, 0.0f, 180.0f, {2.5f, 0.0f, 0.0f}},   // leaving line 0 backward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        qt::Road& road = AddRoad(c.column, c.line, c.tileYaw);
        qt::Vehicle& car = AddVehicle(c.column, c.line, c.carYaw);
        Seconds(2.0f);
        EXPECT_EQ(Current(car).m_TweenPath.get(), &PathOf(road));
        EXPECT_TRUE(car.IsPlayFinished());
        EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);
        EXPECT_FALSE(Next(car).IsValid());
        ExpectNear(Head(car), c.head);
        platform::DestroyImmediate(&car.gameObject());
        platform::DestroyImmediate(&road.gameObject());
        Frame();
    }
}

// A road that does not join stops the car at the end of its path; once the tile is turned
// to join, a plain car drives on at once, the player's car only after more than 0.4 s, and
// both start again from speed 0. A stop by tap and a second tap resume the same way.
TEST_F(VehicleDrivingTest, RestartAfterAStandWaitsOnlyForThePlayer) {
    enum class Stand { BrokenRoad, Tapped };
    struct Case {
        Stand stand;
        bool player;
    };
    const Case cases[] = {{Stand::BrokenRoad, false},
                          {Stand::BrokenRoad, true},
                          {Stand::Tapped, false},
                          {Stand::Tapped, true}};
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stand) * 2 + (c.player ? 1 : 0));
        AddColumn(column, 0, 1);
        qt::Road& third = AddRoad(column, 2, c.stand == Stand::BrokenRoad ? 90.0f : 0.0f);
        AddRoad(column, 3);
        qt::Vehicle& car = c.player ? static_cast<qt::Vehicle&>(AddVehicle<qt::Player>(column, 0))
                                    : AddVehicle(column, 0);
        if (c.stand == Stand::BrokenRoad) {
            Seconds(3.0f);
            ExpectNear(Head(car), {column + 0.5f, 0.0f, 2.0f});
            EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);
            EXPECT_TRUE(car.IsPlayFinished());
            EXPECT_FALSE(Next(car).IsValid());
            TurnRoad(third, 0.0f);
        } else {
            Seconds(1.0f);
            Bool(car, BBKey::Touch) = true;
            Seconds(1.0f);
            EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);
            Bool(car, BBKey::Touch) = true;
            Frame();
            // The second tap's hop runs first; driving resumes when it has ended.
            while (Bool(car, BBKey::JumpUpVehicle)) {
                Frame();
            }
        }
        const float waited = SecondsUntilMoving(car);
        if (c.player) {
            EXPECT_GT(waited, qt::GameDefine::DelayLauncher);
            EXPECT_LT(waited, qt::GameDefine::DelayLauncher + 3.5f * Dt());
        } else {
            EXPECT_GT(waited, 0.0f);
            EXPECT_LE(waited, 2.5f * Dt());
        }
        EXPECT_NEAR(Float(car, BBKey::MoveVelocity), 2.0f * Dt(), 1e-5f);
        ++column;
    }
}

// A tile being pressed is no road: the car does not plan onto it and stops at the end of its
// path if the press lasts; the tile ahead is taken again when it rises.
TEST_F(VehicleDrivingTest, ABusyTileAheadIsNotTaken) {
    AddColumn(2, 0, 1);
    qt::Road& ahead = AddRoad(2, 2);
    AddRoad(2, 3);
    qt::Vehicle& car = AddVehicle(2, 0);
    // Roads ahead are looked up from the car's middle: wait until it is on line 1 too.
    while (car.transform().position().z < 1.1f) {
        Frame();
    }
    ASSERT_EQ(Current(car).m_GridIndex, 102);
    ASSERT_EQ(Next(car).m_GridIndex, 202);

    Bool(ahead, BBKey::Busy) = true;
    Frame();
    EXPECT_FALSE(Next(car).IsValid());
    EXPECT_EQ(Next(car).m_GridIndex, -1);
    Seconds(2.0f);
    EXPECT_EQ(Current(car).m_GridIndex, 102);
    ExpectNear(Head(car), {2.5f, 0.0f, 2.0f});
    EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);

    Bool(ahead, BBKey::Busy) = false;
    Seconds(1.0f);
    EXPECT_EQ(Current(car).m_GridIndex, 202);
}

// A car that starts on a cell without road takes the joining road ahead as its current one,
// from that road's near end in either direction.
TEST_F(VehicleDrivingTest, ACarOffTheRoadTakesTheRoadAheadAsItsCurrentOne) {
    struct Case {
        float roadYaw;
        bool inverse;
    };
    const Case cases[] = {{0.0f, false}, {180.0f, true}};
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roadYaw);
        qt::Road& road = AddRoad(column, 1, c.roadYaw);
        qt::Vehicle& car = AddVehicle(column, 0, 0.0f, 0.4f, false);
        car.OnUpdate();
        EXPECT_EQ(Current(car).m_TweenPath.get(), &PathOf(road));
        EXPECT_EQ(Current(car).m_GridIndex, 100 + column);
        EXPECT_EQ(Current(car).m_ExitEdge, qt::TweenPath::EdgeFront);
        EXPECT_EQ(Current(car).IsInverse(), c.inverse);
        EXPECT_FLOAT_EQ(Float(car, BBKey::MovedLength), c.inverse ? 1.0f : 0.0f);
        EXPECT_FALSE(Next(car).IsValid());
        EXPECT_FALSE(car.IsPlayFinished());
        column += 2;
    }
}

TEST_F(VehicleDrivingTest, ACarBelowRoadLevelLooksForNoRoad) {
    AddColumn(2, 0, 2);
    qt::Vehicle& car = AddVehicle(2, 0, 0.0f, 0.4f, true, -0.5f);
    Frame(5);
    EXPECT_FALSE(Next(car).IsValid());
    EXPECT_EQ(Current(car).m_GridIndex, 2);
    EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);
}

// A brake holds until the collider that caused it has left the trigger volume, then the
// car starts again from speed 0.
TEST_F(VehicleDrivingTest, BrakesUntilTheColliderLeaves) {
    AddColumn(2, 0, 4);
    qt::Vehicle& car = AddVehicle(2, 0);
    platform::GameObject& station = AddStation({2.5f, 0.0f, 2.5f}, {0.3f, 0.3f, 0.1f});
    Seconds(3.0f);
    ASSERT_EQ(CollisionInfo(car), station.GetComponent<platform::Collider>());
    EXPECT_TRUE(Bool(car, BBKey::Break));
    EXPECT_EQ(Float(car, BBKey::MoveVelocity), 0.0f);
    const Vector3 stoppedAt = car.transform().position();
    EXPECT_LT(Head(car).z, 2.5f);
    Seconds(1.0f);
    ExpectNear(car.transform().position(), stoppedAt, 1e-6f);

    station.SetActive(false);
    Frame();
    EXPECT_EQ(CollisionInfo(car), nullptr);
    const float waited = SecondsUntilMoving(car);
    EXPECT_GT(waited, 0.0f);
    EXPECT_FALSE(Bool(car, BBKey::Break));
    EXPECT_NEAR(Float(car, BBKey::MoveVelocity), 2.0f * Dt(), 1e-5f);
}

// The player's car from its template runs into a standing car on the road ahead: it brakes
// as soon as its sensor meets the other car, and drives on once the other car has gone.
TEST_F(VehicleDrivingTest, ThePlayerBrakesBehindAStandingCarUntilItHasGone) {
    AddColumn(2, 0, 5);
    const auto place = [](std::string_view path, int line, float yaw) -> qt::Vehicle& {
        platform::GameObject* object =
            qt::ObjectHelper::CreateSceneObject(path, {2.5f, 0.0f, static_cast<float>(line) + 0.5f},
                                                platform::Quaternion::Euler({0.0f, yaw, 0.0f}));
        auto* vehicle = object->GetComponent<qt::Vehicle>();
        vehicle->Init();
        vehicle->UpdatePose();
        return *vehicle;
    };
    qt::Vehicle& player = place(qt::GameDefine::PlayerTemplate, 0, 0.0f);
    qt::Vehicle& other = place("Prefabs/Vehicles/SM_Veh_Car_Small_01", 3, 180.0f);
    driver->actors.emplace_back(&player);

    Seconds(4.0f);
    EXPECT_TRUE(Bool(player, BBKey::Break));
    EXPECT_EQ(Float(player, BBKey::MoveVelocity), 0.0f);
    const float stoppedAt = Head(player).z;
    EXPECT_GT(stoppedAt, 2.0f);
    EXPECT_LT(stoppedAt, other.GetPostion().z);
    Seconds(1.0f);
    EXPECT_EQ(Head(player).z, stoppedAt);

    other.gameObject().SetActive(false);
    Seconds(2.0f);
    EXPECT_FALSE(Bool(player, BBKey::Break));
    EXPECT_GT(Head(player).z, stoppedAt + 0.5f);
}

// While stopped by a tap the hazard lights blink half a second lit, half a second dark,
// starting lit, and go dark at once when the car drives on.
TEST_F(VehicleDrivingTest, HazardLightsBlinkWhileStopped) {
    AddColumn(2, 0, 3);
    qt::Vehicle& car = AddVehicle(2, 0);
    auto* lightObject = platform::GameObject::Create("Hazard");
    lightObject->transform().SetParent(&car.transform(), false);
    auto& light = lightObject->AddComponent<platform::MeshRenderer>();
    car.flashLightRenderers.emplace_back(&light);
    const auto lit = [&light] { return light.propertyBlock().GetColor("_Color").a > 0.5f; };
    Frame(3);

    Bool(car, BBKey::Touch) = true;
    Frame();
    // The hop comes first; the stop and its lights start when it has ended.
    while (!lit()) {
        Frame();
    }
    const float litAt = platform::Time::time();
    std::vector<std::pair<float, bool>> changes;
    bool state = true;
    while (platform::Time::time() - litAt < 2.05f) {
        Frame();
        if (lit() != state) {
            state = lit();
            changes.emplace_back(platform::Time::time() - litAt, state);
        }
    }
    ASSERT_EQ(changes.size(), 4u);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_NEAR(changes[i].first, 0.5f * static_cast<float>(i + 1), Dt() + 1e-4f) << i;
        EXPECT_EQ(changes[i].second, i % 2 == 1) << i;
    }

    Bool(car, BBKey::Touch) = true;
    Frame(2);
    EXPECT_FALSE(lit());
    EXPECT_FALSE(Bool(car, BBKey::Stop));
}

}  // namespace
