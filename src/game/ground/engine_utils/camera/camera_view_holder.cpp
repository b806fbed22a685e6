/*
 * While enabled, places its object at every loop update on the line from its parent to the battle
 * camera. The loop manager drives it between OnEnable and OnDisable.
 */
#include "game/ground/engine_utils/camera/camera_view_holder.h"

#include "base/fields/fields.h"
#include "base/math/quaternion.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<CameraViewHolder> registered;

} // namespace

void CameraViewHolder::Describe(Fields<CameraViewHolder>& f) {
    f("_rotation", &CameraViewHolder::_rotation);
    f("_distance", &CameraViewHolder::_distance);
    f("_clampPosition", &CameraViewHolder::_clampPosition);
    f("_minPosition", &CameraViewHolder::_minPosition);
    f("_maxPosition", &CameraViewHolder::_maxPosition);
}

void CameraViewHolder::OnEnable() {
    LoopManager::Register(this);
}

void CameraViewHolder::OnDisable() {
    LoopManager::Unregister(this);
}

void CameraViewHolder::OnUpdate(float) {
    const Ref<SceneObject> parent = Node().Parent();
    // Without a parent or a camera the object stays where it was last put.
    const Ref<Camera> camera = parent ? GameCamera::GameplayCamera() : nullptr;
    if (!camera)
        return;
    Vector3 p = parent->Position();
    if (_clampPosition) {
        // With limits 0 and 10, 12 becomes 10 and -3 becomes 0. The depth is not limited.
        p.x = std::min(std::max(p.x, _minPosition.x), _maxPosition.x);
        p.y = std::min(std::max(p.y, _minPosition.y), _maxPosition.y);
    }
    // From the origin, with the camera at (0, 0, -10) and a distance of 2, the object lands at (0,
    // 0, -2).
    Node().SetPosition(p + (camera->Node().Position() - p).Normalized() * _distance);
    Node().SetRotation(Quaternion::Euler(_rotation.x, _rotation.y, _rotation.z));
}

} // namespace corvane
