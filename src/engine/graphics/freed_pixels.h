#pragma once

#include <cstddef>

namespace corvane {

// A picture's pixels are megabytes in one block, which the C library keeps among its free memory once they are let go
// of, rather than handing back to the system, so that a process would come to hold every page that it ever read.

// Said by a texture that has let go of that many bytes of pixels.
void NoteFreedPixels(size_t bytes);
// Once a frame, after drawing: what the pixels let go of since the last call left free is handed back to the system.
void HandBackFreedPixels();

} // namespace corvane
