/*
 * Keeps a ship's body, AI, animator and spawn data in step through repeated lives of the same
 * object. OnPrepare gathers the components, OnEnable registers the ship with the main loop and the
 * visibility checker, and SetData sets it up for one spawn. OnFixedUpdate then measures the
 * velocity and watches for a lost AI. OnDisable drops the subscriptions, the owner and the AI, so
 * a ship that is enabled again needs a new SetData. Most parts can be absent and are tested before
 * use.
 */
#include "game/battle/ships/ship.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "engine/animation/animator.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "game/app/app_controller.h"
#include "game/app/loop/loop_manager.h"
#include "game/battle/ai/ai_base.h"
#include "game/battle/ai/path_config.h"
#include "game/battle/ai/pilot_ai.h"
#include "game/battle/combat/body.h"
#include "game/battle/effects/bonus_holder.h"
#include "game/battle/effects/effect_holder.h"
#include "game/battle/ships/ship_config.h"
#include "game/coop/network_id.h"
#include "game/engine_utils/camera/default_visibility_checker.h"
#include "game/engine_utils/camera/visibility_checker.h"
#include "game/engine_utils/curves/spline_data.h"
#include "game/foundation/pools/i_pool_manager.h"
#include "game/foundation/pools/pool_marker.h"
#include "game/mechanics/mechanic_config.h"

