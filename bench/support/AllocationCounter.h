#pragma once
// Counts the program's heap allocations: it replaces the global operator new
// with one that counts each call, so it can report the allocations per frame (which must stay 0 in a
// steady state). Every benchmark program links it (bench/CMakeLists.txt).
#include <cstdint>

namespace benchsupport {
// Heap allocations made by this process so far (every thread's).
uint64_t AllocationCount();
} // namespace benchsupport
