#pragma once

namespace corvane {

class OffscreenDisplay;

// The time that drawing the current world takes, from culling to the last pixel, over that of the least OpenGL that
// fills the same triangles: one upload, a one-line shader and one call for each texture, in whatever order.
double FrameOverBareGl(OffscreenDisplay& display);

} // namespace corvane
