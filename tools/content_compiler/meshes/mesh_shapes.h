#pragma once

#include "engine/graphics/mesh.h"

// The shapes that meshes are put together from, with normals and texture coordinates, about the origin.
namespace corvane::MeshShapes {

// An outline in the xy plane, of either winding, facing the camera. With a depth it also gets a back and sides.
Mesh Extrude(std::vector<Vector2> outline, float depth);

// A line of (radius, y) points, turned about the y axis. The outside lies to the right of the line, so it runs upward
// on a solid. Gentle bends are shaded smoothly, and sharp ones keep their edge.
Mesh Lathe(const std::vector<Vector2>& profile, int segments);

// The points of an arc, counter-clockwise, as a profile. Angles are in turns, from the +x axis.
std::vector<Vector2> Arc(Vector2 centre, float radius, float from, float to, int steps);

} // namespace corvane::MeshShapes
