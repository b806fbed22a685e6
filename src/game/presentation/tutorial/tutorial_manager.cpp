/*
 * Chooses the tutorial that runs, moves it through its steps and reports its end to the settings,
 * the statistics and the server. Targets offer configs through Check; the winner becomes _active,
 * StartTutorial shows a step, CompleteStep advances it and Complete ends it, with the changes
 * broadcast back to the targets. Unlock tutorials take a second path: ScreenGate picks one for a
 * screen, _hardStarted marks it as running and UI input stays locked until ShowHardTutorial. While
 * it runs, other tutorials may end aside without moving its step. Story missions are watched here
 * too, to tell when the prologue ends.
 */
#include "game/presentation/tutorial/tutorial_manager.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/services/app_events/fb_events_proxy.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mission_data.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/lobby/play_window_presenter.h"
#include "game/presentation/screens/map/story_map_presenter.h"

#include <algorithm>

namespace corvane {
namespace {

// For runs that are about other features: a new player starts in the lobby, and no tutorial runs.
constexpr std::string_view SkipTutorialSetting = "Debug.SkipTutorial";

// Compares by config id and not by pointer, so two loaded objects of one config count as the same
// tutorial. Two nulls are equal, a null and a config are not.
bool Same(const TutorialConfig* a, const TutorialConfig* b) {
    if (!a || !b)
        return a == b;
    return a->ConfigId() == b->ConfigId();
}

// A list that the config leaves unset holds no screen.
bool Lists(const std::optional<std::vector<SceneObjectLinkSafe>>& screens, AssetId<SceneObject> screen) {
    return std::ranges::any_of(OrEmpty(screens), [&](const SceneObjectLinkSafe& link) { return link.Id() == screen; });
}

// Without a window manager, a current screen or its data this gives a default id, which
// StartHardTutorialHere turns away with Valid().
AssetId<SceneObject> CurrentScreenPrefab() {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    return screen && screen->WindowData() ? screen->WindowData()->Prefab : AssetId<SceneObject>{};
}

// The data with which the factory of a presenter config opens its screen.
template <class TFactory, class TParameters>
Ptr<WindowData> PresenterData(ConfigId<AbstractPresenterConfig> presenter) {
    // The factory is optional. Without it the data is null, and CheckHardTutorial can still name
    // the prefab to open.
    const Ref<TFactory> factory = AppContainerHolder::GetOptional<TFactory>();
    return factory
               ? Ptr<WindowData>(factory->CreateData(PresenterConfigExtensions::GetParameters<TParameters>(presenter)))
               : nullptr;
}

} // namespace

void TutorialManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_inputManager, "_inputManager");
    needs.Inject(_sceneManager, "_sceneManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Require<IAssetManager>();
}

// The level starts from the player data, or from 0 when there is none, and each pushed event
// overwrites it later. At 0 an unlock tutorial of index 1 is still open, because IsCompleted
// compares the index with this level.
void TutorialManager::Init(IContainer&, Action ready) {
    _eventToken = _serverManager->AddEventListener<TutorialLevelChangedEventResponse>(
        {this, [this](const TutorialLevelChangedEventResponse& event) { OnTutorialLevelChanged(event); }});
    _sceneManager->SceneReadyEvent.Add(this, &TutorialManager::OnSceneReady);
    _skipTutorial = LaunchSettings::Switch(SkipTutorialSetting, false);
    const Ptr<ServerData>& data = _serverManager->Data();
    _currentUnlockLevel = data && data->player ? data->player->TutorialLevel : 0;
    ready();
}

// The null tests let this run when the managers were not set. The mission handler is removed here
// just while _watchingMissions holds, since OnMissionFinish takes it off itself once the prologue
// is over.
void TutorialManager::OnShutdown() {
    if (_sceneManager)
        _sceneManager->SceneReadyEvent.Remove(this, &TutorialManager::OnSceneReady);
    if (_modeManager && _watchingMissions)
        _modeManager->ModeMissionFinishEvent.Remove(this, &TutorialManager::OnMissionFinish);
    _watchingMissions = false;
    _eventToken.Dispose();
    _startDelayTimer.Dispose();
    _activeTutorials.clear();
}

