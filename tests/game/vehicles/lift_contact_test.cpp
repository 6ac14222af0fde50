// Two cars whose sensors met while a lift still held one of them below the road: the contact
// did not count then, and counts once the lift has brought them to one height.
#include <gtest/gtest.h>

#include "game/vehicles/vehicle_world.h"

namespace {

using qt::BBKey;

class LiftContactTest : public vehicle_testing::VehicleWorld {};

TEST_F(LiftContactTest, CarsALiftBringsHeadOnTogetherBrakeOnceItIsUp) {
    AddRoad(2, 0);
    qt::Road& lift = AddRoad(2, 1, 0.0f, vehicle_testing::StraightRoad(), -0.15f);
    // Face to face across the edge between the cells, the lift's car 0.15 below the road.
    qt::Vehicle& waiting = AddVehicle(2, 0, 0.0f, 0.4f, false);
    qt::Vehicle& carried = AddVehicle(2, 1, 180.0f, 0.4f, false, -0.15f);
    waiting.transform().set_position({2.5f, 0.0f, 0.75f});
    carried.transform().set_position({2.5f, -0.15f, 1.2f});
    Frame(2);
    EXPECT_FALSE(Bool(waiting, BBKey::Break)) << "a step apart in height: they do not meet";
    EXPECT_FALSE(Bool(carried, BBKey::Break));

    // The lift arrives at the road with its car.
    lift.transform().set_position({2.5f, 0.0f, 1.5f});
    carried.transform().set_position({2.5f, 0.0f, 1.2f});
    Frame(2);
    EXPECT_TRUE(Bool(waiting, BBKey::Break));
    EXPECT_TRUE(Bool(carried, BBKey::Break));
    EXPECT_NE(CollisionInfo(waiting), nullptr);
    EXPECT_NE(CollisionInfo(carried), nullptr);
}

}  // namespace
