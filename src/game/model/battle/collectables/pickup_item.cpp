/*
 * Runs a pickup that loads while the local player's aura touches it, and carries out what taking
 * it does. Trigger contacts move the state between loading and rollback, while one routine waits
 * for the animation to stop and then acts on whatever the state is by then. A finished load goes
 * to Apply, which tells the network and the battle, runs the effect components found on the same
 * object and gives the pickup's own bonuses. OnCreate has to gather clips and effects before
 * contacts arrive, and OnDisable resets clips, state and subscription for the next use.
 */
#include "game/model/battle/collectables/pickup_item.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/default_visibility_checker.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"

namespace corvane {

CORVANE_ENUM(PickupItem::State, None, Loading, Rollback, Pickup)

void PickupItem::Describe(Fields<PickupItem>& f) {
    // Only set-up fields are bound here; the state, the routine, the clip states and the effect
    // list are made at run time.
    f("_animation", &PickupItem::_animation);
    f("_loadingClip", &PickupItem::_loadingClip);
    f("_pickupClip", &PickupItem::_pickupClip);
    f("_rollbackSpeedMultiplier", &PickupItem::_rollbackSpeedMultiplier);
    f("_pickupAura", &PickupItem::_pickupAura);
    f("_onPickupSound", &PickupItem::_onPickupSound);
    f("_isCollectable", &PickupItem::_isCollectable);
    f("_collectableTags", &PickupItem::_collectableTags);
    f("_effects", &PickupItem::_effects);
    f("_bonuses", &PickupItem::_bonuses);
    f("_renderers", &PickupItem::_renderers);
    f("_networkId", &PickupItem::_networkId);
    f("_collider", &PickupItem::_collider);
}

void AddBonusToPlayerPickupEffect::Describe(Fields<AddBonusToPlayerPickupEffect>& f) {
    f("Effects", &AddBonusToPlayerPickupEffect::Effects);
    f("Bonuses", &AddBonusToPlayerPickupEffect::Bonuses);
}

void AnimationPickupEffect::Describe(Fields<AnimationPickupEffect>& f) {
    f("Animation", &AnimationPickupEffect::Animation);
    f("AnimationClipName", &AnimationPickupEffect::AnimationClipName);
}

void CollectableMakerPickupEffect::Describe(Fields<CollectableMakerPickupEffect>& f) {
    f("CollectableMaker", &CollectableMakerPickupEffect::CollectableMaker);
    f("_reason", &CollectableMakerPickupEffect::_reason);
    f("CollectPoint", &CollectableMakerPickupEffect::CollectPoint);
}

void CollectablePickupEffect::Describe(Fields<CollectablePickupEffect>& f) {
    f("_pickupItem", &CollectablePickupEffect::_pickupItem);
}

const Registered<PickupItem, AddBonusToPlayerPickupEffect, AnimationPickupEffect, CollectableMakerPickupEffect,
                 CollectablePickupEffect>
    registered;

namespace {

// The local player's ship and its bonus holder, when the battle has both.
Ref<BonusHolder> PlayerBonusHolder() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    const Ref<Ship> ship = data ? data->PlayerShip : nullptr;
    return ship ? ship->Node().GetComponent<BonusHolder>() : nullptr;
}

void GiveBonuses(const std::vector<EffectConfigLink>& effects, const std::vector<BonusConfigLink>& bonuses) {
    // Without a gameplay, its data, a player ship or a holder on that ship, nothing is given and
    // nothing is reported.
    const Ref<BonusHolder> holder = PlayerBonusHolder();
    if (!holder)
        return;
    if (!effects.empty())
        holder->Add(effects, SlotKind::None);
    if (!bonuses.empty())
        holder->Add(bonuses, SlotKind::None);
}

} // namespace

// The pickup

void PickupItem::OnPrepare() {
    SceneObject& node = Node();
    // Each part is looked up only while it is still unset, so values set beforehand win and
    // OnCreate can run this again at no risk to them.
    if (_renderers.empty())
        for (const Ref<Renderer>& renderer : node.GetComponentsInChildren<Renderer>(Inactive::Include))
            if (!renderer->Node().GetComponent<ExcludeFromVisibilityChecker>())
                _renderers.push_back(renderer);
    if (!_networkId)
        _networkId = node.GetComponent<NetworkId>();
    if (!_collider)
        _collider = node.GetComponent<Collider>();
}

