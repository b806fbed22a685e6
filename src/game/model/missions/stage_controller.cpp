/*
 * Scrolls a stage and spawns what its entries ask for. OnUpdate turns the frame's shift into
 * background and player distances, and Shift moves the interpreter, the background and both layers
 * by them. The interpreter is built with this controller as its target, and the spawn handlers
 * place ships through the network objects manager and objects either through it or straight from a
 * pool. Sync puts the same positions in place from a message. SetData must run before the spawn
 * handlers and OnBossZoneEnd, which use the stage or interpreter without a check.
 */
#include "game/model/missions/stage_controller.h"

#include "base/block_pool.h"
#include "base/error.h"
#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/light.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/targeting/target_manager.h"
#include "game/model/battle/visuals/fog_config.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/model/missions/background/stage_background.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_object.h"
#include "game/model/missions/stage_zones.h"
#include "game/model/missions/versus/versus_presenters.h"

#include <unordered_set>

namespace corvane {

namespace {

// Null when there is no pool manager, so users of the result have to allow for a missing pool.
Ref<SpawnPool> PoolNamed(std::string_view name) {
    const Ref<IPoolManager> pools = AppController::Pool();
    return pools ? (*pools)[name] : nullptr;
}

// Falls back to the shared empty data, which lets callers read through the result without a null
// check.
const Ptr<GameplayData>& BattleData() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay && gameplay->Data() ? gameplay->Data() : GameplayData::Empty();
}

IObjectsManager* Objects() {
    const Ref<INetworkManager> network = AppController::Network();
    return network ? &network->Objects() : nullptr;
}

const PropertyId ShadowColorId("ShadowColor");
const PropertyId GlobalRimColorId("GlobalRimColor");

// Friendly ships spawn on BodyLayer::PlayerFriendlyShip, which is not listed here, so the
// live-enemy queries below pass over them.
constexpr BodyLayer EnemyLayers[] = {BodyLayer::NormalEnemy, BodyLayer::LowerEnemy, BodyLayer::BodyToBodyEnemy};

} // namespace

void StageController::Describe(Fields<StageController>& f) {
    f("Background", &StageController::_background);
    f("GroundLayer", &StageController::_groundLayer);
    f("PlayerLayer", &StageController::_playerLayer);
}

void StageController::OnDestroy() {
    // A battle torn down while a zone is open leaves the zone without finishing it.
    if (const Ptr<IStageZone> zone = std::move(_currentZone))
        zone->Clear();
}

void StageController::SetData(IStageState& stage, const Ptr<StageBackgroundParamsConfig>& backgroundParams) {
    // Held as a plain pointer: the stage must outlive this controller's use of it.
    _stage = &stage;
    _backgroundConfig = backgroundParams;
    _interpreter = std::make_unique<StageInterpreter>(this);
    // ParallaxLayer moves this node sideways, so a new stage starts with it back at the origin.
    if (const Ref<SpawnPool> ground = PoolNamed(IPoolManager::EnemyGroundPoolName))
        ground->Node().SetPosition({});
    // Parallax offsets count from this place, so the layers have to be set before this call;
    // without a ground layer the base is the origin.
    _basePosition = _groundLayer ? _groundLayer->Position() : Vector3{};
    const Ptr<MissionStageConfig> config = stage.StageConfig();
    _interpreter->SetStage(config);
    if (_background)
        _background->SetStage(_backgroundConfig, config ? config->DebugStartPosition : 0);
    _groundPosition = 0;
    _playerPosition = 0;
}

void StageController::SetLayers(Ref<SceneObject> ground, Ref<SceneObject> player) {
    _groundLayer = std::move(ground);
    _playerLayer = std::move(player);
}

// The stage's own fog goes in first and the background's second, so the flag picks the back or the
// front of the list. With a single fog both ends are the same entry and the flag makes no
// difference.
FogConfigLink StageController::GetFog() const {
    std::vector<FogConfigLink> fogs;
    const Ptr<MissionStageConfig> config = _stage ? _stage->StageConfig() : nullptr;
    if (config && config->FogConfig)
        fogs.push_back(config->FogConfig);
    if (_backgroundConfig && _backgroundConfig->FogConfig)
        fogs.push_back(_backgroundConfig->FogConfig);
    if (fogs.empty())
        return {};
    return config && config->UseFogFromBackgroundParams ? fogs.back() : fogs.front();
}

