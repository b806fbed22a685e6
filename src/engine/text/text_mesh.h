#pragma once

#include "engine/canvas/graphics/graphic_mesh.h"
#include "engine/text/text_layout.h"

namespace corvane {

// Adds a quad for each glyph, icon and underline among the first characters of an arranged text.
void AddTextMesh(GraphicMesh& mesh, const TextLayout& layout, Color color, size_t visibleCharacters = SIZE_MAX);

} // namespace corvane
