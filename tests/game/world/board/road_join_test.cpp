#include "game/world/board/road_join.h"

#include <gtest/gtest.h>

#include "game/world/board/edges.h"

namespace qt {
namespace {

constexpr RoadEnds kStraight{Edges::Back, Edges::Front};
constexpr RoadEnds kCurve{Edges::Back, Edges::Right};
// Ends as a broken template could leave them: one of them on no side.
constexpr RoadEnds kOneEndNowhere{Edges::None, Edges::Front};

TEST(RoadJoinTest, ACarLeavesThroughTheOtherEndOfTheRoadItEnters) {
    struct Case {
        RoadEnds road;
        int entry;
        int exit;
    };
    const Case cases[] = {
        {kStraight, Edges::Back, Edges::Front},
        {kStraight, Edges::Front, Edges::Back},  // driven the other way
        {kStraight, Edges::Right, -1},
        {kCurve, Edges::Right, Edges::Back},
        {kCurve, Edges::Front, -1},
        {kStraight, Edges::None, -1},
        {kStraight, 7, -1},
        // A road with an end on no side leads nowhere and is entered from nowhere.
        {kOneEndNowhere, Edges::Front, -1},
        {kOneEndNowhere, Edges::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ends " << c.road.entry << "/" << c.road.exit
                                        << " entered through " << c.entry);
        EXPECT_EQ(RoadJoin::ExitThrough(c.road, c.entry), c.exit);
    }
}

TEST(RoadJoinTest, TwoRoadsJoinWhereTheirEndsFaceAcrossTheSharedSide) {
    struct Case {
        RoadEnds from;
        int edge;
        RoadEnds to;
        bool joins;
    };
    const Case cases[] = {
        {kStraight, Edges::Front, kStraight, true},
        {kStraight, Edges::Back, kStraight, true},
        {kStraight, Edges::Front, kCurve, true},  // the curve's back end faces it
        {kCurve, Edges::Right, {Edges::Left, Edges::Front}, true},
        {kCurve, Edges::Right, kStraight, false},     // the neighbour turns its side to it
        {kStraight, Edges::Right, kStraight, false},  // no end of `from` on that side
        {kStraight, Edges::Front, {Edges::Front, Edges::Right}, false},  // ends on the far side
        {kStraight, Edges::None, kOneEndNowhere, false},
        {kOneEndNowhere, Edges::None, kOneEndNowhere, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ends " << c.from.entry << "/" << c.from.exit << " across " << c.edge
                     << " to " << c.to.entry << "/" << c.to.exit);
        EXPECT_EQ(RoadJoin::Joins(c.from, c.edge, c.to), c.joins);
    }
}

// Whichever way a car meets a joined pair, it drives on; the rule and the step agree.
TEST(RoadJoinTest, AJoinedPairIsDrivenAcrossInBothDirections) {
    const RoadEnds roads[] = {kStraight,
                              kCurve,
                              {Edges::Left, Edges::Right},
                              {Edges::Front, Edges::Left},
                              {Edges::Right, Edges::Front}};
    for (const RoadEnds& from : roads) {
        for (const RoadEnds& to : roads) {
            for (int edge = Edges::Front; edge <= Edges::Left; ++edge) {
                SCOPED_TRACE(testing::Message() << from.entry << "/" << from.exit << " across "
                                                << edge << " to " << to.entry << "/" << to.exit);
                const bool enters = RoadJoin::ExitThrough(to, Edges::Opposite(edge)) != -1;
                EXPECT_EQ(RoadJoin::Joins(from, edge, to), from.HasEnd(edge) && enters);
                EXPECT_EQ(RoadJoin::Joins(from, edge, to),
                          RoadJoin::Joins(to, Edges::Opposite(edge), from));
            }
        }
    }
}

}  // namespace
}  // namespace qt
