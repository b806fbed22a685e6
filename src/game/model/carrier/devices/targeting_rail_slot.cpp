/*
 * Slides a node sideways along its local x so that its place on the battle plane nears that of the
 * player's target. OnStart turns the two end marks into fixed bounds, and OnEnable and OnDisable
 * join and leave the update loop. On an update, OnUpdate finds the target and hands it to LookAt
 * with the speed of the current state, unless one of the two stop flags is set.
 */
#include "game/model/carrier/devices/targeting_rail_slot.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/ai/ai_movement_utils.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"

#include <algorithm>

namespace corvane {

void TargetingRailSlot::Describe(Fields<TargetingRailSlot>& f) {
    f("LeftMaxPoint", &TargetingRailSlot::_leftMaxPoint);
    f("RightMaxPoint", &TargetingRailSlot::_rightMaxPoint);
    f("SpeedArray", &TargetingRailSlot::_speedArray);
}

float TargetingRailSlot::Speed() const {
    // Besides giving a rail without a table no speed, this keeps std::clamp from getting an upper
    // bound of -1, below its lower bound.
    if (_speedArray.empty())
        return 0;
    const int32_t last = static_cast<int32_t>(_speedArray.size()) - 1;
    // With three entries, state 5 reads entry 2 and state -1 reads entry 0.
    return _speedArray[static_cast<size_t>(std::clamp(_targetState, 0, last))];
}

void TargetingRailSlot::OnStart() {
    // Read once, so marks moved later do not change the bounds; a missing mark counts as 0.
    _bounds = Vector2(_leftMaxPoint ? _leftMaxPoint->LocalPosition().x : 0,
                      _rightMaxPoint ? _rightMaxPoint->LocalPosition().x : 0);
}

void TargetingRailSlot::OnEnable() {
    LoopManager::Register(this);
}

void TargetingRailSlot::OnDisable() {
    LoopManager::Unregister(this);
}

void TargetingRailSlot::OnUpdate(float deltaTime) {
    if (_paused || _strikeHold)
        return;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    if (const Ref<Body> target = data ? data->AnyPlayerTarget() : nullptr)
        LookAt(deltaTime, target->Node().Position(), Speed());
}

void TargetingRailSlot::LookAt(float deltaTime, Vector3 target, float speed) {
    const Camera* camera = GameCamera::GameplayCamera().Get();
    // Projecting both points through the same camera makes their x comparable even when they lie
    // at different depths.
    const float cx = MathUtils::Project(camera, Node().Position(), 0).x;
    const float tx = MathUtils::Project(camera, target, 0).x;
    Vector3 local = Node().LocalPosition();
    local.x += AIMovementUtils::GetMoveToTargetDelta(cx, tx, speed, deltaTime);
    // Raised to the left mark first, then lowered to the right one: swapped marks leave it at the right one.
    local.x = std::min(std::max(local.x, _bounds.x), _bounds.y);
    Node().SetLocalPosition(local);
}

namespace {
const Registered<TargetingRailSlot> registered;
}

} // namespace corvane
