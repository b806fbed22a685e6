/*
 * Brings the local player's ship into battle, follows it until it dies and puts it back on
 * resurrection. SpawnPlayer picks a preset and hands a request to the network's object spawner;
 * the pre-spawn callback binds the ship to the battle data and subscribes the handlers, and the
 * spawn callback announces it. The death handler undoes that binding and passes the loss on.
 * PlayerShip in the battle data ties these steps together: it must be null before a new ship is
 * accepted, and death clears it before listeners are told.
 */
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/network_transform.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"

namespace corvane {

namespace {

constexpr int64_t PlayerDeathVibrationMs = 1000;

void BattleLog(std::string_view message) {
    Log::Info("[GAMEPLAY] {0}", message);
}

// A ship's magnet area, through which collectables are drawn in.
Ref<AuraCollider> MagnetOf(const Ship& ship) {
    // The aura holder on the ship's own node wins; the one kept by the effect holder is the
    // fallback. The result is null when neither exists, and OnPlayerSpawned then looks once more.
    Ref<AuraHolder> auras = ship.Node().GetComponent<AuraHolder>();
    if (!auras && ship.EffectHolder())
        auras = ship.EffectHolder()->Auras();
    return auras ? auras->GetAuraCollider(AuraType::Magnet) : nullptr;
}

} // namespace

// The local player's ship.

void GameplayManager::SpawnPlayer(SpawnType spawnType) {
    if (!_data || !_context)
        return;
    const Ptr<GameplayData> data = _data;
    const bool relay = spawnType == SpawnType::LifeRelay || spawnType == SpawnType::Debug;
    // Ordinary spawns keep to the ship the battle began with, while a life relay or debug spawn
    // takes the current preset. If the battle began with A and the data's preset is now B, a
    // normal respawn brings A and a relay brings B.
    const Ptr<ShipPreset> preset = data->StartPreset && !relay ? data->StartPreset : data->Preset;
    // Set once, by the first spawn. GetResult later reports this preset as the local ship.
    if (!data->StartPreset)
        data->StartPreset = preset;
    if (!preset || !preset->Ship() || !preset->Ship()->Config) {
        Log::Error("[GAMEPLAY] No ship to spawn for the player");
        return;
    }
    RecalculateNormalization(preset);
    const Ptr<ShipData>& ship = preset->Ship();
    const ConfigId<ShipConfig> shipId(ship->Config->ConfigId());
    // Adds an entry for each spawn, so a ship that respawns is listed again. The mission result
    // takes this list.
    if (const Ref<IGameplaySocialSystem> social = _context->Social())
        social->LocalShipConfigIds().push_back(shipId);
    const ShipSpawnData spawnData(ship->EffectiveLevel(), ship->Rank(), BodyLayer::LocalPlayer, {}, {}, {}, {}, 1, 0,
                                  {}, std::nullopt, nullptr, shipId, PlayerType::Local, StageLayer::Player, {},
                                  ship->IsAceSkin(), spawnType, true, 0, 0, 0, 0, -1);
    const Ref<INetworkManager> network = AppController::Network();
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!network || !pools)
        return;
    SpawnData request;
    // Always the ship's own template: the ace look is switched inside it, by the spawn data's ace flag.
    request.Prefab = SceneObjectLinkSafe(ship->Config->GetShipPrefab(ship->IsAceSkin(), false));
    request.Pool = pools->PlayerShipsPool();
    request.Position = GetPlayerSpawnPosition();
    request.SetOwner = true;
    const Bytes bytes = spawnData.ToArray();
    request.CustomData = std::vector<uint8_t>(bytes.begin(), bytes.end());
    // The preset and the spawn data are captured by value, so the callback does not depend on this
    // function's locals still existing when it runs.
    request.PreSpawnCallback = {
        this, [this, preset, spawnData](Ref<SceneObject> object) { InitPlayerShip(object, preset, spawnData); }};
    // The battle may have ended before the spawn finishes, hence the check. The ship is taken from
    // the battle data, where InitPlayerShip has put it, and not from the object passed in.
    request.SpawnCallback = {this, [this, spawnType](bool, Ref<SceneObject>) {
                                 if (_data)
                                     OnPlayerSpawned(_data->PlayerShip, spawnType);
                             }};
    network->Objects().Spawn(std::move(request), true);
}

