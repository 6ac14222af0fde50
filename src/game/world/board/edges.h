#pragma once

#include "platform/math/vector3.h"

namespace qt {

// The sides of a cell, numbered the same way everywhere in the game: 0 none, 1 front
// (+z), 2 right (+x), 3 back (-z), 4 left (-x).
class Edges {
  public:
    static constexpr int None = 0;
    static constexpr int Front = 1;
    static constexpr int Right = 2;
    static constexpr int Back = 3;
    static constexpr int Left = 4;

    // 1..4: an edge that lies on a side of the cell.
    static constexpr bool IsSide(int edge) { return edge >= Front && edge <= Left; }
    // The neighbour's edge that meets this one (1<->3, 2<->4); 0 for anything else.
    static constexpr int Opposite(int edge) {
        switch (edge) {
            case Front:
                return Back;
            case Right:
                return Left;
            case Back:
                return Front;
            case Left:
                return Right;
            default:
                return None;
        }
    }
    // The outward unit direction of an edge; zero for 0 and unknown numbers.
    static platform::Vector3 Direction(int edge) {
        switch (edge) {
            case Front:
                return platform::Vector3::forward();
            case Right:
                return platform::Vector3::right();
            case Back:
                return platform::Vector3::back();
            case Left:
                return platform::Vector3::left();
            default:
                return platform::Vector3::zero();
        }
    }
};

}  // namespace qt
