#include "engine/assets/asset_library.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/pages_one_a_frame.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/addons/i_addon_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/scenes/i_scene_controller.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/open_scene_parameters.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_canvas.h"
#include "game/ground/windows/window_manager.h"
#include "game/ground/windows/window_manager_config.h"
#include "game/ground/windows/window_transition.h"

namespace corvane {
namespace {

// A sub-scene draws screens' pages that no screen's template reaches (the story map's chapters, their skies), and one
// stays loaded, hidden, once another is shown. The screen that shows it holds them while it is open, as it holds its
// own, so that once it has closed they stay only within the display's room for closed screens' pages, rather than until
// the next change of scene, and its next opening reads them ahead with its own over its transition. Once the sub-scene
// is known, the screen holds only what it draws: the pages of the one shown before, in this opening or the last, are
// let go of in the same frame, so that the opening takes no frame more, and are read ahead again should that one be
// shown again. One larger than that room would go as the screen closes and be made again in a frame of each opening:
// it is not held, and stays until the change of scene (no screen's page is so large, and a test keeps it so).
void HoldSubSceneArt(WindowBase& screen, ConfigId<SceneConfig> sceneId) {
    AssetLibrary* library = World::Current().GetIfMade<AssetLibrary>();
    const Ptr<SceneConfig> config = library && sceneId.Valid() ? sceneId.Load() : nullptr;
    if (!config)
        return;
    std::vector<Ptr<Texture>> pages = library->ScreenPagesOf(AssetPaths::MakeId(config->Link.Path()));
    std::erase_if(pages, [&](const Ptr<Texture>& page) { return page->DisplayBytes() > library->Art().KeptBytes; });
    screen.HoldSubScenePages(pages);
}

bool Names(const SceneObjectLink& link, PrefabId prefab) {
    return link.ConfigId() == prefab.Id;
}

} // namespace

bool WindowManager::OpenScreen(PrefabId prefab, Ptr<WindowData> data, bool instant, bool pushCurrentToStack) {
    if (!prefab.Valid())
        return false;
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    const bool hardTutorial = tutorial && tutorial->HardStarted();
    if (!hardTutorial && ReconnectIsDue(prefab)) {
        Runner::RestartApp(StringSystem::Strings->GetValueByKey("code_restart_app"));
        return false;
    }
    if (ReloadsForAddons(prefab, data))
        return true;
    if (prefab != _currentScreenPrefab) {
        PrefabId overridePrefab;
        Ptr<WindowData> overrideData;
        if (tutorial && tutorial->CheckHardTutorial(prefab, overridePrefab, overrideData)) {
            prefab = overridePrefab;
            data = overrideData ? overrideData : data;
        }
        return OpenScreenInternal(prefab, std::move(data), instant, pushCurrentToStack);
    }
    // The same screen again. Only the screen that is open itself takes the data; one that is still on its way does not.
    if (_currentScreen && _currentScreen->State() == WindowState::Open && _currentScreen->WindowData() &&
        _currentScreen->WindowData()->Prefab == prefab)
        _currentScreen->Reopen(std::move(data));
    return true;
}

// Add-ons that changed take effect with the next screen or window, through a reload of the scene that opens it.
bool WindowManager::SceneReloadDue(PrefabId prefab) const {
    const Ref<ISceneManager> scenes = AppContainerHolder::GetOptional<ISceneManager>();
    const Ref<IAddonManager> addons = AppContainerHolder::GetOptional<IAddonManager>();
    if (!scenes || !addons || !scenes->SceneId().Valid())
        return false;
    const Ptr<SceneConfig> scene = scenes->SceneId().Load();
    return scene && scene->AllowReload && addons->HasChanges() &&
           WindowManagerConfig::Instance()->AllowSceneReload(prefab.Id);
}

bool WindowManager::ReloadsForAddons(PrefabId prefab, const Ptr<WindowData>& data) const {
    if (!SceneReloadDue(prefab))
        return false;
    const Ptr<OpenSceneParameters> parameters = Make<OpenSceneParameters>();
    parameters->OverrideBaseWindow = prefab;
    parameters->OverrideBaseData = data;
    AppContainerHolder::GetOptional<ISceneManager>()->Reload(parameters, {});
    return true;
}

// A window keeps the screen under it: the reloaded scene opens the current screen again, then the windows that were
// open over it, and then the one asked for.
bool WindowManager::ReloadsForAddons(PrefabId prefab, Ptr<WindowData> data, bool instant, bool queued) {
    if (!SceneReloadDue(prefab))
        return false;
    const Ptr<OpenSceneParameters> parameters = Make<OpenSceneParameters>();
    parameters->OverrideBaseWindow = _currentScreenPrefab;
    parameters->OverrideBaseData = _currentScreen ? _currentScreen->WindowData() : nullptr;
    std::vector<Ptr<WindowData>> restored;
    const auto keep = [&](const Ref<WindowBehaviour>& window) {
        if (AllowRestoreWindow(window))
            restored.push_back(window->WindowData());
    };
    std::ranges::for_each(_orphanWindows, keep);
    if (_currentScreen)
        std::ranges::for_each(_currentScreen->Children(), keep);
    AppContainerHolder::GetOptional<ISceneManager>()->Reload(
        parameters, {this, [this, restored = std::move(restored), prefab, data = std::move(data), instant, queued] {
                         for (const Ptr<WindowData>& again : restored)
                             OpenWindowInternal(again->Prefab, again, true, false);
                         OpenWindowInternal(prefab, data, instant, queued);
                     }});
    return true;
}

bool WindowManager::AllowRestoreWindow(const Ref<WindowBehaviour>& window) {
    if (!window || !window->WindowData())
        return false;
    const WindowState state = window->State();
    return (state == WindowState::Open || state == WindowState::Opening) &&
           WindowManagerConfig::Instance()->AllowSceneReload(window->WindowData()->Prefab.Id);
}

bool WindowManager::ReconnectIsDue(PrefabId prefab) const {
    const std::optional<DateTime> due = _connectionManager ? _connectionManager->NeedReconnectTime() : std::nullopt;
    if (!due || !(*due < _timeManager->SystemTimeUTC()))
        return false;
    const auto& excluded = WindowManagerConfig::Instance()->BGDExcludedWindows;
    return std::ranges::none_of(excluded, [&](const SceneObjectLink& link) { return Names(link, prefab); });
}

bool WindowManager::OpenScreenInternal(PrefabId prefab, Ptr<WindowData> data, bool instant, bool pushCurrentToStack) {
    if (!data)
        data = Make<WindowData>();
    data->LastParameters.Instant = instant;
    const Ref<SceneObject> loaded = Load(prefab);
    if (!loaded) {
        Log::Error("Prefab is null.");
        return false;
    }
    if (!loaded->GetComponent<ScreenBehaviour>()) {
        Log::Error("Prefab '{0}' is not ScreenBehaviour.", prefab);
        return false;
    }
    data->Prefab = prefab;
    _currentScreenPrefab = prefab;
    _screenRequests.push_back({prefab, std::move(data), pushCurrentToStack});
    _screenChangeUnderway = true;
    if (!_runningScreenChanges)
        _screenChange = Global::Recursive(RunScreenChanges());
    return true;
}

Routine WindowManager::RunScreenChanges() {
    _runningScreenChanges = true;
    while (!_screenRequests.empty()) {
        ScreenRequest request = std::move(_screenRequests.front());
        _screenRequests.pop_front();
        co_yield OpenScreenRoutine(std::move(request));
        EndScreenChange();
    }
    _runningScreenChanges = false;
}

void WindowManager::EndScreenChange() {
    if (!_screenRequests.empty() || !_screenChangeUnderway)
        return;
    _screenChangeUnderway = false;
    StartNextQueued();
}

Routine WindowManager::OpenScreenRoutine(ScreenRequest request) {
    const Ptr<WindowData> screenData = request.Data;
    // The incoming screen's pages that were let go of are read and unpacked off the main thread while the transition
    // plays, so that no frame of the opening waits for a bundle.
    const Ref<AssetLibrary> library = World::Current().GetIfMade<AssetLibrary>();
    std::vector<Ptr<Texture>> ahead;
    if (library && screenData->Prefab.Valid())
        ahead = library->ReadScreenArtAhead(screenData->Prefab.Id);
    if (_currentScreen && !NeedExcludeTransition(screenData->Prefab)) {
        InputLock(this);
        // Their textures are made one a frame as their bytes come in while the fader comes up, and any left once it is
        // up one a frame after it: never all in the frame that makes the screen.
        const RoutineHandle show = Global::Launch(WindowTransition::Show());
        co_yield Ptr<Object>(Make<PagesOneAFrame>(library, std::move(ahead), [show] {
            return show && show->IsRunning() && WindowTransition::IsShowActive();
        }));
        InputUnLock(this);
    } else if (_currentScreen) {
        // Over a screen with no transition: the screen is made in the frame after its last page. One made after a
        // change of scene is made at once, as the windows restored with it expect; its scene reads its pages ahead.
        InputLock(this);
        co_yield Ptr<Object>(Make<PagesOneAFrame>(library, std::move(ahead)));
        InputUnLock(this);
    }
    // The incoming screen's pages are held before the outgoing screen lets go of its own. Kept on the display since the
    // incoming screen last closed, they would otherwise be the pages let go of longest ago when the outgoing screen's
    // pages leave more unheld than the display keeps, and be read and decoded again in the frame that opens it.
    ScreenArt::Hold incomingArt;
    if (library && screenData->Prefab.Valid()) {
        incomingArt = library->HoldScreenArt(screenData->Prefab.Id);
        library->ForgetReadAhead();
    }
    screenData->StackedBelow = nullptr;
    // The sub-scene that the outgoing screen shows is drawn until the incoming screen shows its own. Its pages stay
    // held until then: let go of as the screen closes, for want of room beside the incoming screen's, they were read
    // again by the display in the frames between, and then stayed on the display outside the room for closed screens'
    // pages until the next change of scene (the story map's chapter beside the dice board).
    ScreenArt::Hold outgoingSubScene;
    if (const Ref<ScreenBehaviour> outgoing = _currentScreen;
        library && outgoing && outgoing->State() != WindowState::Closed) {
        std::vector<Ptr<Texture>> drawn = outgoing->SubScenePages();
        std::erase_if(drawn, [](const Ptr<Texture>& page) { return !page || !page->IsResident(); });
        outgoingSubScene = library->Art().Take(std::move(drawn));
    }
    if (const Ref<ScreenBehaviour> outgoing = _currentScreen; outgoing && outgoing->State() != WindowState::Closed) {
        CloseAllChildWindows(outgoing.Get(), true);
        // A window listed as an orphan may still lie under the screen, and would go with it unclosed.
        for (const Ref<WindowBehaviour>& orphan : std::vector(_orphanWindows)) {
            if (orphan && orphan->Node().IsInside(outgoing->Node()))
                Close(*orphan, true);
        }
        outgoing->WindowData()->CloseToStack = request.PushCurrentToStack;
        screenData->StackedBelow = request.PushCurrentToStack ? outgoing->WindowData() : nullptr;
        Close(*outgoing, screenData->LastParameters.Instant);
        _currentScreen = nullptr;
    }

    const Ref<SceneObject> prefab = Load(request.Prefab);
    const Ref<WindowCanvas> canvas = WindowCanvas::Current();
    const Ref<ScreenBehaviour> screen =
        prefab ? Instantiate<ScreenBehaviour>(prefab, canvas ? canvas->ScreensTransform() : nullptr) : nullptr;
    CloseOverlay(nullptr);
    if (!screen) {
        Launch(WindowTransition::Hide());
        co_return;
    }
    _currentScreen = screen;
    const bool opening = screen->BeforeOpenInternal(*this, screenData);
    // The screen holds its pages itself now, or, cancelled, none.
    incomingArt.Release();
    if (!opening) {
        DispatchWindowCancelOpen(*screen);
        Launch(WindowTransition::Hide());
        co_return;
    }
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<ISceneController> controller = scenes ? scenes->ControllerAs<ISceneController>() : nullptr;
    if (controller) {
        co_yield controller->OpenSubScene(_openSceneId, std::move(_openSceneCallback));
        if (screen)
            HoldSubSceneArt(*screen, _openSceneId);
    }
    outgoingSubScene.Release();
    _openSceneId = {};
    _openSceneCallback = {};
    Launch(WindowTransition::Hide());
    if (controller)
        co_yield controller->ActivateCurrentScene(false);
    co_yield WindowBase::Open(screen, screenData->LastParameters.Instant);
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial(); tutorial && _screenRequests.empty())
        co_yield tutorial->StartHardTutorial(screenData->Prefab);
}

