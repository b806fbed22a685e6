#pragma once

#include "base/fields/enum_info.h"
#include "engine/graphics/mesh.h"

namespace corvane {

enum class MeshAnchorPoint : int32_t {
    TopLeft,
    TopHalf,
    TopRight,
    RightHalf,
    BottomRight,
    BottomHalf,
    BottomLeft,
    LeftHalf,
    Center
};
CORVANE_ENUM(MeshAnchorPoint, TopLeft, TopHalf, TopRight, RightHalf, BottomRight, BottomHalf, BottomLeft, LeftHalf,
             Center)

namespace MeshUtils {

// From the anchor to the centre of a rectangle of that size, y up. An unknown anchor is the centre.
Vector2 AnchorPointToOffset(MeshAnchorPoint point, Vector2 size);
// A plane of 1 x 1 in x and z, facing up, whose anchor lies at the origin.
Ptr<Mesh> CreatePlane1x1(MeshAnchorPoint anchor);

} // namespace MeshUtils
} // namespace corvane
