#pragma once

#include "base/math/geometry.h"
#include "base/math/quaternion.h"

namespace corvane {

class Camera;

// Where things lie on the game plane as the battle camera sees them.
namespace MathUtils {

// The angle in degrees from `from` to `to` on the game plane; negative when `to` lies counter-clockwise of `from`.
float SignedAngle(Vector3 from, Vector2 to);
// -1 below 0, else 1 (also for 0 and NaN).
int SignInt(float value);
Vector2 Clamp(const Rect& rect, Vector2 point);
Vector3 Clamp(const Bounds& box, Vector3 point);
// Both edges are inside; z is ignored.
bool Contains(const Rect& rect, Vector2 point);
bool Contains(const Rect& rect, Vector3 point);
// Whether the two overlap (touching is not overlapping), and where; `area` is empty when they do not.
bool Intersects(const Rect& r1, const Rect& r2, Rect& area);
// Equal up to rounding noise.
bool Approximately(Vector2 a, Vector2 b);
bool Approximately(Vector3 a, Vector3 b);
bool Approximately(Vector4 a, Vector4 b);
// Nearer than epsilon.
bool Approximately(Vector2 a, Vector2 b, float epsilon);
bool Approximately(Quaternion a, Quaternion b);
Vector2 RadiansToVector2(float angle);
Vector2 DegreeToVector2(float angle);

// Where the ray meets the plane, as a distance along the direction; `hit` only when it lies ahead. The distance is 0
// for a ray parallel to the plane and negative for a plane behind.
float PlaneRaycast(const Plane& plane, Vector3 origin, Vector3 direction, bool& hit);
// Where the camera's ray through the screen point meets the game plane; zero when it does not.
Vector3 ScreenProject(const Camera& camera, Vector2 screenPoint);
// Along the camera's view to the game plane, whether or not it lies ahead.
float GetDistanceToGamePlane(const Camera& camera);
// The size on the screen of the box's extent on the game plane.
Vector2 ToScreenSize(const Camera& camera, const Bounds& box);

// Along the ray from `from` through the point, onto the plane moved `offset` along its normal; the point itself when
// the ray misses.
Vector3 Project(const Plane& plane, Vector3 from, Vector3 point, float offset);
// Onto the game plane, seen from the camera; the point itself without one.
Vector3 Project(const Camera* camera, Vector3 point, float offset);
Vector3 ProjectToCamera(Vector3 point, float offset);

} // namespace MathUtils
} // namespace corvane
