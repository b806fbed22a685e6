/*
 * Turns an AIItem into changes on a live ship, and decides when that happens. The triggers are a
 * timer, an animator state or an animated number. Each one picks an item and ends in
 * AIChanges::ChangeAI, which writes to the ship's AIData, its current AI's settings, its body and
 * its target rotation. Component changers go through AIChangerBase and the ship it found, while
 * the animator behaviour looks the ship up on each entry. The last class is separate: it moves its
 * own object directly, from animated values.
 */
#include "game/model/battle/ai/ai_changers.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "engine/animation/animator.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/animation/animation_helpers.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/prefab_pool.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/ai/ai_data.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/rotate_to_target.h"
#include "game/model/battle/ships/ship.h"

#include <algorithm>
#include <cmath>

namespace corvane {

void AIItem::Describe(Fields<AIItem>& f) {
    f("AI", &AIItem::AI);
    f("SetPath", &AIItem::SetPath);
    f("Path", &AIItem::Path);
    f("SpeedMultiplier", &AIItem::SpeedMultiplier);
    f("BaseRotationSpeed", &AIItem::BaseRotationSpeed);
    f("ChangeStageLayer", &AIItem::ChangeStageLayer);
    f("StageLayer", &AIItem::StageLayer);
    f("ChangeBodyLayer", &AIItem::ChangeBodyLayer);
    f("BodyLayer", &AIItem::BodyLayer);
    f("UseCollideType", &AIItem::UseCollideType);
    f("ApplyWorldSpeed", &AIItem::ApplyWorldSpeed);
    f("ApplyBaseWorldSpeed", &AIItem::ApplyBaseWorldSpeed);
    f("ApplyParallaxToSpline", &AIItem::ApplyParallaxToSpline);
    f("LinkMoveDirectionToRotation", &AIItem::LinkMoveDirectionToRotation);
    f("EnabledRotateToTarget", &AIItem::EnabledRotateToTarget);
}

// Applying an item

void AIChanges::ChangeAI(Ship& ship, const AIItem& item) {
    // Path and speed belong to the AIData, which outlives a change of AI, so they are written
    // before SetAI and are in place when the new AI is set.
    const Ptr<AIData>& data = ship.AIData();
    if (data && item.SetPath)
        data->Path = item.Path.Config();
    // Zero passes this check and stops the ship; only a negative value leaves the multiplier
    // alone.
    if (data && item.SpeedMultiplier >= 0)
        data->SetSpeedMultiplier(item.SpeedMultiplier);
    if (item.AI)
        ship.SetAI(item.AI);
    if (data && item.ChangeStageLayer && item.StageLayer != data->StageLayer)
        ChangeStageLayer(ship, item.StageLayer);
    // Read after SetAI on purpose: fetched earlier, it could be the outgoing AI, and the settings
    // below would be lost with it.
    const Ref<AIBase>& ai = ship.CurrentAI();
    if (ai && item.BaseRotationSpeed >= 0)
        ai->Settings().BaseRotationSpeed = item.BaseRotationSpeed;
    // UseCollideType matters only here, so it has no effect when the body is already on the wanted
    // layer.
    if (const Ref<Body>& body = ship.Body(); body && item.ChangeBodyLayer && body->CurrentLayer != item.BodyLayer)
        body->SetBodyLayerDefault(item.BodyLayer, item.UseCollideType);
    // These flags have no "keep" value. An item meant to change just the speed still switches off
    // each flag it leaves at false, so every item has to state the full set.
    if (ai) {
        AISettings& settings = ai->Settings();
        settings.ApplyWorldSpeed = item.ApplyWorldSpeed;
        settings.ApplyBaseWorldSpeed = item.ApplyBaseWorldSpeed;
        settings.ApplyParallaxToSpline = item.ApplyParallaxToSpline;
        settings.LinkMoveDirectionToRotation = item.LinkMoveDirectionToRotation;
    }
    // Written on every change too: an item that leaves EnabledRotateToTarget at false stops the
    // ship from turning to its target.
    if (const Ref<RotateToTarget>& rotate = ship.RotateToTarget())
        rotate->SetEnabled(item.EnabledRotateToTarget);
}

void AIChanges::ChangeStageLayer(Ship& ship, StageLayer layer) {
    const Ptr<AIData>& data = ship.AIData();
    if (!data)
        return;
    // Stored before the pool checks, so the layer changes even for a ship that has no pool marker
    // and keeps its parent.
    data->StageLayer = layer;
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!pools)
        return;
    // Background alone maps to the ground pool; every other layer shares the ships pool.
    const Ref<SpawnPool> pool = layer == StageLayer::Background ? pools->EnemyGroundPool() : pools->EnemyShipsPool();
    const Ref<PoolMarker> marker = ship.Node().GetComponent<PoolMarker>();
    if (!pool || !marker)
        return;
    // Also a ship spawned from the wanted pool comes back under its root; it still returns to its own pool.
    const Ref<SceneObject> root(&pool->Node());
    if (ship.Node().Parent() != root)
        ship.Node().SetParent(root, Keep::WorldPlacement);
}

