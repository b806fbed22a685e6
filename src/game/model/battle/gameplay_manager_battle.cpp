#include "base/block_pool.h"
#include "base/log.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/device/replay_kit_utils.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/model/battle/ai/ai_data.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/battle_clock.h"
#include "game/model/battle/controller/gameplay_minor_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/i_battle_scene.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

#include <array>
#include <chrono>

namespace corvane {

namespace {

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

// A new battle's data: its speeds, its exits' delays and its mission's limits, from the mode, the point and the
// mission's complexity that it is started with.
Ptr<GameplayData> NewBattleData(const GameplayOptions& options) {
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
    return data;
}

} // namespace

void GameplayManager::Init(IContainer&, Action ready) {
    // Room for the AIs of the ships that fly at once, so that a spawn in play takes none.
    constexpr size_t roomForAIs = 128;
    _ais.reserve(roomForAIs);
    _freeAISlots.reserve(roomForAIs);
    // Every spawn makes a ship's data and its AI's from the block pool: its shelves for them are filled now, not by the
    // first lives in play.
    std::array<void*, roomForAIs> blocks{};
    for (const size_t size : {sizeof(ShipData), sizeof(AIData)}) {
        for (void*& block : blocks)
            block = BlockPool::Take(size);
        for (void* block : blocks)
            BlockPool::Give(block, size);
    }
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

    const Ptr<GameplayData> data = NewBattleData(options);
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

} // namespace corvane
