/*
 * Keeps one loading screen on the loading canvas and feeds it each frame from the current progress
 * source. The first frame builds the start screen, shows the manager itself as a source and only
 * then reports readiness. Show pushes the previous source onto a list and picks the screen; Hide
 * takes a source out and falls back to the newest one left. When none is left, the screen goes
 * down and the hide event fires.
 */
#include "game/presentation/scenes/loadscreen_manager.h"

#include "base/text.h"
#include "engine/assets/asset_library.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/restart_logo.h"
#include "game/ground/app/runner.h"
#include "game/ground/engine_utils/addons/i_addon_manager.h"
#include "game/ground/foundation/statistics/loading_time_stat.h"
#include "game/presentation/scenes/loading_canvas.h"
#include "game/presentation/screens/system/loadscreen_window.h"

namespace corvane {

// Readiness is not reported here: the callback is kept until OnStart runs on the first frame.
void LoadscreenManager::Init(IContainer&, Action ready) {
    LoopManager::Register(this);
    _initCallback = std::move(ready);
}

void LoadscreenManager::OnShutdown() {
    LoopManager::Unregister(this);
    _current = nullptr;
    _initCallback = {};
    if (_window)
        _window->Node().Destroy();
    if (_canvasGo)
        _canvasGo->Destroy();
    _window = nullptr;
    _canvasGo = nullptr;
    _startGo = nullptr;
    _baseGo = nullptr;
    LoadingCanvas::SetInstance(nullptr);
    _initialized = false;
    _progressList.clear();
}

bool LoadscreenManager::Active() const {
    return _window && _window->IsActiveAndEnabled();
}

void LoadscreenManager::OnFrame() {
    if (!_initialized)
        OnStart();
    if (!_window || !_current)
        return;
    const std::string status = Text::ToLower(LoadingTimeStat::GetLastMessage().value_or(""));
    _window->SetProgress(_current->Progress(), _current->Message(), status);
}

void LoadscreenManager::OnStart() {
    if (const Ref<LoadingCanvas>& canvas = LoadingCanvas::Instance()) {
        _canvasGo = &canvas->Node();
        _startGo = MakeScreen(StartPrefab);
        _window = _startGo ? _startGo->GetComponent<LoadscreenWindow>() : nullptr;
    }
    // Set before Show(this), which activates the window only once this flag is true; it also keeps
    // OnFrame from starting twice.
    _initialized = true;
    if (_window)
        _window->SetProgress(0.01f, "", "");
    if (_current && _window)
        _window->Node().SetActive(true);
    Show(this);
    RestartLogo::Close();
    Runner::OnInitialized({this, [this] { Hide(this); }});
    // Emptied before the call, so it runs once. It runs even when there is no loading canvas, so
    // start-up does not wait for a screen.
    if (Action callback = std::exchange(_initCallback, {}))
        callback();
}

Ref<SceneObject> LoadscreenManager::MakeScreen(std::string_view path) {
    const Ptr<SceneObject> prefab = AssetLibrary::Current().LoadResource<SceneObject>(path);
    if (!prefab) {
        Log::Error("[LoadscreenManager] There is no loading screen {0}", path);
        return nullptr;
    }
    // Its pictures are no scene's: each scene lets go of them once it plays, and they are read again here.
    AssetLibrary& library = AssetLibrary::Current();
    const std::vector<uint32_t> reach = library.ResourceReach(path);
    for (const Ptr<Texture>& page : library.PagesOf(reach))
        page->MakeResident();
    library.Shared().NoteLoadingScreen(reach);
    const Ref<SceneObject> screen = Instantiate(Ref(prefab.Get()), _canvasGo, Keep::LocalPlacement);
    screen->SetName(prefab->Name());
    screen->SetAsFirstSibling();
    screen->SetActive(true);
    return screen;
}

// Asked only when a base screen is about to be made, so a change of add-ons does not touch the one
// already standing.
std::string LoadscreenManager::BaseScreenPath() const {
    // Until the managers are all ready, the add-ons may not have taken up their rules yet.
    const Ref<IAddonManager> addons = Runner::Initialized() ? _addonManager.GetOptional() : nullptr;
    return addons ? addons->GetLoadScreen(DefaultPrefab) : std::string(DefaultPrefab);
}

void LoadscreenManager::Show(Ref<ILoadingProgress> progress) {
    // OnStart sets the canvas, so a source shown before that, or with no canvas at all, is not
    // recorded.
    if (!_canvasGo)
        return;
    if (_current)
        _progressList.push_back(_current);
    if (_useStartPrefab) {
        if (!_startGo) {
            _startGo = MakeScreen(StartPrefab);
            _window = _startGo ? _startGo->GetComponent<LoadscreenWindow>() : nullptr;
        }
        if (const Ref<SceneObject> base = std::exchange(_baseGo, nullptr))
            base->Destroy();
    } else {
        // A source that asks for a screen of its own brings it up; the sources after it are shown on it.
        const std::string wanted = progress ? progress->Screen() : std::string();
        // With the default screen up, a source naming another path replaces it, while one with an
        // empty path or the same path keeps it.
        if (_baseGo && !wanted.empty() && wanted != _basePath) {
            // The window belongs to the screen about to be destroyed, so the reference is dropped
            // first.
            if (_window && &_window->Node() == _baseGo.Get())
                _window = nullptr;
            std::exchange(_baseGo, nullptr)->Destroy();
        }
        if (!_baseGo) {
            _basePath = wanted.empty() ? BaseScreenPath() : wanted;
            _baseGo = MakeScreen(_basePath);
            _window = _baseGo ? _baseGo->GetComponent<LoadscreenWindow>() : nullptr;
        }
        if (const Ref<SceneObject> start = std::exchange(_startGo, nullptr))
            start->Destroy();
    }
    _current = std::move(progress);
    if (_initialized && _window)
        _window->Node().SetActive(true);
    if (const Ref<LoadingCanvas>& canvas = LoadingCanvas::Instance(); canvas && canvas->Canvas())
        CanvasSystem::RebuildNow(canvas->Canvas()->Frame());
}

void LoadscreenManager::Hide(const Ref<ILoadingProgress>& progress) {
    HideLoading(progress);
}

// After Show(A) and Show(B), B is current and A is listed. Hiding B brings A back; hiding A first
// only removes it from the list, and B stays.
void LoadscreenManager::HideLoading(const Ref<ILoadingProgress>& progress) {
    _useStartPrefab = false;
    if (_current == progress)
        _current = nullptr;
    // A source shown several times is taken back at once.
    std::erase(_progressList, progress);
    if (_current)
        return;
    if (!_progressList.empty()) {
        _current = _progressList.back();
        _progressList.pop_back();
        return;
    }
    if (!_initialized || !_window)
        return;
    _window->SetProgress(0, "", "");
    // This is all that happens to the start screen here; the next Show destroys it, since the flag
    // cleared above now selects the base screen.
    _window->Node().SetActive(false);
    // Gone before the event, so that a listener may show the screen again.
    if (const Ref<SceneObject> base = std::exchange(_baseGo, nullptr)) {
        base->Destroy();
        if (_window && &_window->Node() == base.Get())
            _window = nullptr;
    }
    HideScreenEvent();
}

} // namespace corvane