void StageController::SetActive(bool value) {
    if (_background)
        _background->SetActive(value);
    Node().SetActive(value);
    // The light of an earlier activation goes first, so switching on twice in a row does not leave
    // two lights in the scene.
    if (_globalLight)
        _globalLight->Destroy();
    _globalLight = nullptr;
    _light = nullptr;
    if (!value) {
        Graphics::Get().ClearFog();
        return;
    }
    if (const Ptr<FogConfig> fog = GetFog().Config())
        fog->Apply();
    if (!_backgroundConfig)
        return;
    if (_backgroundConfig->GlobalLight) {
        if (const Ref<SceneObject> light = _backgroundConfig->GlobalLight.Instantiate()) {
            _globalLight = light;
            // Inactive children are searched too, so a light that is switched off inside the
            // prefab is still found.
            _light = light->GetComponentInChildren<corvane::Light>(Inactive::Include);
        }
    }
    // These colours belong to the shared Graphics object and not to this node, so they affect
    // everything drawn with them.
    Graphics& graphics = Graphics::Get();
    graphics.Globals.SetColor(ShadowColorId, _backgroundConfig->ShadowColor);
    graphics.Globals.SetColor(GlobalRimColorId, _backgroundConfig->RimColor);
    graphics.AmbientColor = _backgroundConfig->AmbientColor;
}

void StageController::OnUpdate(float stageShift) {
    const Ptr<GameplayData>& data = BattleData();
    // Without a background speed the ground stands still, while the player distance still
    // advances.
    const float background = data->BackgroundSpeed ? data->BackgroundSpeed->Value() : 0;
    const float player = GameplayData::PlayerSpeed() * stageShift;
    Shift(background * stageShift, player);
    // The score counts the player's distance, not the background's, and just while the battle is
    // started and has a player ship.
    if (data->PlayerShip && data->State == GameplayState::Started) {
        if (IGameplayContext* context = ContextNullable(); context && context->Score())
            context->Score()->AddDistance(Magic::UnitToDistance(player));
    }
}

// Moves everything by one step. The two distances are separate because ground and player layers
// may scroll at different speeds. Layers go down by the amount that the counters go up, which is
// the relation Sync relies on to rebuild their places.
void StageController::Shift(float delta, float playerDelta) {
    if (!_interpreter)
        return;
    const Ptr<MissionStageConfig> config = _stage->StageConfig();
    // Parallax writes x alone and the scrolling below changes y alone, so neither undoes the
    // other.
    if (config && config->EnableParallax) {
        if (_groundLayer)
            ParallaxLayer(*_groundLayer);
        if (const Ref<SpawnPool> ground = PoolNamed(IPoolManager::EnemyGroundPoolName))
            ParallaxLayer(ground->Node());
    }
    _interpreter->SetPosition(_interpreter->Position() + delta);
    if (_background)
        _background->Shift(delta);
    if (_groundLayer)
        _groundLayer->SetLocalPosition(_groundLayer->LocalPosition() - Vector3(0, delta, 0));
    if (_playerLayer)
        _playerLayer->SetLocalPosition(_playerLayer->LocalPosition() - Vector3(0, playerDelta, 0));
    _groundPosition += delta;
    _playerPosition += playerDelta;
    // Landing exactly on the length already completes the mission. The test comes last, when the
    // layers and counters have taken this step.
    if (_interpreter->Position() >= _interpreter->Length()) {
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->CompleteMission(false, true, false);
    }
}

