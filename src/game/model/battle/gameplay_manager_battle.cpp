#include "base/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/device/replay_kit_utils.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/battle_clock.h"
#include "game/model/battle/controller/gameplay_minor_systems.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/i_battle_scene.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/network_transform.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

namespace {

constexpr int64_t PlayerDeathVibrationMs = 1000;

void BattleLog(std::string_view message) {
    Log::Info("[GAMEPLAY] {0}", message);
}

Ptr<ModeConfig> ModeOf(const GameplayOptions& options) {
    return options.Mode();
}

ModePointType PointTypeOf(const GameplayOptions& options) {
    return options.Point && options.Point->Config() ? options.Point->Config()->PointType : ModePointType::Common;
}

// The battle keeps its start on the system clock; the time manager counts in ticks of 100 ns from year 1.
std::chrono::system_clock::time_point ToClock(const DateTime& time) {
    constexpr int64_t unixEpochTicks = 621355968000000000;
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::microseconds((time.Ticks() - unixEpochTicks) / 10)));
}

bool IsSceneOf(ConfigId<SceneConfig> id, const SceneConfigLink& link) {
    return id.Valid() && id == link.Id();
}

bool CarriesTag(const Ship& ship, const TagConfigLink& tag) {
    const Ptr<ShipConfig> config = ship.Config();
    return tag.Id().Valid() && config && config->Tags &&
           std::ranges::any_of(*config->Tags, [&](const TagConfigLink& own) { return own.Id() == tag.Id(); });
}

bool IsBoss(const Ship& ship) {
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    return mechanic && CarriesTag(ship, mechanic->BossTag);
}

// A ship's magnet area, through which collectables are drawn in.
Ref<AuraCollider> MagnetOf(const Ship& ship) {
    Ref<AuraHolder> auras = ship.Node().GetComponent<AuraHolder>();
    if (!auras && ship.EffectHolder())
        auras = ship.EffectHolder()->Auras();
    return auras ? auras->GetAuraCollider(AuraType::Magnet) : nullptr;
}

// Once the client has begun to close, what falls is taken down by the closing, not by the battle: it scores nothing
// and is reported to no one, the mode that would hear of it being gone already.
bool ClosingDown() {
    return World::Current().HasQuit();
}

} // namespace

void GameplayManager::Init(IContainer&, Action ready) {
    if (const Ref<INetworkManager> network = AppController::Network()) {
        network->PlayerEvent.Add(this, &GameplayManager::OnPlayerEvent);
        network->MatchedEvent.Add(this, &GameplayManager::OnMatchedEvent);
        network->ReadyEvent.Add(this, &GameplayManager::OnNetworkReady);
        network->PlayEvent.Add(this, &GameplayManager::OnPlayEvent);
        network->DisconnectedEvent.Add(this, &GameplayManager::OnDisconnectedEvent);
        network->JoinedEvent.Add(this, &GameplayManager::OnJoinedEvent);
        network->LeaveEvent.Add(this, &GameplayManager::OnLeaveEvent);
        network->RemoteRestoreEvent.Add(this, &GameplayManager::NetworkOnRemoteRestoreEvent);
        network->RemoteLeaveWarningEvent.Add(this, &GameplayManager::NetworkOnRemoteLeaveWarningEvent);
    }
    if (const Ref<ISceneManager> scenes = AppController::Scene()) {
        scenes->SceneReadyEvent.Add(this, &GameplayManager::OnSceneReady);
        scenes->SceneClearEvent.Add(this, &GameplayManager::OnSceneClear);
    }
    Tempo::PauseEvent.Add(this, &GameplayManager::OnPauseClock);
    _initialised = true;
    ready();
}

void GameplayManager::OnShutdown() {
    ShipDeathEvent.Clear();
    PlayerShipDeadEvent.Clear();
    EnemyShipDeadEvent.Clear();
    PlayerShipSpawnEvent.Clear();
    RemotePlayerSpawnEvent.Clear();
    MissionStartEvent.Clear();
    MissionFinishEvent.Clear();
    SpeedChangeEvent.Clear();
    GameStopEvent.Clear();
    _messageBubbleManager.Clear();
    if (const Ref<INetworkManager> network = AppController::Network()) {
        network->PlayerEvent.RemoveAll(this);
        network->MatchedEvent.RemoveAll(this);
        network->ReadyEvent.RemoveAll(this);
        network->PlayEvent.RemoveAll(this);
        network->DisconnectedEvent.RemoveAll(this);
        network->JoinedEvent.RemoveAll(this);
        network->LeaveEvent.RemoveAll(this);
        network->RemoteRestoreEvent.RemoveAll(this);
        network->RemoteLeaveWarningEvent.RemoveAll(this);
    }
    if (const Ref<ISceneManager> scenes = AppController::Scene()) {
        scenes->SceneReadyEvent.RemoveAll(this);
        scenes->SceneClearEvent.RemoveAll(this);
    }
    Tempo::PauseEvent.RemoveAll(this);
    _matchingTimer->Stop();
    UnsubscribeBattle();
}

