#pragma once

#include "base/fields/enum_info.h"
#include "engine/canvas/graphics/graphic_mesh.h"

namespace corvane {

enum class FillMethod { Horizontal, Vertical, Radial };
CORVANE_ENUM(FillMethod, Horizontal, Vertical, Radial)

// Cuts a picture into the quads and triangles that show it in a rectangle.
struct ImageShapes {
    GraphicMesh& Mesh;
    Rect Area;
    Rect Uv;
    Color32 Tint;

    void Simple() const;

    // `size` and `border` (left, bottom, right, top) are the picture's, in the units of the area. Borders that do not
    // fit shrink together, so a round corner stays round.
    void Sliced(Vector2 size, Vector4 border, bool fillCenter) const;

    // Repeats the picture from the bottom left corner.
    void Tiled(Vector2 size) const;

    // Grows from the left or the bottom, or clockwise from `startAngle` (degrees clockwise from the top); the other
    // way if `reverse`.
    void Filled(FillMethod method, float amount, bool reverse, float startAngle) const;

private:
    // Shares of the area and of the picture, from 0 to 1.
    void AddPart(Rect ofArea, Rect ofPicture) const;
    void AddSector(float from, float to) const;
};

} // namespace corvane