void StageController::ParallaxLayer(SceneObject& layer) {
    const Ptr<GameplayData>& data = BattleData();
    // A paused or nearly empty frame leaves the layer where it is, as there is no usable time step
    // for the smoothing.
    if (Time::Delta() <= 0.0001f || !data->PlayerShip || !_backgroundConfig)
        return;
    // With the ship at x 8 and a MaxOffset of 2 the target is 8 * 0.0625 * 0.5 * 2 = 0.5.
    const float target = data->PlayerShip->Node().Position().x * 0.0625f * 0.5f * _backgroundConfig->MaxOffset;
    _parallaxOffset = Math::SmoothDamp(_parallaxOffset, target, _parallaxVelocity, _backgroundConfig->OffsetSmoothTime,
                                       _backgroundConfig->MaxSpeed, Time::Delta());
    // The sign is flipped on the result alone, so the smoothed value and its velocity stay
    // continuous.
    const float offset = _backgroundConfig->Invert ? -_parallaxOffset : _parallaxOffset;
    const Vector3 position = layer.Position();
    // Set from the base and not added to the present x, so offsets do not pile up from frame to
    // frame.
    layer.SetPosition({_basePosition.x + offset, position.y, position.z});
}

// Spawning

Vector3 StageController::GetSpawnPosition(const SpawnPrefabConfig& entry, float delta) const {
    // Position.y plays no part here, as it has already decided when the entry fires. With the top
    // edge at 10, an offset of 3 and a delta of 0.5, along is 2.5: an OnEnter entry appears at 7.5
    // and an OnExit entry at 2.5. A larger offset fires later, when the entry's place has scrolled
    // further below the top edge.
    const float along = entry.TriggerOffset - delta;
    const float y = entry.Trigger == SpawnPointScreenTrigger::OnEnter ? GameCamera::ScreenRect().YMax() - along : along;
    return {entry.Position.x, y, entry.Position.z};
}

void StageController::OnSpawnShip(const SpawnShipConfig& entry, float delta) {
    const Ptr<MissionStageConfig> config = _stage->StageConfig();
    const size_t index = static_cast<size_t>(entry.Data.PrefabId);
    // A negative id would turn into a huge index, so the sign is tested on the original value. An
    // entry rejected here takes no enemy id from the stage.
    if (!config || !config->ShipPrefabs || entry.Data.PrefabId < 0 || index >= config->ShipPrefabs->size())
        return;
    const SceneObjectLink& prefab = (*config->ShipPrefabs)[index];
    if (prefab)
        SpawnShip(entry, SceneObjectLinkSafe(prefab), delta);
}

void StageController::SpawnShip(const SpawnShipConfig& entry, const SceneObjectLinkSafe& prefab, float delta) {
    // The id is taken before the check, so a refused ship still uses up its number and the ids of
    // later ships do not depend on who was refused. Sync matches ships by these ids.
    const uint64_t enemyId = _stage->NextEnemyShipUID();
    if (!CanSpawn(enemyId))
        return;
    const int32_t level = _stage->Level() + entry.LevelOffset;
    const bool ground = entry.Data.Layer == SpawnPointLayer::Ground;
    // Shared, because the pre-spawn callback keeps it alive after this method returns and writes
    // the rank into it.
    auto spawnData = std::allocate_shared<ShipSpawnData>(
        BlockPool::Allocator<ShipSpawnData>(), level, RankExtension::GetDefaultRank(),
        entry.ShipSpawnType == SpawnShipConfig::ShipType::Friend ? BodyLayer::PlayerFriendlyShip
                                                                 : BodyLayer::NormalEnemy,
        entry.CustomAI, entry.CustomPathConfig, entry.CustomSplineAI, entry.CustomEntrySpline, entry.SpeedMultiplier,
        entry.FlyOutTime, entry.CustomSpline, std::optional<std::string>(entry.Tag), nullptr,
        ConfigId<ShipConfig>::Invalid, PlayerType::None, ground ? StageLayer::Background : StageLayer::Player,
        entry.Drop, false, SpawnType::Normal, entry.EnabledColliderOnEntrySpline, level, entry.Score, entry.WaveId,
        entry.WaveSize, -1);
    SpawnData request;
    request.Prefab = prefab;
    request.Position = GetSpawnPosition(entry.Data, delta);
    request.Rotation = Quaternion::Euler(entry.Data.Rotation);
    request.Pool = PoolNamed(ground ? IPoolManager::EnemyGroundPoolName : IPoolManager::EnemyShipsPoolName);
    request.UniqueEnemyId = enemyId;
    IObjectsManager* objects = Objects();
    // The bytes are made before the callback can run, so they carry the default rank and not the
    // one from the ship's config.
    request.CustomData = spawnData->ToArray(objects ? objects->SpareBytes() : Bytes());
    // Both callbacks read the entry through this pointer, so the entry must stay in place until
    // the spawn has finished.
    const SpawnShipConfig* source = &entry;
    request.PreSpawnCallback = Callback<void(Ref<SceneObject>)>(this, [spawnData, source](Ref<SceneObject> object) {
        const Ref<Ship> ship = object ? object->GetComponent<Ship>() : nullptr;
        if (ship) {
            const Ptr<ShipConfig> shipConfig = ship->Config();
            if (shipConfig) {
                // The rank has to be written before SetData reads the spawn data, and the items
                // are used after the ship has its data.
                spawnData->Rank = shipConfig->MinRank();
                ship->SetData(Make<ShipData>(shipConfig, false), *spawnData, nullptr, nullptr);
                ship->UseItems();
            }
        }
        // Outside the ship test, so custom data also reaches an object that has no Ship component
        // or config.
        if (object)
            source->Data.ApplyCustomData(*object);
    });
    request.SpawnCallback = Callback<void(bool, Ref<SceneObject>)>(this, [source](bool, Ref<SceneObject> object) {
        // The component is looked up just for entries that have a bonus; for the others the ship
        // stays null and nothing is added.
        const Ref<Ship> ship = object && source->CustomBonus ? object->GetComponent<Ship>() : nullptr;
        if (ship && ship->BonusHolder())
            ship->BonusHolder()->Add(source->CustomBonus.Config(), SlotKind::None);
    });
    // Without a network manager the request is dropped, although its id has been used up.
    if (objects)
        objects->Spawn(std::move(request), true);
}

