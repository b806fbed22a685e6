#pragma once

#include "base/fields/describe.h"
#include "base/math/geometry.h"

namespace corvane {

// Distances inward from the edges of a rectangle. Authored as [left, top, right, bottom], or by name.
struct Insets {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    static void Describe(Fields<Insets>& f);
    bool operator==(const Insets&) const = default;

    Vector2 Total() const { return {Left + Right, Top + Bottom}; }
    // In reading order: the left for axis 0, the top for axis 1.
    float Leading(int axis) const { return axis == 0 ? Left : Top; }
    Rect Shrink(Rect rect) const { return {rect.Min() + Vector2{Left, Bottom}, rect.Size() - Total()}; }
};

} // namespace corvane