void GameplayManager::StartGame(GameplayOptions options, std::vector<Ptr<IGameplaySystem>> systems) {
    if (IsRunning())
        return;
    if (options.Coop) {
        _loadingProgress->Set(0, LocalizedOrKey(LocalizationKeysConfig::GameplayManagerConnectingMsg));
        if (const Ref<ILoadscreenManager> loading = AppController::Loading())
            loading->Show(Ref<ILoadingProgress>(_loadingProgress.Get()));
    }
    _coopNormalization = 1;
    _remoteLeaveDispatched = false;
    _remoteLeaveWarning = false;
    _remoteCompletedMission = false;
    _remotePowerGot = false;
    _remoteCurrentPower = _remoteMaxPower = 0;
    _sleep = false;
    _wakeUpBlendEnd = 0;
    _needPickupItemsSync = false;
    Body::ResetBodyIdCounter();

    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    const Ptr<ModeConfig> mode = ModeOf(options);
    const std::optional<GameMissionComplexityOption> missionOption = options.MissionComplexityOptions();
    const Ptr<ModeComplexityOption> modeOption = options.ModeComplexityOption();
    const float missionSpeed = missionOption && missionOption->SpeedMultiplier > 0 ? missionOption->SpeedMultiplier : 1;
    const float modeSpeed = modeOption && modeOption->SpeedMultiplier > 0 ? modeOption->SpeedMultiplier : 1;

    auto data = Make<GameplayData>(options.FlightId);
    data->Preset = options.Preset;
    data->RecordVideo = ReplayKitUtils::RecordNextGameplay;
    data->Coop = options.Coop;
    data->State = GameplayState::Starting;
    data->Master = options.Master;
    data->FirstPass = options.FirstPass;
    const Ptr<ModePointConfig> pointConfig = options.Point ? options.Point->Config() : nullptr;
    data->AllowHardResync =
        !(mode && mode->DisallowHardSyncInCoop) && !(pointConfig && pointConfig->DisallowHardSyncInCoop);
    data->CoopStatus = options.Coop ? CoopStatus::NotSet : CoopStatus::Single;
    data->LastTimeScale = 1;
    data->SetBaseSpeed(mechanic->StageBaseSpeed);
    data->BackgroundSpeed->BaseValue = mechanic->BackgroundSpeed * modeSpeed * missionSpeed;
    data->GameplayTime = 0;
    if (const Ref<ITimeManager> time = AppController::Time())
        data->StartSystemTime = ToClock(time->SystemTimeUTC());
    data->ShowDefaultExitMessages = mode ? mode->ShowDefaultCompleteMessages : true;
    const bool own = mode && mode->OverrideCompleteExitTime;
    if (options.Coop) {
        data->FailExitTimeDelay = own ? mode->MissionCoopExitDelayOnDeath : mechanic->MissionCoopExitDelayOnDeath;
        data->CompleteExitTimeDelay =
            own ? mode->MissionCoopExitDelayOnComplete : mechanic->MissionCoopExitDelayOnComplete;
    } else {
        data->FailExitTimeDelay = own ? mode->MissionExitDelayOnDeath : mechanic->MissionExitDelayOnDeath;
        data->CompleteExitTimeDelay = own ? mode->MissionExitDelayOnComplete : mechanic->MissionExitDelayOnComplete;
    }
    if (missionOption) {
        data->DisableMate = missionOption->DisableMate;
        data->DisableAbilities = missionOption->DisableAbilities;
        data->DisableTechnologies = missionOption->DisableTechnologies;
        data->TimeLimit = missionOption->TimeLimit;
        data->OffScreenShipsLimit = missionOption->OffScreenShipsLimit;
    }
    data->BackgroundSpeed->ChangeEvent.Add(this, &GameplayManager::ReportSpeedChange);
    _data = data;
    _carrierBehaviour = nullptr;
    _options = options;

    // Before the systems: the network system passes the power to the partner while it initialises.
    CurrentPower = MaxPower = 0;
    if (options.Preset) {
        float current = 0;
        float max = 0;
        GameplayShipPowerSystem().CalculateShipsPower(*options.Preset, current, max);
        CurrentPower = static_cast<int32_t>(current);
        MaxPower = static_cast<int32_t>(max);
    }
    _networkReady = false;
    _sceneReady = false;
    _playWait.Dispose();
    _playWaitedFrames = 0;
    // Alone, the network raises its match while the context is built, and the scene load starts from there.
    _context = Make<GameplayContext>(std::move(options), std::move(systems));
    if (const Ref<IGameplayGearScoreSystem> gear = _context->GearScore()) {
        const GameplayOptions& started = _context->Options();
        data->CarrierGearScore = started.Carrier ? gear->GetCarrierGearScore(*started.Carrier) : 0;
        data->ShipGearScore = started.Preset ? gear->GetPlayerShipGearScore(*started.Preset) : 0;
    }
    ReplayKitUtils::RecordNextGameplay = false;
    if (const Ref<INetworkManager> network = AppController::Network()) {
        network->Objects().ObjectSpawnEvent.Add(this, &GameplayManager::OnObjectSpawned);
        network->ReceivedEvent.RemoveAll(this);
        network->ReceivedEvent.Add(this, &GameplayManager::NetworkOnReceivedEvent);
    }
    if (const Ref<IServerStatusProvider> status = AppController::ServerStatus()) {
        status->StatusChanged.Remove(this, &GameplayManager::ServerCheckerOnChangedEvent);
        status->StatusChanged.Add(this, &GameplayManager::ServerCheckerOnChangedEvent);
    }
    _screenAwake = true;
}

