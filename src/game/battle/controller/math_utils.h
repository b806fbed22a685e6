#pragma once

#include "base/math/geometry.h"

namespace corvane {

class Camera;

// Where things lie on the game plane as the battle camera sees them.
namespace MathUtils {

// Along the ray from `from` through the point, onto the plane moved `offset` along its normal; the point itself when
// the ray misses.
Vector3 Project(const Plane& plane, Vector3 from, Vector3 point, float offset);
// Onto the game plane, seen from the camera; the point itself without one.
Vector3 Project(const Camera* camera, Vector3 point, float offset);
Vector3 ProjectToCamera(Vector3 point, float offset);

} // namespace MathUtils
} // namespace corvane
