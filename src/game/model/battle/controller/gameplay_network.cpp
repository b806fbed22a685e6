/*
 * Keeps the stages of two co-op clients in step and turns objects sent by the partner into ships
 * of this battle. CheckTimeSync decides how far the stage moves in a step: it adds up the distance
 * in _totalShift and compares it with _targetShift, which OnReceivedEvent fills from the partner's
 * time. A small lag is made up through _speedUpPool. A large one, or a return from the background,
 * asks for a full sync, which the partner answers in AnswerFullSync and this side takes in
 * ApplyFullSync. Ships are filled before their spawn event, and bonuses are applied after it.
 */
#include "game/model/battle/controller/gameplay_network.h"

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_mate_controller.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/network_transform.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/missions/background/stage_background.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_interpreter.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

const GameplayDefaultSystem<GameplayNetwork, IGameplayNetworkSystem> registered(GameplaySystemKind::Network);

} // namespace

void GameplayNetwork::Init(IGameplayContext& context) {
    _context = &context;
    context.PlayerShipSpawnEvent.Add(this, &GameplayNetwork::OnPlayerShipSpawn);
    const GameplayOptions& options = context.Options();
    StartParameters parameters;
    // A battle without a partner also goes through the network manager, as a single-player game.
    parameters.SinglePlayer = !options.Coop;
    parameters.RoomName = options.Room.value_or(std::string());
    parameters.IsMaster = options.Master;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        parameters.MaxPower = static_cast<float>(gameplay->MaxPower);
        parameters.CurrentPower = static_cast<float>(gameplay->CurrentPower);
    }
    const Ptr<ModeConfig> mode = options.Mode();
    const Ptr<ModePointConfig> point = options.Point ? options.Point->Config() : nullptr;
    // Either the mode or the point alone is enough to forbid reconnecting; a missing one forbids
    // nothing.
    parameters.AllowReconnect = !(mode && mode->DisallowHardSyncInCoop) && !(point && point->DisallowHardSyncInCoop);
    Log::Info("[GNH] Start");
    const Ref<INetworkManager> network = AppController::Network();
    if (network) {
        _started = true;
        network->StartGame(parameters);
    }
    _totalShift = 0;
    // NaN stands for no partner time waiting to be handled. Zero would not do, since it is a valid
    // distance.
    _targetShift = std::numeric_limits<float>::quiet_NaN();
    // Counts as a send, so the first regular time message goes out a full period after the start.
    _lastSyncTime = Time::Unscaled();
    // The earliest date puts the last request far in the past, so SyncRequested starts out false.
    _lastSyncRequestTime = DateTime::MinValue;
    _speedUpPool = 0;
    _forceFullSync = false;
    // The game started above has a registry of its own, which is the one to listen to.
    if (network && _started) {
        network->ReceivedEvent.Add(this, &GameplayNetwork::OnReceivedEvent);
        IObjectsManager& objects = network->Objects();
        objects.RemoteObjectPreSpawnEvent.Add(this, &GameplayNetwork::OnRemoteObjectPreSpawnEvent);
        objects.RemoteObjectSpawnEvent.Add(this, &GameplayNetwork::OnRemoteObjectSpawnEvent);
        _subscribed = true;
    }
    // A return from the background matters only with a partner to catch up with.
    if (options.Coop)
        Global::Register(this);
}

void GameplayNetwork::Dispose() {
    Log::Info("[GNH] Stop");
    if (_context)
        _context->PlayerShipSpawnEvent.RemoveAll(this);
    _context = nullptr;
    CloseLoadingWindow();
    // The next battle may then send its own end message.
    _disconnectSended = false;
    Global::Unregister(this);
    const Ref<INetworkManager> network = AppController::Network();
    // Listeners are taken off before Exit, while the registry they were added to still belongs to
    // the running game. The flags are cleared as they are read, so a second Dispose neither
    // unsubscribes nor exits again.
    if (network && std::exchange(_subscribed, false)) {
        network->ReceivedEvent.RemoveAll(this);
        IObjectsManager& objects = network->Objects();
        objects.RemoteObjectPreSpawnEvent.RemoveAll(this);
        objects.RemoteObjectSpawnEvent.RemoveAll(this);
    }
    if (network && std::exchange(_started, false))
        network->Exit();
}

// A request runs out by itself after MaxSyncWaitTime seconds, so a lost answer cannot hold the
// stage for good.
bool GameplayNetwork::SyncRequested() const {
    return (DateTime::UtcNow() - _lastSyncRequestTime).TotalSeconds() < MaxSyncWaitTime;
}