void StageController::OnSpawnObject(const SpawnPrefabConfig& entry, float delta) {
    const Ref<SpawnPool> pool = PoolNamed(IPoolManager::StageObjectsPoolName);
    if (entry.NetworkSpawn) {
        // The manager hands the object over through a callback, so attaching it to the ground
        // layer has to wait until then; the local path below has it at once.
        SpawnObjectNetwork(entry, pool, delta, Callback<void(Ref<SceneObject>)>(this, [this](Ref<SceneObject> object) {
                               AddToShiftableObjects(object, false);
                           }));
        return;
    }
    if (const Ref<SceneObject> object = Spawn(entry, pool, delta))
        AddToShiftableObjects(object, false);
}

namespace {

// Gives an empty link for a missing config or an id out of range, which both spawn paths treat as
// nothing to spawn.
SceneObjectLink ObjectPrefab(const MissionStageConfig* config, int32_t id) {
    if (!config || !config->ObjectPrefabs || id < 0 || static_cast<size_t>(id) >= config->ObjectPrefabs->size())
        return {};
    return (*config->ObjectPrefabs)[static_cast<size_t>(id)];
}

} // namespace

Ref<SceneObject> StageController::Spawn(const SpawnPrefabConfig& entry, const Ref<Pool>& pool, float delta) {
    const Ptr<MissionStageConfig> config = _stage->StageConfig();
    return SpawnLocal(ObjectPrefab(config.Get(), entry.PrefabId), entry, delta, pool);
}

Ref<SceneObject> StageController::SpawnLocal(const SceneObjectLink& prefab, const SpawnPrefabConfig& entry,
                                             float delta) {
    return SpawnLocal(prefab, entry, delta, PoolNamed(IPoolManager::StageObjectsPoolName));
}

Ref<SceneObject> StageController::SpawnLocal(const SceneObjectLink& prefab, const SpawnPrefabConfig& entry, float delta,
                                             const Ref<Pool>& pool) {
    if (!prefab || !pool)
        return nullptr;
    const Ref<SceneObject> object = pool->Spawn(SceneObjectLinkSafe(prefab).Config(), GetSpawnPosition(entry, delta),
                                                Quaternion::Euler(entry.Rotation));
    if (!object)
        return nullptr;
    // The pool is given a position and a rotation but no scale, so the entry's scale is set
    // afterwards.
    object->SetLocalScale(entry.Scale);
    entry.ApplyCustomData(*object);
    return object;
}