void GameplayManager::OnJoinedEvent() {
    if (!_data || !_data->Coop)
        return;
    _matchingTimer->Start(Ref<GameplayLoadingProgress>(_loadingProgress.Get()),
                          {this, [] {
                               if (const Ref<INetworkManager> network = AppController::Network())
                                   network->MoveAlone();
                           }});
}

void GameplayManager::OnMatchedEvent() {
    if (!IsRunning())
        return;
    _matchingTimer->Stop();
    _sceneReady = false;
    if (const Ref<ISceneManager> scenes = AppController::Scene())
        scenes->LoadGameScene();
}

void GameplayManager::OnSceneReady(SceneController&) {
    // The scene that is ready is the scene manager's controller until the next load starts.
    const Ref<ISceneManager> scenes = AppController::Scene();
    if (!IsRunning() || !scenes || !scenes->ControllerAs<IBattleScene>())
        return;
    Tempo::SetPauseAllowed(!_data->Coop && (!_options || PointTypeOf(*_options) != ModePointType::Carrier));
    const Ref<INetworkManager> network = AppController::Network();
    // The wait for the second player ends with the network's ready event, or its time-out.
    if (network && !network->IsSinglePlayer()) {
        _loadingProgress->Set(0, LocalizedOrKey(LocalizationKeysConfig::GameplayManagerWaitSecondPlayerMsg));
        if (const Ref<ILoadscreenManager> loading = AppController::Loading())
            loading->Show(Ref<ILoadingProgress>(_loadingProgress.Get()));
    }
    // Alone, SetReady raises the ready event at once, before the scene counts as ready; the SendPlay below proceeds.
    if (network)
        network->SetReady();
    _sceneReady = true;
    SendPlay();
}

void GameplayManager::OnNetworkReady() {
    if (!IsRunning())
        return;
    _networkReady = true;
    SendPlay();
}

void GameplayManager::SendPlay() {
    if (!_networkReady || !_sceneReady || !IsRunning() || _data->State != GameplayState::Starting)
        return;
    // The battle begins on a frame that begins with a fixed step, so that from its start every battle meets the same
    // run of frames and fixed steps, however long the way in took. A device whose frames never land there waits one
    // cycle at most.
    _playWait.Dispose();
    const float blend = Time::FixedBlend();
    const bool onStep = blend < PlayPhaseTolerance || blend > 1 - PlayPhaseTolerance;
    if (!onStep && _playWaitedFrames < MaxPlayWaitFrames) {
        ++_playWaitedFrames;
        _playWait = ObservableUtils::NextFrame({this, [this] { SendPlay(); }});
        return;
    }
    _playWaitedFrames = 0;
    // Once: a late ready event of either side finds the battle under way.
    _sceneReady = false;
    // A preset without a ship has nothing to spawn either.
    if (!_data->Preset || !_data->Preset->Ship()) {
        BattleLog("No ship to fly: the battle stops before it begins");
        StopGame();
        return;
    }
    const Ptr<GameplayContext> context = _context;
    if (!context)
        return;
    BattleClock::Begin();
    _playBeganFrame = Time::Frame();
    context->Start();
    LoopManager::Register(this);
    SpawnPlayer(SpawnType::Normal);
}

