/*
 * Runs one platform of the carrier in two settings. In battle, Init loads the configs, builds the
 * platform, requests its turrets and network objects, and counts the answers down until
 * InitObstacles can run; Enable then starts the guns, and CheckStatus moves the obstacles from
 * phase to phase as they die, until the platform itself is dead. In the lobby, UpdateView compares
 * the wanted platform with the one shown and rebuilds it through CreateView when they differ. Both
 * settings share the platform object and the lazily gathered turret list, which has to be dropped
 * whenever the platform is replaced.
 */
#include "game/model/carrier/slots/platform_slot.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/events/object_hits.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/animation/common_spawner.h"
#include "game/ground/engine_utils/animation/key_animation_constructor.h"
#include "game/ground/engine_utils/animation/rotators.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_data.h"
#include "game/model/battle/ai/rail_slot.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/battle/weapons/laser_sequence.h"
#include "game/model/battle/weapons/sequence_gun.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/devices/field_devices.h"
#include "game/model/carrier/devices/hammer_slot.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "game/model/carrier/devices/shield_slot.h"
#include "game/model/carrier/devices/simple_summoner.h"
#include "game/model/carrier/devices/targeting_rail_slot.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/slots/obstacle_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/coop/network/force_re_sync.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/missions/phases/phase_machine.h"