// In single player the ship starts in the middle; in coop the master starts on the left and the
// partner on the right, so the two do not overlap at the start.
Vector3 GameplayManager::GetPlayerSpawnPosition() const {
    const Rect screen = GameCamera::ScreenRect();
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    const float y = screen.YMin() + screen.height * mechanic->PlayerSpawnDistanceFromBottom;
    const Ref<INetworkManager> network = AppController::Network();
    if (!network || network->IsSinglePlayer())
        return {screen.Center().x, y, 0};
    const float offset = mechanic->PlayerSpawnOffsetForCoop * screen.width;
    // The offset moves both ships outwards from the thirds of the screen. With XMin 0, a width of
    // 9 and an offset factor of 0.1, the master gets 3 - 0.9 = 2.1 and the partner 6 + 0.9 = 6.9.
    const float x = _data && _data->Master ? screen.XMin() + screen.width / 3 - offset
                                           : screen.XMin() + screen.width * 2 / 3 + offset;
    return {x, y, 0};
}

void GameplayManager::InitPlayerShip(const Ref<SceneObject>& object, const Ptr<ShipPreset>& preset,
                                     const ShipSpawnData& spawnData) {
    if (!object || !_data)
        return;
    // Only one local ship may exist at a time: an extra one is given back and the first stays
    // bound.
    if (_data->PlayerShip) {
        Log::Error("[GAMEPLAY] Don't try spawn many player's ships.");
        DestroyOrMoveToPool(object);
        return;
    }
    if (const Ref<NetworkTransform> transform = object->GetComponent<NetworkTransform>())
        transform->SetIsRemote(false);
    const Ref<Ship> ship = object->GetComponent<Ship>();
    if (!ship) {
        Log::Error("[GAMEPLAY] The player's ship template has no ship");
        return;
    }
    ship->SetData(preset->Ship(), spawnData, preset, nullptr);
    const Ref<INetworkManager> network = AppController::Network();
    // The coop factor applies only while a partner is connected; otherwise the ship keeps a factor
    // of 1.
    ship->SetNormalization(network && network->IsRemotePlayerConnected() ? _coopNormalization : 1);
    // These subscriptions are made anew at each spawn, and OnPlayerShipDeath removes them. A
    // handler added here needs its removal there.
    ship->ParamValuesChangeEvent.Add(this, &GameplayManager::OnPlayerShipParamValuesChanged);
    ship->SleepChangedEvent.Add(this, &GameplayManager::OnShipSleepChanged);
    if (const Ref<Body>& body = ship->Body()) {
        body->DeathEvent.Add(this, &GameplayManager::OnPlayerShipDeath);
        body->HealEvent.Add(this, &GameplayManager::OnPlayerShipHeal);
    }
    // The partner hears of every bonus the local ship gets or loses.
    if (const Ref<BonusHolder> bonuses = ship->BonusHolder())
        bonuses->SetWorkType(BonusHolder::Type::Sender);
    _data->PlayerMagnet = MagnetOf(*ship);
    // Has to be set before the next call, which returns early while there is no player ship and
    // would leave the score system without the ship's values.
    _data->PlayerShip = ship;
    OnPlayerShipParamValuesChanged();
    CheckCoopPause();
}

void GameplayManager::OnPlayerSpawned(const Ref<Ship>& ship, SpawnType spawnType) {
    BattleLog("Player spawned");
    // A ship that first came alive with this spawn has made its aura areas only now.
    if (_data && ship && ship == _data->PlayerShip && !_data->PlayerMagnet)
        _data->PlayerMagnet = MagnetOf(*ship);
    if (const Ptr<GameplayContext> context = _context)
        context->RaiseSpawnPlayerEvent(ship, spawnType);
    PlayerShipSpawnEvent(ship, spawnType);
    // The partner's completion may already be on record when this ship appears; the mission is
    // then completed right after the spawn, as an early exit.
    if (_data && _data->IsRemoteCompleteMission)
        CompleteMission(true, true, false);
}

