// Driving and the joined-road walk take one rule: whatever tile lies ahead, the car
// plans onto it exactly when the walk would count it joined.
#include <gtest/gtest.h>

#include "game/vehicles/vehicle_world.h"
#include "game/world/board/edges.h"
#include "game/world/link_helper.h"

namespace {

using vehicle_testing::CurvedRoad;
using vehicle_testing::RoadShape;
using vehicle_testing::StraightRoad;

class DrivingAndJoinedRoadTest : public vehicle_testing::VehicleWorld {};

TEST_F(DrivingAndJoinedRoadTest, TheCarTakesTheTileAheadExactlyWhenItJoins) {
    struct Case {
        const char* tile;
        RoadShape shape;
        float yaw;
        bool joins;
    };
    const Case cases[] = {
        {"straight", StraightRoad(), 0.0f, true},   {"straight", StraightRoad(), 90.0f, false},
        {"straight", StraightRoad(), 180.0f, true}, {"straight", StraightRoad(), 270.0f, false},
        {"curve", CurvedRoad(), 0.0f, true},        {"curve", CurvedRoad(), 90.0f, true},
        {"curve", CurvedRoad(), 180.0f, false},     {"curve", CurvedRoad(), 270.0f, false},
    };
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tile << " turned " << c.yaw);
        // Each case on a board of its own: two lines in a column, the car on the first.
        const int column = slot % 5;
        const int line = (slot / 5) * 3;
        ++slot;
        AddRoad(column, line);
        AddRoad(column, line + 1, c.yaw, c.shape);
        qt::Vehicle& car = AddVehicle(column, line);
        Frame();

        const int ahead = column + (line + 1) * qt::GridCells::MaxLineWidth;
        const bool walkJoins = qt::LinkHelper::IsLinked(qt::Edges::Back, ahead) != -1;
        const bool planned = car.GetPathInfo(qt::BBKey::NextPathInfo)->m_GridIndex == ahead;
        EXPECT_EQ(walkJoins, c.joins);
        EXPECT_EQ(planned, c.joins);
    }
}

}  // namespace
