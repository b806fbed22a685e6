/*
 * Runs the visuals left by hits, from pool to target and back. Popping a visual starts its effects
 * and gives it a slot in the pool's active list; Init ties it to a body, and in each fixed step
 * the pool moves it with that body and then calls its own step. A Hit ends when its effects do, a
 * DamageHit at its time limit or its target's death. To end, a visual calls LeaveTarget before
 * MoveToPool, since HitBase::OnPush clears the Target that LeaveTarget needs.
 */
#include "game/model/battle/visuals/hit_pool.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/camera.h"
#include "engine/particles/particle_emitter.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/visuals/scriptable_animation.h"

#include <algorithm>

namespace corvane {

void HitBase::Describe(Fields<HitBase>& f) {
    f("_prespawnCount", &HitBase::_prespawnCount);
}

void Hit::Describe(Fields<Hit>& f) {
    f.Base<HitBase>();
    f("_spawnThreshold", &Hit::_spawnThreshold);
}

void DamageHit::Describe(Fields<DamageHit>& f) {
    f.Base<HitBase>();
    f("_timeLimit", &DamageHit::_timeLimit);
    f("_damageMultiplier", &DamageHit::_damageMultiplier);
    f("_damageReason", &DamageHit::_damageReason);
    f("_period", &DamageHit::_period);
}

const Registered<HitBase, Hit, DamageHit> registered;

// Any hit visual

void HitBase::OnCreate() {
    Gather();
}

void HitBase::Gather() {
    if (std::exchange(_gathered, true))
        return;
    _animations = Node().GetComponentsInChildren<AnimationPlayer>(Inactive::Include);
    _particles = Node().GetComponentsInChildren<ParticleEmitter>(Inactive::Include);
    _scriptableAnimationController = Node().GetComponent<ScriptableAnimationController>();
}

void HitBase::OnPop() {
    // An instance of an inactive template has not been created yet.
    Gather();
    if (_scriptableAnimationController)
        _scriptableAnimationController->Play();
    for (const Ref<ParticleEmitter>& particles : _particles)
        if (particles)
            particles->Play(WithChildren::No);
    for (const Ref<AnimationPlayer>& animation : _animations)
        if (animation)
            animation->Play();
}

void HitBase::OnPush() {
    _following = false;
    if (_scriptableAnimationController)
        _scriptableAnimationController->Stop();
    for (const Ref<ParticleEmitter>& particles : _particles)
        if (particles)
            particles->Stop(WithChildren::No);
    for (const Ref<AnimationPlayer>& animation : _animations)
        if (animation)
            animation->Stop();
    // Holds the visual while handlers run, as one may drop the last other reference. Target is
    // cleared only after them, so they can still read it, and the emptied event carries no handler
    // into the next use.
    const Ptr<HitBase> held(this);
    PushEvent(Ref<HitBase>(this));
    PushEvent.Clear();
    Target = nullptr;
}

void HitBase::Init(const Ref<Body>& target, const Ref<Body>& owner, Vector3 position) {
    Node().SetPosition(position);
    Target = target;
    if (!target)
        return;
    target->AddHitOnBody(Ref<HitBase>(this));
    // Follows its target as a child would, without leaving the pool's hierarchy.
    _followOffset = target->Node().InverseTransformPoint(position);
    // The rotation is stored relative to the target, so Follow at first gives back the present
    // one. About one axis, a target at 30 degrees and a visual at 50 store 20; with the target at
    // 90 the visual turns to 110.
    _followRotation = target->Node().Rotation().Inverse() * Node().Rotation();
    _following = true;
}

void HitBase::Follow() {
    if (!_following || !Target)
        return;
    SceneObject& target = Target->Node();
    Node().SetPositionAndRotation(target.TransformPoint(_followOffset), target.Rotation() * _followRotation);
}

bool HitBase::LeaveTarget() {
    return Target && Target->RemoveHitOnBody(Ref<HitBase>(this));
}

bool HitBase::VisualsPlaying() const {
    return std::ranges::any_of(_particles, [](const Ref<ParticleEmitter>& p) { return p && p->IsAlive(); }) ||
           std::ranges::any_of(_animations, [](const Ref<AnimationPlayer>& a) { return a && a->IsPlaying(); });
}

void HitBase::MoveToPool() {
    // A visual that its target has returned already is not returned again, which would count it twice.
    if (InPool)
        return;
    HitPool::Instance().Push(Ref<HitBase>(this));
}

void HitBase::Preload() {
    HitPool::Instance().Prespawn(Ref<HitBase>(this));
}

// Hit

float Hit::SpawnThreshold() const {
    return std::clamp(_spawnThreshold, 0.0f, 1.0f);
}

void Hit::OnFixedUpdate(float) {
    // Its scriptable animations may outlast its particles.
    if (VisualsPlaying() || (_scriptableAnimationController && _scriptableAnimationController->IsPlaying()))
        return;
    LeaveTarget();
    MoveToPool();
}

// DamageHit

void DamageHit::OnPop() {
    HitBase::OnPop();
    _time = 0;
    _periodTime = 0;
}

void DamageHit::OnPush() {
    Unsubscribe();
    _time = 0;
    _periodTime = 0;
    _damage = {};
    HitBase::OnPush();
}

void DamageHit::Init(const Ref<Body>& target, const Ref<Body>& owner, Vector3 position) {
    Vector3 at = position;
    if (const Ref<Camera> camera = GameCamera::GameplayCamera(); camera && target) {
        const Vector3 eye = camera->Node().Position();
        const float distance = (target->Node().Position() - eye).Length();
        // Slides the point along the camera's line of sight to the target's distance. With the eye
        // at (0, 0, -10), a target 10 away and a hit at (3, 0, -6), the direction is (0.6, 0, 0.8)
        // and the mark lands at (6, 0, -2).
        at = eye + (position - eye).Normalized() * distance;
    }
    HitBase::Init(target, owner, at);
    if (!target || target->IsDead()) {
        // The base Init has already put the mark on a dead body's list, so it comes off before it
        // is pooled.
        LeaveTarget();
        MoveToPool();
        return;
    }
    Unsubscribe();
    target->DeathEvent.Add(this, &DamageHit::OnTargetDeath);
    _subscribed = target;
    if (owner && owner->Bullet())
        _damage = owner->Damage() * _damageMultiplier;
    _time = 0;
    _periodTime = 0;
}

void DamageHit::OnFixedUpdate(float deltaTime) {
    const Ptr<DamageHit> held(this);
    _time += deltaTime;
    _periodTime += deltaTime;
    // Damage is a rate times the time since the last payment. At 40 per second, with steps of
    // 0.25, a period of 0.5 and a limit of 1.25, the payments before filtering are 20, 20 and a
    // last 10.
    if (_periodTime >= _period)
        ApplyDamage();
    // The damage may have killed the target, which has returned the visual then.
    if (InPool)
        return;
    if (_time >= _timeLimit) {
        ApplyDamage();
        if (InPool)
            return;
        LeaveTarget();
        MoveToPool();
    }
}

void DamageHit::ApplyDamage() {
    // The time check stops a second payment when the period and the limit end in the same step.
    if (!Target || Target->IsDead() || _periodTime <= 0)
        return;
    // A copy, since a killing blow can return the mark and clear Target during the call.
    const Ref<Body> target = Target;
    const DamageValue damage = target->FilterDamage(_damage * _periodTime);
    _periodTime = 0;
    target->ApplyDamage(damage, Node().Position().XY(), true, _damageReason, Ref<Object>(this));
}

void DamageHit::OnTargetDeath(Body&, DamageReason, bool) {
    Unsubscribe();
    if (LeaveTarget())
        MoveToPool();
}

void DamageHit::Unsubscribe() {
    if (_subscribed)
        _subscribed->DeathEvent.Remove(this, &DamageHit::OnTargetDeath);
    _subscribed = nullptr;
}

// The pool

namespace {

// More hits than a battle shows at once.
constexpr size_t HitsReserved = 64;

} // namespace

void HitPool::KeepRoom() {
    if (_activeHits.capacity() < HitsReserved)
        _activeHits.reserve(HitsReserved);
    // Every slot may come free at once.
    if (_freeSlots.capacity() < _activeHits.capacity())
        _freeSlots.reserve(_activeHits.capacity());
}

void HitPool::OnPop(HitBase& instance) {
    instance.OnPop();
    const Ref<HitBase> hit(&instance);
    // A freed slot is used before the list grows. With slots 0 to 2 in use and 1 returned, the
    // next visual gets token 1 and the size stays 3.
    if (_freeSlots.empty()) {
        instance.FixedUpdateToken = static_cast<int>(_activeHits.size());
        _activeHits.push_back(hit);
        KeepRoom();
    } else {
        instance.FixedUpdateToken = _freeSlots.back();
        _freeSlots.pop_back();
        _activeHits[static_cast<size_t>(instance.FixedUpdateToken)] = hit;
    }
}

void HitPool::OnPush(HitBase& instance) {
    // The pool parks what it makes ahead while the mission loads: the room is taken then, not in play.
    KeepRoom();
    const int token = std::exchange(instance.FixedUpdateToken, -1);
    // Visuals parked without being popped have token -1 and free nothing. The comparison keeps a
    // token from freeing a slot that holds another visual.
    if (token >= 0 && token < static_cast<int>(_activeHits.size()) &&
        _activeHits[static_cast<size_t>(token)] == Ref<HitBase>(&instance)) {
        // Nulled, not erased: erasing would shift the others away from their tokens and upset a
        // running OnFixedUpdate loop.
        _activeHits[static_cast<size_t>(token)] = nullptr;
        _freeSlots.push_back(token);
    }
    PrefabPoolBase::OnPush(instance);
    instance.Node().SetPosition(ParkingPlace);
}

int HitPool::ActiveHitCount() const {
    return static_cast<int>(_activeHits.size() - _freeSlots.size());
}

void HitPool::OnFixedUpdate(float deltaTime) {
    // By index, reading the count anew: a visual's step may return others or take new ones.
    for (size_t index = 0; index < _activeHits.size(); ++index) {
        // Copied, because the step may null this slot or make the list reallocate.
        const Ref<HitBase> hit = _activeHits[index];
        if (!hit)
            continue;
        try {
            hit->Follow();
            hit->OnFixedUpdate(deltaTime);
        } catch (const std::exception& error) {
            Log::Exception(error, hit->Location());
        }
    }
}

} // namespace corvane
