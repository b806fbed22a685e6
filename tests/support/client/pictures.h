#pragma once

#include "engine/graphics/screen.h"
#include "engine/graphics/texture.h"

namespace corvane {

// Draws the current world as a window of this size would show it, with no display. That takes one frame in which no
// time passes, and Screen keeps the size afterwards. Frames between pictures are not drawn.
Ptr<Texture> TakePicture(Vector2Int window = Screen::DefaultSize);

} // namespace corvane
