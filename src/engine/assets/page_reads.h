#pragma once

#include <cstdint>

namespace corvane {

// How many pages let go of have been read from their bundles again so far, counted on the main thread as each read
// begins, whether it is read there or ahead on a thread of its own: what a frame costs in pages read.
uint64_t PagesReadAgainSoFar();

} // namespace corvane
