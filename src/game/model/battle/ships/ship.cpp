/*
 * Takes a ship through its lives in battle: SetData sets one up, OnFixedUpdate steps it, and
 * OnDisable takes down its subscriptions, AI and weapons so that a pooled ship can start again.
 * The ship mostly ties other components together: hit points and death belong to the body,
 * movement to an AI spawned from a pool, bonuses to the bonus holder. Events carry control between
 * them: the body's death removes weapons and mates, an owner's death can kill the body, and a data
 * change updates the parameter values. In network games the ship also tracks its sleep and sends
 * the changes.
 */
#include "game/model/battle/ships/ship.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/default_visibility_checker.h"
#include "game/ground/engine_utils/camera/visibility_checker.h"
#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/ai/ai_changers.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/ai/pilot_ai.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/rotate_to_target.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_mate_controller.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_shadow.h"
#include "game/model/battle/ships/ship_tags_manager.h"
#include "game/model/battle/ships/ship_visual_upgrade.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/network_transform.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_data.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/model/modes/complexity_modifier_config.h"

#include <algorithm>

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
    f("View3D", &Ship::_view3D);
    f("Animation", &Ship::_animation);
    // Gathered by OnPrepare; listed so that copies of the template keep them.
    f("Body", &Ship::_body);
    f("RotateToTarget", &Ship::_rotateToTarget);
    f("BonusHolder", &Ship::_bonusHolder);
    f("EffectHolder", &Ship::_effectHolder);
    f("Animator", &Ship::_animator);
    f("Renderers", &Ship::_renderers);
    f("Rigidbody2D", &Ship::_rigidbody2D);
    f("SlotPoints", &Ship::_slotPoints);
    f("Shadows", &Ship::_shadows);
}

