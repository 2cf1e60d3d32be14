#pragma once
// Counts the heap allocations made through operator new on the calling
// thread, for checks and benchmarks that show a piece of work allocates
// nothing in its steady state. The test and benchmark binaries link the
// counting operator new (AllocationCount.cpp); the game never does.
#include <cstdint>

namespace testsupport {

// Allocations through any form of operator new made so far on this thread.
std::uint64_t ThreadAllocations();

}  // namespace testsupport