void StageController::SpawnObjectNetwork(const SpawnPrefabConfig& entry, const Ref<Pool>& pool, float delta,
                                         Callback<void(Ref<SceneObject>)> onSpawn) {
    const Ptr<MissionStageConfig> config = _stage->StageConfig();
    const SceneObjectLink prefab = ObjectPrefab(config.Get(), entry.PrefabId);
    if (!prefab)
        return;
    SpawnData request;
    request.Prefab = SceneObjectLinkSafe(prefab);
    request.Position = GetSpawnPosition(entry, delta);
    request.Rotation = Quaternion::Euler(entry.Rotation);
    request.Pool = pool;
    // Objects draw from the same sequence as ships, so a network object between two ships moves
    // the second ship's id on by one.
    request.UniqueEnemyId = _stage->NextEnemyShipUID();
    // Points into the stage's entry, which must stay in place until the callback has run.
    const SpawnPrefabConfig* source = &entry;
    request.SpawnCallback = Callback<void(bool, Ref<SceneObject>)>(
        this, [source, onSpawn = std::move(onSpawn)](bool, Ref<SceneObject> object) {
            if (!object)
                return;
            // Custom data comes first, so onSpawn receives an object that is already set up.
            source->ApplyCustomData(*object);
            if (onSpawn)
                onSpawn(object);
        });
    if (IObjectsManager* objects = Objects())
        objects->Spawn(std::move(request), true);
}

void StageController::AddToShiftableObjects(const Ref<SceneObject>& object, bool toLocalPosition) {
    if (!object || !_groundLayer)
        return;
    // An object without a StageObject component is attached too; one that has it must be shiftable
    // and belong to the ground.
    if (const Ref<StageObject> stageObject = object->GetComponent<StageObject>();
        stageObject && (!stageObject->Shiftable() || stageObject->ShiftableLayer() != StageObject::Layer::Ground))
        return;
    Vector3 local = object->LocalPosition();
    // Makes the entry's x count from the layer's present parallax place: with the layer at 0.5, an
    // object at 3 moves to 3.5. Keeping the world placement while reparenting then leaves it 3 to
    // the right of the layer.
    local.x += _groundLayer->Position().x;
    object->SetLocalPosition(local);
    object->SetParent(_groundLayer, toLocalPosition ? Keep::LocalPlacement : Keep::WorldPlacement);
}

void StageController::Sync(const StageSync& message) {
    if (!_interpreter)
        return;
    if (_background)
        _background->SetPosition(message.BackgroundGroundPosition);
    _groundPosition = message.LayersGroundPosition;
    _playerPosition = message.LayersPlayerPosition;
    // Shift lowers a layer by what its counter gains, so a position of 120 stands for a local y of
    // -120. Only y is written, and x keeps its parallax.
    const auto place = [](const Ref<SceneObject>& layer, float position) {
        if (!layer)
            return;
        Vector3 local = layer->LocalPosition();
        local.y = -position;
        layer->SetLocalPosition(local);
    };
    place(_groundLayer, _groundPosition);
    place(_playerLayer, _playerPosition);
    const std::unordered_set<uint64_t> alive(message.AliveEnemyIds.begin(), message.AliveEnemyIds.end());
    // Captures the local set by reference, so it must be cleared before this method returns. The
    // layers are placed beforehand because objects spawned during SetPosition are attached to the
    // ground layer.
    _enemySpawnFilter = [&alive](uint64_t id) { return alive.contains(id); };
    _interpreter->SetPosition(message.InterpreterPosition);
    _enemySpawnFilter = nullptr;
}

// Zones

void StageController::SetCurrentZone(Ptr<IStageZone> zone) {
    // Stored before the stage is told, so code run by ZoneStart or ZoneEnd already finds the new
    // state. A null zone ends the current one, and without a stage the zone is stored silently.
    _currentZone = std::move(zone);
    if (!_stage)
        return;
    if (_currentZone)
        _stage->ZoneStart();
    else
        _stage->ZoneEnd();
}

void StageController::OnBossZoneEnd(bool success) {
    // The interpreter leaves the zone whatever the outcome; a failure then also fails the mission.
    _interpreter->LeaveBossZone();
    if (!success) {
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->MissionFail(false, true, false);
    }
}

void StageController::OnTriggerBossVersus(const TriggerBossVersusConfig& trigger) {
    OpenVersusWindow(BossVersusPresenter(trigger, ContextNullable()));
}

