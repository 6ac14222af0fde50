// The replacements of the global allocation functions live here, out of line as the language
// requires; the counting functions beside them make the linker pull them into every binary
// that calls them.
//
// Every form of operator new is counted, and so are malloc, calloc and realloc, which the
// C library and some containers' allocators reach without operator new. Under the address
// sanitizer, whose runtime owns malloc, and off glibc (WebAssembly), only operator new is
// counted; the trace has call stacks where the C library can take them.
#include "testing/allocation_counter.h"

#include <unistd.h>
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define QT_HAS_BACKTRACE 1
#endif

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QT_ALLOCATOR_IS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QT_ALLOCATOR_IS_SANITIZED 1
#endif

namespace {

std::atomic<std::uint64_t> total{0};
std::atomic<bool> counting{false};
std::atomic<long> counted{0};
std::atomic<long> countedNew{0};

// With QT_ALLOCATION_TRACE set, every counted allocation prints its call stack to standard
// error, to find what allocates in a loop that should not.
bool tracing = false;
thread_local bool inTrace = false;

void Trace() {
    if (inTrace) {
        return;
    }
    inTrace = true;
    static const char kHeader[] = "-- counted allocation\n";
    (void)!write(STDERR_FILENO, kHeader, sizeof(kHeader) - 1);
#ifdef QT_HAS_BACKTRACE
    void* frames[24];
    const int depth = backtrace(frames, 24);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
#endif
    inTrace = false;
}

void Count() {
    total.fetch_add(1, std::memory_order_relaxed);
    if (counting.load(std::memory_order_relaxed)) {
        counted.fetch_add(1, std::memory_order_relaxed);
        if (tracing) {
            Trace();
        }
    }
}

}  // namespace

#if !defined(QT_ALLOCATOR_IS_SANITIZED) && defined(__GLIBC__)
// glibc's own entry points, so that the counting malloc can hand the work on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
    Count();
    return __libc_realloc(memory, size);
}
}

namespace {
// operator new is counted once: it reaches the C library past the counting malloc.
void* RawAllocate(std::size_t size) {
    return __libc_malloc(size);
}
}  // namespace
#else
namespace {
void* RawAllocate(std::size_t size) {
    return std::malloc(size);
}
}  // namespace
#endif

namespace {

void CountNew() {
    Count();
    if (counting.load(std::memory_order_relaxed)) {
        countedNew.fetch_add(1, std::memory_order_relaxed);
    }
}

void* Allocate(std::size_t size) {
    CountNew();
    if (void* memory = RawAllocate(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    CountNew();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    CountNew();
    return RawAllocate(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    CountNew();
    return RawAllocate(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace testing_support {

void StartCountingAllocations() {
    tracing = std::getenv("QT_ALLOCATION_TRACE") != nullptr;
    counted.store(0, std::memory_order_relaxed);
    countedNew.store(0, std::memory_order_relaxed);
    counting.store(true, std::memory_order_relaxed);
}

void StopCountingAllocations() {
    counting.store(false, std::memory_order_relaxed);
}

long CountedAllocations() {
    return counted.load(std::memory_order_relaxed);
}

long CountedOperatorNewAllocations() {
    return countedNew.load(std::memory_order_relaxed);
}

std::uint64_t AllocationsSoFar() {
    return total.load(std::memory_order_relaxed);
}

}  // namespace testing_support