void GameplayManager::OnPlayerShipParamValuesChanged() {
    // The values of the preset that the living ship flies: after a life relay and a resurrection the data's preset is
    // another ship.
    if (!_data || !_data->PlayerShip || !_context)
        return;
    if (const Ref<IGameplayScoreSystem> score = _context->Score(); score && _data->PlayerShip->Preset())
        score->OnPlayerShipParamValuesChanged(_data->PlayerShip->Preset()->Values());
}

void GameplayManager::OnPlayerShipHeal(Body&, float value, DamageReason) {
    if (const Ref<IGameplayScoreSystem> score = _context ? _context->Score() : nullptr)
        score->AddHeal(value);
}

void GameplayManager::OnPlayerShipDeath(Body& body, DamageReason reason, bool) {
    // Player ships come from a pool and are subscribed again at each spawn, so handlers left
    // behind could make one later death count twice.
    body.DeathEvent.RemoveAll(this);
    body.HealEvent.RemoveAll(this);
    if (!_data)
        return;
    if (const Ref<IGameplayScoreSystem> score = _context ? _context->Score() : nullptr)
        score->OnPlayerShipDead();
    // Kept in a local because the field is cleared below, while the log and the death event still
    // need the ship.
    const Ref<Ship> ship = _data->PlayerShip;
    Log::Info("[GAMEPLAY] Player ship death ({0})", ship ? ship->Node().Name() : std::string());
    if (ship) {
        ship->ParamValuesChangeEvent.RemoveAll(this);
        ship->SleepChangedEvent.RemoveAll(this);
    }
    // Cleared for every death reason: InitPlayerShip refuses a new ship as long as this is set.
    _data->PlayerShip = nullptr;
    _data->PlayerMagnet = nullptr;
    // For these reasons the ship is only unbound. The score system has already been told, but
    // there is no wreckage, vibration, death event, resurrect call or platform death count.
    switch (reason) {
    case DamageReason::Timeout:
    case DamageReason::Destroy:
    case DamageReason::CheatRespawn:
    case DamageReason::OutOfBounds:
    case DamageReason::ExitGameplay: return;
    default: break;
    }
    // The ship leaves wreckage on the carrier stage: its own when this client is the room's master.
    _data->Wreckages.Note(_data->CarrierStage, _data->Master);
    Vibrate(PlayerDeathVibrationMs);
    PlayerShipDeadEvent(ship, reason);
    if (_context)
        if (const Ref<IGameplayResurrectSystem> resurrect = _context->Resurrect())
            resurrect->OnPlayerShipDead();
    // Listeners of the death event or the resurrect system may have ended the battle, so the data
    // is checked again.
    if (!_data)
        return;
    if (PlatformInfo* platform = _data->CurrentPlatformData())
        ++platform->DeathCount;
    CheckCoopPause();
}

// Does nothing outside a started battle or while the player's ship is alive, so a repeated request
// cannot bring in a second ship.
void GameplayManager::ResurrectPlayer(SpawnType spawnType) {
    if (!_data || _data->State != GameplayState::Started)
        return;
    if (_data->PlayerShip && _data->PlayerShip->Body() && !_data->PlayerShip->Body()->IsDead())
        return;
    SpawnPlayer(spawnType);
    // The spawn can run callbacks that complete the mission, so the data may be gone by now.
    if (!_data)
        return;
    _data->IsSpectator = false;
    // The partner keeps its own view of who is spectating and has to be told of the change.
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Send(SpectatorChangeMessage(false));
    if (_data->Master)
        _data->Wreckages.OnMasterResurrected();
    if (PlatformInfo* platform = _data->CurrentPlatformData())
        ++platform->RespawnCount;
    // Platforms flown past while the player was down count as taken once the player is back.
    if (_data->HasPassedNotCompletedPlatforms()) {
        _data->CompletePassedPlatforms();
        // Sent only while platforms remain to be taken; if the passed ones were the last, no
        // intermediate result goes out from here.
        if (!_data->AllPlatformsCompleted())
            SendIntermediateMissionResult();
    }
}

} // namespace corvane