Ptr<PVEVersusPresenter> StageController::BossVersusPresenter(const TriggerBossVersusConfig& trigger,
                                                             IGameplayContext* context) {
    // Stays invalid when the trigger has its music switched off or there is no mechanic config.
    AssetId<SoundEventsChain> music = AssetId<SoundEventsChain>::Invalid;
    if (trigger.MusicEnabled) {
        if (const MechanicConfig* mechanic = MechanicConfig::Instance().Get())
            music = (trigger.IsMiniBoss ? mechanic->MinibossMusic : mechanic->BossMusic).Id();
    }
    // Without a context or social system the presenter is made with null for both players.
    const Ref<IGameplaySocialSystem> social = context ? context->Social() : nullptr;
    return Make<PVEVersusPresenter>(Localized(trigger.BossName), trigger.BossIcon.Id(),
                                    social ? social->Player() : nullptr, social ? social->RemoteUserInfo() : nullptr,
                                    music);
}

// An entry has to pass every filter in turn: mode, first or later pass, single or co-op, and
// complexity. An absent mode list lets any mode through, but an empty one lets none through.
bool StageController::CheckComplexity(int32_t complexityFlags, MissionPass pass, MissionCoopType coop,
                                      const std::optional<std::vector<ConfigId<ModeConfig>>>& modes) const {
    if (!_stage)
        return false;
    if (modes && std::ranges::find(*modes, _stage->ModeId()) == modes->end())
        return false;
    // Rejects just the opposite condition, so AnyPass goes through on first and later passes
    // alike.
    if (_stage->FirstPass() ? pass == MissionPass::NotFirstPass : pass == MissionPass::FirstPass)
        return false;
    if (coop != MissionCoopType::All &&
        (_stage->Coop() ? coop == MissionCoopType::Single : coop == MissionCoopType::Coop))
        return false;
    MissionComplexity complexity = _stage->Complexity();
    // Replaced in the local copy alone, so such a team-up is matched against the flags as Hard
    // while the stage keeps its own value.
    if (static_cast<int32_t>(complexity) >= 5 && _stage->IsTeamUp(complexity))
        complexity = MissionComplexity::Hard;
    // Each bit of the complexity must be present in the flags: 2 against flags 6 leaves 0 and
    // passes, while 3 against flags 1 leaves 2 and fails.
    return complexityFlags == 0 || (static_cast<int32_t>(complexity) & ~complexityFlags) == 0;
}

namespace {

// Visits each live enemy ship until the visit returns true; returns whether one did.
template <class Visit>
bool VisitLiveEnemies(Visit&& visit) {
    const Ref<TargetManager> targets = TargetManager::GetOptional();
    if (!targets)
        return false;
    for (const BodyLayer layer : EnemyLayers) {
        const Registry<Ref<Body>>& registry = targets->Targets(layer);
        for (int i = 0; i < registry.Count(); ++i) {
            const Ref<Body>& body = registry[i];
            // The same layers can hold bodies that are not ships, so the Ship component is
            // required as well.
            if (body && !body->IsDead() && body->Node().GetComponent<Ship>() && visit(body))
                return true;
        }
    }
    return false;
}

} // namespace

std::vector<Ref<Body>> StageController::LiveEnemies() const {
    std::vector<Ref<Body>> enemies;
    VisitLiveEnemies([&](const Ref<Body>& body) {
        enemies.push_back(body);
        // Returning false keeps the walk going to the end, so the list is complete. It is a
        // separate copy, and a caller can go through it while the registries change.
        return false;
    });
    return enemies;
}

bool StageController::AnyLiveEnemy(const std::function<bool(const Body&)>& test) const {
    // Stops at the first match, without building a list.
    return VisitLiveEnemies([&](const Ref<Body>& body) { return test(*body); });
}

// Counts enemies alone: a friendly ship with the same tag is not included, and without a target
// manager the result is 0.
int32_t StageController::LiveShipsWithTag(const std::string& tag) const {
    int32_t count = 0;
    for (const Ref<Body>& body : LiveEnemies())
        count += body->BodyTag() == tag ? 1 : 0;
    return count;
}

namespace {

const Registered<StageController> registered;

} // namespace
} // namespace corvane
