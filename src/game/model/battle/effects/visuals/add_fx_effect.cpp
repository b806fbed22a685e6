/*
 * Shows a visual for as long as an effect runs, and lets it outlive the effect while it closes.
 * SpawnEffect takes a prefab or hit visual, attaches it to a point and wraps it in an entry that
 * drives its animation states. Stopping an entry leads to DestroyFx, which gives the visual back;
 * the despawn callback OnDespawned then removes the entry from _effects. When the last entry goes,
 * the event subscriptions and the reference that the effect may hold to itself are dropped.
 */
#include "game/model/battle/effects/visuals/add_fx_effect.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/animation/animation_helpers.h"
#include "game/ground/engine_utils/camera/camera_effects.h"
#include "game/ground/foundation/list_pool.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/effects/visuals/fx_point.h"
#include "game/model/battle/fx/effect_helper.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/visuals/hit_pool.h"

namespace corvane {

void AddFxToEffectConfig::Describe(Fields<AddFxToEffectConfig>& f) {
    f.With(ConfigTypeId{161});
    f.Base<EffectConfig>();
    f("FxPrefab", &AddFxToEffectConfig::FxPrefab);
    f("Hit", &AddFxToEffectConfig::Hit);
    f("ToFxPoint", &AddFxToEffectConfig::ToFxPoint);
    f("FxPointIndex", &AddFxToEffectConfig::FxPointIndex);
    f("RemoveOnPause", &AddFxToEffectConfig::RemoveOnPause);
    f("RemoveAfterDestroy", &AddFxToEffectConfig::RemoveAfterDestroy);
    f("AnimatedFx", &AddFxToEffectConfig::AnimatedFx);
    f("DestroyOnGameComplete", &AddFxToEffectConfig::DestroyOnGameComplete);
    f("DestroyOnPlayerShipDead", &AddFxToEffectConfig::DestroyOnPlayerShipDead);
    f("StaticLocalScale", &AddFxToEffectConfig::StaticLocalScale);
    f("PreloadCount", &AddFxToEffectConfig::PreloadCount);
}

Ptr<IEffect> AddFxToEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddFxToEffect>(*this);
}

namespace {

// A hit takes precedence over the prefab here, as in SpawnEffect, and count matters only for the
// prefab. Nothing waits inside; the co_return is what makes the function a coroutine.
Routine PreloadFx(SceneObjectLinkSafe prefab, HitLink hit, int count) {
    if (!hit) {
        if (const Ref<IPoolManager> pools = AppController::Pool())
            if (const Ref<SpawnPool> pool = pools->FxPool())
                pool->EnsurePrefabPool(prefab.Config(), count);
    } else {
        hit.Preload();
    }
    co_return;
}

} // namespace

Routine AddFxToEffectConfig::PreloadEnumerator() const {
    return PreloadFx(FxPrefab, Hit, PreloadCount);
}

void AddFxToEffect::Effect::Start() {
    Stopping = false;
    if (!Fx)
        return;
    if (const Ref<ScreenEffect> screen = Fx->GetComponent<ScreenEffect>())
        screen->PlayEffect();
    if (!_animateFx)
        return;
    // The controller is looked up only for an animated visual, so a null _legacy also tells the
    // other methods that there are no states to handle.
    _legacy = Fx->GetComponent<LegacyAnimationController>();
    if (!_legacy)
        return;
    // The handler is in place before the index moves, so a completion raised by that change isn't
    // missed. RemoveCompleteHandler leaves the index at -1, so a reused visual starts with state
    // 0.
    _legacy->OnComplete.Add(this, &Effect::Advance);
    _legacy->TargetStateIndex += 1;
}

void AddFxToEffect::Effect::Advance() {
    // The controller's completion is one-shot: the next state's end needs the handler again.
    if (const Ref<LegacyAnimationController> legacy = _legacy) {
        legacy->TargetStateIndex += 1;
        legacy->OnComplete.Add(this, &Effect::Advance);
    }
}

