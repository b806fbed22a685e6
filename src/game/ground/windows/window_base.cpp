/*
 * Takes a window through Opening, Open, Closing and Closed, and looks after what it holds
 * meanwhile: screen art and at most one game pause. Hooks, handlers and broadcasts run in the
 * middle of these steps and may change the state or destroy the window, so the state is tested
 * again before a phase is completed. Art and pause are both let go on a finished close, on a
 * cancelled opening and on destruction.
 */
#include "game/ground/windows/window_base.h"

#include "base/fields/fields.h"
#include "engine/assets/asset_library.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/screen_pages_shown.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"

namespace corvane {
namespace {

// A screen's page that code gives an image of a window, beyond what its template reaches (another screen's art, a
// config's picture), is held by that window as the pages that it draws are: held by nothing, it stayed on the display
// outside the room for closed screens' pages until the next change of scene, under every screen opened meanwhile.
[[maybe_unused]] const bool drawnPagesHeld = [] {
    ScreenPagesShown::SetHook([](Image& image, const Ptr<Texture>& page) {
        // Inactive parents are searched too, so an image given its page while the window is hidden
        // still finds its holder.
        if (const Ref<WindowBase> window = image.Node().GetComponentInParent<WindowBase>(Inactive::Include))
            window->HoldDrawnPage(page);
    });
    return true;
}();

} // namespace

void WindowBase::Describe(Fields<WindowBase>& f) {
    f("OpenSound", &WindowBase::_openSound);
    f("CloseSound", &WindowBase::_closeSound);
    f("SpawnPoolName", &WindowBase::_spawnPoolName);
    f("MadeAhead", &WindowBase::_madeAhead);
}

void WindowBase::SetState(WindowState value) {
    // Setting the same state again plays no second sound and raises no second StateChanged.
    if (value == _state)
        return;
    _state = value;
    Log::Info("[Window({0})] State = {1}", Node().Name(), value);
    if (value == WindowState::Closed) {
        // The holds are dropped before the library hears of the closing, so by then this window
        // keeps no page.
        _art.clear();
        _subScenePages.clear();
        if (AssetLibrary* library = World::Current().GetIfMade<AssetLibrary>();
            library && _data && _data->Prefab.Valid())
            library->ClosedScreen(_data->Prefab.Id);
    }
    const SoundEventsChainLink& sound = value == WindowState::Closing   ? _closeSound
                                        : value == WindowState::Opening ? _openSound
                                                                        : SoundEventsChainLink::Empty;
    if (const Ref<ISoundManager> sounds = sound ? AppController::Sound() : nullptr)
        sounds->Execute(sound.Config().Get(), nullptr);
    // The local pointer keeps the data alive during the call, even if a handler gives the window
    // other data.
    if (const Ptr<corvane::WindowData> data = _data)
        data->StateChanged(*this, value);
}

Ref<SpawnPool> WindowBase::Pool() const {
    if (_spawnPoolName.empty())
        return nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    return pools ? (*pools)[_spawnPoolName] : nullptr;
}

void WindowBase::Safely(const std::function<void()>& step) const {
    Guarded(step, [&] { return Location(); });
}

void WindowBase::Send(EventType type) {
    Safely([&] { Node().Broadcast(corvane::ToString(type)); });
}

bool WindowBase::BeforeOpenInternal(IWindowManagerInternal& manager, Ptr<corvane::WindowData> data) {
    Manager = &manager;
    _data = std::move(data);
    Node().SetName(_data->Prefab.ToString());
    _art.clear();
    HoldArtOf(_data->Prefab);
    // A closing animation left over from an earlier showing must not run on into this opening.
    if (_closeAnimation)
        _closeAnimation->Stop(true);
    // PushPause is called only if the window wants a pause. When it returns false nothing is
    // recorded, and ReleasePause later has nothing to undo.
    const bool paused = ForcePause() && Tempo::PushPause(PauseTime());
    SetState(WindowState::Opening);
    Safely([&] { manager.DispatchWindowOpening(*this); });
    Safely([&] { BeforeOpen(); });
    Send(EventType::OnBeforeOpen);
    if (paused) {
        // Recorded even if the opening is cancelled, so that it is let go exactly once.
        _data->Paused = true;
        // Stored because PauseTime is virtual and could answer differently later; the pop must use
        // the value that was pushed.
        _data->_pauseTime = PauseTime();
    }
    if (_state == WindowState::Opening)
        return true;
    // The opening was cancelled, so the pause and art taken above are given back here.
    ReleasePause();
    _art.clear();
    return false;
}

void WindowBase::HoldArtOf(PrefabId prefab) {
    if (AssetLibrary* library = World::Current().GetIfMade<AssetLibrary>(); library && prefab.Valid())
        _art.push_back(library->HoldScreenArt(prefab.Id));
}

void WindowBase::HoldDrawnPage(const Ptr<Texture>& page) {
    AssetLibrary* library = World::Current().GetIfMade<AssetLibrary>();
    // A closed window is refused because holds are dropped on the change to Closed, which has
    // already happened.
    if (!library || !page || !page->LoadedWithScreens || !_data || !_data->Prefab.Valid() ||
        _state == WindowState::Closed)
        return;
    // A page that one of the holds already covers is not held a second time.
    for (const ScreenArt::Hold& hold : _art)
        if (std::ranges::find(hold.Pages(), page) != hold.Pages().end())
            return;
    _art.push_back(library->HoldFor(_data->Prefab.Id, page));
}

void WindowBase::HoldSubScenePages(const std::vector<Ptr<Texture>>& pages) {
    AssetLibrary* library = World::Current().GetIfMade<AssetLibrary>();
    if (!library || !_data || !_data->Prefab.Valid() || _state == WindowState::Closed)
        return;
    // The shown ones are held first, so that a page that both draw is never let go of in between.
    for (const Ptr<Texture>& page : pages)
        HoldDrawnPage(page);
    _subScenePages = pages;
    // The library answers with the pages to let go of. They leave this window's own holds first,
    // and only then is the art store told to drop them.
    const std::vector<Ptr<Texture>> others = library->ShowsSubScene(_data->Prefab.Id, pages);
    if (others.empty())
        return;
    for (ScreenArt::Hold& hold : _art)
        hold.LetGoOf(others);
    library->Art().LetGoOfNow(others);
}

// Needs the data that BeforeOpenInternal stores. It is static and takes a reference because the
// window may be destroyed while the animation plays.
Routine WindowBase::Open(Ref<WindowBase> window, bool instant) {
    window->_data->LastParameters.Instant = instant;
    if (const Ref<IWindowOpenAnimation> animation = window->_openAnimation;
        animation && window->_state == WindowState::Opening) {
        if (instant)
            animation->Instant();
        else
            co_yield animation->Play();
    }
    // During the animation the window may have gone or begun to close; it must not be marked Open
    // then.
    if (!window || window->_state != WindowState::Opening)
        co_return;
    window->SetState(WindowState::Open);
    window->Safely([&] { window->Manager->DispatchWindowOpen(*window); });
    window->Safely([&] { window->AfterOpen(); });
    // AfterOpen may have destroyed the window, so the reference is tested once more.
    if (window)
        window->Send(EventType::OnAfterOpen);
}

bool WindowBase::BeforeCloseInternal() {
    if (_openAnimation)
        _openAnimation->Stop(true);
    SetState(WindowState::Closing);
    Safely([&] { Manager->DispatchWindowClosing(*this); });
    Safely([&] { BeforeClose(); });
    Send(EventType::OnBeforeClose);
    // A hook or handler that moved the state away from Closing has cancelled the close.
    return _state == WindowState::Closing;
}

// Split in two so that FinishClosing can run the second half without the animation.
Routine WindowBase::Close(Ref<WindowBase> window, bool instant) {
    co_yield PlayClose(window, instant);
    co_yield CompleteClose(window);
}

Routine WindowBase::PlayClose(Ref<WindowBase> window, bool instant) {
    if (const Ref<IWindowCloseAnimation> animation = window->_closeAnimation) {
        if (instant)
            animation->Instant();
        else
            co_yield animation->Play();
    }
}

Routine WindowBase::CompleteClose(Ref<WindowBase> window) {
    // Does nothing if the close has already been completed or the window went during the
    // animation.
    if (!window || window->_state != WindowState::Closing)
        co_return;
    // Keeps the object alive through the manager's dispatch, which may let go of the window, so
    // that the pause can still be released after it.
    const Ptr<WindowBase> held = window.Lock();
    window->SetState(WindowState::Closed);
    window->Send(EventType::OnAfterClose);
    window->Safely([&] { window->AfterClose(); });
    co_yield window->Manager->DispatchWindowClosed(window);
    held->ReleasePause();
}

void WindowBase::FinishClosing() {
    if (_state != WindowState::Closing)
        return;
    // The running close is stopped first, or it would go on beside the new routine that completes
    // the closing.
    Global::Stop(_closing);
    if (_closeAnimation)
        _closeAnimation->Instant();
    _closing = Global::Recursive(CompleteClose(this));
}

void WindowBase::ActionClose() {
    if (_state != WindowState::Open)
        return;
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->CloseWindow(*this, false);
}

void WindowBase::ReleasePause() {
    if (!_data || !_data->Paused)
        return;
    // Cleared before the pop, so that the several paths that end here pop the pause only once.
    _data->Paused = false;
    Tempo::PopPause(_data->_pauseTime);
}

void WindowBase::OnCreate() {
    _openAnimation = Node().GetComponent<IWindowOpenAnimation>();
    _closeAnimation = Node().GetComponent<IWindowCloseAnimation>();
}

void WindowBase::OnDestroy() {
    // Manager is unset in a window that was never opened, which has nobody to tell.
    if (Manager)
        Manager->DispatchWindowLost(*this);
    // Covers a window destroyed without a regular close, whose pause would otherwise stay pushed.
    ReleasePause();
    _art.clear();
}

} // namespace corvane