void PickupItem::OnCreate() {
    OnPrepare();
    _auraLayerId = static_cast<int>(BodyLayer::LocalPlayerAura);
    if (_animation) {
        _loadingState = _animation->State(_loadingClip);
        _pickupState = _animation->State(_pickupClip);
    }
    // Kept apart because Rollback overwrites the clip's speed with a negative one, and Loading
    // needs the original back.
    _loadingSpeed = _loadingState ? _loadingState->Speed : 1.0f;
    _pickupEffects.clear();
    // Only components on this very object count, not those on its children. The pointers are
    // borrowed from the object that also holds this pickup.
    for (const Ptr<Component>& component : Node().Components())
        if (auto* effect = dynamic_cast<IPickupEffect*>(component.Get()))
            _pickupEffects.push_back(effect);
}

void PickupItem::OnEnable() {
    VisibilityChecker::Register(*this);
    // Pickup and OnDisable both switch the collider off, so an object that is used again would
    // feel no contact without this.
    if (_collider)
        _collider->SetEnabled(true);
    _state = State::None;
}

void PickupItem::OnDisable() {
    ForgetCollector();
    if (_animation) {
        _animation->Stop();
        for (const Ref<ClipState>& state : {_loadingState, _pickupState})
            if (state)
                state->SetTime(0);
        // The rest pose: the loading clip at its start.
        if (_loadingState) {
            // Playing, sampling and stopping in one go writes the clip's first frame to the
            // object, so it doesn't come back in the pose it was left in.
            _animation->Play(_loadingClip);
            _animation->Sample();
            _animation->Stop();
        }
    }
    if (_routine)
        StopRoutine(_routine);
    _routine = nullptr;
    _state = State::None;
    if (_collider)
        _collider->SetEnabled(false);
    VisibilityChecker::Unregister(*this);
}

bool PickupItem::CheckPickupAura(const SceneObject& object) const {
    // The layer test is a plain number comparison and goes first, so most contacts end before a
    // component is looked up.
    if (object.Layer() != _auraLayerId)
        return false;
    const Ref<AuraCollider> aura = object.GetComponent<AuraCollider>();
    if (!aura || aura->AuraType != _pickupAura || !aura->AuraHolder())
        return false;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    const Ref<Ship> ship = data ? data->PlayerShip : nullptr;
    // Compares the nodes themselves: an aura of the right type and layer still fails if its holder
    // sits on anything but the local player's ship.
    return ship && &ship->Node() == &aura->AuraHolder()->Node();
}

void PickupItem::OnTriggerEnter(const Contact& contact) {
    // Rollback is let through on purpose: coming back during it turns the same clip forward again.
    if (_state == State::Loading || _state == State::Pickup)
        return;
    SceneObject& other = contact.Other.Node();
    if (!CheckPickupAura(other))
        return;
    Ref<Body> collector = other.GetComponentInParent<Body>();
    // A part of a larger body hands over to its parent, one level up, so it is the parent's death
    // that breaks the loading off.
    if (collector && collector->ParentBody())
        collector = collector->ParentBody();
    // The old subscription goes before the new one is made, so at most one body can roll this
    // pickup back.
    ForgetCollector();
    if (collector) {
        _collectorBody = collector;
        collector->DeathEvent.Add(this, &PickupItem::CollectorBodyDead);
    }
    Loading();
}

void PickupItem::OnTriggerExit(const Contact& contact) {
    if (_state == State::Loading && CheckPickupAura(contact.Other.Node()))
        Rollback();
}

void PickupItem::CollectorBodyDead(Body&, DamageReason, bool) {
    Rollback();
}

void PickupItem::ForgetCollector() {
    if (_collectorBody)
        _collectorBody->DeathEvent.Remove(this, &PickupItem::CollectorBodyDead);
    _collectorBody = nullptr;
}

void PickupItem::Loading() {
    if (_loadingState) {
        // Set on every entry, since a rollback may have left the speed negative. A clip that still
        // plays is not restarted, so progress made so far counts.
        _loadingState->Speed = _loadingSpeed;
        if (!_animation->IsPlaying(_loadingClip))
            _animation->Play(_loadingClip);
    }
    _state = State::Loading;
    StartStateRoutine();
}