void GameplayManager::OnPlayEvent() {
    if (!IsRunning() || _data->State != GameplayState::Starting)
        return;
    const Ref<INetworkManager> network = AppController::Network();
    if (network && !network->IsSinglePlayer()) {
        _loadingProgress->SetProgress(1);
        _hideLoading =
            ObservableUtils::NextFrame({this, [this] {
                                            if (const Ref<ILoadscreenManager> loading = AppController::Loading())
                                                loading->Hide(Ref<ILoadingProgress>(_loadingProgress.Get()));
                                        }});
    }
    BattleLog("OnPlayEvent");
    _data->State = GameplayState::Started;
    MissionStartEvent();
    if (!_data)
        return;
    if (ReplayKitUtils::Available() && _data->RecordVideo) {
        if (ReplayKitUtils::IsRecording()) {
            ReplayKitUtils::StopRecording();
            ReplayKitUtils::Discard();
        }
        if (!ReplayKitUtils::StartRecording(false))
            ISystemWindows::Current->ShowWarningKey(LocalizationKeysConfig::RecordDisabledWarning, false);
    }
    if (network && network->IsRemotePlayerConnected() && _coopNormalization < 1)
        ShowMessageWindow(MechanicConfig::Instance()->PowerNormalizedWindow);
    ReportSpeedChange();
}

void GameplayManager::OnSceneClear(ConfigId<SceneConfig> sceneId) {
    // Only an ended battle's context: a battle started from the battle scene clears that scene on its way in.
    if (_context && _context->Disposed() && IsSceneOf(sceneId, SceneManagerConfig::Instance()->GameScene))
        _context = nullptr;
}

void GameplayManager::ServerCheckerOnChangedEvent(const ServerStatus& status) {
    // The server has closed for its works: nothing the battle would send could reach it. Only a started battle ends
    // here; the end request turns down every other.
    if (status.State == ServerState::Stopped)
        MissionFail(true, false, false);
}

void GameplayManager::OnPauseClock(bool pause) {
    if (const Ref<ISoundManager> sound = AppContainerHolder::GetOptional<ISoundManager>())
        sound->SetPauseState(pause);
    // The lock belongs to a running battle; a resume in the lobby takes none.
    _screenAwake = !pause && IsRunning();
}

void GameplayManager::OnUpdate(float) {
    if (!_data || !_context || _context->Disposed() || Tempo::Pause() || _data->State < GameplayState::Started)
        return;
    // The frame that play began in ran its fixed steps before the battle's clock began, and it reaches this update
    // or not as the way in ended: in the scene's loading routine, after the updates, or on a timer, before them. The
    // battle's own time starts with the next frame, or its stage would run a frame ahead of its steps or behind them.
    if (Time::Frame() == _playBeganFrame)
        return;
    const Ptr<GameplayData> data = _data;
    const Ptr<GameplayContext> context = _context;
    SendCountersSyncMessages();
    const float dt = Time::Delta();
    data->GameplayTime += dt;
    if (data->State == GameplayState::Started && data->TimeLimit > 0 && _options &&
        PointTypeOf(*_options) != ModePointType::Carrier)
        if (const Ref<ITimeManager> time = AppController::Time()) {
            const auto elapsed = ToClock(time->SystemTimeUTC()) - data->StartSystemTime;
            if (std::chrono::duration<float>(elapsed).count() > data->TimeLimit)
                MissionFail(false, true, false);
        }
    const Ref<IGameplayNetworkSystem> network = context->Network();
    const float baseSpeed = data->BaseSpeed();
    const float shift = network ? network->CheckTimeSync(dt, baseSpeed) : dt * baseSpeed;
    // A stopped stage still lets the AIs fly at the frame's pace.
    UpdateAI(baseSpeed > 0 ? shift / baseSpeed : dt);
    if (const Ref<IGameplayStageSystem> stage = context->Stage())
        if (const Ref<StageController> controller = stage->Controller())
            controller->OnUpdate(shift);
}

void GameplayManager::ReportSpeedChange() {
    if (!_data)
        return;
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    const float base = _data->BaseSpeed();
    const float background = _data->BackgroundSpeed ? _data->BackgroundSpeed->Value() : 0;
    SpeedChangeEvent(mechanic->StageBaseSpeed > 0 ? base / mechanic->StageBaseSpeed : 0, base, base * background,
                     base * mechanic->PlayerSpeed);
}

