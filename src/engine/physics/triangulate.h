#pragma once

#include "base/math/vector.h"

#include <array>
#include <vector>

namespace corvane {

// Cuts a closed outline of either winding into triangles. Of one that crosses itself, only a part may be covered.
std::vector<std::array<Vector2, 3>> Triangulate(std::vector<Vector2> outline);

} // namespace corvane