// Reading size() and the slot anew on each pass keeps the loop valid when a push_back moves the
// vector. Unregister leaves a null hole instead of erasing, so no later target slides into a slot
// already passed. A target appended during the call is still reached in this pass; one that fills
// an earlier hole is not.
template <class F>
void TutorialManager::Broadcast(F&& call) {
    // A target may register or leave while it hears the call.
    for (size_t i = 0; i < _registry.size(); ++i)
        if (ITutorialTarget* target = _registry[i])
            call(*target);
}

// Completion

bool TutorialManager::IsCompleted(const TutorialConfig& config) const {
    // The version is asked along with the id, so completion is looked up for this version of the
    // config.
    if (Settings::Instance()->IsCompletedTutorial(config.ConfigId(), config.Version))
        return true;
    // The server's level also completes unlock tutorials, whatever the settings hold: at level 3
    // the indexes up to 3 are done and 4 is open.
    const auto* unlock = dynamic_cast<const UnlockTutorial*>(&config);
    return unlock && unlock->UnlockIndex <= _currentUnlockLevel;
}

bool TutorialManager::IsUnlock(const Ptr<TutorialConfig>& config) const {
    return config && config.As<UnlockTutorial>();
}

bool TutorialManager::CheckActiveCurrent(const TutorialConfig& config) const {
    return _active && Same(_active.Get(), &config);
}

// Asks about the set of offered tutorials, which is wider than the running one: those whose rules
// passed but which lost on priority wait in it too.
bool TutorialManager::InActive(const TutorialConfig& config) const {
    return std::ranges::any_of(_activeTutorials,
                               [&](const Ptr<TutorialConfig>& entry) { return Same(entry.Get(), &config); });
}

void TutorialManager::RemoveActive(const TutorialConfig& config) {
    std::erase_if(_activeTutorials, [&](const Ptr<TutorialConfig>& entry) { return Same(entry.Get(), &config); });
}

// Offers

bool TutorialManager::CheckPriority(int32_t priority) const {
    // A running unlock tutorial yields to no offer, whatever its priority.
    if (ActiveIsUnlock())
        return false;
    // -1 is no priority: it wins only while nothing runs.
    if (_currentPriority == -1)
        return priority != -1 || !_active;
    // The lower number wins and a tie changes nothing: with 5 running, 3 displaces it, while 5, 7
    // and -1 do not.
    return priority != -1 && priority < _currentPriority;
}

// _active is stored before the broadcast, so a target that asks the manager during the call
// already meets the new state. A null pointer tells the targets that nothing is active.
void TutorialManager::DispatchActiveTutorialChanged(Ptr<TutorialConfig> config) {
    _active = std::move(config);
    const TutorialConfig* active = _active.Get();
    Broadcast([&](ITutorialTarget& target) { target.OnActiveTutorialChanged(active); });
}

// True means that the config is the active tutorial or has just become it. The call is more than a
// question: it can add to the waiting set, switch the active tutorial or send statistics, so the
// order in which targets offer matters.
bool TutorialManager::Check(const Ptr<TutorialConfig>& config, int32_t priority) {
    if (!config || _skipTutorial || IsCompleted(*config))
        return false;
    // The running unlock tutorial is taken at once: only a target on its screen can show its step.
    if (_hardStarted && ActiveIsUnlock() && Same(config.Get(), _active.Get())) {
        // The test keeps the set free of duplicates when several targets offer the same running
        // tutorial.
        if (!InActive(*config))
            _activeTutorials.push_back(config);
        return true;
    }
    const bool isPriority = CheckPriority(priority);
    const bool canStart = config->RuleData && config->RuleData->CanStart();
    // A tutorial already in the set has passed its rules once, so this offer can also withdraw it.
    if (InActive(*config))
        return RecheckActiveTutorial(config, priority, isPriority, canStart);
    if (!canStart)
        return false;
    // Such a config is reported the first time its rules pass and is not shown. The completion
    // stored with the report makes later offers stop at the first test of this method.
    if (config->OnlySendCustomStatisticEvent) {
        SendStatisticsOnly(*config);
        return false;
    }
    // It joins the set even when it loses on priority; its next offer then goes through
    // RecheckActiveTutorial and can win once the running one has ended.
    _activeTutorials.push_back(config);
    if (!isPriority)
        return false;
    Log::Info("TUTORIAL SHOW: {0}", config->Name);
    // A target of the displaced tutorial calls CancelCheck from inside this broadcast. That call
    // returns early because _active has already changed, so the priority written next stands.
    DispatchActiveTutorialChanged(config);
    _currentPriority = priority;
    return true;
}

