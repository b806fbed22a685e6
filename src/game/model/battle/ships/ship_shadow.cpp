/*
 * Moves a shadow object to where the stage's light throws it from its owner. OnCreate records the
 * owner, distance, scale and local position that the later steps start from, and OnEnable
 * registers for the loop and sets the plane. After that _useProjection picks the tick that works:
 * OnUpdate with Project, or OnFixedUpdate with Follow. Without a stage light neither moves the
 * shadow.
 */
#include "game/model/battle/ships/ship_shadow.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/light.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/battle/i_battle_scene.h"
#include "game/model/missions/stage_controller.h"

#include <cmath>

namespace corvane {

void ShipShadow::Describe(Fields<ShipShadow>& f) {
    f("OwnerTransform", &ShipShadow::OwnerTransform);
    f("UseProjection", &ShipShadow::_useProjection);
    f("ProjectionOffset", &ShipShadow::_projectionOffset);
    f("MaxDistance", &ShipShadow::_maxDistance);
}

void ShipShadow::OnCreate() {
    SceneObject& node = Node();
    OwnerTransform = node.Parent() ? node.Parent() : Ref<SceneObject>(&node);
    // A shadow placed at (3, 4, 0) from its parent gives 5. Follow keeps this length but takes the
    // direction from the light. Without a parent it is 0.
    _offset = Vector3::Distance(node.Position(), OwnerTransform->Position());
    _scale = node.LocalScale();
    _localPosition = node.LocalPosition();
}

void ShipShadow::OnEnable() {
    if (OwnerTransform)
        LoopManager::Register(this);
    ResetProjection();
}

void ShipShadow::OnDisable() {
    LoopManager::Unregister(this);
}

void ShipShadow::ResetProjection() {
    _planeZ = Node().Position().z + _projectionOffset;
    Node().SetLocalPosition(_localPosition);
}

std::optional<Vector3> ShipShadow::StageLight() const {
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<IBattleScene> battle = scenes ? scenes->ControllerAs<IBattleScene>() : nullptr;
    const Ref<StageController> stage = battle ? battle->StageController() : nullptr;
    if (!stage || !stage->Light())
        return std::nullopt;
    return stage->Light()->Node().Forward().Normalized();
}

void ShipShadow::OnUpdate(float) {
    if (!_useProjection)
        return;
    if (const std::optional<Vector3> light = StageLight()) {
        // The camera's depth affects only the shadow's scale, not its place.
        const Ref<Camera> camera = GameCamera::GameplayCamera();
        Project(*light, camera ? camera->Node().Position().z : 0);
    }
}

void ShipShadow::OnFixedUpdate(float) {
    if (_useProjection)
        return;
    if (const std::optional<Vector3> light = StageLight())
        Follow(*light);
}

void ShipShadow::Project(Vector3 lightForward, float cameraZ) {
    if (!OwnerTransform)
        return;
    const Vector3 p = OwnerTransform->Position();
    // With the owner at the origin, _planeZ 10 and a light of (0.6, 0, 0.8), enter is 10 / 0.8 =
    // 12.5 and the hit is (7.5, 0, 10).
    const Vector3 direction = lightForward.Normalized();
    // Along the ray p + direction * enter to the plane z = _planeZ; 0 when the ray runs parallel to it.
    const float enter = Math::Approximately(direction.z, 0) ? 0.0f : (_planeZ - p.z) / direction.z;
    // The plane lies against the light's direction, so nothing is hit: the shadow sits on its
    // owner and keeps its last scale.
    if (enter < 0) {
        Node().SetPosition(p);
        return;
    }
    const Vector3 hit = p + direction * enter;
    // Keeps the owner's depth, so the example's shadow goes to (7.5, 0, 0), and a _maxDistance of
    // 5 pulls it in to (5, 0, 0).
    Vector3 target{hit.x, hit.y, p.z};
    if (_maxDistance > 0 && Vector3::Distance(target, p) > _maxDistance)
        target = p + (target - p).Normalized() * _maxDistance;
    Node().SetPosition(target);
    // The scale makes up for drawing at the owner's depth instead of the plane's. With the camera
    // at z = -10 the example gives 10 / 20, half size. A camera on the plane would divide by zero,
    // so the scale is then left alone.
    const float f = std::abs(cameraZ - hit.z);
    if (!Math::Approximately(f, 0))
        Node().SetLocalScale(_scale * (std::abs(cameraZ - p.z) / f));
}

void ShipShadow::Follow(Vector3 lightForward) {
    if (!OwnerTransform)
        return;
    // Depth is dropped before normalising, so a steep light moves the shadow the full _offset too.
    const Vector3 flat = Vector3(lightForward.x, lightForward.y, 0).Normalized();
    Node().SetPosition(OwnerTransform->Position() + flat * _offset);
}

const Registered<ShipShadow> registered;

} // namespace corvane