void WindowManager::Launch(Routine routine) {
    Global::Launch(std::move(routine));
}

bool WindowManager::NeedExcludeTransition(PrefabId toPrefab) const {
    const PrefabId from =
        _currentScreen && _currentScreen->WindowData() ? _currentScreen->WindowData()->Prefab : PrefabId::Invalid;
    const auto& exclusions = WindowManagerConfig::Instance()->TransitionExclusions;
    return std::ranges::any_of(exclusions, [&](const WindowManagerConfig::TransitionExcludeInfo& entry) {
        const bool fromFits = entry.From ? Names(entry.From, from) : true;
        const bool toFits = entry.To ? Names(entry.To, toPrefab) : true;
        return fromFits && toFits && (entry.From || entry.To);
    });
}

void WindowManager::OnScreenClosed(ScreenBehaviour& screen) {
    CloseOverlay(&screen);
    const Ptr<WindowData> data = screen.WindowData();
    if (data)
        data->StackedBelow = nullptr;
    if (!data || !data->CloseToStack)
        return;
    data->CloseToStack = false;
    const auto same = [&](const Ptr<WindowData>& entry) { return entry->Prefab == data->Prefab; };
    if (std::ranges::any_of(_screensStack, same)) {
        while (!_screensStack.empty()) {
            const bool found = same(_screensStack.back());
            _screensStack.pop_back();
            if (found)
                break;
        }
    }
    _screensStack.push_back(data);
}

