/*
 * Turns phase steps and states into what the player sees: clip sequences, effects, and objects
 * switched on and off. An animation activity works between Attach and Detach and finishes by
 * running its actions. PhaseObstacleStateAction is such an action, and hands its index to state
 * behaviours through SetState, which the effect and object behaviours here implement.
 */
#include "game/model/missions/phases/phase_behaviours.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/scene_object.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/fx/effect_helper.h"
#include "game/model/battle/visuals/hit_pool.h"

#include <algorithm>

namespace corvane {

void PhaseAnimationActivity::Describe(Fields<PhaseAnimationActivity>& f) {
    f("CurrentAnimation", &PhaseAnimationActivity::_currentAnimation);
    f("AnimationClips", &PhaseAnimationActivity::_animationClips);
    f("OnCompleteAttach", &PhaseAnimationActivity::_onCompleteAttach);
    f("AnimationQueue", &PhaseAnimationActivity::_animationQueue);
}

// Each time the step begins, the sequence starts over from the first clip.
void PhaseAnimationActivity::Attach() {
    _animationIndex = 0;
    PlayStep();
}

// Runs once from Attach and again after each wait. With two clips, the first call plays clip 0,
// the second plays clip 1, and the third finds index 2 past the end and runs the actions. Without
// a player or clips, the actions run at once.
void PhaseAnimationActivity::PlayStep() {
    if (IsBeingDestroyed() || !Node().IsActiveInHierarchy())
        return;
    if (_currentAnimation && _animationClips && _animationIndex < static_cast<int>(_animationClips->size())) {
        const Ptr<AnimationClip>& clip = (*_animationClips)[static_cast<size_t>(_animationIndex)];
        // The index stays put in this branch, so a clip that was held back by one still playing
        // gets its turn after the wait.
        if (_currentAnimation->IsPlaying() || !clip) {
            // The playing clip ends; a missing one holds the sequence until the step ends.
            _currentAnimation->SetWrap(ClipWrap::Once);
        } else {
            _currentAnimation->SetClip(clip);
            _currentAnimation->SetWrap(clip->Wrap);
            _currentAnimation->Play(clip);
            ++_animationIndex;
        }
        StartRoutine(WaitForPlayer());
        return;
    }
    const std::vector<Ref<BehaviourAction>> actions = _onCompleteAttach;
    for (const Ref<BehaviourAction>& action : actions)
        if (action)
            action->Run();
}

Routine PhaseAnimationActivity::WaitForPlayer() {
    // At least one frame, so that a held sequence never calls itself.
    co_yield NextFrame{};
    while (_currentAnimation && _currentAnimation->IsPlaying())
        co_yield NextFrame{};
    PlayStep();
}

// Stopping the routines keeps a pending wait from starting the next clip or running the actions
// after the step has ended. With the queue flag set, the current clip plays on, but no other
// follows it.
void PhaseAnimationActivity::Detach() {
    if (_currentAnimation && _currentAnimation->IsPlaying() && !_animationQueue)
        _currentAnimation->Stop();
    StopAllRoutines();
}

void PhaseFxBehaviour::Describe(Fields<PhaseFxBehaviour>& f) {
    f("Fx", &PhaseFxBehaviour::_fx);
    f("Hits", &PhaseFxBehaviour::_hits);
    f("Parent", &PhaseFxBehaviour::_parent);
}

// The index starts at 0, so a first call with state 0 spawns nothing.
void PhaseFxBehaviour::SetState(int state) {
    if ((_parent && _parent->IsDead()) || state == _index)
        return;
    // Kept as given, while Spawn clamps its own copy. With 3 effects, state 5 shows effect 2 and
    // Index() still says 5.
    _index = state;
    Spawn(state);
}

void PhaseFxBehaviour::Spawn(int state) {
    // An empty list must stop here, or the clamp below would get an upper bound of -1, under its
    // lower one.
    if (!_fx || _fx->empty())
        return;
    const size_t index = static_cast<size_t>(std::clamp(state, 0, static_cast<int>(_fx->size()) - 1));
    const Ref<SceneObject> prefab = (*_fx)[index].Config();
    // The hit list may be shorter than the effect list; an effect beyond its end is spawned
    // without a hit.
    const Ref<HitBase> hit = _hits && index < _hits->size() ? Ref<HitBase>((*_hits)[index].Config()) : nullptr;
    const Ref<SceneObject> spawned =
        EffectHelper::Spawn(prefab, hit, Vector3{}, Quaternion::Identity, &Node(),
                            {this, [this](Ref<SceneObject> object) { std::erase(_spawned, object); }});
    if (!spawned)
        return;
    // On the device itself: a hit visual is placed in the world before it is attached, a template under its parent.
    if (spawned->Parent() == &Node()) {
        spawned->SetLocalPosition(Vector3{});
        spawned->SetLocalRotation(Quaternion::Identity);
    }
    _spawned.push_back(spawned);
}

void PhaseFxBehaviour::OnDisable() {
    // Giving an object back may call the callback from Spawn, which erases from _spawned, so the
    // walk needs a list of its own.
    const std::vector<Ref<SceneObject>> spawned = _spawned;
    for (const Ref<SceneObject>& object : spawned) {
        if (!object)
            continue;
        // An object that belongs to a pool goes back to it, and any other is destroyed.
        if (const Ref<PoolMarker> marker = object->GetComponent<PoolMarker>(); marker && marker->Pool())
            marker->Despawn();
        else
            object->Destroy();
    }
    _spawned.clear();
}

void PhaseObjectEnabler::Describe(Fields<PhaseObjectEnabler>& f) {
    f("Objects", &PhaseObjectEnabler::_objects);
    f("CurrentState", &PhaseObjectEnabler::_currentState);
}

// The found object is kept, so a new state takes effect only once _currentObj has been cleared, as
// SetState does.
Ref<SceneObject> PhaseObjectEnabler::CurrentObj() {
    if (_currentObj)
        return _currentObj;
    if (_objects && !_objects->empty())
        _currentObj =
            (*_objects)[static_cast<size_t>(std::clamp(_currentState, 0, static_cast<int>(_objects->size()) - 1))];
    return _currentObj;
}

void PhaseObjectEnabler::SetState(int state) {
    const Ref<SceneObject> previous = _currentObj;
    _currentObj = nullptr;
    _currentState = state;
    const Ref<SceneObject> next = CurrentObj();
    // Different states can clamp to one object: with 2 objects, going from state 1 to state 4
    // leaves object 1 showing without a flicker.
    if (next == previous)
        return;
    if (previous)
        previous->SetActive(false);
    if (next)
        next->SetActive(true);
}

// Hides the whole list, so that only the current object shows once OnEnable has switched it on.
void PhaseObjectEnabler::OnCreate() {
    if (_objects)
        for (const Ref<SceneObject>& object : *_objects)
            if (object)
                object->SetActive(false);
}

void PhaseObjectEnabler::OnEnable() {
    if (const Ref<SceneObject> object = CurrentObj())
        object->SetActive(true);
}

// Reads the field and not CurrentObj(), which could look up an object that was never shown. The
// field is kept, so OnEnable brings the same object back.
void PhaseObjectEnabler::OnDisable() {
    if (_currentObj)
        _currentObj->SetActive(false);
}

void PhaseObstacleStateAction::Describe(Fields<PhaseObstacleStateAction>& f) {
    f("Index", &PhaseObstacleStateAction::_index);
    f("Behaviours", &PhaseObstacleStateAction::_behaviours);
    f("TargetObject", &PhaseObstacleStateAction::_targetObject);
}

// Listed behaviours get the state even when inactive, those found under the target only when
// active and enabled. One reached both ways is told twice, which the effect and object behaviours
// ignore.
void PhaseObstacleStateAction::Run() {
    const std::vector<Ref<StateBehaviour>> behaviours = _behaviours;
    for (const Ref<StateBehaviour>& behaviour : behaviours)
        if (behaviour)
            behaviour->SetState(_index);
    if (!_targetObject)
        return;
    for (const Ref<StateBehaviour>& behaviour : _targetObject->GetComponentsInChildren<StateBehaviour>())
        if (behaviour && behaviour->IsActiveAndEnabled())
            behaviour->SetState(_index);
}

const Registered<PhaseAnimationActivity> animationRegistered;
const Registered<PhaseFxBehaviour> fxRegistered;
const Registered<PhaseObjectEnabler> enablerRegistered;
const Registered<PhaseObstacleStateAction> actionRegistered;

} // namespace corvane
