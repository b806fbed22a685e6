/*
 * Brings a switched-off part back in three steps: OnDisable checks the root body and the limit and
 * registers with the loop, OnFixedUpdate counts the wait, and RestoreBody activates the part and
 * restores its looks at once or through a routine. The root's version ties the count and the wait
 * to one life of the root, so a dead or restarted root ends the wait.
 */
#include "game/model/battle/combat/body_auto_restore.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/fx/effect_helper.h"
#include "game/model/battle/visuals/hit_pool.h"

namespace corvane {

void BodyAutoRestore::Describe(Fields<BodyAutoRestore>& f) {
    f("RestoreTimeout", &BodyAutoRestore::RestoreTimeout);
    f("RestoreVisualTimeout", &BodyAutoRestore::RestoreVisualTimeout);
    f("MaxRestoreCount", &BodyAutoRestore::MaxRestoreCount);
    f("RestoreEffects", &BodyAutoRestore::_restoreEffects);
    f("RestoreHits", &BodyAutoRestore::_restoreHits);
    f("Fxs", &BodyAutoRestore::_fxs);
    f("Body", &BodyAutoRestore::_body);
}

void BodyAutoRestore::OnPrepare() {
    if (!_body)
        _body = Node().GetComponent<Body>();
}

void BodyAutoRestore::OnDisable() {
    // A part that goes down again before its looks came back must not have them restored while it
    // is down.
    StopRoutine(_restoreTimerToken);
    if (!_body)
        OnPrepare();
    if (!_body)
        return;
    const Ref<Body> root = _body->ParentBody();
    if (!root) {
        Log::Error("Can't use BodyAutoRestore on primary Body!");
        return;
    }
    // Each life of the root counts from 0, also for a part that was already down when the root went.
    if (root->IsDead() || root->Version() != _rootVersion) {
        _restoredCount = 0;
        _rootVersion = root->Version();
        if (root->IsDead())
            return;
    }
    // With MaxRestoreCount 2 the first two passes raise the count to 1 and 2, and the third stops
    // here; 0 allows no return at all.
    if (MaxRestoreCount >= 0 && _restoredCount >= MaxRestoreCount)
        return;
    // While the object is inactive: the loop steps it all the same.
    LoopManager::Register(this);
    ++_restoredCount;
    _restoreTimer = 0;
}

void BodyAutoRestore::OnDestroy() {
    LoopManager::Unregister(this);
}

void BodyAutoRestore::OnFixedUpdate(float deltaTime) {
    const Ref<Body> root = _body ? _body->ParentBody() : nullptr;
    if (!root || root->IsDead() || root->Version() != _rootVersion) {
        LoopManager::Unregister(this);
        return;
    }
    // With a RestoreTimeout of 1 and steps of 0.25 the part returns on the fourth step; with 0 it
    // returns on the first.
    _restoreTimer += deltaTime;
    if (_restoreTimer >= RestoreTimeout)
        RestoreBody();
}

void BodyAutoRestore::RestoreBody() {
    LoopManager::Unregister(this);
    // Set before the activation, so that the flag already stands when SetActive brings the body
    // back.
    _body->SkipRestoreVisualAutoResetFlag = true;
    Node().SetActive(true);
    if (RestoreVisualTimeout > 0)
        _restoreTimerToken = StartRoutine(RestoreVisualLater(RestoreVisualTimeout));
    else
        RestoreVisual();
}

Routine BodyAutoRestore::RestoreVisualLater(float delay) {
    co_yield WaitSeconds(delay);
    RestoreVisual();
}

// Turns back the Show and Hide lists that Body::ShowDestroyEffect switched, then spawns one
// restore visual.
void BodyAutoRestore::RestoreVisual() {
    for (const Ref<SceneObject>& object : _body->ShowAfterDestroy)
        if (object)
            object->SetActive(false);
    for (const Ref<SceneObject>& object : _body->HideAfterDestroy)
        if (object)
            object->SetActive(true);
    if (_fxs.empty())
        return;
    // One index serves both lists, which may be shorter than _fxs: with three _fxs, two effects
    // and one hit, index 1 spawns the effect alone and index 2 spawns nothing.
    const size_t index = static_cast<size_t>(Random::Current().Range(0, static_cast<int>(_fxs.size())));
    const Ref<SceneObject> effect = index < _restoreEffects.size() ? _restoreEffects[index].Config() : nullptr;
    const Ref<HitBase> hit = index < _restoreHits.size() ? _restoreHits[index].Config() : nullptr;
    if (effect || hit)
        EffectHelper::Spawn(effect, hit, Node().Position(), Node().Rotation(), nullptr);
}

const Registered<BodyAutoRestore> registered;

} // namespace corvane