bool TutorialManager::RecheckActiveTutorial(const Ptr<TutorialConfig>& config, int32_t priority, bool isPriority,
                                            bool canStart) {
    // Rules that no longer pass take the tutorial out of the set, and stop it if it is the running
    // one. CancelCheck still leaves an unlock tutorial alone.
    if (!canStart) {
        RemoveActive(*config);
        if (CheckActiveCurrent(*config))
            CancelCheck(*config);
        return false;
    }
    // The running tutorial skips the priority test, which it would fail against its own number:
    // with 5 running, an offer of 5 is not below 5. Its priority is still refreshed, as another
    // entry may offer it with a different one.
    if (!CheckActiveCurrent(*config)) {
        if (!isPriority)
            return false;
        DispatchActiveTutorialChanged(config);
    }
    _currentPriority = priority;
    return true;
}

// Stops the active tutorial without completing it, so it can be offered again. An unlock tutorial
// ignores the call, because it leads across screens and must outlast the closing of a target's
// window. The priority is reset before the broadcast, so an offer made during it is not measured
// against the old one.
void TutorialManager::CancelCheck(const TutorialConfig& config) {
    if (!CheckActiveCurrent(config) || ActiveIsUnlock())
        return;
    _currentPriority = -1;
    DispatchActiveTutorialChanged(nullptr);
}

// Steps

bool TutorialManager::IsCurrentCompleted(const Ptr<TutorialConfig>& config, int32_t step) const {
    // Steps count from 0: with a StepCount() of 3, step 2 is the last and 3 lies past the end. A
    // null config counts as completed.
    return !config || IsCompleted(*config) || config->StepCount() <= step;
}

// The step is stored even when the tutorial turns out to be completed and nothing is shown.
void TutorialManager::StartTutorial(int32_t step) {
    _currentStep = step;
    if (!IsCurrentCompleted(_active, step))
        ShowHardTutorial();
}

// Shows the current step of any active tutorial, not just of an unlock one, since StartTutorial
// ends here for both kinds.
void TutorialManager::ShowHardTutorial() {
    // The local copy keeps the same config for the whole call, as a target may end the tutorial
    // during the dispatch and clear _active.
    const Ptr<TutorialConfig> active = _active;
    if (!active)
        return;
    // The exchange stands last, so _stepShown is set just for a running unlock tutorial. It is set
    // before the targets are called: ForceUpdateTutorial makes them offer, their StartTutorial
    // comes back here, and firstShow is false by then, which ends the recursion.
    const bool firstShow = _hardStarted && ActiveIsUnlock() && !std::exchange(_stepShown, true);
    DispatchTutorialStepChanged(active, _currentStep);
    _inputManager->UnLockUIInput(this);
    // Targets that were there before the unlock tutorial began have not offered it yet.
    if (firstShow)
        ForceUpdateTutorial();
}

void TutorialManager::CompleteStep(const Ptr<TutorialConfig>& config, int32_t step) {
    // Another tutorial's step while an unlock tutorial runs moves nothing of the running one.
    const bool aside = _hardStarted && ActiveIsUnlock() && !Same(config.Get(), _active.Get());
    // The step passed in is the one just done, so the next one is tested: with two steps,
    // completing step 1 asks about step 2, which is past the end, and the tutorial is finished.
    const bool finished = IsCurrentCompleted(config, step + 1);
    if (!aside)
        _currentStep = step + 1;
    if (const Ptr<UnlockTutorial> unlock = config.As<UnlockTutorial>()) {
        // Step 0 sends 0, a later last step 1 and those between -1. Step 0 is tested first, so a
        // tutorial with a single step sends 0 together with 32767 in place of the step number.
        const int32_t eventType = step == 0 ? 0 : finished ? 1 : -1;
        _serverManager->CompleteTutorialStep(eventType, unlock->UnlockIndex, finished ? 32767 : step, nullptr);
    }
    // A null config counts as finished too, and returns here with nothing to complete.
    if (finished) {
        if (config)
            Complete(config);
        return;
    }
    if (aside)
        return;
    DispatchTutorialStepChanged(config, _currentStep);
}