void GameplayNetwork::CloseLoadingWindow() {
    // Hides the window only if this system showed it, so a loading window opened by others stays.
    if (std::exchange(_loadingWindow, false))
        ISystemWindows::Current->HideSingleLoad();
}

void GameplayNetwork::SendTime() {
    // Restarts the period, so a time sent out of turn also puts off the next regular one.
    _lastSyncTime = Time::Unscaled();
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Send(SyncTimeMessage(_totalShift));
}

// Returns the distance the stage should move now. Both the plain shift and any catching up are
// added to _totalShift as well, so that it keeps matching what the stage has travelled.
float GameplayNetwork::CheckTimeSync(float deltaTime, float baseSpeed) {
    // The stage stands while the partner's state is on its way.
    if (SyncRequested())
        return 0;
    // Reached when no request is pending, which includes one that ran out unanswered: the window
    // closes and the stage moves on.
    CloseLoadingWindow();

    const float shift = deltaTime * baseSpeed;
    float result = shift;
    _totalShift += shift;
    const Ref<INetworkManager> network = AppController::Network();

    if (!std::isnan(_targetShift) || _forceFullSync) {
        // The new difference is measured from the current _totalShift, so what is left of an older
        // pool would be counted twice.
        _speedUpPool = 0;
        // Positive when the partner is ahead: 103 there against 100 here gives 3. A forced sync
        // may come without a partner time; 0 keeps NaN out of the comparisons.
        const float diff = std::isnan(_targetShift) ? 0 : _targetShift - _totalShift;
        if (diff > MaxSyncError || _forceFullSync) {
            if (diff >= MinRushSyncError || _forceFullSync) {
                const Ref<GameplayManager> gameplay = AppController::Gameplay();
                const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
                // Where a hard resync is not allowed, a lag this large ends the connection and the
                // stage goes on alone at its plain speed. Without battle data the resync counts as
                // allowed.
                if (data && !data->AllowHardResync) {
                    Log::Info("[GNH] Full sync is disabled for this mission, disconnect");
                    _targetShift = std::numeric_limits<float>::quiet_NaN();
                    // Cleared as well, or every frame would end the connection again.
                    _forceFullSync = false;
                    if (network) {
                        // Sent once in a battle, and before the disconnect, while there is still a
                        // connection to carry it.
                        if (!std::exchange(_disconnectSended, true))
                            network->Send(EndMissionMessage(false, true, true));
                        network->ForceDisconnect();
                    }
                    return shift;
                }
                if (!SyncRequested()) {
                    Log::Info("[GNH] Request full sync");
                    ISystemWindows::Current->ShowSingleLoad(static_cast<float>(MaxSyncWaitTime), {});
                    _loadingWindow = true;
                    if (network)
                        network->Send(FullSyncMessage(true));
                    // Starts the wait: from the next call on the stage stands still until the
                    // answer comes or the time runs out. This call still returns its own shift.
                    _lastSyncRequestTime = DateTime::UtcNow();
                    // One return from the background makes one request.
                    _forceFullSync = false;
                }
            } else {
                Log::Info("[GNH] Remote too fast, set SpeedUpPool to {0} sec (shift={1})", diff, shift);
                _speedUpPool = diff;
            }
        } else if (diff < -MaxSyncError) {
            // This client is ahead. It does not slow down but sends its own time, so that the
            // partner sees the lag and catches up.
            Log::Info("[GNH] Remote too slow, send actual time +{0} sec", diff);
            SendTime();
        }
        // Each partner time is weighed once; kept, it would soon look too old as the stage moves
        // on.
        _targetShift = std::numeric_limits<float>::quiet_NaN();
    }

    if (_speedUpPool > 0) {
        // The lag is spread over several steps, each adding at most a fixed part of its shift, so
        // the stage speeds up instead of jumping. With a part of 4, a shift of 0.2 and a pool of
        // 0.12, three calls add 0.05, 0.05 and 0.02.
        const float extra = std::min(shift / SpeedUpFramePart, _speedUpPool);
        _speedUpPool = std::max(0.0f, _speedUpPool - extra);
        _totalShift += extra;
        result += extra;
    }

    // Only the primary player sends its time regularly, so the clients do not both act as the
    // reference.
    if (network && network->IsPrimaryPlayer() && Time::Unscaled() - _lastSyncTime > SyncPeriod)
        SendTime();
    return result;
}

