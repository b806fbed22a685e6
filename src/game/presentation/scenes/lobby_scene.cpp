#include "game/presentation/scenes/lobby_scene.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/animation/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pages_one_a_frame.h"
#include "engine/canvas/canvas_element.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/runtime_flags.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/engine_utils/sound/sound_preload.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/coop/coop_data.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mission_data.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/screens/coop/friend_invite_window.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/system/tech_works_window.h"
#include "game/presentation/screens/system/update_window.h"

namespace corvane {

const Registered<LobbyScene> registered;

namespace {

// The technical-works and update windows wait this long, so that the lobby's own screens open first.
constexpr float WindowDelay = 1.5f;

bool OpenPresenter(ConfigId<AbstractPresenterConfig> presenter, const Ptr<IPresenterParameters>& parameters) {
    if (!presenter.Valid())
        return false;
    return parameters ? PresenterConfigExtensions::Open(presenter, parameters, false)
                      : PresenterConfigExtensions::Open(presenter, false);
}

// The screen that Ready opens first, as it picks it.
PrefabId FirstScreen(const OpenSceneParameters& open) {
    if (open.OverridePresenter.Valid())
        if (const Ptr<AbstractPresenterConfig> presenter = open.OverridePresenter.Load())
            return presenter->ViewPrefab();
    if (open.OverrideBaseWindow.Valid())
        return open.OverrideBaseWindow;
    return PlayWindow::Prefab();
}

// Until the lobby leads to battles itself, a developer's run flies the next story point at once.
constexpr std::string_view StartBattleSetting = "Debug.StartBattle";

// The point after the last one cleared, or the first; Easy.
void StartNextStoryMission() {
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IModeData> story = modes ? modes->Mode(MechanicConfig::Instance()->StoryModeConfig.Id()) : nullptr;
    if (!story || story->Points().empty())
        return;
    const Ptr<ModePointData> last = story->LastPoint();
    const Ptr<ModePointData> next = last && last->Next() ? last->Next() : last ? last : story->Points().front();
    Log::Info("Starting story point {0} as the launch asks", next->Number());
    modes->StartMission({.Mode = MechanicConfig::Instance()->StoryModeConfig.Id(),
                         .Point = next->Number(),
                         .Complexity = MissionComplexity::Easy},
                        std::nullopt, {});
}

// The lobby's game-event handler is static, so its subscriptions hang on one owner that lives with the process.
Object& GameEventOwner() {
    static Object owner;
    return owner;
}

} // namespace

void PreloadPrefabsData::Describe(Fields<PreloadPrefabsData>& f) {
    f("Prefab", &PreloadPrefabsData::Prefab);
    f("PrespawnCount", &PreloadPrefabsData::PrespawnCount);
    f("PrefabPool", &PreloadPrefabsData::PrefabPool);
}

void LobbyScene::Describe(Fields<LobbyScene>& f) {
    f.Base<SceneController>();
    f("_preloadPrefabs", &LobbyScene::_preloadPrefabs);
    f("_uiGroups", &LobbyScene::_uiGroups);
    f("_continueButton", &LobbyScene::_continueButton);
    f("_cameraAnimation", &LobbyScene::_cameraAnimation);
}

void LobbyScene::OnCreate() {
    if (_continueButton)
        _continueButton->Alpha = 0;
}

void LobbyScene::DoInit() {
    // Every pointer is a finger to the engine, so there is no multi-touch switch to turn on.
    const Ref<CoopManager> coop = AppController::Coop();
    if (!coop)
        return;
    coop->InviteEvent.Remove(this, &LobbyScene::OnCoopInvited);
    coop->InviteEvent.Add(this, &LobbyScene::OnCoopInvited);
    coop->RejectEvent.Remove(this, &LobbyScene::OnCoopRejected);
    coop->RejectEvent.Add(this, &LobbyScene::OnCoopRejected);
}

Routine LobbyScene::Preload(Callback<void(float)> progress) {
    if (!_preloadPrefabs) {
        progress(1);
        co_return;
    }
    const Ref<IPoolManager> pools = AppController::Pool();
    const size_t count = _preloadPrefabs->size();
    for (size_t i = 0; i < count; ++i) {
        const PreloadPrefabsData& entry = (*_preloadPrefabs)[i];
        const Ref<SceneObject> prefab = entry.Prefab.Config();
        if (entry.PrespawnCount <= 0 || !prefab)
            continue;
        if (const Ref<SpawnPool> pool = pools ? (*pools)[entry.PrefabPool] : nullptr)
            pool->EnsurePrefabPool(prefab, entry.PrespawnCount, -1);
        progress(static_cast<float>(i) / static_cast<float>(count));
        co_yield NextFrame{};
    }
    progress(1);
}

Routine LobbyScene::Ready(Ptr<OpenSceneParameters> parameters) {
    // The first screen comes with no transition: the pages of its own that the change of scene let go of are read
    // ahead and made one a frame while the loading screen stands and the server's answer is awaited, so that the frame
    // that makes the screen reads none.
    const Ref<AssetLibrary> library = World::Current().GetIfMade<AssetLibrary>();
    const PrefabId first = parameters ? FirstScreen(*parameters) : PlayWindow::Prefab();
    std::vector<Ptr<Texture>> ahead;
    if (library && first.Valid())
        ahead = library->ReadScreenArtAhead(first.Id);
    // So do the sounds that a presenter's screen names, its opening's among them, as the debriefing's after a battle:
    // the battle preloaded them and the change of scene freed them, since nothing held them. The base menu's come back
    // with the lobby, and a walk over its template would lengthen its loading's frame by some milliseconds.
    if (parameters && parameters->OverridePresenter.Valid())
        if (const Ref<SceneObject> prefab = first.Valid() ? corvane::Load(first) : nullptr)
            SoundPreload().VisitTemplate(*prefab);
    const Ptr<Wait> server = parameters ? parameters->ServerWaiter : nullptr;
    co_yield Ptr<Object>(
        Make<PagesOneAFrame>(library, std::move(ahead), [server] { return server && server->KeepWaiting(); }));
    // Only the first lobby of a run: the way back from that battle stays in the lobby.
    static bool battleStarted = false;
    if (LaunchSettings::Switch(StartBattleSetting, false) && !std::exchange(battleStarted, true))
        StartNextStoryMission();
    const Ref<IWindowManager> windows = AppController::Window();
    if (windows) {
        const Ptr<OpenSceneParameters> open = parameters ? parameters : Make<OpenSceneParameters>();
        const PrefabId playWindow = PlayWindow::Prefab();
        if (!OpenPresenter(open->OverridePresenter, open->OverrideParameters)) {
            if (open->OverrideBaseWindow.Valid() && open->OverrideBaseWindow != playWindow)
                windows->OpenScreen(open->OverrideBaseWindow, open->OverrideBaseData, true, false);
            else if (open->OverrideBaseData ||
                     !OpenPresenter(UIPrefabConfig::Instance()->PlayWindowPresenter.Id(), nullptr))
                windows->OpenScreen(playWindow, open->OverrideBaseData, true, false);
        }
    }
    // The engine's frame cap is fixed; the battle's limit on a frame's step does not apply to the lobby's own clock.
    if (const Ref<ISoundManager> sound = AppController::Sound())
        if (const Ref<SoundBackgroundManager> background = sound->Background())
            background->ResetToDefault();
    if (const Ref<IServerStatusProvider> status = AppController::ServerStatus()) {
        status->StatusChanged.Add(this, &LobbyScene::ServerCheckerOnChangedEvent);
        _watchingStatus = true;
        ServerCheckerOnChangedEvent(status->Status());
    }
    CheckLobbyGameEvents();
    // An invitation that came while no screen was up is offered once the first one is.
    StartRoutine(OfferPendingInvite());
}

Routine LobbyScene::OfferPendingInvite() {
    co_yield WaitWhile([] {
        const Ref<IWindowManager> windows = AppController::Window();
        return windows && !windows->CurrentScreen();
    });
    const Ref<CoopManager> coop = AppController::Coop();
    if (!coop || !coop->HasInvite())
        co_return;
    const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>();
    if (!connection || coop->Data()->Starter != connection->Uid())
        OnCoopInvited(coop->Data());
}

void LobbyScene::Close() {
    SceneController::Close();
    ReleaseLobbyEvents();
}

void LobbyScene::OnDestroy() {
    HideUpdateWindow();
    HideTechWorksWindow();
    if (const Ref<IServerStatusProvider> status = AppController::ServerStatus())
        status->StatusChanged.Remove(this, &LobbyScene::ServerCheckerOnChangedEvent);
    if (const Ref<CoopManager> coop = AppController::Coop()) {
        coop->InviteEvent.Remove(this, &LobbyScene::OnCoopInvited);
        coop->RejectEvent.Remove(this, &LobbyScene::OnCoopRejected);
    }
    _inviteOpening = false;
    _coopData = nullptr;
}

void LobbyScene::ServerCheckerOnChangedEvent(const ServerStatus& status) {
    if (status.State == ServerState::StopWarning && !Runner::LiteServerStopWarningShown) {
        Runner::LiteServerStopWarningShown = true;
        ShowTechWorksWindow({});
    } else if (status.State != ServerState::StopWarning) {
        // Cleared only once the warning is over, or it would come back on every second lobby load.
        Runner::LiteServerStopWarningShown = false;
    }
    if (status.State == ServerState::Stopped) {
        if (const Ref<IServerStatusProvider> provider = AppController::ServerStatus())
            provider->StatusChanged.Remove(this, &LobbyScene::ServerCheckerOnChangedEvent);
        ShowTechWorksWindow({Owner::None(), [] { Runner::RestartApp("technical works"); }});
        return;
    }
    if (status.State == ServerState::StopWaiting && !_serverStatusHardWarningShown) {
        _serverStatusHardWarningShown = true;
        ShowTechWorksWindow({});
    }
    // A forced update blocks play in every state but Stopped, beside any works warning shown just now.
    if (status.IsNewVersionAvailable() && status.IsForceNewVersion() && !_updateWindow)
        ShowUpdateWindow(true);
}

Routine LobbyScene::AfterDelay(Action action) {
    co_yield WaitSeconds(WindowDelay);
    action();
}

void LobbyScene::ShowTechWorksWindow(Action callback) {
    StartRoutine(AfterDelay({this, [this, callback = std::move(callback)] {
                                 HideTechWorksWindow();
                                 const Ref<IServerStatusProvider> provider = AppController::ServerStatus();
                                 if (!provider)
                                     return;
                                 _techWin = TechWorksWindow::Show(provider->Status(), {this, [this, callback] {
                                                                                           HideTechWorksWindow();
                                                                                           if (callback)
                                                                                               callback();
                                                                                       }});
                             }}));
}

void LobbyScene::ShowUpdateWindow(bool force) {
    StartRoutine(AfterDelay({this, [this, force] {
                                 HideUpdateWindow();
                                 _updateWindow = UpdateWindow::Show(
                                     force ? AppUpdateStatus::NeedUpdate : AppUpdateStatus::CanUpdate, false,
                                     {this, [this](bool) { _updateWindow = nullptr; }});
                             }}));
}

void LobbyScene::HideTechWorksWindow() {
    if (const Ref<TechWorksWindow> window = std::exchange(_techWin, nullptr))
        window->Node().Destroy();
}

void LobbyScene::HideUpdateWindow() {
    if (const Ref<UpdateWindow> window = std::exchange(_updateWindow, nullptr))
        window->Node().Destroy();
}

void LobbyScene::OnCoopInvited(const Ptr<CoopData>& coopData) {
    const Ref<IWindowManager> windows = AppController::Window();
    if (RuntimeFlags::DisablePopupEvents.IsSet() || !windows || !windows->CurrentScreen())
        return;
    _coopData = coopData;
    if (!coopData || _inviteOpening || coopData->Assistant != PlayerId::Invalid)
        return;
    _inviteOpening = true;
    auto data = Make<FriendInviteWindowData>(coopData);
    data->WaitForState(WindowState::Open, {this, [this](WindowBase&) { _inviteOpening = false; }});
    if (!windows->OpenWindow(FriendInviteWindow::Prefab().Id(), std::move(data), false, false))
        _inviteOpening = false;
}

void LobbyScene::OnCoopRejected(uint64_t coopId, CoopRejectType) {
    if (FriendInviteWindow::IsOpen() && _coopData && _coopData->Id == coopId)
        _coopData = nullptr;
    _inviteOpening = false;
}

void LobbyScene::CheckLobbyGameEvents() {
    const Ref<IGameEventManager> events = AppController::GameEvent();
    if (!events)
        return;
    for (const Ref<IGameEventData>& event : events->GameEvents()) {
        if (!event || !event->HasActivationMethod(ActivationMethod::FromLobby))
            continue;
        event->ChangeEvent.Remove(&GameEventOwner(), &LobbyScene::OnGameEventChanged);
        event->ChangeEvent.Add(&GameEventOwner(), &LobbyScene::OnGameEventChanged);
        OnGameEventChanged(*event);
    }
}

void LobbyScene::ReleaseLobbyEvents() {
    const Ref<IGameEventManager> events = AppController::GameEvent();
    if (!events)
        return;
    for (const Ref<IGameEventData>& event : events->GameEvents())
        if (event)
            event->ChangeEvent.Remove(&GameEventOwner(), &LobbyScene::OnGameEventChanged);
}

void LobbyScene::OnGameEventChanged(IGameEventData& gameEvent) {
    if (gameEvent.Status() != GameEventStatus::CanActivate)
        return;
    Log::Info("/LobbyScene/ Activate GameEvent {0}", gameEvent.Config() ? gameEvent.Config()->ToString() : "");
    gameEvent.Activate();
}

} // namespace corvane
