#pragma once

namespace qt {

class Vehicle;

// When two cars' contact counts: they stand on one cell, or on neighbouring cells whose
// road tiles join across their shared edge at the same height. Cars passing on unjoined
// neighbours, or beside a tile a lift holds above or below the road, do not meet.
namespace VehicleContact {

bool CarsMeet(const Vehicle* first, const Vehicle* second);
// Whether the road tiles of two cells join across their shared edge (a height difference
// counts: a lift on its way does not join its neighbour).
bool CellsJoin(int gridIndex1, int gridIndex2);

}  // namespace VehicleContact

}  // namespace qt