void GameplayNetwork::OnPause(bool pause) {
    if (pause)
        return;
    Log::Info("[GNH] Application unpaused, check remote is connected...");
    const Ref<INetworkManager> network = AppController::Network();
    if (network && network->IsRemotePlayerConnected()) {
        Log::Info("[GNH] Remote is connected, force full sync");
        // Just a flag: the next CheckTimeSync that is not waiting for an answer makes the request,
        // however small the difference is.
        _forceFullSync = true;
    }
}

void GameplayNetwork::OnReceivedEvent(const MessageBase& message) {
    if (message.Type() == MessageType::SyncTime) {
        // A newer time replaces one not yet handled.
        _targetShift = static_cast<const SyncTimeMessage&>(message).Time;
    } else if (message.Type() == MessageType::FullSync) {
        const auto& sync = static_cast<const FullSyncMessage&>(message);
        // The same message type carries both the question and the answer.
        if (sync.IsRequest)
            AnswerFullSync();
        else
            ApplyFullSync(sync);
    }
}

// Reports this client's place without changing anything here. Positions stay 0 when there is no
// stage controller, but the total shift and the enemies are sent all the same.
void GameplayNetwork::AnswerFullSync() {
    Log::Info("[GNH] Send sync data by remote request...");
    const Ref<INetworkManager> network = AppController::Network();
    if (!network)
        return;
    const Ref<IGameplayStageSystem> stage = _context ? _context->Stage() : nullptr;
    const Ref<StageController> controller = stage ? stage->Controller() : nullptr;
    float interpreter = 0;
    float background = 0;
    float ground = 0;
    float player = 0;
    if (controller) {
        if (const StageInterpreter* script = controller->Interpreter())
            interpreter = script->Position();
        if (const Ref<StageBackground>& shown = controller->Background())
            background = shown->GroundPosition();
        ground = controller->GroundPosition();
        player = controller->PlayerPosition();
    }
    IObjectsManager& objects = network->Objects();
    network->Send(FullSyncMessage(false, _totalShift, interpreter, background, ground, player,
                                  objects.GetAliveEnemiesIds(true), objects.GetAliveEnemiesHps(true)));
}

void GameplayNetwork::ApplyFullSync(const FullSyncMessage& message) {
    Log::Info("[GNH] Got full sync data");
    // After the wait has run out the stage is moving again, and a late answer would throw it back
    // to an old place.
    if (!SyncRequested()) {
        Log::Info("[GNH] Skip sync data, outdated");
        return;
    }
    Log::Info("[GNH] Apply sync data, diff = {0}", message.TotalShift - _totalShift);
    // The wait is over: the stage moves on from the partner's place at once.
    _lastSyncRequestTime = DateTime::MinValue;
    // Takes over the partner's distance outright, so the next comparison starts from no lag.
    _totalShift = message.TotalShift;
    Collectable::ClearAll();
    // A missing list is read as an empty one, which means that no enemy is alive on the partner's
    // side and all of them go here.
    const std::vector<uint64_t> alive = message.AliveEnemyIds.value_or(std::vector<uint64_t>{});
    const Ref<INetworkManager> network = AppController::Network();
    if (network)
        network->Objects().DestroyAllEnemyExcept(alive);
    const Ref<IGameplayStageSystem> stage = _context ? _context->Stage() : nullptr;
    if (const Ref<StageController> controller = stage ? stage->Controller() : nullptr)
        controller->Sync({.BackgroundGroundPosition = message.BackgroundGroundPosition,
                          .LayersGroundPosition = message.LayersGroundPosition,
                          .LayersPlayerPosition = message.LayersPlayerPosition,
                          .AliveEnemyIds = alive,
                          .InterpreterPosition = message.InterpreterPosition});
    if (network)
        network->Objects().SetHps(message.AliveEnemiesHps.value_or(std::vector<FullSyncMessage::EnemyHp>{}));
    CloseLoadingWindow();
}