namespace corvane {

void Ship::Describe(Fields<Ship>& f) {
    f("Damage", &Ship::_damage);
    f("Config", &Ship::_config);
    f("OffScreen", &Ship::_offScreen);
    f("AllowSleeping", &Ship::_allowSleeping);
    f("BaseVisual", &Ship::BaseVisual);
    f("AceVisual", &Ship::AceVisual);
    f("BaseFx", &Ship::BaseFx);
    f("AceFx", &Ship::AceFx);
    f("MarkerPlayer1", &Ship::MarkerPlayer1);
    f("MarkerPlayer2", &Ship::MarkerPlayer2);
    f("Ally", &Ship::Ally);
    f("RotationPowerY", &Ship::_rotationPowerY);
    f("MaxAngleY", &Ship::_maxAngleY);
    f("PolarityY", &Ship::_polarityY);
    f("RotationPowerX", &Ship::_rotationPowerX);
    f("MaxAngleX", &Ship::_maxAngleX);
    f("PolarityX", &Ship::_polarityX);
    f("RotationTime", &Ship::_rotationTime);
    f("ForceContinuousCollisionDetectionMode", &Ship::_forceContinuousCollisionDetectionMode);
    // Gathered by OnPrepare; listed so that copies of the template keep them.
    f("Body", &Ship::_body);
    f("BonusHolder", &Ship::_bonusHolder);
    f("EffectHolder", &Ship::_effectHolder);
    f("Animator", &Ship::_animator);
    f("Renderers", &Ship::_renderers);
}

void Ship::OnPrepare() {
    SceneObject& node = Node();
    _body = node.GetComponent<corvane::Body>();
    _bonusHolder = node.GetComponent<corvane::BonusHolder>();
    _effectHolder = node.GetComponent<corvane::EffectHolder>();
    _animator = node.GetComponent<corvane::Animator>();
    _rigidbody2D = node.GetComponent<KinematicBody>();
    // Emptied first, so that a second run does not list a renderer twice. Inactive children count
    // too, so a visual that is switched on later is already in the list.
    _renderers.clear();
    for (const Ref<Renderer>& renderer : node.GetComponentsInChildren<Renderer>(Inactive::Include))
        if (!renderer->Node().GetComponent<ExcludeFromVisibilityChecker>())
            _renderers.push_back(renderer);
}

Ptr<ShipConfig> Ship::Config() const {
    return _config.Config();
}

float Ship::HitPoints() const {
    return _body ? _body->Hitpoints() : 0.0f;
}
float Ship::HitPointsMax() const {
    return _body ? _body->HitpointsMax() : 0.0f;
}
BodyLayer Ship::Layer() const {
    return _body ? _body->BodyLayerDefault : BodyLayer::None;
}

Ref<SceneObject> Ship::Self() const {
    return Ref<SceneObject>(&Node());
}

// False for a ship without a config, whatever its other settings are.
bool Ship::ForceAllowOffscreen() const {
    const Ptr<ShipConfig> config = Config();
    return config && (config->ControlType == ShipType::Player || config->SlotType == ItemSlotType::Mate);
}

Vector3 Ship::Position() const {
    return Node().Position();
}
void Ship::SetPosition(Vector3 position) {
    Node().SetPosition(position);
}
Quaternion Ship::Rotation() const {
    return Node().Rotation();
}
void Ship::SetRotation(Quaternion rotation) {
    Node().SetRotation(rotation);
}
Vector3 Ship::Velocity() const {
    // Without an AI the answer is zero, although OnFixedUpdate goes on measuring the movement.
    return _currentAI ? _velocity : Vector3();
}

void Ship::SetAllowOffscreen(bool value) {
    // Drones and every ship that is not a plain enemy may always leave the screen; an enemy only when authored so.
    const Ptr<ShipConfig> config = Config();
    // Passing false therefore takes nothing away from a drone or a player ship. A ship without a
    // config gets no exception here and depends on the argument and the authored flag alone.
    const bool always = config && (config->SlotType == ItemSlotType::Mate || config->ControlType != ShipType::Enemy);
    _allowOffscreen = value || always || _offScreen;
    VisibilityChecker::AllowOffScreen(*this, _allowOffscreen);
}

void Ship::NoCollide(bool value) {
    // The sense is inverted: true switches the simulation of the physics body off, false switches
    // it on again.
    if (_rigidbody2D)
        _rigidbody2D->SetSimulated(!value);
}

void Ship::PauseWeapons(bool, SlotPointMask, bool) {
    if (!_slotPoints.empty())
        NotBuilt("pausing the weapons of a ship's slot points");
}

void Ship::SetVisualPowerWeapons(const Holder&, int) {
    NotBuilt("the ship's weapons, which the battle brings");
}
void Ship::OffScreen() {
    NotBuilt("the ship's life in battle, which the battle brings");
}

// Sets the ship up for one spawn and replaces what an earlier life left behind. The AI data must
// be complete before SetAI, which hands it to the new AI.
void Ship::SetData(Ptr<ShipData> data, const ShipSpawnData& spawnData, Ptr<ShipPreset> preset,
                   Ptr<ParamValuesCombiner> combiner) {
    const Ptr<ShipConfig> config = Config();
    const auto aiData = Make<corvane::AIData>(Ref<Ship>(this), spawnData.StageLayer);
    // This link and the three below are chosen alike: the spawn's own link, else the config's
    // default, else an empty one. The choice looks at the link and not at what it resolves to, so
    // a custom link that resolves to null does not fall back to the default.
    aiData->SplineAI = (spawnData.CustomSplineAI ? spawnData.CustomSplineAI
                        : config                 ? config->DefaultSplineAI
                                                 : PilotAILink())
                           .Config();
    aiData->Path = (spawnData.CustomPath ? spawnData.CustomPath
                    : config             ? config->DefaultPath
                                         : PathConfigLink())
                       .Config();
    aiData->EntrySpline = (spawnData.CustomEntrySpline ? spawnData.CustomEntrySpline
                           : config                    ? config->DefaultEntrySpline
                                                       : SplineDataLink())
                              .Config();
    aiData->Spline = (spawnData.CustomSpline ? spawnData.CustomSpline
                      : config               ? config->DefaultSpline
                                             : SplineDataLink())
                         .Config();
    aiData->AiPoint = spawnData.Point ? Ref<SceneObject>(&spawnData.Point->Node()) : nullptr;
    aiData->SetSpeedMultiplier(spawnData.SpeedMultiplier);
    aiData->FlyOutDelay = spawnData.FlyOutTime;
    aiData->EnabledColliderOnEntrySpline = spawnData.EnabledColliderOnEntrySpline;
    _aiData = aiData;

    _sleepTimer = 0;
    PlayerType = spawnData.PlayerType;
    SetSleep(false);
    _preset = std::move(preset);
    AbilityStatsCombiner = std::move(combiner);

    _data = std::move(data);
    if (_data) {
        // Level, rank and score are written before the new subscription is made, so that it does
        // not hear these first changes.
        _data->SetLevel(spawnData.EffectiveLevel);
        _data->SetRank(spawnData.Rank);
        _data->SetScore(spawnData.Score);
        _data->WaveId = spawnData.WaveId;
        _data->WaveSize = spawnData.WaveSize;
        _dataChanged.Dispose();
        _dataChanged = _data->ChangeEvent.Subscribe(this, [this](const ShipData&) { UpdateParamValues(); });
    } else {
        _dataChanged.Dispose();
    }
    // Starts over with a single entry of 0, held by the ship itself.
    _visualPower.Reset();
    _visualPower.Add(Holder(this), 0);

    if (_body) {
        _body->SetBodyLayerDefault(spawnData.Layer, true);
        _body->SetDamage(_damage, false);
        // The handlers of an earlier SetData go first, so that they do not stay beside the new
        // ones and answer one death twice.
        _bodyDeath.Dispose();
        _bodyHitpoints.Dispose();
        _bodyDeath = _body->DeathEvent.Subscribe(
            this, [this](corvane::Body& body, DamageReason reason, bool local) { OnBodyDeath(body, reason, local); });
        _bodyHitpoints = _body->HitpointsChangedEvent.Subscribe(
            this, [this](corvane::Body& body, DamageReason reason) { OnHitpointsChanged(body, reason); });
        // A pooled body would keep its last life's tag, so a spawn without one brings back the authored tag.
        if (!_templateTag)
            _templateTag = _body->BodyTag();
        // An empty tag counts as no tag. The authored tag is surely known by now, since the lines
        // above read it from the body if nothing has done so before, ahead of the first overwrite.
        _body->SetBodyTag(spawnData.Tag && !spawnData.Tag->empty() ? *spawnData.Tag : *_templateTag);
        _body->CollectablesOverride = spawnData.Drop;
    }

    SetAI(spawnData.CustomAI ? spawnData.CustomAI : config ? config->DefaultAI : AIBaseLink());
    // A reused ship must not keep another ship's factor.
    _normalization = 1;
    UpdateParamValues();
    if (_body)
        _body->ResetState();
    _currentAltState = 0;
    if (_animator) {
        // The level and the spawn type are set after the rebind, so that it cannot undo them.
        _animator->Rebind();
        if (config && config->ShipLevelToAnimator && _data)
            _animator->SetInt(LevelId, _data->EffectiveLevel());
        _animator->SetInt(SpawnTypeId, static_cast<int>(spawnData.SpawnType));
    }
}

// Swaps the movement AI for a pooled copy of the one that the link names. The same link again
// changes nothing and raises no event. If the link resolves to nothing, or no pool or AI component
// is found, the ship ends with neither AI nor link, and the event then carries null.
void Ship::SetAI(const AIBaseLink& link) {
    if (link == _currentAILink)
        return;
    // Emptied before the old AI goes, because OnFixedUpdate takes a link without an AI for a
    // broken one and kills the body.
    _currentAILink = AIBaseLink();
    ReleaseAI();
    if (const Ref<AIBase> original = link.Config()) {
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->AiPool() : nullptr;
        const Pool::DespawnCallback despawned{corvane::Owner(this),
                                              [this](Ref<SceneObject> object) { OnAIDespawned(object); }};
        const Ref<SceneObject> spawned =
            pool ? pool->Spawn(Ref<SceneObject>(&original->Node()), nullptr, despawned) : nullptr;
        const Ref<AIBase> ai = spawned ? spawned->GetComponent<AIBase>() : nullptr;
        if (ai) {
            // Both fields are set before Init, so that anything Init calls on the ship already
            // finds the new AI, and a despawn during Init is recognised by OnAIDespawned.
            _currentAI = ai;
            _currentAILink = link;
            ai->Init(_aiData);
        }
    }
    AIChangedEvent(_currentAI);
}

void Ship::ReleaseAI() {
    // The field is emptied before the despawn, so the pool's callback finds no current AI and a
    // release on purpose is not mistaken for a loss.
    const Ref<AIBase> ai = std::exchange(_currentAI, nullptr);
    if (!ai)
        return;
    // A copy that belongs to a pool goes back to it; one without a marker or a pool is destroyed.
    if (const Ref<PoolMarker> marker = ai->Node().GetComponent<PoolMarker>(); marker && marker->Pool())
        marker->Despawn();
    else
        ai->Node().Destroy();
}

void Ship::OnAIDespawned(const Ref<SceneObject>& object) {
    // Only the instance goes: the kept link tells the next physics step that the AI broke.
    if (_currentAI && object.Get() == &_currentAI->Node())
        _currentAI = nullptr;
}

void Ship::SetOwner(const Ref<corvane::Body>& owner, const Ref<SlotPoint>& slot, bool destroyAfterOwnerDeath) {
    _owner = owner;
    _ownerSlot = slot;
    // The tie to the former owner is always cut, even when the new owner is null or its death
    // should not matter.
    _ownerDeath.Dispose();
    if (destroyAfterOwnerDeath && owner)
        _ownerDeath = owner->DeathEvent.Subscribe(
            this, [this](corvane::Body& body, DamageReason reason, bool local) { OnOwnerDeath(body, reason, local); });
}

void Ship::OnOwnerDeath(corvane::Body&, DamageReason reason, bool) {
    _ownerDeath.Dispose();
    // Destroy is passed on as it is, and any other reason becomes OwnerDeath. An owner that dies
    // of Damage thus kills this ship with OwnerDeath.
    if (_body)
        _body->Kill(reason == DamageReason::Destroy ? DamageReason::Destroy : DamageReason::OwnerDeath);
}

void Ship::OnBodyDeath(corvane::Body& body, DamageReason reason, bool) {
    // Only the death of the ship's present body counts.
    if (&body != _body.Get())
        return;
    _updateWeaponDataTimer.Dispose();
    const Ptr<ShipConfig> config = Config();
    if (config && config->ControlType == ShipType::Player)
        Log::Info("Ship.OnDead Player - {0}", reason);
    NotBuilt("the ship's weapons and drones at its death");
}

void Ship::OnHitpointsChanged(corvane::Body&, DamageReason) {
    NotBuilt("the ship's weapon data after a hit");
}

void Ship::UpdateParamValues() {
    NotBuilt("the ship's parameters");
}

void Ship::SetNormalization(float value) {
    _normalization = value;
    UpdateParamValues();
}

void Ship::SetAltState(int value) {
    // Flying out wakes the ship before the new state is stored.
    if (value == FlyOutAltStateId)
        ResetSleep();
    if (_animator && value == MechanicConfig::Instance()->SetCompleteAltState)
        _animator->SetTrigger(WinConditionId);
    // The state is kept even without an animator; only the animator's own values are skipped then.
    _currentAltState = value;
    if (_animator)
        _animator->SetInt(AltId, value);
}

void Ship::SetTransition(int transitionId, int value) {
    // A transition that this animator has no parameter for is ignored, so callers need not know
    // which animator a ship carries.
    if (_animator && _animator->HasParameter(AnimatorId(transitionId)))
        _animator->SetInt(AnimatorId(transitionId), value);
}

void Ship::ResetSleep() {
    _sleepTimer = 0;
    SetSleep(false);
    if (_sleepBonus)
        NotBuilt("the ship's co-op sleep bonus");
}

void Ship::SetSleep(bool value) {
    // Listeners hear changes only. The field is set before the event, so a listener that asks for
    // the same value again returns here and does not loop.
    if (_isSleep == value)
        return;
    _isSleep = value;
    SleepChangedEvent(value);
}

void Ship::OnFixedUpdate(float deltaTime) {
    const Vector3 position = Position();
    // A step of no length keeps the last velocity instead of dividing by zero. A move from x = 2
    // to x = 3 in a step of 0.02 gives a velocity of 50 along x.
    if (!Math::Approximately(deltaTime, 0))
        _velocity = (position - _lastPosition) / deltaTime;
    _lastPosition = position;
    // A link without an instance means that the AI was despawned from outside, since SetAI and
    // ReleaseAI do not leave this pair behind between steps. The link is cleared before the kill,
    // so the loss is reported once and not in each step.
    if (_currentAILink && !_currentAI) {
        Log::Error("AI Broken {0}", Node().Name());
        _currentAILink = AIBaseLink();
        if (_body)
            _body->Kill(DamageReason::Destroy);
    }
    if (_body)
        _body->OnFixedUpdate();
}

void Ship::OnCreate() {
    NotBuilt("the ship's life in battle, which the battle brings");
    if (_body && !_templateTag)
        _templateTag = _body->BodyTag();
}

void Ship::OnEnable() {
    // Taken before the loop can call the ship. Otherwise the first step would measure from the
    // place of the last life: a jump of 100 in 0.02 would read as a velocity of 5000.
    _lastPosition = Position();
    LoopManager::Register(this);
    VisibilityChecker::Register(*this);
    if (_animator)
        _animator->SetInt(AltId, -2);
    // False still leaves the right to those ships that SetAllowOffscreen excepts, and it clears a
    // permission given in an earlier life.
    SetAllowOffscreen(false);
}

// Undoes OnEnable and SetData, so that a ship at rest hears neither its data, its body nor its
// former owner.
void Ship::OnDisable() {
    _updateWeaponDataTimer.Dispose();
    LoopManager::Unregister(this);
    VisibilityChecker::Unregister(*this);
    _dataChanged.Dispose();
    _ownerDeath.Dispose();
    // Listeners of this life must not hear the changes of the next one.
    ParamValuesChangeEvent.Clear();
    _owner = nullptr;
    _ownerSlot = nullptr;
    _bodyDeath.Dispose();
    _bodyHitpoints.Dispose();
    ReleaseAI();
    // With the link left in place, a next spawn with the same AI would return early from SetAI and
    // fly without one.
    _currentAILink = AIBaseLink();
}

const Registered<Ship> registered;

} // namespace corvane