// Listeners of the event hear the step before the registered targets do. The targets take the
// config by reference, so they are called just when there is one.
void TutorialManager::DispatchTutorialStepChanged(const Ptr<TutorialConfig>& config, int32_t step) {
    TutorialStepChanged(config, step);
    if (config)
        Broadcast([&](ITutorialTarget& target) { target.OnTutorialStepChanged(*config, step); });
}

void TutorialManager::Complete(const Ptr<TutorialConfig>& config) {
    if (!config)
        return;
    const Ptr<UnlockTutorial> unlock = config.As<UnlockTutorial>();
    if (IsCompleted(*config)) {
        // A pushed level covered it while it ran: nothing to report, but it ends like any other.
        if (CheckActiveCurrent(*config)) {
            DispatchComplete(config);
            if (unlock)
                StartHardTutorialHere();
        }
        return;
    }
    Log::Info("TUTORIAL CLOSE: {0}", config->Name);
    // The order matters. DispatchComplete makes targets offer their tutorials again, and the
    // completion stored before it is what makes Check refuse this one.
    SendTutorialStats(*config);
    MarkCompleted(*config);
    DispatchComplete(config);
    // The server is told just when its level is still behind: at level 2, finishing index 3 is
    // reported.
    if (unlock && _currentUnlockLevel < unlock->UnlockIndex) {
        Log::Info("TUTORIAL UNLOCK: {0}", config->Name);
        _serverManager->UnlockTutorial(ConfigId<UnlockTutorial>(unlock->ConfigId()), unlock->UnlockIndex, nullptr);
        // The next unlock tutorial can begin without waiting for the server's answer, because the
        // local mark already makes GetNextTutorial pass over this one.
        StartHardTutorialHere();
    }
}

// Each channel has its own off value: an event id of 0, the type None, or a disabled event.
void TutorialManager::SendTutorialStats(const TutorialConfig& config) {
    if (config.NuvraEventId != 0)
        NuvraManager::Instance().SendMetrics(config.NuvraEventId, config.NuvraEventValue, 0, 0);
    if (config.CustomStatisticEvent != CustomStatisticEventType::None)
        _serverManager->SendCustomStatisticEvent(static_cast<int32_t>(config.CustomStatisticEvent));
    if (config.FacebookEvent.Enabled)
        FbEventsProxy::LogData(config.FacebookEvent);
}

// This leaves _active as it is; a running tutorial is taken down by DispatchComplete.
void TutorialManager::MarkCompleted(const TutorialConfig& config) {
    RemoveActive(config);
    Settings::Instance()->CompleteTutorial(config.ConfigId(), config.Version);
}

// The targets are not told here. Check relies on that, as it runs in the middle of an offer;
// SendStatistics adds the dispatch itself.
void TutorialManager::SendStatisticsOnly(const TutorialConfig& config) {
    Log::Info("TUTORIAL SEND STATS: {0}", config.Name);
    SendTutorialStats(config);
    MarkCompleted(config);
}

void TutorialManager::EndHardTutorial() {
    _hardStarted = false;
    _stepShown = false;
    _startDelayTimer.Dispose();
    // Needed for a tutorial that ends before its step was shown, when ShowHardTutorial has not
    // lifted the lock yet.
    _inputManager->UnLockUIInput(this);
}

void TutorialManager::DispatchComplete(const Ptr<TutorialConfig>& config) {
    // While an unlock tutorial runs, another one that ends is told of, and the running one stays.
    const bool aside = _hardStarted && ActiveIsUnlock() && !Same(config.Get(), _active.Get());
    if (!aside) {
        // This test reads _active, so the run has to be ended before _active is cleared below.
        if (_hardStarted && ActiveIsUnlock())
            EndHardTutorial();
        // The state is cleared before anyone is told, so a target that offers from
        // OnTutorialCompleted finds nothing running and can start at once.
        _currentPriority = -1;
        _currentStep = -1;
        _active = nullptr;
    }
    TutorialCompleted(config);
    // OnTutorialCompleted carries no config, and targets answer it by dropping their choice. It is
    // therefore withheld for a tutorial that ended aside, or the running one would lose its
    // pointer.
    if (!aside)
        Broadcast([](ITutorialTarget& target) { target.OnTutorialCompleted(); });
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->CheckAutoWindow();
}