// Runs before the spawn event, so the ship has its data, side and layer by then. Objects without
// spawn data or without a Ship pass through untouched.
void GameplayNetwork::OnRemoteObjectPreSpawnEvent(Ref<SceneObject> object,
                                                  const std::optional<std::vector<uint8_t>>& data) {
    if (!object || !data)
        return;
    const Ref<Ship> ship = object->GetComponent<Ship>();
    if (!ship)
        return;
    const Ref<INetworkManager> network = AppController::Network();
    ShipSpawnData spawnData;
    try {
        // The record names other objects by network id; the lookup turns each id into the object
        // known here, or null without a network.
        spawnData = ShipSpawnData(ByteSpan(*data), [&network](uint64_t id) -> Ref<NetworkId> {
            return network ? network->Objects().Find(id) : nullptr;
        });
    } catch (const std::exception& error) {
        // The partner's bytes are not trusted: a record that does not read leaves the ship as it came.
        Log::Error("[GNH] The spawn data of a ship from the partner does not read: {0}", error.what());
        return;
    }
    // The partner's own ships are the remote ones here, and the other way round.
    if (spawnData.PlayerType == PlayerType::Local)
        spawnData.PlayerType = PlayerType::Remote;
    else if (spawnData.PlayerType == PlayerType::Remote)
        spawnData.PlayerType = PlayerType::Local;
    // Layers are changed in one direction only: the partner's LocalPlayer becomes RemotePlayer
    // here and its drones follow, while any other layer, such as an enemy's, stays as sent.
    if (spawnData.Layer == BodyLayer::LocalPlayer)
        spawnData.Layer = BodyLayer::RemotePlayer;
    else if (spawnData.Layer == BodyLayer::LocalPlayerDrone)
        spawnData.Layer = BodyLayer::RemotePlayerDrone;
    const Ptr<ShipConfig> config = ship->Config();
    if (!config) {
        Log::Error("[GNH] A ship from the partner has no ship config: {0}", object->Name());
        return;
    }
    const auto shipData = Make<ShipData>(config, spawnData.AceSkin);
    Ptr<ShipPreset> preset;
    // Both tests are needed: a drone of the partner is Remote too but lies on the
    // RemotePlayerDrone layer, and it must get no preset and not be announced as the partner's
    // ship.
    const bool remotePlayer = spawnData.PlayerType == PlayerType::Remote && spawnData.Layer == BodyLayer::RemotePlayer;
    if (remotePlayer) {
        if (const Ref<BonusHolder>& bonuses = ship->BonusHolder())
            bonuses->SetWorkType(BonusHolder::Type::Receiver);
        // The slot list is empty because the partner's drones arrive as objects of their own and
        // are attached by LinkToMount.
        preset = Make<ShipPreset>(shipData, Make<SlotList>());
    }
    if (const Ref<NetworkTransform> transform = object->GetComponent<NetworkTransform>())
        transform->SetIsRemote(spawnData.PlayerType != PlayerType::Local);
    ship->SetData(shipData, spawnData, preset, nullptr);
    ship->UseItems();
    if (const Ref<NetworkId>& point = spawnData.Point)
        LinkToMount(ship, spawnData, *point);
    // Announced last, with the data already set: GameplaySocial reads the ship's Data when it
    // hears of the spawn.
    if (remotePlayer)
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->RemotePlayerSpawned(ship, spawnData);
}

// Attaches a drone to the ship that carries the mount. The point is the mount's network id, and
// the owner is found by going up from its node.
void GameplayNetwork::LinkToMount(const Ref<Ship>& mate, const ShipSpawnData& spawnData, NetworkId& point) {
    const Ref<SlotPoint> slot = point.Node().GetComponent<SlotPoint>();
    const Ref<Ship> owner = point.Node().GetComponentInParent<Ship>();
    // The search upwards could end at the drone itself, which cannot be its own owner.
    if (!slot || !owner || owner == mate)
        return;
    // An owner with a mate controller does the linking through it; otherwise drone and slot are
    // told about each other directly.
    if (owner->Mates) {
        owner->Mates->LinkMate(mate, slot);
    } else {
        mate->SetOwner(owner->Body(), slot, false);
        slot->AddMate(mate);
    }
    // The drone is attached by now; only its entry for the battle result is skipped when it has no
    // valid ship config or the battle is already disposed.
    if (!spawnData.ShipConfigId.Valid() || !_context)
        return;
    if (const Ref<IGameplaySocialSystem> social = _context->Social())
        social->RemoteSlots().Set(spawnData.SlotId,
                                  ShipSlotData{spawnData.ShipConfigId, spawnData.InfoLevel, spawnData.Rank});
}

void GameplayNetwork::OnRemoteObjectSpawnEvent(Ref<SceneObject> object) {
    if (!object)
        return;
    // Bonuses wait for this event, as the ship they act on is filled in the pre-spawn step.
    if (const Ref<BonusHolder> bonuses = object->GetComponent<BonusHolder>())
        bonuses->ApplyAllRemoteBonuses();
}

// Play waits for the player's ship to exist. The subscription lasts until Dispose, so a later
// spawn calls it again.
void GameplayNetwork::OnPlayerShipSpawn(const Ref<Ship>&, SpawnType) {
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Play();
}

} // namespace corvane
