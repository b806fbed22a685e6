#pragma once

#include <cstddef>
#include <functional>

namespace corvane {

// How often the calling thread allocates from the heap during one call, be it through `new` or in a C library.
size_t AllocationsOf(const std::function<void()>& work);

// What the calling thread has allocated from the heap since it started: how many blocks, and how many bytes were asked
// for.
struct AllocationTally {
    size_t Blocks = 0;
    size_t Bytes = 0;
};
AllocationTally AllocatedSoFar();

// Called for each block that the calling thread allocates while it is set, with the bytes asked for. Whatever it
// allocates itself is counted but not watched.
using AllocationWatcher = void (*)(size_t bytes);
void SetAllocationWatcher(AllocationWatcher watcher);

} // namespace corvane