void GameplayManager::RecalculateRawSpeed(float transitionTime) {
    float raw = 1;
    if (!_speedMultiplier.empty()) {
        raw = 0;
        for (const auto& [holder, value] : _speedMultiplier)
            raw = std::max(raw, value);
    }
    if (std::abs(raw - _rawSpeedMultiplier) <= 1e-6f * std::max(1.0f, std::abs(raw)))
        return;
    _rawSpeedMultiplier = raw;
    SetBaseSpeed(MechanicConfig::Instance()->StageBaseSpeed * SpeedMultiplier(), transitionTime);
}

void GameplayManager::SetSpeedMultiplier(const Object& holder, float speed, float transitionTime) {
    _speedMultiplier[&holder] = std::clamp(speed, 0.0f, std::numeric_limits<float>::max());
    RecalculateRawSpeed(transitionTime);
}

void GameplayManager::RemoveSpeedMultiplier(const Object& holder, float transitionTime) {
    _speedMultiplier.erase(&holder);
    RecalculateRawSpeed(transitionTime);
}

void GameplayManager::AddExtraSpeedMultiplier(float multiplier, float transitionTime) {
    _additionalSpeedMultiplier *= std::clamp(multiplier, 0.0f, std::numeric_limits<float>::max());
    SetBaseSpeed(MechanicConfig::Instance()->StageBaseSpeed * SpeedMultiplier(), transitionTime);
}

void GameplayManager::RemoveExtraSpeedMultiplier(float multiplier, float transitionTime) {
    if (multiplier <= 0)
        _additionalSpeedMultiplier = 1;
    else
        _additionalSpeedMultiplier /= multiplier;
    SetBaseSpeed(MechanicConfig::Instance()->StageBaseSpeed * SpeedMultiplier(), transitionTime);
}

void GameplayManager::SetBaseSpeed(float speed, float transitionTime) {
    if (!_data || _data->State != GameplayState::Started)
        return;
    Global::Stop(_accelerateRoutine);
    if (transitionTime > 0) {
        _accelerateRoutine = Global::Launch(AccelerateBaseSpeedRoutine(speed, transitionTime));
        return;
    }
    _data->SetBaseSpeed(speed);
    ReportSpeedChange();
}

Routine GameplayManager::AccelerateBaseSpeedRoutine(float targetSpeed, float time) {
    const Ref<GameplayManager> self = this;
    const Ptr<GameplayData> data = _data;
    const float start = Time::Now();
    const float from = data->BaseSpeed();
    while (self && data->State == GameplayState::Started && Time::Now() < start + time) {
        data->SetBaseSpeed(from + (targetSpeed - from) * ((Time::Now() - start) / time));
        self->ReportSpeedChange();
        co_yield NextFrame();
    }
    data->SetBaseSpeed(targetSpeed);
    if (self) {
        self->ReportSpeedChange();
        self->_accelerateRoutine = nullptr;
    }
}

// The local player's ship.

void GameplayManager::SpawnPlayer(SpawnType spawnType) {
    if (!_data || !_context)
        return;
    const Ptr<GameplayData> data = _data;
    const bool relay = spawnType == SpawnType::LifeRelay || spawnType == SpawnType::Debug;
    const Ptr<ShipPreset> preset = data->StartPreset && !relay ? data->StartPreset : data->Preset;
    if (!data->StartPreset)
        data->StartPreset = preset;
    if (!preset || !preset->Ship() || !preset->Ship()->Config) {
        Log::Error("[GAMEPLAY] No ship to spawn for the player");
        return;
    }
    RecalculateNormalization(preset);
    const Ptr<ShipData>& ship = preset->Ship();
    const ConfigId<ShipConfig> shipId(ship->Config->ConfigId());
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
    request.PreSpawnCallback = {
        this, [this, preset, spawnData](Ref<SceneObject> object) { InitPlayerShip(object, preset, spawnData); }};
    request.SpawnCallback = {this, [this, spawnType](bool, Ref<SceneObject>) {
                                 if (_data)
                                     OnPlayerSpawned(_data->PlayerShip, spawnType);
                             }};
    network->Objects().Spawn(std::move(request), true);
}

Vector3 GameplayManager::GetPlayerSpawnPosition() const {
    const Rect screen = GameCamera::ScreenRect();
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    const float y = screen.YMin() + screen.height * mechanic->PlayerSpawnDistanceFromBottom;
    const Ref<INetworkManager> network = AppController::Network();
    if (!network || network->IsSinglePlayer())
        return {screen.Center().x, y, 0};
    const float offset = mechanic->PlayerSpawnOffsetForCoop * screen.width;
    const float x = _data && _data->Master ? screen.XMin() + screen.width / 3 - offset
                                           : screen.XMin() + screen.width * 2 / 3 + offset;
    return {x, y, 0};
}