void WindowManager::ForgetScreenBelow(WindowData& data) {
    const Ptr<WindowData> below = std::exchange(data.StackedBelow, nullptr);
    if (!below)
        return;
    // Its close animation may still be playing: it is not pushed when it ends.
    below->CloseToStack = false;
    std::erase(_screensStack, below);
}

void WindowManager::GoBack(ScreenBehaviour& screen, bool instant) {
    if (_screenChangeUnderway)
        return;
    const PrefabId leaving = screen.WindowData() ? screen.WindowData()->Prefab : PrefabId::Invalid;
    while (!_screensStack.empty()) {
        const Ptr<WindowData> entry = _screensStack.back();
        _screensStack.pop_back();
        if (entry->Prefab == leaving)
            continue;
        entry->FromStack = true;
        OpenScreen(entry->Prefab, entry, instant, false);
        return;
    }
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial(); tutorial && tutorial->IsPrologue()) {
        // The prologue has no base menu: the story map stands in for it, on the player's current chapter.
        ClearScreenStack();
        PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->StoryMapPresenter.Id(), false);
        return;
    }
    // The base menu: the play window with its default parameters, and nothing to go back to.
    ClearScreenStack();
    const UIPrefabConfig& prefabs = *UIPrefabConfig::Instance();
    if (!PresenterConfigExtensions::Open(prefabs.PlayWindowPresenter, false))
        OpenScreen(prefabs.PlayWindow.Id(), nullptr, instant, false);
}

