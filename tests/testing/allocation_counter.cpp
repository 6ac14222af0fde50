// The replacement of the global operator new lives here, out of line as the language
// requires; the counting functions beside it make the linker pull it into every test
// binary that calls them.
#include "testing/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace testing_support {

void StartCountingAllocations() {
    allocations = 0;
    counting = true;
}

void StopCountingAllocations() {
    counting = false;
}

long CountedAllocations() {
    return allocations;
}

}  // namespace testing_support