void GameplayManager::InitPlayerShip(const Ref<SceneObject>& object, const Ptr<ShipPreset>& preset,
                                     const ShipSpawnData& spawnData) {
    if (!object || !_data)
        return;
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
    ship->SetNormalization(network && network->IsRemotePlayerConnected() ? _coopNormalization : 1);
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
    body.DeathEvent.RemoveAll(this);
    body.HealEvent.RemoveAll(this);
    if (!_data)
        return;
    if (const Ref<IGameplayScoreSystem> score = _context ? _context->Score() : nullptr)
        score->OnPlayerShipDead();
    const Ref<Ship> ship = _data->PlayerShip;
    Log::Info("[GAMEPLAY] Player ship death ({0})", ship ? ship->Node().Name() : std::string());
    if (ship) {
        ship->ParamValuesChangeEvent.RemoveAll(this);
        ship->SleepChangedEvent.RemoveAll(this);
    }
    _data->PlayerShip = nullptr;
    _data->PlayerMagnet = nullptr;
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
    if (!_data)
        return;
    if (PlatformInfo* platform = _data->CurrentPlatformData())
        ++platform->DeathCount;
    CheckCoopPause();
}

void GameplayManager::ResurrectPlayer(SpawnType spawnType) {
    if (!_data || _data->State != GameplayState::Started)
        return;
    if (_data->PlayerShip && _data->PlayerShip->Body() && !_data->PlayerShip->Body()->IsDead())
        return;
    SpawnPlayer(spawnType);
    if (!_data)
        return;
    _data->IsSpectator = false;
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Send(SpectatorChangeMessage(false));
    if (_data->Master)
        _data->Wreckages.OnMasterResurrected();
    if (PlatformInfo* platform = _data->CurrentPlatformData())
        ++platform->RespawnCount;
    // Platforms flown past while the player was down count as taken once the player is back.
    if (_data->HasPassedNotCompletedPlatforms()) {
        _data->CompletePassedPlatforms();
        if (!_data->AllPlatformsCompleted())
            SendIntermediateMissionResult();
    }
}

void GameplayManager::OnShipBecameOffScreen(const Ship& ship) {
    if (!_data || _data->State != GameplayState::Started)
        return;
    const Ptr<ShipConfig> config = ship.Config();
    if (!config || config->ControlType == ShipType::Player || config->SlotType == ItemSlotType::Mate)
        return;
    _data->AddOffScreenShip(ship);
    if (_data->OffScreenShipsLimit > 0) {
        _needShipsPassedSync = true;
        if (const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
            mechanic && mechanic->OnShipBecameOffscreen)
            if (const Ref<ISoundManager> sounds = AppController::Sound())
                sounds->Execute(mechanic->OnShipBecameOffscreen.Config().Get(), Ref<Object>(this));
        CheckOffScreenShips();
    }
    ShipBecameOffscreenEvent(ship);
}

void GameplayManager::CheckOffScreenShips() {
    if (!_data || _data->OffScreenShipsLimit <= 0 || _data->OffscreenShipsCount() < _data->OffScreenShipsLimit)
        return;
    // The partner hears of the escaped enemies before this side fails.
    SendSyncOffscreenShips();
    MissionFail(false, true, false);
}

void GameplayManager::OnObjectSpawned(Ref<SceneObject> object) {
    const Ref<Body> body = object ? object->GetComponent<Body>() : nullptr;
    if (!body)
        return;
    if (const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
        mechanic->TurretTag.Id().Valid() && body->Tag.Id() == mechanic->TurretTag.Id()) {
        body->DeathEvent.Add(this, &GameplayManager::OnTurretBodyDeath);
        body->AllDamageEvent.Add(this, &GameplayManager::OnBodyDamage);
    }
    if (!body->Ship())
        return;
    if (!_carrierBehaviour)
        _carrierBehaviour = body->Ship()->Node().GetComponent<CarrierBehaviour>();
    body->DeathEvent.Add(this, &GameplayManager::OnShipBodyDeath);
    body->AllDamageEvent.Add(this, &GameplayManager::OnBodyDamage);
    // The bosses' hit points, for the progress bar: the body's own and its parts', as their maxima change.
    if (!_data || !TargetHelper::IsEnemy(BodyLayer::LocalPlayer, body->BodyLayerDefault) || !IsBoss(*body->Ship()))
        return;
    // A pooled boss comes back with its parts: a part that outlived its last life is still heard once.
    const auto listen = [this](Body& part) {
        part.MaxHitpointsChangedEvent.Remove(this, &GameplayManager::BodyOnMaxHitpointsChangedEvent);
        part.MaxHitpointsChangedEvent.Add(this, &GameplayManager::BodyOnMaxHitpointsChangedEvent);
    };
    float hitPoints = body->HitpointsMax();
    listen(*body);
    for (const Ref<Body>& child : body->Childs()) {
        if (!child)
            continue;
        hitPoints += child->HitpointsMax();
        listen(*child);
        child->DeathEvent.Remove(this, &GameplayManager::OnBossBodyDeath);
        child->DeathEvent.Add(this, &GameplayManager::OnBossBodyDeath);
    }
    _data->BossHitPoints += hitPoints;
}