// AIChangerBase

void AIChangerBase::Describe(Fields<AIChangerBase>& f) {
    f("Ship", &AIChangerBase::_ship);
}

void AIChangerBase::OnPrepare() {
    // A ship that is already set is kept. If none is found the field stays empty, and both change
    // methods below do nothing.
    if (!_ship)
        _ship = Node().GetComponent<corvane::Ship>();
}

void AIChangerBase::OnCreate() {
    // One added at run time has no template to have found its ship in.
    OnPrepare();
}

void AIChangerBase::ChangeAI(const AIItem& item) {
    if (_ship)
        AIChanges::ChangeAI(*_ship, item);
}

void AIChangerBase::ChangeStageLayer(StageLayer layer) {
    if (_ship)
        AIChanges::ChangeStageLayer(*_ship, layer);
}

// TimerAIChanger

void TimerAIChanger::ChangerItem::Describe(Fields<ChangerItem>& f) {
    f("AI", &ChangerItem::AI);
    f("Timeout", &ChangerItem::Timeout);
}

void TimerAIChanger::Describe(Fields<TimerAIChanger>& f) {
    f.Base<AIChangerBase>();
    f("Items", &TimerAIChanger::Items);
    f("Repeat", &TimerAIChanger::Repeat);
}

void TimerAIChanger::OnEnable() {
    _nextIndex = 0;
    _nextTimer = 0;
    if (!Items.empty())
        LoopManager::Register(this);
}

void TimerAIChanger::OnDisable() {
    LoopManager::Unregister(this);
}

// Timeouts count from the previous change, not from the start: with 2 and 3 seconds and Repeat,
// changes come at about 2, 5, 7 and 10 seconds. Time beyond a timeout is dropped at the reset, so
// each change lands on the first tick that reaches it. Without Repeat the index stays at the item
// count and later ticks return early until the next OnEnable.
void TimerAIChanger::OnFixedUpdate(float deltaTime) {
    const int count = static_cast<int>(Items.size());
    if (_nextIndex >= count)
        return;
    _nextTimer += deltaTime;
    const ChangerItem& item = Items[static_cast<size_t>(_nextIndex)];
    if (_nextTimer < item.Timeout)
        return;
    ++_nextIndex;
    _nextTimer = 0;
    if (Repeat && _nextIndex >= count)
        _nextIndex = 0;
    ChangeAI(item.AI);
}

// StateAIChanger

void StateAIChanger::ChangerItem::Describe(Fields<ChangerItem>& f) {
    f("State", &ChangerItem::State);
    f("AI", &ChangerItem::AI);
    f("StateId", &ChangerItem::StateId);
}

void StateAIChanger::Describe(Fields<StateAIChanger>& f) {
    f.Base<AIChangerBase>();
    f("Items", &StateAIChanger::Items);
}

void StateAIChanger::OnPrepare() {
    AIChangerBase::OnPrepare();
    if (Items.empty()) {
        Log::Warning("[StateAuChanger] Items is null");
        return;
    }
    // The id is hashed from the state's name each time, replacing whatever StateId held before.
    for (ChangerItem& item : Items)
        item.StateId = AnimatorId(item.State).Value;
}

// The first item in list order that matches wins. It is copied into the map under the state's name
// hash, so later edits to Items don't reach a state already seen. A state without a match isn't
// stored and is searched for again.
void StateAIChanger::OnAnimationStateChanged(const AnimatorStateInfo& state) {
    if (!_ship || !_ship->Data())
        return;
    const int32_t hash = state.NameId.Value;
    if (const auto cached = _aiByHash.find(hash); cached != _aiByHash.end()) {
        ChangeAI(cached->second);
        return;
    }
    for (const ChangerItem& item : Items) {
        if (!AnimationExtensions::IsId(state, item.StateId))
            continue;
        _aiByHash[hash] = item.AI;
        ChangeAI(item.AI);
        return;
    }
}