void PickupItem::Rollback() {
    // The collector's death no longer matters once the clip runs back. A new entry subscribes
    // again.
    ForgetCollector();
    // Back from where it is, so that entering again resumes from that point.
    if (_loadingState && _animation->IsPlaying(_loadingClip))
        _loadingState->Speed = -(_rollbackSpeedMultiplier * _loadingSpeed);
    // With a clip speed of 1 and a multiplier of 2 the clip runs at -2, so 0.6 seconds of loading
    // are undone in 0.3.
    _state = State::Rollback;
    StartStateRoutine();
}

void PickupItem::Apply() {
    // Holds a reference for the whole call, because the battle or an effect may let go of this
    // pickup while it is still being applied.
    const Ptr<PickupItem> held(this);
    if (_networkId && _networkId->HasObjectId())
        if (const Ref<INetworkManager> network = AppController::Network())
            network->Send(PickupObjectMessage(_networkId));
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->OnPickupItem(*this);
    // Walks a copy, so an effect that leads to a change of the list can't break the loop.
    for (IPickupEffect* effect : std::vector(_pickupEffects))
        effect->Apply();
    GiveBonuses(_effects, _bonuses);
    Pickup();
}

void PickupItem::Pickup() {
    if (_onPickupSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_onPickupSound.Config().Get(), Ref<Object>(&Node()));
    // Must come before the state changes for good: a collector dying during the pickup clip would
    // otherwise set the state to Rollback.
    ForgetCollector();
    if (_collider)
        _collider->SetEnabled(false);
    if (_animation && _pickupState)
        _animation->Play(_pickupClip);
    _state = State::Pickup;
    StartStateRoutine();
}

void PickupItem::OnNetworkPickup() {
    // Bypasses Apply, so no pickup message goes back over the network and the battle isn't told of
    // a pickup by this player.
    Pickup();
}

void PickupItem::DoDestroy() {
    if (_networkId && _networkId->HasObjectId())
        if (const Ref<INetworkManager> network = AppController::Network()) {
            IObjectsManager& objects = network->Objects();
            // Also tells the partner.
            if (objects.Find(_networkId->ObjectId()) == _networkId) {
                objects.Destroy(_networkId, false);
                return;
            }
        }
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

void PickupItem::StartStateRoutine() {
    // From inside the routine, the routine that runs decides; it ends after this step.
    if (_inRoutine || (_routine && _routine->IsRunning()))
        return;
    _routine = StartRoutine(StateRoutine());
}

Routine PickupItem::StateRoutine() {
    // Waits for any clip of the player, not just the loading one. Without an animation there is no
    // wait, so touching the pickup is enough to take it.
    while (_animation && _animation->IsPlaying())
        co_yield NextFrame();
    _inRoutine = true;
    // The state is read after the wait, not before. Entering, leaving and entering again within
    // one clip gives Loading, Rollback, Loading, and this one routine then calls Apply once.
    switch (_state) {
    case State::Pickup: DoDestroy(); break;
    case State::Rollback: _state = State::None; break;
    case State::Loading: Apply(); break;
    case State::None: break;
    }
    _inRoutine = false;
    _routine = nullptr;
}

// The effects

void AddBonusToPlayerPickupEffect::Apply() {
    GiveBonuses(Effects, Bonuses);
}

void AnimationPickupEffect::Apply() {
    // Starts the clip and returns at once; the effects after it don't wait for it to end.
    if (Animation)
        Animation->Play(AnimationClipName);
}

void CollectableMakerPickupEffect::Apply() {
    IGameplayContext* context = ContextNullable();
    const Ref<IGameplayCollectableSystem> system = context ? context->Collectable() : nullptr;
    if (!system || !CollectableMaker)
        return;
    // The reason goes along with the table because the system adds the mode's global tables for
    // that reason.
    const Vector3 at = CollectPoint ? CollectPoint->Position() : Node().Position();
    system->GenerateAndSpawn(at, *CollectableMaker, _reason);
}

void CollectablePickupEffect::OnPrepare() {
    if (!_pickupItem)
        _pickupItem = Node().GetComponent<PickupItem>();
}

void CollectablePickupEffect::Apply() {
    // Looks the pickup up late if preparation didn't set it, and does nothing if the object has
    // none.
    if (!_pickupItem)
        OnPrepare();
    if (_pickupItem)
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->CollectPickupItem(*_pickupItem);
}

} // namespace corvane
