#pragma once

#include <cstdint>

namespace testing_support {

// Counts the heap allocations (operator new in all its forms, malloc, calloc and realloc)
// made between StartCountingAllocations() and StopCountingAllocations(), to hold frame loops
// to their promise of no allocation in steady play. Only binaries linked with
// qt_allocation_counter have it.
void StartCountingAllocations();
void StopCountingAllocations();
long CountedAllocations();
// Of those, the ones made through operator new: C++ code's own, leaving out
// what C libraries (a software GL driver inside its draw calls) take with malloc.
long CountedOperatorNewAllocations();

// Every allocation since the process began, counted or not.
std::uint64_t AllocationsSoFar();

}  // namespace testing_support
