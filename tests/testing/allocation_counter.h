#pragma once

namespace testing_support {

// Counts the heap allocations made through operator new between StartCountingAllocations()
// and StopCountingAllocations(), to hold frame loops to their promise of no allocation in
// steady play. Only test binaries linked with qt_allocation_counter have it.
void StartCountingAllocations();
void StopCountingAllocations();
long CountedAllocations();

}  // namespace testing_support
