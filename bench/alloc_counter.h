#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench_support {

// How many heap allocations (operator new, malloc, calloc, realloc) this process has made.
std::uint64_t AllocationCount();

// Counts the allocations made while it lives and reports them per iteration:
//   AllocationCounter allocations(state);
//   for (auto _ : state) { ... }
// leaves state.counters["allocs_per_iter"] when it goes.
class AllocationCounter {
  public:
    explicit AllocationCounter(benchmark::State& state)
        : state_(state), start_(AllocationCount()) {}
    ~AllocationCounter() {
        const double iterations =
            state_.iterations() > 0 ? static_cast<double>(state_.iterations()) : 1.0;
        state_.counters["allocs_per_iter"] =
            benchmark::Counter(static_cast<double>(AllocationCount() - start_) / iterations);
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

  private:
    benchmark::State& state_;
    std::uint64_t start_;
};

}  // namespace bench_support
