/*
 * Geometry helpers for the battle view, several of which rest on PlaneRaycast: screen points, the
 * camera's distance and the projections all reach their plane through it. The camera helpers use
 * Constants::GamePlane for that plane, while ToScreenSize puts z = 0 into the corners itself.
 * Nothing is kept between calls; ProjectToCamera asks GameCamera for the current camera each time.
 */
#include "game/ground/engine_utils/camera/math_utils.h"

#include "base/math/scalar.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/constants.h"
#include "game/ground/engine_utils/camera/game_camera.h"

#include <algorithm>
#include <cmath>

namespace corvane::MathUtils {
namespace {

// Takes the squared length to spare a root, so a difference of 0.001 is tested as 0.000001.
bool IsNearZero(float sqrLength) {
    return Math::Approximately(sqrLength, 0);
}

} // namespace

float SignedAngle(Vector3 from, Vector2 to) {
    const Vector3 to3(to.x, to.y, 0);
    const float angle = Vector3::Angle(from, to3);
    // From (1, 0, 0) to (0, 1) the cross product's z is 1, so the result is -90; exactly opposite
    // directions have z = 0 and give +180.
    return Vector3::Cross(from, to3).z > 0 ? -angle : angle;
}

int SignInt(float value) {
    return value < 0 ? -1 : 1;
}

Vector2 Clamp(const Rect& rect, Vector2 point) {
    // std::clamp requires that the lower edge does not exceed the upper one.
    return {std::clamp(point.x, rect.XMin(), rect.XMax()), std::clamp(point.y, rect.YMin(), rect.YMax())};
}

Vector3 Clamp(const Bounds& box, Vector3 point) {
    const Vector3 min = box.Min();
    const Vector3 max = box.Max();
    return {std::clamp(point.x, min.x, max.x), std::clamp(point.y, min.y, max.y), std::clamp(point.z, min.z, max.z)};
}

bool Contains(const Rect& rect, Vector2 point) {
    return rect.XMin() <= point.x && point.x <= rect.XMax() && rect.YMin() <= point.y && point.y <= rect.YMax();
}

bool Contains(const Rect& rect, Vector3 point) {
    return Contains(rect, point.XY());
}

bool Intersects(const Rect& r1, const Rect& r2, Rect& area) {
    // Cleared before r1 and r2 are read, so `area` must not be the same object as either.
    area = Rect();
    if (!r1.Overlaps(r2))
        return false;
    const float xMax = std::min(r1.XMax(), r2.XMax());
    const float xMin = std::max(r1.XMin(), r2.XMin());
    const float yMax = std::min(r1.YMax(), r2.YMax());
    const float yMin = std::max(r1.YMin(), r2.YMin());
    // Spans of 0 to 4 and 3 to 6 give a start of 3 and a width of 1.
    area = Rect(std::min(xMax, xMin), std::min(yMax, yMin), std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin));
    return true;
}

bool Approximately(Vector2 a, Vector2 b) {
    return IsNearZero((a - b).LengthSquared());
}

bool Approximately(Vector3 a, Vector3 b) {
    return IsNearZero((a - b).LengthSquared());
}

bool Approximately(Vector4 a, Vector4 b) {
    const Vector4 d = a - b;
    return IsNearZero(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
}

bool Approximately(Vector2 a, Vector2 b, float epsilon) {
    // Strictly less, so an epsilon of 0 rejects even equal points.
    return (a - b).LengthSquared() < epsilon * epsilon;
}

bool Approximately(Quaternion a, Quaternion b) {
    // Compares components, not rotations: q and -q turn alike but count as different.
    return Math::Approximately(a.x, b.x) && Math::Approximately(a.y, b.y) && Math::Approximately(a.z, b.z) &&
           Math::Approximately(a.w, b.w);
}

Vector2 RadiansToVector2(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

Vector2 DegreeToVector2(float angle) {
    return RadiansToVector2(angle * 0.017453292f);
}

float PlaneRaycast(const Plane& plane, Vector3 origin, Vector3 direction, bool& hit) {
    const float approach = Vector3::Dot(direction, plane.Normal);
    if (Math::Approximately(approach, 0)) {
        hit = false;
        return 0;
    }
    // Solves Dot(origin + direction * d, Normal) + Distance = 0 for d. With normal (0, 0, 1),
    // Distance 0, origin z = -10 and direction z = 2, d is 5: a multiple of the direction, not
    // world units.
    const float distance = (-Vector3::Dot(origin, plane.Normal) - plane.Distance) / approach;
    hit = distance > 0;
    return distance;
}

Vector3 ScreenProject(const Camera& camera, Vector2 screenPoint) {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    bool hit = false;
    const float distance = PlaneRaycast(Constants::GamePlane, ray.Origin, ray.Direction, hit);
    // A miss cannot be told from a true hit at the origin.
    return hit ? ray.PointAt(distance) : Vector3();
}

float GetDistanceToGamePlane(const Camera& camera) {
    bool hit = false;
    return PlaneRaycast(Constants::GamePlane, camera.Node().Position(), camera.Node().Forward(), hit);
}

Vector2 ToScreenSize(const Camera& camera, const Bounds& box) {
    const Vector3 p1 = camera.WorldToScreenPoint({box.Min().x, box.Max().y, 0});
    const Vector3 p2 = camera.WorldToScreenPoint({box.Max().x, box.Min().y, 0});
    // Screen y grows upwards, so the top corner's y comes first to keep the height positive.
    return {p2.x - p1.x, p1.y - p2.y};
}

Vector3 Project(const Plane& plane, Vector3 from, Vector3 point, float offset) {
    Plane moved = plane;
    if (!Math::Approximately(offset, 0))
        moved.Distance += Vector3::Dot(plane.Normal, plane.Normal * offset);
    // Left unnormalized: a distance of 1 is the point itself, and the result scales the same
    // vector.
    const Vector3 direction = point - from;
    bool hit = false;
    const float distance = PlaneRaycast(moved, from, direction, hit);
    return hit ? from + direction * distance : point;
}

Vector3 Project(const Camera* camera, Vector3 point, float offset) {
    return camera ? Project(Constants::GamePlane, camera->Node().Position(), point, offset) : point;
}

Vector3 ProjectToCamera(Vector3 point, float offset) {
    return Project(GameCamera::GameplayCamera().Get(), point, offset);
}

} // namespace corvane::MathUtils
