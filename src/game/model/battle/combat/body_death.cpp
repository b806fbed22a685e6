// A body's death and removal: its parts die with it, listeners hear of it, visuals, sounds and loot appear, and the
// object is removed at once or after a delay.

#include "base/math/random.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/camera_effects.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/collectables/collectable_spawner.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/fx/effect_helper.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_point_config.h"

#include <cmath>

namespace corvane {

namespace {

// Reasons not listed, OwnerDeath among them, show the effects; Timeout does so only when the
// body's _showEffectsOnTimeout is set.
bool SkipsDestroyEffects(DamageReason reason, bool effectsOnTimeout) {
    switch (reason) {
    case DamageReason::Destroy:
    case DamageReason::CheatRespawn:
    case DamageReason::OutOfBounds:
    case DamageReason::ExitGameplay: return true;
    case DamageReason::Timeout: return !effectsOnTimeout;
    default: return false;
    }
}

// Differs from the effects in one reason: a CheatRespawn spawns no destroy effect but still plays
// the death sound.
bool SkipsDeathSound(DamageReason reason, bool effectsOnTimeout) {
    switch (reason) {
    case DamageReason::Destroy:
    case DamageReason::OutOfBounds:
    case DamageReason::ExitGameplay: return true;
    case DamageReason::Timeout: return !effectsOnTimeout;
    default: return false;
    }
}

// Timeout is not in the list, so a timed-out body still drops its loot, even when its effects and
// sound are skipped.
bool DropsNothing(DamageReason reason) {
    return reason == DamageReason::Destroy || reason == DamageReason::CheatRespawn ||
           reason == DamageReason::OutOfBounds || reason == DamageReason::ExitGameplay;
}

// The only reasons that remove a force-immortal body.
bool RemovesImmortal(DamageReason reason) {
    return reason == DamageReason::Timeout || reason == DamageReason::CheatRespawn ||
           reason == DamageReason::OutOfBounds;
}

} // namespace

// Deals exactly what is left and lets ApplyDamage do the rest: with 30 hit points and a shield of
// 20 the damage is 50, which empties the shield and takes the hit points to 0. For a common reason
// the rules there still hold, so an immortal body survives the call.
void Body::Kill(DamageReason reason) {
    ApplyDamage({DamageType::Unknown, _hitpoints + Shield}, Vector2::Zero, true, reason, Ref<Object>(this));
}

// Takes the death as already decided: it goes past ApplyDamage with its immortality check and its
// messages, and tells the death as not local. The hit points are zeroed first, so DestroyBody
// finds the body dead and does not dispatch the death a second time.
void Body::BeforeNetworkDestroy(DamageReason reason) {
    if (IsDead())
        return;
    const Ptr<Body> held(this);
    _hitpoints = 0;
    ReportChildHpChange(*this);
    MarkHitpointsChanged(reason);
    ShowDestroyEffect(reason);
    DispatchDeath(reason, false);
    DestroyBody(reason);
}

// The order matters. Visuals stuck to the body go back to their pool before its object can be
// removed, and the network message is sent ahead of the listeners, which may destroy this body.
void Body::DieFromDamage(DamageReason reason, bool isLocal) {
    ReturnHitsOnBody();
    ShowDestroyEffect(reason);
    if (IsNetworkItem() && reason != DamageReason::ExitGameplay && !DisallowHitpointsSync)
        if (const Ref<INetworkManager> network = AppController::Network())
            network->Send(BeforeDestroyObjectMessage(_networkId, reason));
    DispatchDeath(reason, isLocal);
    DestroyBody(reason);
}

void Body::ReturnHitsOnBody() {
    // The list is taken first, for a visual's return may reach the body again; its room is kept for the next life.
    std::vector<Ref<HitBase>> hits;
    hits.swap(_hitsOnBody);
    for (const Ref<HitBase>& hit : hits)
        if (hit && !hit->InPool)
            HitPool::Instance().Push(hit);
    hits.clear();
    if (_hitsOnBody.empty())
        _hitsOnBody.swap(hits);
}

// Tells a death once the hit points are down. A root takes its living parts with it, and their
// DeathEvent comes before its own; a part has a parent, so its call skips the loop and the nesting
// ends there.
void Body::DispatchDeath(DamageReason reason, bool local) {
    const Ptr<Body> held(this);
    // ApplyDamage compares this number before and after its events to notice that a listener has
    // already killed the body.
    ++_deaths;
    if (!_parentBody) {
        ForEachPart([&](Body& part) {
            // Unsubscribed before the parts die, or their deaths would call back into the root
            // that is dying.
            part.DamageEvent.Remove(this, &Body::OnPartDamage);
            part.DeathEvent.Remove(this, &Body::OnPartDeath);
            if (part.IsDead())
                return;
            part._hitpoints = 0;
            part.ReportChildHpChange(part);
            part.DispatchDeath(reason, true);
        });
    }
    DeathEvent(*this, reason, local);
    if (_ship)
        SetBodyLayer(BodyLayer::None, false);
    if (!SkipsDeathSound(reason, _showEffectsOnTimeout))
        PlaySound(OnDieSound, _dieChain);
}

// Chooses between removal now and removal after the destroy visual. A body that is still alive
// dies here first, so that its parts and listeners hear of the death before the object goes.
void Body::DestroyBody(DamageReason reason) {
    if (ForceImmortal && !RemovesImmortal(reason))
        return;
    if (_destroyRoutine && _destroyRoutine->IsRunning()) {
        // The end of the battle removes at once, also a wreck that waits for its destroy visual.
        if (reason != DamageReason::ExitGameplay)
            return;
        // Left running, the routine would remove the body a second time at the end of its wait.
        StopRoutine(_destroyRoutine);
        _destroyRoutine = nullptr;
    }
    const Ptr<Body> held(this);
    if (!IsDead()) {
        _hitpoints = 0;
        ReportChildHpChange(*this);
        DispatchDeath(reason, true);
    }
    // A death listener that destroyed the object at once leaves nothing to drop or remove.
    if (IsBeingDestroyed())
        return;
    // Only common damage waits for the visual. A delay smaller than 0.00001 counts as none, and a
    // body whose object is inactive goes at once as well.
    const float delay = IsCommonDamage(reason) ? _destroyVisualDelay : 0.0f;
    constexpr float AboutZero = 1e-5f;
    if (reason == DamageReason::OutOfBounds || reason == DamageReason::ExitGameplay || std::abs(delay) < AboutZero ||
        !Node().IsActiveInHierarchy())
        RealDestroyBody(reason);
    else
        _destroyRoutine = StartRoutine(DestroyAfter(delay, _version, reason));
}

Routine Body::DestroyAfter(float delay, int version, DamageReason reason) {
    co_yield WaitRealSeconds(delay);
    _destroyRoutine = nullptr;
    // A body that was started again in the meantime is a new life, which this removal must not touch.
    if (_version == version)
        RealDestroyBody(reason);
}

void Body::RealDestroyBody(DamageReason reason) {
    // Dropped before the object is deactivated, destroyed or pooled, because the loot takes its
    // position from the spawn slot.
    MakeCollectables(reason);
    // A part stays in its root's object and is only switched off, which lets BodyAutoRestore start
    // its wait in OnDisable and switch the part on again later.
    if (_parentBody) {
        Node().SetActive(false);
        return;
    }
    // The registry tells the partner, unless the body left the screen while the mechanics keep that quiet
    // (DontSendOffscreenDestroyMessage) or it never syncs.
    if (IsNetworkItem() && reason != DamageReason::ExitGameplay)
        if (const Ref<INetworkManager> network = AppController::Network()) {
            const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
            const bool quietOffscreen =
                reason == DamageReason::OutOfBounds && mechanic && mechanic->DontSendOffscreenDestroyMessage;
            // Only the registry that knows the body unregisters it; with any other the body goes as any object.
            IObjectsManager& objects = network->Objects();
            if (objects.Find(_networkId->ObjectId()) == _networkId) {
                objects.Destroy(_networkId, quietOffscreen || DisallowHitpointsSync);
                return;
            }
        }
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

void Body::MakeCollectables(DamageReason reason) {
    // A body without loot leaves before the context is looked up, so it logs no error where there
    // is no context.
    if (DropsNothing(reason) || !Collectables())
        return;
    IGameplayContext* context = ContextNullable();
    if (!context || !context->Collectable()) {
        Log::Error("Context == null in Body.MakeCollectables body {0} reason {1}", Location(), reason);
        return;
    }
    // The collectable system rolls the maker and spawns the loot at the spawn slot, projected onto the game plane.
    const Ptr<CollectableMaker> maker = Collectables().Load();
    if (!maker)
        return;
    const Vector3 position = MathUtils::ProjectToCamera(SpawnSlot().Position(), 0);
    context->Collectable()->GenerateAndSpawn(position, *maker, CollectableReason::Death);
}

// For a skipped reason nothing below happens, so the Hide and Show lists are not switched either.
// BodyAutoRestore::RestoreVisual turns those two lists back, but not what CreateAfterDestroy made.
void Body::ShowDestroyEffect(DamageReason reason) {
    if (SkipsDestroyEffects(reason, _showEffectsOnTimeout))
        return;
    SceneObject& slot = SpawnSlot();
    const Vector3 position = slot.Position();
    const Quaternion rotation = slot.Rotation();
    Ref<SceneObject> spawned;
    if (DestroyEffect || _destroyHit)
        spawned = EffectHelper::Spawn(DestroyEffect.Config(), _destroyHit.Config(), position, rotation, nullptr);
    // The lists come in only when the single pair spawned nothing. They may differ in length: with
    // three effects and two hits, index 2 spawns the third effect without a hit.
    const size_t fallbacks = std::max(DestroyEffects.size(), _destroyHits.size());
    if (!spawned && fallbacks > 0) {
        const auto spawnPair = [&](size_t index) {
            const Ref<SceneObject> effect = index < DestroyEffects.size() ? DestroyEffects[index].Config() : nullptr;
            const Ref<HitBase> hit = index < _destroyHits.size() ? _destroyHits[index].Config() : nullptr;
            if (effect || hit)
                EffectHelper::Spawn(effect, hit, position, rotation, nullptr);
        };
        if (DestroyAtRandom)
            spawnPair(static_cast<size_t>(Random::Current().Range(0, static_cast<int>(fallbacks))));
        else
            for (size_t index = 0; index < fallbacks; ++index)
                spawnPair(index);
    }
    for (const Ref<ScreenEffect>& effect : ScreenEffects)
        if (effect)
            effect->PlayEffect();
    for (const Ref<SceneObject>& object : HideAfterDestroy)
        if (object)
            object->SetActive(false);
    for (const Ref<SceneObject>& object : ShowAfterDestroy)
        if (object)
            object->SetActive(true);
    // The new objects are made beside the body, not below it, so that switching off or removing
    // the body's object does not take them along.
    const Ref<SceneObject> parent = Node().Parent();
    for (const SceneObjectLink& link : CreateAfterDestroy)
        if (const Ref<SceneObject> made = link.Instantiate(parent)) {
            made->SetPosition(position);
            made->SetRotation(rotation);
        }
}

Routine Body::PreloadEnumerator(int count) {
    const Ref<SceneObject> destroyEffect = DestroyEffect.Config();
    const Ref<HitBase> destroyHit = _destroyHit.Config();
    if (destroyEffect || destroyHit)
        co_yield EffectHelper::PreloadFxEnumerator(destroyEffect, destroyHit, count);
    const Ref<SceneObject> damageEffect = DamageEffect.Config();
    const Ref<HitBase> damageHit = _damageHit.Config();
    // Skipped only when both halves match the destroy pair: the same effect with another hit is
    // still preloaded.
    if ((damageEffect || damageHit) && (damageEffect != destroyEffect || damageHit != destroyHit))
        co_yield EffectHelper::PreloadFxEnumerator(damageEffect, damageHit, count);
    for (size_t index = 0; index < DestroyEffects.size(); ++index) {
        const Ref<SceneObject> effect = DestroyEffects[index].Config();
        const Ref<HitBase> hit = index < _destroyHits.size() ? _destroyHits[index].Config() : nullptr;
        if (effect && effect != destroyEffect && effect != damageEffect)
            co_yield EffectHelper::PreloadFxEnumerator(effect, hit, count);
    }
    if (const Ptr<CollectableMaker> maker = _collectables.Load())
        co_yield maker->PreloadEnumerator(count);
    const Ptr<Body> held(this);
    // The search also reaches spawners that belong to another body below this object, such as a
    // part; the owner check leaves those out.
    for (const Ref<CollectableSpawner>& spawner : Node().GetComponentsInChildren<CollectableSpawner>(Inactive::Include))
        if (spawner && spawner->Body() == this)
            co_yield spawner->PreloadEnumerator(count);
}

// Kill sets

void Body::SubscribeKillSets() {
    // Old subscriptions go first, so that a repeated call does not add to them.
    UnsubscribeKillSets();
    for (const BodyList& list : KillByBodySet)
        for (const Ref<Body>& body : list.List)
            if (body)
                body->DeathEvent.Add(this, &Body::OnKillSetDeath);
}

void Body::UnsubscribeKillSets() {
    for (const BodyList& list : KillByBodySet)
        for (const Ref<Body>& body : list.List)
            if (body)
                body->DeathEvent.Remove(this, &Body::OnKillSetDeath);
}

// One list without a living body is enough. With the lists {A, B} and {C}, the death of A changes
// nothing while B lives, and the death of C then kills this body. The body that has just died no
// longer counts as alive, for its hit points drop before its DeathEvent.
void Body::OnKillSetDeath(Body&, DamageReason, bool) {
    for (const BodyList& list : KillByBodySet) {
        const bool anyAlive = std::ranges::any_of(
            list.List, [](const Ref<Body>& body) { return body && !body->IsBeingDestroyed() && !body->IsDead(); });
        if (!anyAlive) {
            // Unsubscribed before the kill, so that deaths it brings about, for example of a part
            // that is in a list, do not come back here.
            UnsubscribeKillSets();
            Kill(KillByBodyDamageReason);
            return;
        }
    }
}

} // namespace corvane