namespace corvane {

const Registered<NetworkSlot, ClassIndex, PlatformSlot::ObstacleEntity, PlatformSlot> registered;

namespace {

// World units across the box by which one turret position takes taps; turrets stand 1.2 apart.
constexpr float TurretHitSide = 1.1f;

// Raiders' damage shows only on the lobby's base menu.
bool PlayWindowOnTop() {
    // A missing window manager, screen or window data reads as "not on top", so the platform is
    // then shown intact.
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    return screen && screen->WindowData() &&
           screen->WindowData()->Prefab == UIPrefabConfig::Instance()->PlayWindow.Id();
}

int32_t PlayerCoreLevel() {
    // Without a turret manager the level is 0, and lobby turrets are still built with it.
    const Ref<ITurretManager> turrets = AppController::Turret();
    return turrets ? turrets->CoreLevel() : 0;
}

} // namespace

void NetworkSlot::Describe(Fields<NetworkSlot>& f) {
    f("_prefab", &NetworkSlot::_prefab);
}

void ClassIndex::Describe(Fields<ClassIndex>& f) {
    f("ClassLink", &ClassIndex::ClassLink);
    f("TargetIndex", &ClassIndex::TargetIndex);
    f("EffectsConfig", &ClassIndex::EffectsConfig);
}

void PlatformSlot::ObstacleEntity::Describe(Fields<ObstacleEntity>& f) {
    f("Slot", &ObstacleEntity::Slot);
    f("Obstacle", &ObstacleEntity::Obstacle);
}

// The four fields described here are the prefab's own data. The rest of the state used below is
// built at run time by Init or UpdateView.
void PlatformSlot::Describe(Fields<PlatformSlot>& f) {
    f("_phaseMachine", &PlatformSlot::_phaseMachine);
    f("_slotIndex", &PlatformSlot::_slotIndex);
    f("_baseObstacles", &PlatformSlot::_baseObstacles);
    f("_abilityFx", &PlatformSlot::_abilityFx);
}

// Gathers the turrets on first use and keeps the list until CreatePlatform or DestroyView resets
// it, so a returned reference must not be held across either call. Without a platform it returns a
// shared empty list and caches nothing, so the next call after a platform appears searches again.
const std::vector<Ref<TurretSlot>>& PlatformSlot::Turrets() {
    if (!_turrets) {
        if (!_platform) {
            static const std::vector<Ref<TurretSlot>> none;
            return none;
        }
        // Hidden turrets are included because the index in this list is the turret's identity:
        // descriptors, lobby configs and tap ids refer to it, and leaving one out would shift
        // those behind it.
        _turrets = _platform->GetComponentsInChildren<TurretSlot>(Inactive::Include);
    }
    return *_turrets;
}

// The platform in battle

int32_t PlatformSlot::CoreLevel() const {
    // Reads as 0 until Init has stored a carrier that has a descriptor.
    return _carrier && _carrier->Descriptor() ? _carrier->Descriptor()->CoreLevel : 0;
}

// Copies this position's descriptor out of the carrier's, resolves the configs and builds the
// platform. An empty position, or a geometry id that does not load, ends early as a dead platform.
// Missing stats do not stop it: turrets get default stats, and the hit point modifier and obstacle
// level offset fall back to 0.
void PlatformSlot::Init(IGameplayContext* context, const Ref<CarrierBehaviour>& carrier) {
    _carrier = carrier;
    _stagePhase = 1;
    if (carrier && carrier->Descriptor())
        if (const PlatformDescriptor* platform = carrier->Descriptor()->GetPlatformDescriptor(_slotIndex))
            _descriptor = *platform;
    if (_descriptor) {
        if (_descriptor->Geometry.Valid()) {
            _platformConfig = ConfigId<PlatformConfig>(_descriptor->Geometry.Id).Load();
            if (!_platformConfig)
                Log::Error("Unknown platform {0} at stage {1}", _descriptor->Geometry.Id, _slotIndex);
        }
        if (_descriptor->Stats.Valid())
            _platformStatsConfig = ConfigId<PlatformStatsConfig>(_descriptor->Stats.Id).Load();
    }
    if (!_platformConfig) {
        // An empty position: its own movers still run.
        _dead = true;
        for (const Ref<ObstacleSlot>& obstacle : Node().GetComponentsInChildren<ObstacleSlot>())
            obstacle->RailInit();
        // Returning here leaves _obstaclesReady false, so a later Enable for this position merely
        // records that it was asked for.
        return;
    }
    if (!_platformStatsConfig)
        Log::Warning("Platform {0} at stage {1} has no stats: its turrets have none", _platformConfig->ShortName(),
                     _slotIndex);
    // The platform is built first because the spawner search and CreateTurrets both look below
    // this node for what the platform brought along.
    CreatePlatform();
    for (const Ref<CommonSpawner>& spawner : Node().GetComponentsInChildren<CommonSpawner>(Inactive::Include))
        spawner->Spawn();
    CreateTurrets(context);
}

// Requests the turrets and network objects and keeps a count of the answers still due. The answers
// may come inside NetworkSpawn or long after this method has returned, and both cases must lead to
// one InitObstacles.
void PlatformSlot::CreateTurrets(IGameplayContext* context) {
    if (!_platform) {
        // Nothing to wait for: with no obstacles the platform counts as destroyed when its stage begins.
        _spawnsIssued = true;
        InitObstacles();
        return;
    }
    const std::vector<Ref<NetworkSlot>> networkSlots = Node().GetComponentsInChildren<NetworkSlot>();
    // The requests are counted before the first one is issued. With two network slots and three
    // named turrets the counter stands at 5; if it grew one by one, an answer that came at once
    // would bring it back to 0 while others were still to be requested.
    _spawnRequests += static_cast<int32_t>(networkSlots.size());
    // A copy, so the loops below do not depend on the cached list staying in place while spawn
    // callbacks run.
    const std::vector<Ref<TurretSlot>> turrets = Turrets();
    std::vector<Ptr<TurretConfig>> turretConfigs(turrets.size());
    for (size_t i = 0; i < turrets.size(); ++i) {
        // An invalid id leaves a null entry instead of shortening the list, so turretConfigs[i]
        // stays matched to turrets[i].
        const ResourceId id = _descriptor ? _descriptor->GetTurret(static_cast<int32_t>(i)) : ResourceId();
        if (!id.Valid())
            continue;
        turretConfigs[i] = ConfigId<TurretConfig>(id.Id).Load();
        if (!turretConfigs[i])
            Log::Error("Unknown turret {0} on platform {1}, slot {2}", id.Id, _platformConfig->ShortName(), i);
    }
    // Turret ids beyond the platform's slots are ignored; the warning is the only trace of them.
    if (_descriptor && OrEmpty(_descriptor->Turrets).size() > turrets.size())
        Log::Warning("Platform {0} has {1} turret slots, the carrier names {2} turrets", _platformConfig->ShortName(),
                     turrets.size(), OrEmpty(_descriptor->Turrets).size());
    _spawnRequests += static_cast<int32_t>(std::ranges::count_if(turretConfigs, [](const auto& c) { return !!c; }));
    for (size_t i = 0; i < turrets.size(); ++i) {
        const Ptr<TurretConfig> config = turretConfigs[i];
        if (!config || !turrets[i])
            continue;
        // The callback holds its own copies of the config and the list because it may run after
        // this method has ended. The context is captured as a plain pointer, so it has to outlive
        // the outstanding spawns.
        NetworkSpawn(config->Prefab, Ref<SceneObject>(&turrets[i]->Node()),
                     {this, [this, context, i, config, turretConfigs](bool, Ref<SceneObject> turret) {
                          OnTurretSpawned(context, i, config, turretConfigs, std::move(turret));
                      }});
    }
    // The answer is counted even when no object arrives, otherwise one failed spawn would keep the
    // obstacles from being set up.
    for (const Ref<NetworkSlot>& slot : networkSlots)
        NetworkSpawn(slot->Prefab(), Ref<SceneObject>(&slot->Node()), {this, [this](bool, Ref<SceneObject> object) {
                                                                           --_spawnRequests;
                                                                           if (object)
                                                                               SetConsumersData(*object);
                                                                           OnSpawnCompleted();
                                                                       }});

    _consumerModifier =
        _platformStatsConfig && _platformStatsConfig->BaseStats ? _platformStatsConfig->BaseStats->Hitpoints(0) : 0;
    // Objects that arrived during the loops above were given the modifier as it stood before it
    // was computed. This pass over the whole node gives them the current one.
    SetConsumersData(Node());
    // The signal is shared by all consumers rather than owned by this platform. The flag keeps a
    // second CreateTurrets from subscribing twice and tells OnDestroy whether there is anything to
    // remove.
    if (!_consumerSubscribed) {
        _consumerSubscribed = true;
        HitPointsConsumer::ConsumerSpawn().Add(this, &PlatformSlot::ConsumerSpawn);
    }
    // From here on the count can be trusted to reach 0 only when the last answer is in. If the
    // answers all came synchronously, the call below is the one that sets up the obstacles;
    // otherwise the last callback does it.
    _spawnsIssued = true;
    OnSpawnCompleted();
}

void PlatformSlot::SetConsumersData(SceneObject& root) const {
    for (const Ref<HitPointsConsumer>& consumer : root.GetComponentsInChildren<HitPointsConsumer>())
        consumer->SetData(_consumerModifier, CoreLevel());
}

// Handles consumers that appear after the pass in CreateTurrets. Each subscribed platform hears of
// the same consumer, so the test for the current stage decides whose values it gets.
void PlatformSlot::ConsumerSpawn(HitPointsConsumer& consumer) {
    // While a stage is fought, what it summons takes that platform's values.
    if (_carrier && _carrier->GetCurrentSlot() && _carrier->GetCurrentSlot().Get() != this)
        return;
    consumer.SetData(_consumerModifier, CoreLevel());
}

// Creates the prefab through the network when there is one and locally otherwise, then reports
// through the callback. The local branch runs the callback before this method returns and reports
// success even if the instance is null, so callbacks have to test the object, not the flag.
void PlatformSlot::NetworkSpawn(const SceneObjectLinkSafe& prefab, const Ref<SceneObject>& parent,
                                Callback<void(bool, Ref<SceneObject>)> callback) {
    const Ref<INetworkManager> network = AppController::Network();
    if (network) {
        SpawnData data;
        data.Prefab = prefab;
        const Ref<IPoolManager> pools = AppController::Pool();
        data.Pool = pools ? pools->EnemyGroundPool() : nullptr;
        data.UniqueEnemyId = _carrier ? _carrier->NextEnemyId() : 0;
        const Ref<SceneObject> holder = parent;
        // The network creates the object without knowing the holder, so it is moved under it here,
        // before the caller's callback searches or configures it.
        data.SpawnCallback = {this, [holder, callback](bool spawned, Ref<SceneObject> object) {
                                  if (object && holder)
                                      object->SetParent(holder, Keep::LocalPlacement);
                                  callback(spawned, object);
                              }};
        network->Objects().Spawn(std::move(data), true);
        return;
    }
    const Ref<SceneObject> instance = prefab ? prefab.Instantiate(parent, Keep::WorldPlacement) : nullptr;
    callback(true, instance);
}

// Finishes one turret: stats, weapon, abilities and class offsets. The index picks the slot again
// from the current list, because the platform's turrets may have been gathered anew since the
// request was made.
void PlatformSlot::OnTurretSpawned(IGameplayContext* context, size_t index, const Ptr<TurretConfig>& turretConfig,
                                   const std::vector<Ptr<TurretConfig>>& turretConfigs, Ref<SceneObject> turret) {
    // Counted down first and outside the test below, so a turret that failed to spawn still counts
    // as answered.
    --_spawnRequests;
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    const Ref<TurretSlot> slot = index < turrets.size() ? turrets[index] : nullptr;
    if (turret && slot) {
        if (!turret->GetComponent<ForceReSync>())
            turret->AddComponent<ForceReSync>();
        TurretStats stats;
        // The whole config list is passed as well as this turret's own, so the stats can depend on
        // what else the platform carries. Null entries for empty slots are part of that list.
        if (_platformStatsConfig)
            stats = _platformStatsConfig->CalcStats(turretConfig.Get(), turretConfigs,
                                                    _descriptor ? _descriptor->EnergyLevel : 0, _platformConfig->Rank);
        // This handler clears bullets and steps the phase machine. The same obstacle can also
        // receive OnObstacleDeath from ObstacleSetup, which drives the platform's phases; the two
        // are subscribed and removed separately.
        if (const Ref<ObstacleSlot> obstacle = slot->Node().GetComponentInChildren<ObstacleSlot>())
            obstacle->DeathEvent.Add(this, &PlatformSlot::OnTurretDeath);
        slot->InitTurret(turret, turretConfig, stats, CoreLevel());
        slot->UpdateProperties();
        slot->ResetState();
        // The gun stays paused until Enable, so a turret that arrives early does not fire before
        // its stage begins.
        if (const Ref<CarrierWeaponBehaviour> weapon = slot->Weapon()) {
            weapon->UpdateGunSettings();
            weapon->SetPause(true);
        }
        ApplyTurretAbilities(context, turret);
        const auto found = _turretClassIndex.find(turretConfig->TurretClass.Id().Id);
        // The class index shifts the state at which this turret class starts. A weapon with offset
        // 1 and an entry with TargetIndex 2 ends up at 3. The shift is added to the present
        // offset, so it must be applied once per spawned turret.
        if (found != _turretClassIndex.end()) {
            const ClassIndex& entry = found->second;
            if (const Ref<CarrierWeaponBehaviour> weapon = slot->Weapon())
                weapon->SetStateOffset(weapon->StateOffset() + entry.TargetIndex);
            if (const Ref<EffectHolder> holder = slot->Node().GetComponentInChildren<EffectHolder>())
                for (const EffectConfigLinkSafe& effect : OrEmpty(entry.EffectsConfig))
                    if (const Ptr<EffectConfig> config = effect.Load())
                        holder->Add(config, SlotKind::None, false);
            for (const Ref<SequenceGunHelper>& helper :
                 slot->Node().GetComponentsInChildren<SequenceGunHelper>(Inactive::Include)) {
                // The helper's offset moves by the same amount as the weapon's, and it is reloaded
                // afterwards so that it works from the new value.
                helper->StateOffset += entry.TargetIndex;
                helper->Reload();
            }
        }
        SetConsumersData(*turret);
    }
    OnSpawnCompleted();
}

// Gives the turret the bonuses of the abilities open at the carrier's core level, not at the
// player's. The holder must sit on the turret's root object; a turret without one gets none.
void PlatformSlot::ApplyTurretAbilities(IGameplayContext* context, const Ref<SceneObject>& turret) {
    const Ref<BonusHolder> bonuses = turret ? turret->GetComponent<BonusHolder>() : nullptr;
    if (!bonuses || !_carrier || !_carrier->Descriptor())
        return;
    for (const Ptr<AbilityConfig>& ability : ArsenalUtility::GetAvailableAbilities(_carrier->Descriptor()->CoreLevel))
        if (ability && ability->CheckModeAndComplexity(context) && ability->BonusConfig)
            if (const Ptr<BonusConfig> bonus = ability->BonusConfig.Load())
                bonuses->Add(bonus, SlotKind::None);
}

// Reached from each spawn callback and once from the end of CreateTurrets, whichever comes last.
// Each of the three conditions alone is enough to hold the set-up back.
void PlatformSlot::OnSpawnCompleted() {
    // After the last completion has been handled in full, and only once.
    if (!_spawnsIssued || _spawnRequests > 0 || _obstaclesReady)
        return;
    InitObstacles();
}

// Keeps one entry per turret class, the one with the highest TargetIndex; on a tie the later entry
// wins. Calls with 1, 3 and 2 leave 3. Turrets read the map once, when they spawn, so an entry set
// after that does not reach them.
void PlatformSlot::SetClassIndex(const ClassIndex& classIndex) {
    const uint32_t turretClass = classIndex.ClassLink.Id().Id;
    const auto found = _turretClassIndex.find(turretClass);
    if (found == _turretClassIndex.end() || classIndex.TargetIndex >= found->second.TargetIndex)
        _turretClassIndex.insert_or_assign(turretClass, classIndex);
}

void PlatformSlot::InitObstacles() {
    if (_obstaclesReady)
        return;
    // Set before any set-up so that a nested call returns at once instead of initialising the
    // obstacles twice.
    _obstaclesReady = true;
    for (const ObstacleEntity& entity : _baseObstacles)
        if (entity.Slot)
            ObstacleSetup(entity.Slot, entity.Obstacle.Load());
    // The order of this search is what ties an obstacle to its config: the obstacle at position i
    // takes the platform config's entry i.
    _obstacleSlots = _platform ? _platform->GetComponentsInChildren<ObstacleSlot>() : std::vector<Ref<ObstacleSlot>>{};
    for (size_t i = 0; i < _obstacleSlots.size(); ++i) {
        const ObstacleConfigLink link = _platformConfig->GetObstacleAtIndex(static_cast<int32_t>(i));
        const Ptr<ObstacleConfig> config = link ? link.Load() : nullptr;
        if (!config) {
            Log::Error("Empty obstacle config, platform: {0} at index {1}", _platformConfig->ShortName(), i);
            // An obstacle without a config is marked dead and gets no death handler. Finished then
            // passes it, so it cannot keep the platform alive.
            _obstacleSlots[i]->SetDead(true);
            continue;
        }
        ObstacleSetup(_obstacleSlots[i], config);
    }
    // The base obstacles are set up from their own links and join the list only now. Adding them
    // before the loop above would make them use up the platform's config indices. Entries with an
    // empty slot are added too, which is why later loops test for null.
    for (const ObstacleEntity& entity : _baseObstacles)
        _obstacleSlots.push_back(entity.Slot);
    // Replays an Enable that came too early. The flag is cleared before the call, so the replay
    // happens once.
    if (std::exchange(_enablePending, false))
        Enable();
}

void PlatformSlot::ObstacleSetup(const Ref<ObstacleSlot>& slot, const Ptr<ObstacleConfig>& config) {
    const int32_t levelOffset = _platformStatsConfig ? _platformStatsConfig->ObstacleLevelOffset : 0;
    // Has to come first: the steps below read the body that the set-up binds.
    slot->InitSlot(config, levelOffset);
    // The platform is placed under the carrier at run time, so its obstacles' bodies were gathered into the carrier's
    // hull; they are none of its parts. Each stands alone, so that it deals its own contact damage (a hammer's strike)
    // and takes damage through its own filters. A body that is a part of another inside the platform stays one.
    const Ref<Body> body = slot->Body();
    // The body is detached only if it lies inside the platform and its parent lies outside. A base
    // obstacle, which is not under the platform, keeps its parent.
    if (body && _platform && body->ParentBody() && body->Node().IsInside(*_platform) &&
        !body->ParentBody()->Node().IsInside(*_platform))
        body->Detach();
    // A device comes after the carrier's spawn gave the carrier its side: it takes the carrier's, or the pilot's shots
    // pass through it. A turret has its own.
    const Ref<Body> hull = _carrier ? _carrier->Node().GetComponent<Body>() : nullptr;
    if (body && hull && body->BodyLayerDefault == BodyLayer::None && hull->BodyLayerDefault != BodyLayer::None)
        body->SetBodyLayerDefault(hull->BodyLayerDefault, true);
    slot->DeathEvent.Add(this, &PlatformSlot::OnObstacleDeath);
    slot->Node().SetActive(!(_isPlatformDestroyed && slot->HideOnDestroyedPlatform()));
}

// Releases the guns that OnTurretSpawned paused, then lets CheckStatus switch on the first phase.
void PlatformSlot::Enable() {
    // The stage may begin before the last spawn has come in: it begins once the obstacles are set up.
    if (!_obstaclesReady) {
        _enablePending = true;
        return;
    }
    for (const Ref<CarrierWeaponBehaviour>& weapon : Node().GetComponentsInChildren<CarrierWeaponBehaviour>()) {
        // A gun whose obstacle waits for a later phase stays held until that phase switches it on.
        if (std::ranges::any_of(_obstacleSlots, [&](const Ref<ObstacleSlot>& obstacle) {
                return obstacle && obstacle->Holds(*weapon);
            }))
            continue;
        weapon->SetPause(false);
    }
    // The first status check switches phase 1 on and the other obstacles off. It also settles a
    // platform with nothing required, which counts as dead right here.
    CheckStatus();
}

namespace {

// Tells whether an obstacle no longer stands in the way of a phase or of the platform's end. An
// optional obstacle is finished even while it lives.
bool Finished(const Ref<ObstacleSlot>& obstacle) {
    return !obstacle || !obstacle->Config() || !obstacle->Config()->Required || obstacle->Dead();
}

// The phase must match exactly: an obstacle for phase 2 is off in phase 1 and off again in phase
// 3.
bool InPhase(const Ref<ObstacleSlot>& obstacle, int32_t phase) {
    return obstacle && obstacle->Config() && obstacle->Config()->EnableOnStage == phase;
}

} // namespace

// The platform's phase machine, run by Enable and by each obstacle death. Take a required A for
// phase 1 and a required B for phase 2: Enable switches A on and B off; A's death clears phase 1
// and switches B on; B's death leaves nothing unfinished, and the carrier is told.
void PlatformSlot::CheckStatus() {
    if (_dead)
        return;
    // With an empty list this is true at once, so a platform without obstacles is dead at its
    // first check. Once set, _dead stops further checks, and the carrier is notified a single time
    // from here.
    _dead = std::ranges::all_of(_obstacleSlots, Finished);
    // A phase is cleared when none of its own required obstacles is left; living ones of other
    // phases do not hold it up.
    const bool cleared = std::ranges::all_of(_obstacleSlots, [this](const Ref<ObstacleSlot>& obstacle) {
        return Finished(obstacle) || !InPhase(obstacle, _stagePhase);
    });
    if (_dead) {
        if (_carrier)
            _carrier->ChangePlatformsStatus();
        return;
    }
    if (_stagePhase == 1) {
        // The first pass of phase 1 only switches. Later passes with phase 1 still uncleared stop
        // at the next test, so the obstacles are not switched again on each death.
        if (!_init && !cleared) {
            _init = true;
            for (const Ref<ObstacleSlot>& obstacle : _obstacleSlots)
                if (obstacle)
                    SwitchObstacle(*obstacle, InPhase(obstacle, 1));
            return;
        }
        if (!cleared)
            return;
        // The phase moves on before anything is killed. A kill can come back into this method
        // through OnObstacleDeath, and that nested call must already see phase 2.
        _stagePhase = 2;
        // Victims are gathered first and killed after the loop, so that each obstacle has been
        // switched for phase 2 before a death can change the state again.
        std::vector<Ref<ObstacleSlot>> doomed;
        for (const Ref<ObstacleSlot>& obstacle : _obstacleSlots) {
            if (!obstacle || obstacle->Dead() || !obstacle->Config())
                continue;
            SwitchObstacle(*obstacle, InPhase(obstacle, 2));
            if (obstacle->Config()->KillOnPlatformDie)
                doomed.push_back(obstacle);
        }
        for (const Ref<ObstacleSlot>& obstacle : doomed)
            if (obstacle)
                obstacle->Kill();
        // Called only on the step from phase 1 to 2; later phases advance without it.
        if (_carrier)
            _carrier->StorageStage(true);
        return;
    }
    if (!cleared)
        return;
    ++_stagePhase;
    for (const Ref<ObstacleSlot>& obstacle : _obstacleSlots)
        if (obstacle && !obstacle->Dead())
            SwitchObstacle(*obstacle, InPhase(obstacle, _stagePhase));
}

// Switches an obstacle and then renews the holds in force. PauseHammerSlots and PauseDevices pass
// over devices whose obstacle is off, so one that comes on during a hold has to be paused here or
// it would run through it.
void PlatformSlot::SwitchObstacle(ObstacleSlot& obstacle, bool enable) {
    obstacle.EnableSlot(enable);
    if (!enable)
        return;
    if (_hammersHeld)
        for (const Ref<HammerSlot>& hammer : obstacle.Node().GetComponentsInChildren<HammerSlot>()) {
            hammer->SetIsDamaged(_hammersHeldDamage);
            hammer->SetPause(true);
        }
    if (_devicesPaused)
        for (const Ref<SimpleSummoner>& summoner : obstacle.Node().GetComponentsInChildren<SimpleSummoner>())
            summoner->SetPause(true);
}

void PlatformSlot::OnObstacleDeath(ObstacleSlot& obstacle) {
    obstacle.DeathEvent.Remove(this, &PlatformSlot::OnObstacleDeath);
    CheckStatus();
}

void PlatformSlot::OnTurretDeath(ObstacleSlot& obstacle) {
    obstacle.DeathEvent.Remove(this, &PlatformSlot::OnTurretDeath);
    if (_carrier && _carrier->DestroyBullets()) {
        // The bullets are collected before any is killed, because a kill may change the pool's
        // list while it is being walked. Bullets already back in the pool and those on other
        // layers are left alone.
        std::vector<Ref<Bullet>> enemy;
        for (const Ref<Bullet>& bullet : BulletPool::Instance().Instances()) {
            if (!bullet || bullet->InPool || !bullet->Body())
                continue;
            const BodyLayer layer = bullet->Body()->BodyLayerDefault;
            if (layer == BodyLayer::EnemyBullets || layer == BodyLayer::FragileEnemyBullets)
                enemy.push_back(bullet);
        }
        for (const Ref<Bullet>& bullet : enemy)
            if (bullet && bullet->Body())
                bullet->Body()->Kill(DamageReason::Damage);
    }
    // The phase machine steps on every turret death, whether or not the carrier has its bullets
    // cleared.
    if (_phaseMachine)
        _phaseMachine->NextStep();
}

// Holds or releases the moving parts: rotators, rails and hammers. The damage flag matters to the
// hammers alone. Lasers, summoners, shields and device guns are held separately by PauseDevices.
void PlatformSlot::HoldObstacles(bool state, bool damage) {
    for (const Ref<EndlessRotating>& rotator : Node().GetComponentsInChildren<EndlessRotating>())
        rotator->SetPause(state);
    PauseRailSlots(state);
    PauseHammerSlots(state, damage);
}

void PlatformSlot::PauseDevices(bool pause) {
    // Remembered for SwitchObstacle, which applies it to summoners whose obstacle comes on later.
    _devicesPaused = pause;
    for (const Ref<LaserSequence>& sequence : Node().GetComponentsInChildren<LaserSequence>())
        sequence->SetPause(pause);
    for (const Ref<SimpleSummoner>& summoner : Node().GetComponentsInChildren<SimpleSummoner>()) {
        // A summoner that its obstacle's phase has switched off stays as its obstacle left it.
        const Ref<ObstacleSlot> owner = summoner->Node().GetComponentInParent<ObstacleSlot>();
        if (owner && !owner->Enabled())
            continue;
        summoner->SetPause(pause);
    }
    for (const Ref<ShieldSlot>& shield : Node().GetComponentsInChildren<ShieldSlot>())
        shield->SetPause(pause);
    for (const Ref<GunDeviceSlot>& gun : Node().GetComponentsInChildren<GunDeviceSlot>())
        gun->SetPause(pause);
}

void PlatformSlot::PauseHammerSlots(bool pause, bool damage) {
    _hammersHeld = pause;
    // The damage flag is remembered only during a hold: a call with pause false stores false
    // whatever damage says.
    _hammersHeldDamage = pause && damage;
    for (const Ref<HammerSlot>& hammer : Node().GetComponentsInChildren<HammerSlot>()) {
        // A hammer that its obstacle's phase has switched off stays as its obstacle left it.
        const Ref<ObstacleSlot> owner = hammer->Node().GetComponentInParent<ObstacleSlot>();
        if (owner && !owner->Enabled())
            continue;
        // The flag is set before the pause so that the hammer already has it when the pause
        // arrives.
        hammer->SetIsDamaged(damage);
        hammer->SetPause(pause);
        // Once the hold is over there is no shutdown in force: a later switch-off is a plain pause.
        if (!pause)
            hammer->SetIsDamaged(false);
    }
}

// The signal outlives this platform, so the handler must be taken off or the next consumer to
// spawn would call a destroyed object.
void PlatformSlot::OnDestroy() {
    if (_consumerSubscribed)
        HitPointsConsumer::ConsumerSpawn().Remove(this, &PlatformSlot::ConsumerSpawn);
}

// Refreshes the lobby view from the given data or, without it, from the player's draft for this
// position. With neither, the view is removed. The draft variable is declared out here so that
// data, a plain pointer, still has its object when CreateView reads it.
void PlatformSlot::UpdateView(const IPlatformData* data, bool forceReload, bool simulated) {
    Ptr<IPlatformData> draft;
    if (!data) {
        const Ref<CarrierManager> carrier = AppController::Carrier();
        draft = carrier ? carrier->CarrierDraft().GetPlatform(_slotIndex) : nullptr;
        if (!draft) {
            DestroyView();
            return;
        }
        data = draft.Get();
    }
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    const bool destroyed = logs && logs->CheckPlatformDestroy(_slotIndex) && PlayWindowOnTop();
    // Rebuilding is skipped only if the platform, its destroyed look and each turret are
    // unchanged. Swapping one turret is enough to rebuild the whole platform.
    if (!forceReload && _platformConfig == data->Geometry() && _isPlatformDestroyed == destroyed &&
        CompareTurrets(data->TurretConfigs()))
        return;
    // Stored before the rebuild because SpawnTurret and ObstacleSetup read it.
    _isPlatformDestroyed = destroyed;
    CreateView(data, simulated);
}

bool PlatformSlot::CompareTurrets(const std::vector<Ptr<TurretConfig>>& turretConfigs) {
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    // No platform never compares as equal. After DestroyView the old platform config is still
    // remembered, and this test is what makes the next UpdateView build again.
    if (!_platform || turretConfigs.size() != turrets.size())
        return false;
    for (size_t i = 0; i < turrets.size(); ++i)
        if (!turrets[i] || turrets[i]->Config != turretConfigs[i])
            return false;
    return true;
}

// Replaces the shown platform with a new one made of local instances; unlike battle, nothing goes
// through the network here.
void PlatformSlot::CreateView(const IPlatformData* data, bool simulated) {
    DestroyView();
    if (!data)
        return;
    _platformConfig = data->Geometry();
    CreatePlatform();
    if (!_platform)
        return;
    for (const Ref<CommonSpawner>& spawner : Node().GetComponentsInChildren<CommonSpawner>())
        spawner->Spawn();
    for (const Ref<NetworkSlot>& slot : Node().GetComponentsInChildren<NetworkSlot>())
        slot->Prefab().Instantiate(Ref<SceneObject>(&slot->Node()));
    // Done before the turrets are added, so it covers the platform's bodies; SpawnTurret disables
    // the turrets' own.
    for (const Ref<KinematicBody>& body : Node().GetComponentsInChildren<KinematicBody>())
        body->SetSimulated(simulated);
    CreateLobbyTurrets(data->TurretConfigs(), PlayerCoreLevel());
    // The clickables went with the old turrets, so the remembered callbacks are attached again and
    // the last button state is applied to the new ones.
    for (const Callback<void(int)>& callback : _turretCallbacks)
        AttachTurretsCallback(callback);
    if (!_turretCallbacks.empty())
        SetEnabledTurretButtons(_turretButtonsEnabled);
}

void PlatformSlot::DestroyView() {
    // The member is cleared before the object is destroyed, so anything that asks for the platform
    // meanwhile finds none.
    if (const Ref<SceneObject> platform = std::exchange(_platform, nullptr))
        platform->Destroy();
    _turrets.reset();
}

// Instantiates the configured prefab and centres it on this node. It does not remove an earlier
// platform, so DestroyView must come first when there is one. On failure the platform is null,
// which callers have to test.
void PlatformSlot::CreatePlatform() {
    _platform = _platformConfig ? _platformConfig->Prefab.Instantiate(Ref<SceneObject>(&Node())) : nullptr;
    if (!_platform)
        Log::Error("Not initialized platform {0}", _slotIndex);
    else
        _platform->SetLocalPosition({});
    _turrets.reset();
}

void PlatformSlot::CreateLobbyTurrets(const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level) {
    const size_t count = Turrets().size();
    if (count == 0)
        return;
    // Fetched before the loop because SpawnTurret compares each turret's class with it.
    _abilityConfig = ArsenalUtility::GetTurretClassAbility();
    // Stops at the shorter list: with four slots and three configs the fourth slot stays empty,
    // and spare configs are ignored.
    for (size_t i = 0; i < count && i < turretConfigs.size(); ++i)
        SpawnTurret(static_cast<int32_t>(i), turretConfigs[i], level);
    // Devices with rails and hammers come with the carrier in battle; the lobby's platforms have none to hold yet.
}

// Replaces what stands in one lobby slot. The slot is cleared before the config is tested, so a
// null config empties it. Also used for previews, hence the range check on the index.
void PlatformSlot::SpawnTurret(int32_t index, const Ptr<TurretConfig>& config, int32_t level) {
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    if (index < 0 || static_cast<size_t>(index) >= turrets.size() || !turrets[index])
        return;
    const Ref<TurretSlot> slot = turrets[index];
    slot->Clear();
    slot->ChangeActiveState(false);
    if (!config)
        return;
    const Ref<SceneObject> instance = config->Prefab.Instantiate(Ref<SceneObject>(&slot->Node()));
    slot->InitTurret(instance, config, level);
    if (slot->Weapon())
        slot->Weapon()->SetPause(true);
    // Gives the fresh turret the same destroyed or intact look as its platform.
    slot->DestroyVisual(_isPlatformDestroyed);
    if (!instance)
        return;
    if (_abilityConfig && _abilityConfig->TurretClass == config->TurretClass.Id())
        _abilityFx.Instantiate(instance);
    // The lobby turret is only looked at, so its body is switched off.
    if (const Ref<Body> body = instance->GetComponentInChildren<Body>())
        body->SetEnabled(false);
    else
        Log::Warning("No body in {0}", instance->Name());
}

// Kept, so that a platform built anew while a screen listens answers that screen's taps too.
void PlatformSlot::AddTurretsCallback(const Callback<void(int)>& callback) {
    if (!callback)
        return;
    // Remembered as well as attached: the call below serves the present turrets, and CreateView
    // serves those built later.
    _turretCallbacks.push_back(callback);
    AttachTurretsCallback(callback);
}

void PlatformSlot::AttachTurretsCallback(const Callback<void(int)>& callback) {
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    for (size_t i = 0; i < turrets.size(); ++i) {
        if (!turrets[i])
            continue;
        const int id = static_cast<int>(i);
        const std::vector<Ref<SceneObject>>& clickables = turrets[i]->ClickableObjects();
        if (clickables.empty()) {
            Ref<ClickableObject> clickable = turrets[i]->Node().GetComponent<ClickableObject>();
            // Boxes 1.1 wide on turrets 1.2 apart leave a gap of 0.1, so a tap cannot hit two
            // neighbours. A clickable from an earlier call is reused and simply gains another
            // callback.
            if (!clickable) {
                // The clickable's own box is wider than the turrets stand apart, so each turret gets one of its size.
                if (!turrets[i]->Node().GetComponent<HitBox>())
                    turrets[i]->Node().AddComponent<HitBox>()->Size = {TurretHitSide, TurretHitSide, 1};
                clickable = turrets[i]->Node().AddComponent<ClickableObject>();
                clickable->Id = id;
            }
            clickable->OnClickEvent.Add(callback);
            continue;
        }
        // Each call adds another clickable to every button.
        for (const Ref<SceneObject>& object : clickables) {
            if (!object)
                continue;
            const Ref<ClickableObject> clickable = object->AddComponent<ClickableObject>();
            clickable->Id = id;
            clickable->OnClickEvent.Add(callback);
        }
    }
}

void PlatformSlot::RemoveTurretsCallback(const Callback<void(int)>& callback) {
    // Removes every equal copy from the list first, so a platform built later does not answer it
    // again. The clickables themselves stay on the turrets.
    std::erase(_turretCallbacks, callback);
    for (const Ref<TurretSlot>& turret : Turrets())
        if (turret)
            for (const Ref<ClickableObject>& clickable : turret->Node().GetComponentsInChildren<ClickableObject>())
                clickable->OnClickEvent.Remove(callback);
}

void PlatformSlot::SetEnabledTurretButtons(bool value) {
    // Kept so that CreateView can apply it to a rebuilt platform.
    _turretButtonsEnabled = value;
    for (const Ref<TurretSlot>& turret : Turrets())
        if (turret)
            for (const Ref<ClickableObject>& clickable : turret->Node().GetComponentsInChildren<ClickableObject>())
                clickable->SetRaycast(value);
}

void PlatformSlot::ChangeTurretState(int32_t index, bool state) {
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    // An index outside the turret list is ignored.
    if (index >= 0 && static_cast<size_t>(index) < turrets.size() && turrets[index])
        turrets[index]->ChangeActiveState(state);
}

void PlatformSlot::ShowOutlines(bool state) {
    for (const Ref<TurretSlot>& turret : Turrets())
        if (turret)
            turret->ShowOutline(state);
}

void PlatformSlot::PreviewTurretSpawn(int32_t turretIndex, const Ptr<TurretConfig>& config,
                                      const Ptr<Material>& material) {
    // The spawn replaces the slot's turret, so the preview material has to be applied after it.
    SpawnTurret(turretIndex, config, PlayerCoreLevel());
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    if (turretIndex >= 0 && static_cast<size_t>(turretIndex) < turrets.size() && turrets[turretIndex])
        turrets[turretIndex]->SetTurretMaterial(material);
}

// Pauses the three kinds of rail movers below this node. Unlike hammers and summoners, they are
// switched without asking whether their obstacle is enabled.
void PlatformSlot::PauseRailSlots(bool pause) {
    for (const Ref<RailSlot>& rail : Node().GetComponentsInChildren<RailSlot>())
        rail->SetPause(pause);
    for (const Ref<KeyAnimationConstructor>& animation : Node().GetComponentsInChildren<KeyAnimationConstructor>())
        animation->SetPause(pause);
    for (const Ref<TargetingRailSlot>& rail : Node().GetComponentsInChildren<TargetingRailSlot>())
        rail->SetPause(pause);
}

} // namespace corvane
