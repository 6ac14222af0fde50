// The benchmarks count allocations with the tests' replacement of the allocation functions,
// which counts operator new, malloc, calloc and realloc.
#include "alloc_counter.h"

#include "testing/allocation_counter.h"

namespace bench_support {
std::uint64_t AllocationCount() {
    return testing_support::AllocationsSoFar();
}
}  // namespace bench_support