void TutorialManager::SendStatistics(const TutorialConfig& config) {
    SendStatisticsOnly(config);
    // The dispatch needs a Ptr while the caller gave a reference: the config is loaded by its id,
    // and if that fails the owner of the given object is used.
    const Ptr<TutorialConfig> loaded = ConfigId<TutorialConfig>(config.ConfigId()).Load();
    DispatchComplete(loaded ? loaded : Owner(&config).Lock().As<TutorialConfig>());
}

// Unlock tutorials

Ptr<UnlockTutorial> TutorialManager::GetNextTutorial() const {
    Ptr<UnlockTutorial> next;
    if (_skipTutorial)
        return next;
    int32_t lowest = INT32_MAX;
    for (const UnlockTutorialConfigLinkSafe& link : OrEmpty(TutorialManagerConfig::Instance()->Unlocks)) {
        const Ptr<UnlockTutorial> tutorial = link.Load();
        if (!tutorial || IsCompleted(*tutorial) || !tutorial->RuleData || !tutorial->RuleData->CanStart())
            continue;
        // With passing entries of index 4, 2 and 2, the first 2 is kept, since the second is not
        // lower.
        if (tutorial->UnlockIndex < lowest) {
            lowest = tutorial->UnlockIndex;
            next = tutorial;
        }
    }
    return next;
}

Ptr<UnlockTutorial> TutorialManager::ScreenGate(AssetId<SceneObject> screen) const {
    // The test of _hardStarted keeps a second unlock tutorial from starting on a screen that the
    // running one opens.
    if (IsPrologue() || _hardStarted)
        return nullptr;
    Ptr<UnlockTutorial> next = GetNextTutorial();
    if (!next)
        return nullptr;
    const TutorialManagerConfig& config = *TutorialManagerConfig::Instance();
    if (Lists(config.IgnoreHardTutorials, screen))
        return nullptr;
    // A screen on this list lets through a tutorial that names no window or names this very
    // screen; one that belongs to another window has to wait.
    if (Lists(config.CheckScreenTutorials, screen) && next->OpenWindowPrefab && next->OpenWindowPrefab.Id() != screen)
        return nullptr;
    return next;
}

// Answers for a screen about to open whether another must open in its place. It starts nothing:
// StartHardTutorial does that for the screen that opens. Both outputs are cleared first, so a
// refusal leaves no old value in them.
bool TutorialManager::CheckHardTutorial(AssetId<SceneObject> prefab, AssetId<SceneObject>& overridePrefab,
                                        Ptr<WindowData>& overrideData) {
    overridePrefab = {};
    overrideData = nullptr;
    const Ptr<UnlockTutorial> next = ScreenGate(prefab);
    if (!next)
        return false;
    // The tutorial belongs on the requested screen, so there is nothing to redirect.
    if (next->MenuType == BattleshipMenuType::None && next->OpenWindowPrefab.Id() == prefab)
        return false;
    const UIPrefabConfig& prefabs = *UIPrefabConfig::Instance();
    const bool toMap = next->MenuType == BattleshipMenuType::StoryMap;
    const auto presenter = toMap ? prefabs.StoryMapPresenter.Id() : prefabs.PlayWindowPresenter.Id();
    overridePrefab = PresenterConfigExtensions::GetPrefab(presenter);
    // The screen opened instead comes with its own presenter, not with the data of the one that was asked for.
    overrideData = toMap ? PresenterData<StoryMapPresenterFactory, StoryMapPresenterParameters>(presenter)
                         : PresenterData<PlayWindowPresenterFactory, PlayWindowPresenterParameters>(presenter);
    // A presenter config that yields no prefab falls back on the directly linked one.
    if (!overridePrefab.Valid())
        overridePrefab =
            next->MenuType == BattleshipMenuType::StoryMap ? prefabs.StoryMapPrefab.Id() : PlayWindow::Prefab();
    return overridePrefab.Valid();
}