void Ship::OnPrepare() {
    SceneObject& node = Node();
    _body = node.GetComponent<corvane::Body>();
    _rotateToTarget = node.GetComponent<corvane::RotateToTarget>();
    _bonusHolder = node.GetComponent<corvane::BonusHolder>();
    _effectHolder = node.GetComponent<corvane::EffectHolder>();
    _networkTransform = node.GetComponent<NetworkTransform>();
    _animator = node.GetComponent<corvane::Animator>();
    _rigidbody2D = node.GetComponent<KinematicBody>();
    _slotPoints = node.GetComponentsInChildren<SlotPoint>(Inactive::Include);
    // An authored _view3D serves only to find its AnimationPlayer and is then dropped; when
    // _animation is already set, both stay as they are.
    if (_view3D && !_animation) {
        _animation = _view3D->GetComponent<AnimationPlayer>();
        _view3D = nullptr;
    }
    _shadows = node.GetComponentsInChildren<ShipShadow>(Inactive::Skip);
    _renderers.clear();
    // Renderers whose node carries ExcludeFromVisibilityChecker stay off the list, which was
    // cleared first so that preparing again does not double the entries.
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
// The speed measured in OnFixedUpdate counts only while an AI is present; without one the ship
// reports zero, even if it was moved.
Vector3 Ship::Velocity() const {
    return _currentAI ? _velocity : Vector3();
}

void Ship::SetAllowOffscreen(bool value) {
    // Drones and every ship that is not a plain enemy may always leave the screen; an enemy only when authored so.
    const Ptr<ShipConfig> config = Config();
    const bool always = config && (config->SlotType == ItemSlotType::Mate || config->ControlType != ShipType::Enemy);
    _allowOffscreen = value || always || _offScreen;
    VisibilityChecker::AllowOffScreen(*this, _allowOffscreen);
}

// Each owner holds its own entry in _visualPower, and a power below 1 withdraws it. The slots are
// told only when the resulting value differs from the one before, so repeated requests cost no
// visual change.
void Ship::SetVisualPowerWeapons(const Holder& owner, int power) {
    const int before = _visualPower.Value();
    if (power < 1)
        _visualPower.Remove(owner);
    else
        _visualPower.Add(owner, power);
    const int after = _visualPower.Value();
    if (after == before)
        return;
    const bool ace = IsAce();
    for (const Ref<SlotPoint>& slot : _slotPoints)
        if (slot)
            slot->SetVisualWeapons(after, ace);
}

bool Ship::IsLocalPlayerShip() const {
    const Ptr<ShipConfig> config = Config();
    return PlayerType == PlayerType::Local && config && config->ControlType == ShipType::Player;
}

// The local player's ship goes by the skin of its data, any other ship by the ForceAceSkin flag;
// without data the answer is no.
bool Ship::IsAce() const {
    if (!_data)
        return false;
    return IsLocalPlayerShip() ? _data->IsAceSkin() : _data->ForceAceSkin;
}

bool Ship::AIInverseAngle() const {
    return _ownerSlot && _ownerSlot->Kind == SlotKind::Left;
}

void Ship::OffScreen() {
    // The gameplay manager is told first, before the body is destroyed by the next step.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->OnShipBecameOffScreen(*this);
    if (_body)
        _body->DestroyBody(DamageReason::OutOfBounds);
}

// Starts a life of the ship, overwriting what a pooled one kept from its last. The order matters:
// AIData is filled before SetAI passes it on, the body gets its layer before the slots read it,
// and the parameter values are updated before the body's state is reset and the weapons are
// spawned.
void Ship::SetData(Ptr<ShipData> data, const ShipSpawnData& spawnData, Ptr<ShipPreset> preset,
                   const ParamValuesCombiner* combiner) {
    const Ptr<ShipConfig> config = Config();
    const auto aiData = Make<corvane::AIData>(Ref<Ship>(this), spawnData.StageLayer);
    // For the AI links a custom value from the spawn wins, then the default of the ship config; a
    // ship without a config gets an empty link.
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
    AbilityStatsCombiner = combiner ? std::optional<ParamValuesCombiner>(*combiner) : std::nullopt;
    // This only switches swept contacts on; OnCreate is where they start off. IsLocalPlayerShip
    // reads PlayerType, so the test has to follow its assignment above.
    if (_rigidbody2D && (_forceContinuousCollisionDetectionMode || IsLocalPlayerShip() ||
                         (_body && _body->BodyLayerDefault == BodyLayer::PlayerFriendlyShip)))
        _rigidbody2D->IsSwept = true;
    // ApplyLooks reads the ace flags through _data, so the new data must be in place before the
    // call or the looks of the last life would show.
    _data = data;
    ApplyLooks();

    _data = std::move(data);
    if (_data) {
        _data->SetLevel(spawnData.EffectiveLevel);
        _data->SetRank(spawnData.Rank);
        _data->SetScore(spawnData.Score);
        _data->WaveId = spawnData.WaveId;
        _data->WaveSize = spawnData.WaveSize;
        _dataChanged.Dispose();
        // Subscribed after level, rank and score are written, so an event raised by those writes
        // does not reach this handler; the UpdateParamValues call further down covers them.
        _dataChanged = _data->ChangeEvent.Subscribe(this, [this](const ShipData&) { UpdateParamValues(); });
    } else {
        _dataChanged.Dispose();
    }
    // Entries left by owners of the last life are dropped, then the ship enters 0 under itself as
    // holder.
    _visualPower.Reset();
    _visualPower.Add(Holder(this), 0);
    // Normalisation starts each life at 1; callers that use it set it again after SetData.
    _normalization = 1;
    _normalizationValues = SecureParamValues::WithoutNormalization;

    if (_body) {
        _body->SetBodyLayerDefault(spawnData.Layer, true);
        _body->SetDamage(_damage, false);
        _bodyDeath.Dispose();
        _bodyHitpoints.Dispose();
        _bodyDeath = _body->DeathEvent.Subscribe(
            this, [this](corvane::Body& body, DamageReason reason, bool local) { OnBodyDeath(body, reason, local); });
        _bodyHitpoints = _body->HitpointsChangedEvent.Subscribe(
            this, [this](corvane::Body& body, DamageReason reason) { OnHitpointsChanged(body, reason); });
        // A pooled body would keep its last life's tag, so a spawn without one brings back the authored tag.
        if (!_templateTag)
            _templateTag = _body->BodyTag();
        // An empty tag counts as no tag. The authored tag was captured above, before this write
        // could replace it.
        _body->SetBodyTag(spawnData.Tag && !spawnData.Tag->empty() ? *spawnData.Tag : *_templateTag);
        _body->CollectablesOverride = spawnData.Drop;
    }
    if (_rotateToTarget) {
        // The first life records whether the component was enabled, and each later one starts from
        // that, whatever happened to it in between.
        if (!_templateRotateToTarget)
            _templateRotateToTarget = _rotateToTarget->Enabled();
        _rotateToTarget->SetEnabled(*_templateRotateToTarget);
    }
    // Both effect value sets are taken afresh: zero without a holder.
    _effectAdditionalValues = SecureParamValues::Zero;
    _effectMultiplyValues = SecureParamValues::Zero;
    _effectValues.Dispose();
    if (_effectHolder) {
        _effectAdditionalValues = _effectHolder->AdditionalShipValues();
        _effectMultiplyValues = _effectHolder->MultiplyShipValues();
        _effectValues = _effectHolder->EffectShipValuesChangeEvent.Subscribe(
            this, [this](IEffectShipValuesProcessor& processor) { OnEffectShipValuesChanged(processor); });
    }
    // Read after the body took its layer from the spawn data, so that the slots start with the
    // layer of this life.
    const BodyLayer layer = Layer();
    for (const Ref<SlotPoint>& slot : _slotPoints)
        if (slot)
            slot->Init(layer, _body);

    // The AI receives _aiData through Init during this call, so every field of it has to be filled
    // by now.
    SetAI(spawnData.CustomAI ? spawnData.CustomAI : config ? config->DefaultAI : AIBaseLink());
    UpdateParamValues();
    if (_body)
        _body->ResetState();
    SpawnWeaponForSlot(SlotPointType::BaseWeapon);
    SpawnWeaponForSlot(SlotPointType::MegaBoost);
    SpawnWeaponForSlot(SlotPointType::AdvancedWeapon);
    ShipTagsManager::Register(*this);
    _currentAltState = 0;
    _itemsUsedApart.clear();
    if (_animator) {
        // Rebind comes first, so that the level and spawn type are written to the animator as it
        // is after rebinding.
        _animator->Rebind();
        if (config && config->ShipLevelToAnimator && _data)
            _animator->SetInt(LevelId, _data->EffectiveLevel());
        _animator->SetInt(SpawnTypeId, static_cast<int>(spawnData.SpawnType));
    }
    // A pooled ship shows the level of its new life, not only that of its first.
    if (_data)
        if (const Ref<ShipVisualUpgrade> upgrade = Node().GetComponent<ShipVisualUpgrade>())
            upgrade->ApplyLevelConfig(_data->EffectiveLevel());
}

// Relies on PlayerType and _data, so both must belong to the current life when this runs.
void Ship::ApplyLooks() {
    const bool local = IsLocalPlayerShip();
    const bool ace = _data && _data->IsAceSkin();
    const bool forced = _data && _data->ForceAceSkin;
    const auto show = [&](const Ref<SceneObject>& normal, const Ref<SceneObject>& special) {
        // The local player's ship shows one of the pair by its skin. Any other ship hides the
        // normal object only when the ace look is forced and a special object exists: forced
        // without an AceVisual, it still shows BaseVisual.
        if (normal)
            normal->SetActive(local ? !ace : (!forced || !special));
        if (special)
            special->SetActive(local ? ace : forced);
    };
    show(BaseVisual, AceVisual);
    show(BaseFx, AceFx);
    const Ref<INetworkManager> network = AppController::Network();
    // The player markers appear only in a game with others: the first on the local player's ship,
    // the second on a remote player's, and neither on a ship whose control type is not Player.
    const bool together = network && !network->IsSinglePlayer();
    const Ptr<ShipConfig> config = Config();
    const bool player = config && config->ControlType == ShipType::Player;
    if (MarkerPlayer1)
        MarkerPlayer1->SetActive(together && player && PlayerType == PlayerType::Local);
    if (MarkerPlayer2)
        MarkerPlayer2->SetActive(together && player && PlayerType == PlayerType::Remote);
}

void Ship::NoCollide(bool value) {
    if (_rigidbody2D)
        _rigidbody2D->SetSimulated(!value);
}

// Replaces the AI by one spawned from the pool. The link already in use returns early, so the
// running AI is kept and is not initialised again with newer AIData.
void Ship::SetAI(const AIBaseLink& link) {
    if (link == _currentAILink)
        return;
    // The link stays empty until a spawn succeeds. Were it kept after a failed one, OnFixedUpdate
    // would find a link without an AI, take it as broken and kill the ship.
    _currentAILink = AIBaseLink();
    ReleaseAI();
    if (const Ref<AIBase> original = link.Config()) {
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->AiPool() : nullptr;
        // Lets the ship learn that its AI went back to the pool by some way other than ReleaseAI.
        const Pool::DespawnCallback despawned{corvane::Owner(this),
                                              [this](Ref<SceneObject> object) { OnAIDespawned(object); }};
        const Ref<SceneObject> spawned =
            pool ? pool->Spawn(Ref<SceneObject>(&original->Node()), nullptr, despawned) : nullptr;
        const Ref<AIBase> ai = spawned ? spawned->GetComponent<AIBase>() : nullptr;
        if (ai) {
            _currentAI = ai;
            _currentAILink = link;
            ai->Init(_aiData);
        }
    }
    // Listeners hear of a failed spawn or an empty link too, and then receive a null AI.
    AIChangedEvent(_currentAI);
}

// The reference is emptied before the instance goes, so a despawn callback that arrives meanwhile
// finds no current AI and changes nothing.
void Ship::ReleaseAI() {
    const Ref<AIBase> ai = std::exchange(_currentAI, nullptr);
    if (!ai)
        return;
    // An instance that belongs to a pool returns to it; one without a marker or pool is destroyed.
    if (const Ref<PoolMarker> marker = ai->Node().GetComponent<PoolMarker>(); marker && marker->Pool())
        marker->Despawn();
    else
        ai->Node().Destroy();
}

// The despawned object is compared with the current AI, so a late callback for an AI that was
// already replaced does not clear its successor.
void Ship::OnAIDespawned(const Ref<SceneObject>& object) {
    // Only the instance goes: the kept link tells the next physics step that the AI broke.
    if (_currentAI && object.Get() == &_currentAI->Node())
        _currentAI = nullptr;
}

// A new owner replaces the old one along with its death subscription, so the ship never follows
// two owners. Without destroyAfterOwnerDeath the owner is stored, but its death leaves this ship
// alone.
void Ship::SetOwner(const Ref<corvane::Body>& owner, const Ref<SlotPoint>& slot, bool destroyAfterOwnerDeath) {
    _owner = owner;
    _ownerSlot = slot;
    _ownerDeath.Dispose();
    if (destroyAfterOwnerDeath && owner)
        _ownerDeath = owner->DeathEvent.Subscribe(
            this, [this](corvane::Body& body, DamageReason reason, bool local) { OnOwnerDeath(body, reason, local); });
}

void Ship::OnOwnerDeath(corvane::Body&, DamageReason reason, bool) {
    _ownerDeath.Dispose();
    // Destroy is passed on as it is, and any other reason becomes OwnerDeath: an owner that ends
    // with ExitGameplay gives OwnerDeath here.
    if (_body)
        _body->Kill(reason == DamageReason::Destroy ? DamageReason::Destroy : DamageReason::OwnerDeath);
}

void Ship::OnBodyDeath(corvane::Body& body, DamageReason reason, bool) {
    if (&body != _body.Get())
        return;
    _updateWeaponDataTimer = -1;
    const Ptr<ShipConfig> config = Config();
    if (config && config->ControlType == ShipType::Player)
        Log::Info("Ship.OnDead Player - {0}", reason);
    RemoveWeapons();
    // Mates receive ExitGameplay unchanged and OwnerDeath for everything else, so a ship killed
    // with Destroy still gives them OwnerDeath.
    if (Mates)
        Mates->DestroyMates(reason == DamageReason::ExitGameplay ? DamageReason::ExitGameplay
                                                                 : DamageReason::OwnerDeath);
}

// Adds a bonus for each available technology ability that fits the mode and complexity of the
// current context. Nothing here removes them, and another call passes the same bonuses to the
// holder again.
void Ship::UseTechnologies() {
    IGameplayContext* context = Context();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // A missing gameplay manager, or one without data, counts as technologies being allowed.
    const bool disabled = gameplay && gameplay->Data() && gameplay->Data()->DisableTechnologies;
    const Ref<ITechnologyManager> technologies = AppController::Technology();
    if (!context || disabled || !_bonusHolder || !technologies)
        return;
    for (const Ptr<TechnologyData>& technology : technologies->Technologies()) {
        if (!technology)
            continue;
        for (const Ptr<AbilityConfig>& ability : technology->GetAvailableAbilities()) {
            if (!ability || !ability->CheckModeAndComplexity(context))
                continue;
            if (const Ptr<BonusConfig> bonus = ability->BonusConfig.Config())
                _bonusHolder->Add(bonus, SlotKind::None);
        }
    }
}

// Reads the preset that SetData stored, so it has an effect only after a SetData call that passed
// a preset with an amulet.
void Ship::UseAmulet(SpawnType spawnType) {
    if (!_preset || !_preset->Amulet() || !_bonusHolder)
        return;
    for (const Ptr<ComplexityModifierBaseConfig>& modifier : _preset->Amulet()->Modifiers) {
        if (!modifier)
            continue;
        // Only a Normal spawn takes the spawn bonuses; every other spawn type takes the respawn
        // ones. A modifier may have neither set, which adds nothing.
        const auto& bonuses =
            spawnType == SpawnType::Normal ? modifier->AdditionalSpawnBonuses : modifier->AdditionalReSpawnBonuses;
        if (bonuses)
            _bonusHolder->Add(*bonuses, SlotKind::None);
    }
}

void Ship::SetAltState(int value) {
    // A ship that flies out is woken first. Once the state is stored below, AllowSleepBonus
    // refuses it, so the idle timer cannot put it back to sleep.
    if (value == FlyOutAltStateId)
        ResetSleep();
    if (_animator && value == MechanicConfig::Instance()->SetCompleteAltState)
        _animator->SetTrigger(WinConditionId);
    _currentAltState = value;
    if (_animator)
        _animator->SetInt(AltId, value);
}

void Ship::SetTransition(int transitionId, int value) {
    // A transition for which this animator has no parameter is ignored.
    if (_animator && _animator->HasParameter(AnimatorId(transitionId)))
        _animator->SetInt(AnimatorId(transitionId), value);
}

// Unlike ChangeSleep, this also drops a sleep bonus still held by a ship that is already awake,
// since the removal does not depend on the sleep flag changing.
void Ship::ResetSleep() {
    _sleepTimer = 0;
    SetSleep(false);
    if (_bonusHolder)
        if (const Ref<IBonusData> bonus = std::exchange(_sleepBonus, nullptr))
            _bonusHolder->Remove(*bonus);
}

// True only for a ship simulated on this side of a network game; a remote copy gets its sleep from
// messages instead. It also checks _networkTransform, which UpdateSleep then uses without a test
// of its own.
bool Ship::AllowSleepBonus() const {
    if (_currentAltState == FlyOutAltStateId || !_allowSleeping || !_networkTransform)
        return false;
    const Ref<INetworkManager> network = AppController::Network();
    return network && !network->IsSinglePlayer() && !_networkTransform->IsRemote();
}

void Ship::ChangeSleep(bool sleep) {
    if (_isSleep == sleep)
        return;
    SetSleep(sleep);
    if (!_bonusHolder)
        return;
    // The bonus that AddForce returns is kept, so that waking removes exactly that one, and the
    // empty check prevents a second from being added.
    if (sleep && !_sleepBonus) {
        if (const Ptr<BonusConfig> config = MechanicConfig::Instance()->SleepBonus.Config())
            _sleepBonus = _bonusHolder->AddForce(config, SlotKind::None);
    } else if (!sleep) {
        if (const Ref<IBonusData> bonus = std::exchange(_sleepBonus, nullptr))
            _bonusHolder->Remove(*bonus);
    }
}

// A remote copy does not echo the message, because SetSleep sends only when the transform is not
// remote.
void Ship::OnShipSleepMessage(const ShipSleepMessage& message) {
    ChangeSleep(message.IsSleep);
    _sleepTimer = 0;
    Log::Info("[SHIP] OnMessageReceived status sleep {0}", message.IsSleep ? "True" : "False");
}

void Ship::UpdateSleep(float deltaTime) {
    const float sleepTime = MechanicConfig::Instance()->SleepTime;
    bool sleep = _isSleep;
    // With a SleepTime of 2 and steps of 0.5, the fourth step in a row without an update brings
    // the timer to 2 and the ship sleeps; a single updated step wakes it and starts the count
    // over.
    if (_networkTransform->Updated) {
        _sleepTimer = 0;
        sleep = false;
    } else if (_sleepTimer < sleepTime) {
        _sleepTimer += deltaTime;
        // A ship put to sleep by a message has its timer back at 0, and the _isSleep term keeps it
        // asleep while the timer counts up again.
        sleep = _isSleep || _sleepTimer >= sleepTime;
    }
    ChangeSleep(sleep);
}

// Acts only on a change, so setting the same state again sends no message and raises no event.
void Ship::SetSleep(bool value) {
    if (_isSleep == value)
        return;
    _isSleep = value;
    if (_networkTransform) {
        // On waking, the forced transform update is requested before the sleep message is sent.
        if (!value)
            _networkTransform->SendForceUpdate();
        if (!_networkTransform->IsRemote()) {
            Log::Info("[SHIP] send status sleep {0}", value ? "True" : "False");
            // Only a body that counts as a network item can be named in the message; for any other
            // the change stays on this side.
            if (_body && NetworkIdExtension::GetIsNetworkItem(_body->NetworkId().Get()))
                if (const Ref<INetworkManager> network = AppController::Network())
                    network->Send(ShipSleepMessage(_body->NetworkId(), value));
        }
    }
    // Raised for local and remote changes alike, with or without a network transform.
    SleepChangedEvent(value);
}

void Ship::OnFixedUpdate(float deltaTime) {
    const Vector3 position = Position();
    // A step of zero length would divide by zero, so the last velocity is kept. Otherwise a move
    // of 0.1 in a step of 0.02 gives 5.
    if (!Math::Approximately(deltaTime, 0))
        _velocity = (position - _lastPosition) / deltaTime;
    _lastPosition = position;
    // A link without an AI means the instance was despawned from outside. Clearing the link first
    // lets the error be logged and the body killed once, not on every step.
    if (_currentAILink && !_currentAI) {
        Log::Error("AI Broken {0}", Node().Name());
        _currentAILink = AIBaseLink();
        if (_body)
            _body->Kill(DamageReason::Destroy);
    }
    RefreshWeaponDataWhenDue();
    if (AllowSleepBonus())
        UpdateSleep(deltaTime);
    if (_body)
        _body->OnFixedUpdate();
}

void Ship::OnCreate() {
    Mates = Make<ShipMateController>(Ref<Ship>(this));
    // A pooled ship is made while the mission loads: its first life then takes no room for its looks.
    _visualPower.Reserve(4);
    if (MarkerPlayer1)
        MarkerPlayer1->SetActive(false);
    if (MarkerPlayer2)
        MarkerPlayer2->SetActive(false);
    // Ships are moved by their AIs: a still body of discrete contacts that no force turns.
    if (_rigidbody2D) {
        _rigidbody2D->Velocity = Vector2();
        _rigidbody2D->AngularVelocity = 0;
        _rigidbody2D->IsInterpolated = false;
        _rigidbody2D->IsSwept = false;
        _rigidbody2D->FreezesRotation = false;
    }
    if (_body && !_templateTag)
        _templateTag = _body->BodyTag();
    if (_rotateToTarget && !_templateRotateToTarget)
        _templateRotateToTarget = _rotateToTarget->Enabled();
}

void Ship::OnEnable() {
    // Starts from the present place, or the first step would measure the jump from where the ship
    // last was as a huge velocity.
    _lastPosition = Position();
    LoopManager::Register(this);
    VisibilityChecker::Register(*this);
    if (_animator)
        _animator->SetInt(AltId, -2);
    // Withdraws a permission given in the last life; ships that may always leave the screen keep
    // theirs.
    SetAllowOffscreen(false);
}

// Ends what OnEnable and SetData began. Without the disposals, the body, data, effect holder or
// owner could still call into a ship that waits in the pool.
void Ship::OnDisable() {
    _updateWeaponDataTimer = -1;
    LoopManager::Unregister(this);
    VisibilityChecker::Unregister(*this);
    ShipTagsManager::Unregister(*this);
    _dataChanged.Dispose();
    _effectValues.Dispose();
    _ownerDeath.Dispose();
    // Listeners belong to one life, so those who need the event have to subscribe again after the
    // next spawn.
    ParamValuesChangeEvent.Clear();
    _owner = nullptr;
    _ownerSlot = nullptr;
    _bodyDeath.Dispose();
    _bodyHitpoints.Dispose();
    ReleaseAI();
    // With the link emptied, the next SetData spawns a new AI even for the same link; SetAI would
    // otherwise return early and leave the ship without one.
    _currentAILink = AIBaseLink();
    RemoveWeapons();
}

const Registered<Ship> registered;

} // namespace corvane
