#pragma once

#include <vector>

namespace qt {

class Grid;

// Whether road tiles on the grid join into one road: two neighbouring tiles join at their
// shared side when the first path leaves through an edge and the second has the meeting
// edge as either end (a path can be driven both ways).
class LinkHelper {
  public:
    LinkHelper();

    // Whether the road ahead of the player's car is joined all the way to the next
    // level's start marker. Asked every frame by the running scene, which owns the one
    // it asks; allocates nothing.
    bool IsLinkedNextStation();

    // The edge through which a vehicle entering the slot's path through `entryEdge` leaves
    // it, or -1 (no slot, no road, no path, or no end meets `entryEdge`).
    static int IsLinked(int entryEdge, int gridIndex);
    // The index of the cell beyond `exitEdge`, whether a slot is there or not; an edge
    // outside 1..4 gives `gridIndex` itself.
    static int GetNextGridIndex(int gridIndex, int exitEdge);
    // The slot's path joins the path of a slot one of its two ends points to.
    static bool IsLinkedNeighbor(const Grid* grid);
    // The slot beyond `edge` of the slot's road tile, or null.
    static Grid* GetNeighborGrid(const Grid* grid, int edge);
    // An end of g1's path meets an end of g2's path; where the slots lie is not compared.
    static bool IsLinked(const Grid* g1, const Grid* g2);

  private:
    // Slots visited by the last walk of IsLinkedNextStation; only stops a walk in a ring.
    std::vector<int> m_Linked;
};

}  // namespace qt
