// These tests run Mesa's software driver, which keeps a few allocations of its own until
// the process ends and unloads itself before the leak check, so that the checker can
// neither name nor suppress them; the GL tests leave leak checking to the rest of the
// suite and keep the address and undefined-behaviour checks.
#include "backends/gl/driver_allocations.h"

namespace {
const gl::DriverAllocations kWholeRun;
}  // namespace