void WindowManager::AbandonScreenChanges() {
    _screenRequests.clear();
    Global::Stop(_screenChange);
    _runningScreenChanges = false;
    for (RoutineHandle& load : std::exchange(_subSceneLoads, {}))
        Global::Stop(load);
    _openSceneId = {};
    _openSceneCallback = {};
    _screenChangeUnderway = false;
    InputUnLock(this);
    WindowTransition::HideNow();
}

// Sub-scenes

void WindowManager::OpenSubScene(ScreenBehaviour& screen, ConfigId<SceneConfig> sceneId,
                                 Callback<void(Ref<SubScene>)> callback) {
    if (!sceneId.Valid()) {
        Log::Error("SubScene is Invalid");
        if (callback)
            callback(nullptr);
        return;
    }
    if (screen.State() == WindowState::Opening) {
        _openSceneId = sceneId;
        _openSceneCallback = std::move(callback);
        return;
    }
    std::erase_if(_subSceneLoads, [](const RoutineHandle& load) { return !load; });
    _subSceneLoads.push_back(
        Global::Launch(OpenSubSceneRoutine(Ref<ScreenBehaviour>(&screen), sceneId, std::move(callback))));
}

Routine WindowManager::OpenSubSceneRoutine(Ref<ScreenBehaviour> screen, ConfigId<SceneConfig> sceneId,
                                           Callback<void(Ref<SubScene>)> callback) {
    InputLock(this);
    // The pages of a sub-scene that the screen hid before were let go of: they are read ahead while the transition
    // comes up and made one a frame, as a screen's are, so that the frame that shows it reads none.
    const Ref<AssetLibrary> library = World::Current().GetIfMade<AssetLibrary>();
    const Ptr<SceneConfig> config = library ? sceneId.Load() : nullptr;
    std::vector<Ptr<Texture>> ahead;
    if (config)
        ahead = library->ReadScreenArtAhead(AssetPaths::MakeId(config->Link.Path()));
    const bool readAhead = !ahead.empty();
    if (!readAhead) {
        co_yield WindowTransition::Show();
    } else {
        const RoutineHandle show = Global::Launch(WindowTransition::Show());
        co_yield Ptr<Object>(Make<PagesOneAFrame>(library, std::move(ahead), [show] {
            return show && show->IsRunning() && WindowTransition::IsShowActive();
        }));
    }
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<ISceneController> controller = scenes ? scenes->ControllerAs<ISceneController>() : nullptr;
    if (controller) {
        co_yield controller->OpenSubScene(sceneId, std::move(callback));
        // The screen that asked for it holds its pages, or none once that one has closed: a screen that has replaced
        // it meanwhile does not draw them, and would read them ahead at each of its openings and let go of its own.
        if (screen)
            HoldSubSceneArt(*screen, sceneId);
    }
    if (readAhead && library)
        library->ForgetReadAhead();
    Launch(WindowTransition::Hide());
    // The input stays locked until the sub-scene is active.
    if (controller)
        co_yield controller->ActivateCurrentScene(false);
    InputUnLock(this);
}