// Stopping is set first so that SetPaused, OnDestroy and OnMissionFinish can tell entries already
// on their way out from running ones.
void AddFxToEffect::Effect::Stop(bool instant) {
    Stopping = true;
    const Ref<LegacyAnimationController> legacy = _legacy;
    // An animated close needs a controller that is active in the hierarchy; an inactive one would
    // not play its closing state.
    if (!instant && _animateFx && legacy && legacy->Node().IsActiveInHierarchy()) {
        // The states no longer advance on their own; the closing state is the last.
        legacy->OnComplete.Remove(this, &Effect::Advance);
        // From index 1 on, one more state is played as the close: at index 2 the target becomes 3,
        // and the visual goes when that state completes.
        if (legacy->TargetStateIndex >= 1) {
            legacy->OnComplete.Add(this, &Effect::DestroyFx);
            legacy->TargetStateIndex += 1;
            return;
        }
        legacy->OnComplete.Add(this, [this] {
            if (const Ref<LegacyAnimationController> held = _legacy) {
                held->OnComplete.Add(this, &Effect::DestroyFx);
                held->TargetStateIndex += 1;
            }
        });
    }
    // An instant stop, or one without an active controller, arrives here directly.
    DestroyFx();
}

// Without RemoveAfterDestroy the visual is left where it is and its entry stays in the list until
// something else despawns it.
void AddFxToEffect::Effect::DestroyFx() {
    if (!_removeAfterDestroy)
        return;
    // Giving the visual back can run OnDespawned, which erases this entry from _effects; without
    // this reference the call below could touch a destroyed object.
    const Ptr<Object> keep(this);
    if (const Ref<SceneObject> fx = Fx)
        DestroyOrMoveToPool(fx);
    RemoveCompleteHandler();
}

// May run twice for one visual, from OnDespawned and again from DestroyFx. The exchange makes the
// second call do nothing, so it can't disturb a controller that is already in use again.
void AddFxToEffect::Effect::RemoveCompleteHandler() {
    if (const Ref<LegacyAnimationController> legacy = std::exchange(_legacy, nullptr)) {
        legacy->RemoveCompleteHandler();
        legacy->TargetStateIndex = -1;
    }
}

void AddFxToEffect::OnStart() {
    SpawnEffect();
    Subscribe();
}

void AddFxToEffect::SpawnEffect() {
    const AddFxToEffectConfig& config = KindConfig();
    if (config.ToFxPoint && Target) {
        _fxPoint = FxPoint::Find(*Target, config.FxPointIndex);
        // If the object has no such point, the visual is attached to the object itself.
        if (!_fxPoint)
            _fxPoint = Target;
    }
    const Ref<SceneObject> prefab = config.Hit ? nullptr : Ref<SceneObject>(config.FxPrefab.Config());
    const Ref<HitBase> hit = config.Hit ? config.Hit.Config() : nullptr;
    if (!prefab && !hit)
        return;
    const Ref<SceneObject> fx = EffectHelper::Spawn(prefab, hit, Vector3::Zero, Quaternion::Identity, _fxPoint,
                                                    {this, &AddFxToEffect::OnDespawned});
    if (!fx)
        return;
    if (_fxPoint) {
        // A hit visual keeps its world placement when it is attached; on a point it sits at the point itself.
        fx->SetLocalPosition(Vector3::Zero);
        fx->SetLocalRotation(Quaternion::Identity);
    }
    const Ptr<Effect> entry = Make<Effect>(fx, config.RemoveAfterDestroy, config.AnimatedFx);
    // Listed before it is started, so a despawn during Start already finds the entry.
    _effects.push_back(entry);
    // Applied after the visual is attached, so the prefab's own local scale replaces whatever
    // attaching left. A hit visual has no prefab here and keeps its scale.
    if (config.StaticLocalScale && prefab)
        fx->SetLocalScale(prefab->LocalScale());
    entry->Start();
}

