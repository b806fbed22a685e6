#pragma once

// Where the heap allocations of the timed frames of a flight come from: with CORVANE_BENCH_SITES=1 in the bench's
// environment, which the processes that it starts inherit, each allocation that a recorded frame makes keeps a short
// stack, and the figure's end prints what the frames allocated for, by the first call of a stack that names a cause
// (a spawn, a pool, the physics, ...) with the frames in which that alone allocated, then the places, the most frames
// first, and the places of the frames that allocated most; with CORVANE_BENCH_SITES_FRAME=N too, every place of frame
// N. The stacks are read by the system's symbolizer once the flight is over, so that the frames pay only for the
// unwinding. Its records are taken before the flight, some 50 MB that the memory figures of the same run count, and the
// unwinding lengthens the frames that allocate: read the times and the memory in a run without it.

#include <cstddef>
#include <cstdio>

namespace corvane {

class AllocationSites {
public:
    static bool Enabled();

    // Records the allocations of the calling thread from here to End() as those of the frame of this number.
    static void Begin(size_t frame);
    static void End();
    // The places, to the standard error or the stream, under the figure's name; then forgets them.
    static void Report(const char* figure, std::FILE* to = stderr);
};

} // namespace corvane