void GameplayManager::BodyOnMaxHitpointsChangedEvent(Body& body, float old) {
    if (_data)
        _data->BossHitPoints += body.HitpointsMax() - old;
}

void GameplayManager::OnBossBodyDeath(Body& body, DamageReason reason, bool) {
    body.DeathEvent.Remove(this, &GameplayManager::OnBossBodyDeath);
    for (const Ref<Body>& child : body.Childs())
        if (child)
            child->DeathEvent.Remove(this, &GameplayManager::OnBossBodyDeath);
    BossBodyDeadEvent(body, reason);
}

void GameplayManager::OnBodyDamage(Body& damaged, const DamageValue& value, DamageReason reason, bool local) {
    if (!_context) {
        Log::Error("Context == null in GameplayManager.OnBodyDamage body {0} reason {1}", damaged.Node().Name(),
                   ToString(reason));
        return;
    }
    // A part without a ship counts as the body it belongs to.
    Body& body = !damaged.Ship() && damaged.ParentBody() ? *damaged.ParentBody() : damaged;
    if (!IsCommonDamage(reason) || !_data)
        return;
    const Ref<IGameplayScoreSystem> score = _context->Score();
    if (body.Ship() && body.Ship() == _data->PlayerShip) {
        if (score && local)
            score->AddPlayerDamage(value.Value);
        PlayerShipDamageEvent(value, local);
        return;
    }
    if (TargetHelper::IsEnemy(BodyLayer::LocalPlayer, body.BodyLayerDefault)) {
        if (score)
            score->AddDamage(value.Value);
        if (body.Ship() && IsBoss(*body.Ship()))
            _data->BossDamage += value.Value;
        EnemyDamageEvent(value, local);
    }
}

void GameplayManager::OnShipBodyDeath(Body& body, DamageReason reason, bool) {
    body.DeathEvent.RemoveAll(this);
    body.AllDamageEvent.RemoveAll(this);
    body.MaxHitpointsChangedEvent.RemoveAll(this);
    for (const Ref<Body>& child : body.Childs())
        if (child)
            child->MaxHitpointsChangedEvent.RemoveAll(this);
    const Ref<Ship> ship = body.Ship();
    if (!ship)
        return;
    if (_carrierBehaviour && &_carrierBehaviour->Node() == &ship->Node())
        _carrierBehaviour = nullptr;
    ShipDeathEvent(*ship, reason);
    if (!IsCommonDamage(reason) || !TargetHelper::IsEnemy(BodyLayer::LocalPlayer, body.BodyLayerDefault))
        return;
    EnemyShipDeadEvent(ship, reason);
    // The kills and custom counts that the battle's goals wait for.
    if (const Ref<IGameplayScoreSystem> score = _context ? _context->Score() : nullptr)
        score->OnEnemyShipDead(*ship);
    // The result's enemy tags.
    if (const Ptr<ShipConfig> config = ship->Config(); config && config->Tags)
        AddEnemyTags(*config->Tags);
}

void GameplayManager::AddEnemyTags(const std::vector<TagConfigLink>& tags) {
    if (!_data)
        return;
    std::vector<ResultTagItem>& list = _data->EnemyTags();
    for (const TagConfigLink& tag : tags) {
        if (!tag)
            continue;
        if (const auto found =
                std::ranges::find(list, tag.Id(), [](const ResultTagItem& item) { return item.Tag.Id(); });
            found != list.end())
            ++found->Count;
        else
            list.push_back({.Tag = tag, .Count = 1});
    }
}

void GameplayManager::OnTurretBodyDeath(Body& body, DamageReason reason, bool) {
    body.DeathEvent.Remove(this, &GameplayManager::OnTurretBodyDeath);
    body.AllDamageEvent.Remove(this, &GameplayManager::OnBodyDamage);
    if (IsCommonDamage(reason) && !ClosingDown())
        DispatchTurretDeath(body, reason);
}