Routine TutorialManager::StartHardTutorial(AssetId<SceneObject> prefab) {
    if (prefab == PlayWindow::Prefab() && _playWindowCallback) {
        // The callback leaves the member before it runs, as it may call ToPlayWindow and store
        // another.
        const Action callback = std::exchange(_playWindowCallback, nullptr);
        callback();
    }
    if (_hardStarted && ActiveIsUnlock() && !_stepShown && _currentStep >= 0) {
        // The screen that the tutorial led to has opened; a target there shows the step, or else this does.
        co_yield NextFrame{};
        // Asked again after the frame, during which a target may have shown the step or the
        // tutorial may have ended.
        if (_hardStarted && !_stepShown)
            ShowHardTutorial();
        co_return;
    }
    const Ptr<UnlockTutorial> next = ScreenGate(prefab);
    if (!next)
        co_return;
    // Announcing the tutorial first makes targets that hold another one clear themselves. The lock
    // taken below lasts until the step is shown or the tutorial ends.
    DispatchActiveTutorialChanged(next);
    _hardStarted = true;
    _stepShown = false;
    _currentStep = 0;
    _inputManager->LockUIInput(this);
    // The tutorial is at home on this screen. It waits out its delay with the input locked and
    // shows its step if it is still the running one.
    if (next->MenuType == BattleshipMenuType::None && next->OpenWindowPrefab.Id() == prefab) {
        co_yield WaitSeconds(next->StartDelay);
        if (_hardStarted && CheckActiveCurrent(*next))
            ShowHardTutorial();
        co_return;
    }
    // This also takes in a tutorial of menu type None whose window is another screen: it is
    // reached from the play window.
    if (next->MenuType != BattleshipMenuType::StoryMap) {
        ToPlayWindow(next->MenuType, prefab, nullptr);
        co_return;
    }
    // On the map the step shows at once. Otherwise the map opens, and the call of this routine for
    // that screen finds the tutorial started with its step not yet shown.
    if (prefab == UIPrefabConfig::Instance()->StoryMapPrefab.Id())
        ShowHardTutorial();
    else
        OpenStoryMap();
}

// Makes the same decisions as StartHardTutorial, but for a screen that is already open and outside
// a routine, so the start delay runs on a timer instead of a yield.
void TutorialManager::StartHardTutorialHere() {
    const AssetId<SceneObject> screen = CurrentScreenPrefab();
    if (!screen.Valid())
        return;
    const Ptr<UnlockTutorial> next = ScreenGate(screen);
    if (!next)
        return;
    DispatchActiveTutorialChanged(next);
    _hardStarted = true;
    _stepShown = false;
    _currentStep = 0;
    _inputManager->LockUIInput(this);
    if (next->MenuType == BattleshipMenuType::None && next->OpenWindowPrefab.Id() == screen) {
        const Ref<ITimeManager> time = AppController::Time();
        const DateTime at = time->SystemTimeUTC() + TimeSpan::FromSeconds(next->StartDelay);
        // The callback holds the tutorial it was made for and compares it when it fires, so a
        // delay that outlives its tutorial shows nothing.
        _startDelayTimer = time->AddTimer(at, Action(this, [this, next] {
                                              if (_hardStarted && CheckActiveCurrent(*next))
                                                  ShowHardTutorial();
                                          }));
        return;
    }
    if (next->MenuType != BattleshipMenuType::StoryMap)
        ToPlayWindow(next->MenuType, screen, nullptr);
    else if (screen == UIPrefabConfig::Instance()->StoryMapPrefab.Id())
        ShowHardTutorial();
    else
        OpenStoryMap();
}

void TutorialManager::OpenStoryMap() {
    PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->StoryMapPresenter.Id(), false);
}

void TutorialManager::ToPlayWindow(BattleshipMenuType menu, AssetId<SceneObject> currentScreen, Action callback) {
    // No screen opens in this case, so no StartHardTutorial call would follow to show the step or
    // run the callback; both are handled directly.
    if (currentScreen == PlayWindow::Prefab()) {
        StartPlayWindowTutorial(menu, std::move(callback));
        return;
    }
    // The play window opens as the base menu, with nothing to go back to; it moves the lobby to the menu.
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->ClearScreenStack();
    // The step shows, or the callback runs, once the play window has opened.
    _playWindowCallback = std::move(callback);
    // If the window does not open, the callback runs now. It is taken out of the member first, so
    // a later opening does not run it a second time.
    if (!PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->PlayWindowPresenter.Id(), false) &&
        _playWindowCallback)
        std::exchange(_playWindowCallback, nullptr)();
}

// A callback takes the place of showing the step.
void TutorialManager::StartPlayWindowTutorial(BattleshipMenuType menu, Action callback) {
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->ToLobbyMenu(menu, false);
    if (callback)
        callback();
    else
        ShowHardTutorial();
}