// AnimatedAIChanger

void AnimatedAIChanger::Describe(Fields<AnimatedAIChanger>& f) {
    f.Base<AIChangerBase>();
    f("Items", &AnimatedAIChanger::Items);
    f("CurrentAI", &AnimatedAIChanger::CurrentAI);
}

void AnimatedAIChanger::OnEnable() {
    // A pooled changer starts its next life without a choice, so that the first key applies again.
    _currentAI = -1;
    LoopManager::Register(this);
}

void AnimatedAIChanger::OnDisable() {
    LoopManager::Unregister(this);
}

void AnimatedAIChanger::OnUpdate(float) {
    const int last = static_cast<int>(Items.size()) - 1;
    // An empty list gives last = -1, which keeps the clamp's bounds valid and the choice at none.
    // With three items, 1.7 picks item 2, 5 is held at 2 and -4 becomes -1.
    const int index = std::clamp(static_cast<int>(std::nearbyint(CurrentAI)), -1, last);
    // Applies an item only when the rounded index changes, so a steady value doesn't overwrite the
    // ship's settings every frame. Passing through -1 lets the same item apply again.
    if (index == _currentAI)
        return;
    _currentAI = index;
    if (index >= 0)
        ChangeAI(Items[static_cast<size_t>(index)]);
}

// ChangeAIAnimatorBehaviour

void ChangeAIAnimatorBehaviour::Describe(Fields<ChangeAIAnimatorBehaviour>& f) {
    f("Item", &ChangeAIAnimatorBehaviour::_item);
}

void ChangeAIAnimatorBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    if (const Ref<corvane::Ship> ship = animator.Node().GetComponent<corvane::Ship>())
        ChangeAI(*ship, _item);
}

// AnimationAIMediator

void AnimationAIMediator::Describe(Fields<AnimationAIMediator>& f) {
    f("TargetPosition", &AnimationAIMediator::TargetPosition);
    f("TargetSpeed", &AnimationAIMediator::TargetSpeed);
    f("TargetPositionBlending", &AnimationAIMediator::TargetPositionBlending);
}

void AnimationAIMediator::OnEnable() {
    _targetPosition = Vector3::Zero;
    LoopManager::Register(this);
}

void AnimationAIMediator::OnDisable() {
    LoopManager::Unregister(this);
}

// _targetPosition is the last place reached at full blending. While TargetPosition matches it, the
// object moves by speed alone and its position is kept as the start of the next blend.
void AnimationAIMediator::OnUpdate(float deltaTime) {
    ApplySpeed(TargetSpeed, deltaTime);
    if (Vector3::Distance(TargetPosition, _targetPosition) >= 1e-5f)
        SetRelativePosition(TargetPosition);
    else
        _startPosition = Node().Position();
}

void AnimationAIMediator::ApplySpeed(Vector3 speed, float deltaTime) {
    if (!Math::Approximately(speed.LengthSquared(), 0))
        Node().SetPosition(Node().Position() + speed * deltaTime);
}

void AnimationAIMediator::SetRelativePosition(Vector3 position) {
    // At zero blending the start follows the object, so it stays where it is; above zero the start
    // is frozen and the result replaces this frame's speed step.
    if (TargetPositionBlending <= 0)
        _startPosition = Node().Position();
    if (TargetPositionBlending >= 1)
        _targetPosition = position;
    const Bounds space = GameCamera::ScreenSpace();
    const Vector3 min = space.Min();
    const Vector3 size = space.Size();
    // Maps screen fractions to world units. With min.x = -10, size.x = 20 and position.x = 0.75,
    // the goal is x = 5; from a start of x = 1 at blending 0.5 the object lands on x = 3.
    const Vector3 goal(min.x + position.x * size.x, min.y + position.y * size.y, min.z + position.z * size.z);
    const float blend = Math::Clamp(TargetPositionBlending, 0.0f, 1.0f);
    Node().SetPosition(_startPosition + (goal - _startPosition) * blend);
}

const Registered<AIItem, AIChangerBase, TimerAIChanger::ChangerItem, TimerAIChanger, StateAIChanger::ChangerItem,
                 StateAIChanger, AnimatedAIChanger, ChangeAIAnimatorBehaviour, AnimationAIMediator>
    registered;

} // namespace corvane
