/*
 * Builds a flat 1 x 1 mesh, with the offset from its anchor to its centre added to all four
 * corners.
 */
#include "game/ground/engine_utils/mesh_utils.h"

namespace corvane::MeshUtils {

Vector2 AnchorPointToOffset(MeshAnchorPoint point, Vector2 size) {
    const float x = size.x / 2;
    const float y = size.y / 2;
    switch (point) {
    case MeshAnchorPoint::TopLeft: return {x, -y};
    case MeshAnchorPoint::TopHalf: return {0, -y};
    case MeshAnchorPoint::TopRight: return {-x, -y};
    case MeshAnchorPoint::RightHalf: return {-x, 0};
    case MeshAnchorPoint::BottomRight: return {-x, y};
    case MeshAnchorPoint::BottomHalf: return {0, y};
    case MeshAnchorPoint::BottomLeft: return {x, y};
    case MeshAnchorPoint::LeftHalf: return {x, 0};
    default: return {0, 0};
    }
}

Ptr<Mesh> CreatePlane1x1(MeshAnchorPoint anchor) {
    // The offset's y becomes the plane's z. TopLeft gives {0.5, -0.5}, so x runs from 0 to 1 and z
    // from -1 to 0.
    const Vector2 o = AnchorPointToOffset(anchor, {1, 1});
    const Ptr<Mesh> mesh = Make<Mesh>();
    mesh->Vertices = {{o.x + 0.5f, 0, o.y + 0.5f},
                      {o.x + 0.5f, 0, o.y - 0.5f},
                      {o.x - 0.5f, 0, o.y + 0.5f},
                      {o.x - 0.5f, 0, o.y - 0.5f}};
    mesh->Uvs = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    // Both triangles share the edge 1-2 and wind the same way, so both face up; swapping two
    // indices of one would turn it over.
    mesh->Triangles = {0, 1, 2, 2, 1, 3};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace corvane::MeshUtils