void TutorialManager::OnTutorialLevelChanged(const TutorialLevelChangedEventResponse& event) {
    Log::Info("TUTORIAL LEVEL CHANGED");
    // Stored before the next start, which reads it: a pushed level of 4 rules out the indexes up
    // to 4. If an unlock tutorial is running, ScreenGate refuses and it goes on.
    _currentUnlockLevel = event.NewLevel;
    StartHardTutorialHere();
}

// A pause leaves step and priority alone. Pointers on show hear of it here, later ones read
// Paused().
void TutorialManager::PauseActive(bool paused) {
    _paused = paused;
    const TutorialConfig* active = _active.Get();
    Broadcast([&](ITutorialTarget& target) { target.OnPauseActiveTutorial(active, paused); });
}

void TutorialManager::Register(ITutorialTarget& target) {
    if (target.Index >= 0)
        return;
    const auto hole = std::ranges::find(_registry, nullptr);
    // Without a hole, find gives end(), whose distance from begin() is the size: with three filled
    // slots the index is 3, just where push_back puts the target. It is computed first because
    // push_back may invalidate the iterator.
    target.Index = static_cast<int32_t>(hole - _registry.begin());
    if (hole == _registry.end())
        _registry.push_back(&target);
    else
        *hole = &target;
}

void TutorialManager::Unregister(ITutorialTarget& target) {
    if (target.Index < 0)
        return;
    // The slot must still hold this target, or a stale index would empty the place of another one.
    if (static_cast<size_t>(target.Index) < _registry.size() && _registry[target.Index] == &target)
        _registry[target.Index] = nullptr;
    target.Index = -1;
}

void TutorialManager::ForceUpdateTutorial() {
    Broadcast([](ITutorialTarget& target) { target.UpdateTutorial(); });
}

// The prologue

Ref<IModeData> TutorialManager::StoryMode() const {
    if (!_modeManager)
        return nullptr;
    const Ref<IModeData> story = _modeManager->Mode(MechanicConfig::Instance()->StoryModeConfig.Id());
    // A mode that is not available counts as absent, which also means no prologue.
    return story && story->Available() ? story : nullptr;
}

bool TutorialManager::IsPrologue() const {
    const Ref<IModeData> story = _skipTutorial ? nullptr : StoryMode();
    if (!story)
        return false;
    const Ptr<ModePointData> last = story->LastPoint();
    // A story without a last point is still in the prologue. With a lock level of 5, a last point
    // of 4 keeps the prologue on and 5 ends it.
    return !last || last->Number() < MechanicConfig::Instance()->TutorialLockLevel;
}

void TutorialManager::StartPrologueMission(Callback<void(bool started)> result) {
    const Ref<IModeData> story = StoryMode();
    const Ptr<ModePointData> next = story ? story->NextPoint() : nullptr;
    // Just a next point numbered 1 or lower is started; from 2 on the caller is told false at
    // once.
    if (!next || next->Number() > 1) {
        result(false);
        return;
    }
    const StartMissionInfo info{.Mode = MechanicConfig::Instance()->StoryModeConfig.Id(),
                                .Point = next->Number(),
                                .Complexity = MissionComplexity::Easy,
                                .IsCoop = false};
    _modeManager->StartMission(info, std::nullopt, {this, [result](bool started, uint64_t) { result(started); }});
}

void TutorialManager::OnSceneReady(SceneController& scene) {
    Log::Info("[TutorialManager] Scene is {0}", TypeName(typeid(scene)));
    // The flag keeps the handler from being added twice when several scenes become ready during
    // the prologue.
    if (IsPrologue() && !_watchingMissions) {
        _watchingMissions = true;
        _modeManager->ModeMissionFinishEvent.Add(this, &TutorialManager::OnMissionFinish);
    }
}

void TutorialManager::OnMissionFinish(const Ptr<ModeConfig>& mode) {
    // While IsPrologue() still holds after a story mission, the handler stays and waits for the
    // next one.
    if (!mode || mode->ConfigId() != MechanicConfig::Instance()->StoryModeConfig.ConfigId() || IsPrologue())
        return;
    // The flag is set and the handler removed before the event, so its listeners find the prologue
    // already closed.
    _needAnimationAfterPrologue = true;
    _watchingMissions = false;
    _modeManager->ModeMissionFinishEvent.Remove(this, &TutorialManager::OnMissionFinish);
    PrologueFinishEvent();
}

} // namespace corvane
