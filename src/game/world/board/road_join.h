#pragma once

#include "game/world/board/edges.h"

namespace qt {

// The two edges through which a tile's road leaves its cell, as the tile stands now.
// A road can be driven both ways, so neither end is the front one.
struct RoadEnds {
    int entry = Edges::None;
    int exit = Edges::None;

    constexpr bool HasEnd(int edge) const {
        return Edges::IsSide(edge) && (edge == entry || edge == exit);
    }
};

// When roads on neighbouring tiles join: the one rule that driving, the speed-up test,
// the contact rules and the level checker all ask.
class RoadJoin {
  public:
    // The edge through which a car that comes in through `entryEdge` leaves the road, or
    // -1 when no end of the road lies on that edge or the other end lies on no side.
    static constexpr int ExitThrough(RoadEnds road, int entryEdge) {
        if (!road.HasEnd(entryEdge)) {
            return -1;
        }
        const int out = entryEdge == road.entry ? road.exit : road.entry;
        return Edges::IsSide(out) ? out : -1;
    }

    // The road `from` meets the road `to` of the neighbour beyond `edge`: `from` has an
    // end on `edge` and `to` one on the edge that faces it.
    static constexpr bool Joins(RoadEnds from, int edge, RoadEnds to) {
        return from.HasEnd(edge) && to.HasEnd(Edges::Opposite(edge));
    }
};

}  // namespace qt