// Overlays

void WindowManager::OpenDefaultOverlay() {
    const Ref<WindowCanvas> canvas = WindowCanvas::Current();
    if (!canvas)
        return;
    for (const SceneObjectLink& link : canvas->DefaultOverlays()) {
        if (const Ref<SceneObject> prefab = link.Config())
            OpenOverlay(nullptr, prefab);
        else
            Log::Error("Can't load default overlay {0}", link.ToString());
    }
}

void WindowManager::OpenScreenOverlays(ScreenBehaviour& screen) {
    for (const Ref<SceneObject>& prefab : screen.CustomOverlays()) {
        if (prefab)
            OpenOverlay(&screen, prefab);
    }
}

void WindowManager::OpenOverlay(ScreenBehaviour* owner, const Ref<SceneObject>& prefab) {
    auto entry = std::ranges::find_if(_currentOverlays, [&](const WindowsOverlay& overlay) {
        return overlay.HasOwner == (owner != nullptr) && (!owner || overlay.Owner == owner);
    });
    if (entry == _currentOverlays.end()) {
        _currentOverlays.push_back({owner, owner != nullptr, {}});
        entry = std::prev(_currentOverlays.end());
    }
    entry->Overlays.push_back(Spawn(owner, prefab));
}

Ref<SceneObject> WindowManager::Spawn(ScreenBehaviour* owner, const Ref<SceneObject>& prefab) {
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = owner ? owner->Pool() : pools ? pools->UIPool() : nullptr;
    const Ref<WindowCanvas> canvas = WindowCanvas::Current();
    const Ref<SceneObject> parent = canvas ? canvas->OverlayTransform() : nullptr;
    if (!pool || !PoolEnabled())
        return corvane::Instantiate(prefab, parent);
    return pool->Spawn(prefab, prefab->LocalPosition(), Quaternion::Identity, parent);
}

void WindowManager::CloseOverlay(ScreenBehaviour* owner) {
    const auto entry = std::ranges::find_if(_currentOverlays, [&](const WindowsOverlay& overlay) {
        return owner ? overlay.HasOwner && overlay.Owner == owner : !overlay.HasOwner || !overlay.Owner;
    });
    if (entry == _currentOverlays.end())
        return;
    for (const Ref<SceneObject>& overlay : entry->Overlays) {
        if (!overlay)
            continue;
        if (PoolEnabled())
            DestroyOrMoveToPool(overlay);
        else
            overlay->Destroy();
    }
    _currentOverlays.erase(entry);
}

} // namespace corvane
