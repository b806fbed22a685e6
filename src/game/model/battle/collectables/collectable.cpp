/*
 * Hands out a pickup's effects, bonuses, reward and coins once, and moves the pickup until then.
 * Enabling puts it on the loop and in the shared ActiveCollectables list, disabling takes it off
 * both, and ClearAll empties that list. In each fixed step the base class first settles whether
 * the magnet's target was lost, then lets the subclass move: the dynamic kind steers a physics
 * body by its velocity, the static kind sets its own position and looks for the player's magnet
 * itself. The subclasses' enabling and disabling call the base versions first, which reset the
 * shared state for pooled reuse.
 */
#include "game/model/battle/collectables/collectable.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/missions/stage_object.h"

#include <algorithm>

namespace corvane {

void Collectable::Describe(Fields<Collectable>& f) {
    f("CollectSound", &Collectable::CollectSound);
    f("Tags", &Collectable::Tags);
    f("Effects", &Collectable::Effects);
    f("Bonuses", &Collectable::Bonuses);
    f("Coins", &Collectable::Coins);
    f("TechCoins", &Collectable::TechCoins);
    f("MagnetSpeed", &Collectable::MagnetSpeed);
    f("MagnetAcceleration", &Collectable::MagnetAcceleration);
}

void CollectableDynamic::Describe(Fields<CollectableDynamic>& f) {
    f.Base<Collectable>();
    f("MoveDelay", &CollectableDynamic::MoveDelay);
    f("MoveAcceleration", &CollectableDynamic::MoveAcceleration);
    f("MoveDrag", &CollectableDynamic::MoveDrag);
}

void CollectableStatic::Describe(Fields<CollectableStatic>& f) {
    f.Base<Collectable>();
    f("CollisionCheckInterval", &CollectableStatic::CollisionCheckInterval);
    f("ColliderRadius", &CollectableStatic::ColliderRadius);
    f("AnimationTransform", &CollectableStatic::AnimationTransform);
    f("PingPong", &CollectableStatic::PingPong);
    f("PingPongSpeed", &CollectableStatic::PingPongSpeed);
    f("PingPongLength", &CollectableStatic::PingPongLength);
}

const Registered<Collectable, CollectableDynamic, CollectableStatic> registered;

// Any collectable

void Collectable::ClearAll() {
    // Reads the back anew each time instead of iterating, because OnDisable erases from this same
    // list while the loop runs.
    while (!ActiveCollectables.empty()) {
        const Ref<Collectable> last = ActiveCollectables.back();
        if (last)
            DestroyOrMoveToPool(Ref<SceneObject>(&last->Node()));
        // Disabling took it off the list already, unless it was gone before.
        if (!ActiveCollectables.empty() && ActiveCollectables.back() == last)
            ActiveCollectables.pop_back();
    }
    ActiveCollectables.clear();
}

// Gives everything out and removes the object, or returns false if that was already done since it
// was last enabled. Without a target or its bonus holder the effects and bonuses are dropped, but
// the reward and coins still count.
bool Collectable::Apply(const Ref<Body>& target) {
    if (!_canApply)
        return false;
    // Cleared before anything is handed out, so a second touch in the same step, or a call back
    // into here, can't pay twice. OnEnable sets it again.
    _canApply = false;
    const Ptr<Collectable> held(this);
    if (CollectSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(CollectSound.Config().Get(), Ref<Object>(&Node()));
    if (target)
        if (const Ref<BonusHolder> holder = target->BonusHolder()) {
            if (!Effects.empty())
                holder->Add(Effects, SlotKind::None);
            if (!Bonuses.empty())
                holder->Add(Bonuses, SlotKind::None);
        }
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (Reward && gameplay)
        gameplay->AddReward(Reward);
    if (const Ref<IGameplayScoreSystem> score = ContextNullable() ? ContextNullable()->Score() : nullptr) {
        if (Coins > 0)
            score->AddCoins(Coins);
        if (TechCoins > 0)
            score->AddTechCoins(TechCoins);
    }
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
    return true;
}

// The first target wins: while one is held, later calls change nothing and the magnet speed isn't
// reset.
void Collectable::StartMagnet(const Ref<SceneObject>& target) {
    if (CurrentTarget)
        return;
    CurrentTarget = target;
    OnStartMagnet(target);
}

void Collectable::OnFixedUpdate(float deltaTime) {
    // A target can be lost in two ways: switched off, which is seen here, or destroyed, which
    // leaves the reference empty and shows only because _hadTarget remembers the last step. Either
    // way OnLostTarget runs once, before the subclass moves.
    if (CurrentTarget && !CurrentTarget->IsActiveInHierarchy()) {
        CurrentTarget = nullptr;
        OnLostTarget();
    } else if (!CurrentTarget && _hadTarget) {
        // The object it homed on is gone altogether.
        OnLostTarget();
    }
    _hadTarget = static_cast<bool>(CurrentTarget);
    DoFixedUpdate(deltaTime);
}

void Collectable::OnEnable() {
    _canApply = true;
    _hadTarget = false;
    LoopManager::Register(this);
    ActiveCollectables.push_back(Ref<Collectable>(this));
}

void Collectable::OnDisable() {
    LoopManager::Unregister(this);
    std::erase(ActiveCollectables, Ref<Collectable>(this));
    CurrentTarget = nullptr;
    _hadTarget = false;
}

// Dynamic

void CollectableDynamic::OnCreate() {
    // The body has its rotation frozen and starts at rest; from here on DoFixedUpdate steers it
    // through Velocity alone, fall and drag included.
    _rigidbody = Node().GetComponent<KinematicBody>();
    if (!_rigidbody)
        _rigidbody = Node().AddComponent<KinematicBody>();
    _rigidbody->IsInterpolated = true;
    _rigidbody->IsSwept = false;
    _rigidbody->FreezesRotation = true;
    _rigidbody->Velocity = Vector2::Zero;
    _rigidbody->AngularVelocity = 0;
    _rigidbody->SetSimulated(true);
    // Inactive children are included, so a part switched on later is already on the collectable
    // layer.
    for (const Ref<CollideItem>& item : Node().GetComponentsInChildren<CollideItem>(Inactive::Include))
        item->Apply(BodyLayer::Collectable, false);
}

Vector2 CollectableDynamic::Velocity() const {
    return _rigidbody ? _rigidbody->Velocity : Vector2::Zero;
}

void CollectableDynamic::OnEnable() {
    Collectable::OnEnable();
    _isAutonome = false;
    _lostTarget = false;
    _magnetSpeed = MagnetSpeed;
    // The delay counts anew from each enabling, so a pooled pickup waits again before it falls.
    _moveDelayTimer = MoveDelay;
}

void CollectableDynamic::OnDisable() {
    Collectable::OnDisable();
    _isAutonome = false;
    if (_rigidbody)
        _rigidbody->Velocity = Vector2::Zero;
}

void CollectableDynamic::OnLostTarget() {
    // Only marks the loss; DoFixedUpdate, which follows in the same step, ends the homing.
    _lostTarget = true;
}

void CollectableDynamic::DoFixedUpdate(float deltaTime) {
    if (!_rigidbody)
        return;
    if (_isAutonome) {
        if (_lostTarget || !CurrentTarget) {
            // It flies on as it was going, and falls once its delay has run out.
            _isAutonome = false;
            _lostTarget = false;
            return;
        }
        // The speed grows while homing: from 5 with an acceleration of 10, a step of 0.02 s gives
        // 5.2.
        _magnetSpeed += MagnetAcceleration * deltaTime;
        const Vector2 towards = CurrentTarget->Position().XY() - Node().Position().XY();
        // Replaced rather than added to, so the pickup turns straight toward a moving target
        // instead of circling it.
        _rigidbody->Velocity = towards.Normalized() * _magnetSpeed;
        return;
    }
    // Homing doesn't use up this timer: a pickup with a delay of 1 s, caught after 0.4 s and then
    // let go, still waits 0.6 s.
    if (_moveDelayTimer > 0) {
        _moveDelayTimer -= deltaTime;
        return;
    }
    const Vector2 v = _rigidbody->Velocity;
    // Drag slows only the sideways motion, and the fall has no top speed. From (2, 0) with drag
    // 0.5, acceleration 10 and a step of 0.02 s, the velocity becomes (1.98, -0.2).
    _rigidbody->Velocity = {v.x - v.x * MoveDrag * deltaTime, v.y - MoveAcceleration * deltaTime};
}

void CollectableDynamic::OnStartMagnet(const Ref<SceneObject>&) {
    _isAutonome = true;
    // A loss noted earlier would otherwise end the new homing in its first step.
    _lostTarget = false;
    _magnetSpeed = MagnetSpeed;
    if (_rigidbody)
        _rigidbody->Velocity = Vector2::Zero;
}

// Static

void CollectableStatic::OnEnable() {
    Collectable::OnEnable();
    // At 0 the first step already looks for the magnet instead of waiting out an interval.
    _collisionCheckTimer = 0;
    _magnetSpeed = MagnetSpeed;
}

void CollectableStatic::DoFixedUpdate(float deltaTime) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    if (CurrentTarget) {
        _magnetSpeed += MagnetAcceleration * deltaTime;
        const Vector2 position = Node().Position().XY();
        const Vector2 towards = CurrentTarget->Position().XY() - position;
        Node().SetPosition(Vector3(position + towards.Normalized() * _magnetSpeed * deltaTime, 0));
        // Measured before this step's move. With a ColliderRadius of 0.5 it is handed over at a
        // distance of 1 or less, and nothing more is done with it in this step.
        if (towards.Length() <= 2 * ColliderRadius) {
            const Ref<Ship> ship = data ? data->PlayerShip : nullptr;
            const Ref<Body> body = ship ? ship->Body() : nullptr;
            gameplay->ApplyCollectable(*this, body);
            return;
        }
    } else if (const Ref<AuraCollider> magnet = data ? data->PlayerMagnet : nullptr) {
        // The magnet is looked for once per interval, not in each step, and only without a target.
        // A pickup caught here starts moving in the next step.
        if (_collisionCheckTimer > 0) {
            _collisionCheckTimer -= deltaTime;
        } else {
            _collisionCheckTimer = MagnetCheckInterval;
            const float reach = magnet->Radius() + ColliderRadius;
            const Vector2 offset = magnet->Node().Position().XY() - Node().Position().XY();
            // The height test is a cheap first cut, and comparing squares spares a root. With a
            // reach of 3.5 an offset of (3, 1) is caught, as 10 is below 12.25, while (3, 2) gives
            // 13 and is not.
            if (std::abs(offset.y) <= reach && offset.LengthSquared() <= reach * reach)
                StartMagnet(Ref<SceneObject>(&magnet->Node()));
        }
    }
    Bob();
}

void CollectableStatic::Bob() {
    if (!PingPong || !AnimationTransform)
        return;
    Vector3 local = AnimationTransform->LocalPosition();
    // Taken from the clock, so it replaces the part's own local y, and pickups with equal settings
    // move in step. With speed 2 and length 1 the height is 0.5 at 0.25 s, 1 at 0.5 s and 0.5
    // again at 0.75 s.
    local.y = Math::PingPong(Time::Now() * PingPongSpeed, PingPongLength);
    AnimationTransform->SetLocalPosition(local);
}

void CollectableStatic::OnStartMagnet(const Ref<SceneObject>&) {
    _magnetSpeed = MagnetSpeed;
    // Homing, it leaves the scrolling of the stage behind.
    if (const Ref<StageObject> stageObject = Node().GetComponent<StageObject>())
        stageObject->SetShiftable(false);
}

// Gives the pickup back to the stage's scrolling, which OnStartMagnet had taken it out of.
void CollectableStatic::OnLostTarget() {
    if (const Ref<StageObject> stageObject = Node().GetComponent<StageObject>())
        stageObject->SetShiftable(true);
}

} // namespace corvane