void AddFxToEffect::OnDespawned(Ref<SceneObject> object) {
    const auto found = std::ranges::find_if(_effects, [&](const Ptr<Effect>& entry) { return entry->Fx == object; });
    if (found == _effects.end())
        return;
    // Holds the entry past the erase below, since the list may have the last reference to it.
    const Ptr<Effect> entry = *found;
    entry->RemoveCompleteHandler();
    _effects.erase(found);
    if (!_effects.empty())
        return;
    Unsubscribe();
    // The last line: letting go may end this effect.
    const Ptr<Object> release = std::move(_keepAlive);
}

void AddFxToEffect::StopEffects(bool instant, const std::vector<Ptr<Effect>>& entries) {
    // Stopping returns visuals to their pool, whose callback edits the list.
    const Ptr<Object> keep(this);
    // The copy is needed even though the list comes as a parameter: OnPlayerShipDeath passes
    // _effects itself, which would shrink during the loop.
    const PoolList<Ptr<Effect>> stopping = ListPool<Ptr<Effect>>::Get(entries);
    for (const Ptr<Effect>& entry : stopping)
        entry->Stop(instant);
}

void AddFxToEffect::SetPaused(bool value) {
    // Entries already closing are cut short, running ones get a normal stop. If a pause starts the
    // close of one visual and the effect resumes before it ends, that visual goes at once and a
    // new one is spawned.
    if (KindConfig().RemoveOnPause) {
        std::vector<Ptr<Effect>> stopping;
        std::vector<Ptr<Effect>> running;
        for (const Ptr<Effect>& entry : _effects)
            (entry->Stopping ? stopping : running).push_back(entry);
        StopEffects(true, stopping);
        StopEffects(false, running);
        if (!value)
            SpawnEffect();
    }
    EffectBase::SetPaused(value);
}

void AddFxToEffect::OnDestroy() {
    std::vector<Ptr<Effect>> running;
    for (const Ptr<Effect>& entry : _effects)
        if (!entry->Stopping)
            running.push_back(entry);
    // Visuals can outlast the effect, and their despawn callback points at it, so it holds itself
    // until OnDespawned sees the last one go. With no entries the reference must not be taken,
    // since no callback would come to release it.
    if (!_effects.empty())
        _keepAlive = Ptr<Object>(static_cast<Object*>(this));
    StopEffects(false, running);
}

// Entries already closing are left to finish, whereas OnPlayerShipDeath stops all entries
// instantly, closing ones included.
void AddFxToEffect::OnMissionFinish() {
    std::vector<Ptr<Effect>> running;
    for (const Ptr<Effect>& entry : _effects)
        if (!entry->Stopping)
            running.push_back(entry);
    StopEffects(false, running);
}

void AddFxToEffect::Subscribe() {
    if (_subscribed)
        return;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay)
        return;
    if (KindConfig().DestroyOnGameComplete)
        gameplay->MissionFinishEvent.Add(this, &AddFxToEffect::OnMissionFinish);
    if (KindConfig().DestroyOnPlayerShipDead)
        gameplay->PlayerShipDeadEvent.Add(this, &AddFxToEffect::OnPlayerShipDeath);
    _subscribed = true;
}

// Both handlers are removed whichever flags added them, so the config isn't consulted here.
void AddFxToEffect::Unsubscribe() {
    if (!std::exchange(_subscribed, false))
        return;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionFinishEvent.Remove(this, &AddFxToEffect::OnMissionFinish);
        gameplay->PlayerShipDeadEvent.Remove(this, &AddFxToEffect::OnPlayerShipDeath);
    }
}

void AddFxToEffect::OnPlayerShipDeath(const Ref<Ship>&, DamageReason) {
    StopEffects(true, _effects);
}

const Registered<AddFxToEffectConfig> registered;

} // namespace corvane
