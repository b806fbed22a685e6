/*
 * Reduces each projection to one ray cast: ProjectToCamera supplies the gameplay camera, the
 * camera overload its position and the game plane, and the plane overload casts the ray.
 */
#include "game/battle/controller/math_utils.h"

#include "base/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "game/app/constants.h"
#include "game/engine_utils/camera/game_camera.h"

namespace corvane::MathUtils {

Vector3 Project(const Plane& plane, Vector3 from, Vector3 point, float offset) {
    Plane moved = plane;
    // For a normal of length 1 the dot product equals the offset, so an offset of 2 adds 2 to
    // Distance.
    if (!Math::Approximately(offset, 0))
        moved.Distance += Vector3::Dot(plane.Normal, plane.Normal * offset);
    const Ray ray(from, point - from);
    const std::optional<float> distance = moved.Raycast(ray);
    return distance ? ray.PointAt(*distance) : point;
}

Vector3 Project(const Camera* camera, Vector3 point, float offset) {
    return camera ? Project(Constants::GamePlane, camera->Node().Position(), point, offset) : point;
}

Vector3 ProjectToCamera(Vector3 point, float offset) {
    return Project(GameCamera::GameplayCamera().Get(), point, offset);
}

} // namespace corvane::MathUtils