namespace {

int32_t CountPlatforms(const GameplayData& data, bool (*counts)(const PlatformInfo&)) {
    return static_cast<int32_t>(std::ranges::count_if(data.PlatformData, counts));
}

bool IsCompleted(const PlatformInfo& platform) {
    return platform.Completed;
}

bool IsOpen(const PlatformInfo& platform) {
    return !platform.Locked;
}

} // namespace

int32_t GameplayManager::GetTournamentCurrentTurretScores(int32_t currentStageIndex) const {
    const Ptr<TournamentLeagueConfig> league =
        _options && _options->TournamentLeague.Valid() ? _options->TournamentLeague.Load() : nullptr;
    if (!league || !_data)
        return 0;
    const auto& current = _data->CurrentPlatformData();
    const int32_t stageCount = CountPlatforms(*_data, IsOpen);
    // The raided carrier comes from outside: a size or a stage that the league has no points for scores nothing,
    // rather than throwing out of the turret's death and losing the rest of it.
    const auto& table = league->DestroyTurretScoresInfo;
    const auto* entry = stageCount >= 1 && static_cast<size_t>(stageCount) <= table.size()
                            ? table[static_cast<size_t>(stageCount - 1)].Get()
                            : nullptr;
    if (!entry || currentStageIndex < 0 || static_cast<size_t>(currentStageIndex) >= entry->Scores.size()) {
        Log::Error("The tournament league {0} has no turret points for stage {1} of {2}", league->ToString(),
                   currentStageIndex, stageCount);
        return 0;
    }
    return league->GetTurretScoresDelta(current ? current->TurretKillCount : 0, current ? current->TurretCount : 0,
                                        currentStageIndex, stageCount, false);
}

int32_t GameplayManager::GetTournamentCurrentPlatformScores(int32_t milliseconds) const {
    const Ptr<TournamentLeagueConfig> league =
        _options && _options->TournamentLeague.Valid() ? _options->TournamentLeague.Load() : nullptr;
    if (!league || !_data)
        return 0;
    return league->GetPlatformScoresDelta(CountPlatforms(*_data, IsCompleted) - 1, CountPlatforms(*_data, IsOpen),
                                          milliseconds, 0, false);
}

void GameplayManager::DispatchChangePlatform() {
    if (ClosingDown())
        return;
    if (_options && _options->TournamentLeague.Valid() && _data) {
        // The platform's time: what the carrier's clock has left, less what the platforms before took, up to the
        // tournament's cap.
        const int32_t timeLeft = _carrierBehaviour ? _carrierBehaviour->TimeLeft() * 1000 : 0;
        int32_t used = 0;
        for (const PlatformInfo& platform : _data->PlatformData)
            if (platform.Completed)
                used += platform.PlatformTime;
        const Ptr<TournamentManagerConfig>& tournament = TournamentManagerConfig::Instance();
        const int32_t cap = tournament ? tournament->PlatformTimeMilliSec : 0;
        const int32_t milliseconds = std::max(0, std::min(timeLeft - used, cap));
        int32_t score = GetTournamentCurrentPlatformScores(milliseconds);
        PlatformInfo* current = _data->CurrentPlatformData();
        // A platform without turrets still gives the turret points of its stage.
        if (!current || (current->TurretCount == 0 && current->TurretKillCount == 0))
            score += GetTournamentCurrentTurretScores(std::max(0, CountPlatforms(*_data, IsCompleted) - 1));
        if (const Ref<IGameplayScoreSystem> scores = _context ? _context->Score() : nullptr)
            scores->AddTournamentScore(score);
        if (current)
            current->PlatformTime = milliseconds;
        if (score > 0)
            TournamentPlatformScoreEvent(std::chrono::milliseconds(milliseconds), score);
    }
    BattleshipStageChangedEvent();
    if (_data && !_data->AllPlatformsCompleted())
        SendIntermediateMissionResult();
}

void GameplayManager::DispatchTurretDeath(Body& body, DamageReason reason) {
    if (_options && _options->TournamentLeague.Valid() && _data) {
        // The kill is counted on the platform's own record, which the result carries.
        if (PlatformInfo* current = _data->CurrentPlatformData())
            ++current->TurretKillCount;
        const int32_t score = GetTournamentCurrentTurretScores(CountPlatforms(*_data, IsCompleted));
        if (const Ref<IGameplayScoreSystem> scores = _context ? _context->Score() : nullptr)
            scores->AddTournamentScore(score);
        TournamentTurretScoreEvent(body, score);
        SendIntermediateMissionResult();
    }
    if (body.Turret && body.Turret->EnemyTags)
        AddEnemyTags(*body.Turret->EnemyTags);
    TurretDeadEvent(body, reason);
}

} // namespace corvane
