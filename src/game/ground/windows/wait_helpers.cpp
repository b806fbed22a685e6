/*
 * Conditions that hold a routine back for as long as KeepWaiting returns true. The animation waits
 * treat a missing player as a reason to end. WaitForAnyWindow looks up the current screen anew at
 * each poll and counts its time-out from construction.
 */
#include "game/ground/windows/wait_helpers.h"

#include "engine/animation/animation_player.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/screen_behaviour.h"

#include <cmath>

namespace corvane {

bool WaitForAnimationEnd::KeepWaiting() {
    return _animation && _animation->IsPlaying();
}

bool WaitForAllAnimationEnd::KeepWaiting() {
    return std::ranges::any_of(
        _animations, [](const Ref<AnimationPlayer>& animation) { return animation && animation->IsPlaying(); });
}

WaitForAnimationClipEnd::WaitForAnimationClipEnd(Ref<AnimationPlayer> animation, std::string_view name)
    : _animation(std::move(animation)) {
    const Ref<ClipState> state = _animation ? _animation->State(name) : nullptr;
    // The limit stays at -1 here, so the first poll ends the wait.
    if (!state)
        return;
    const float length = state->Length();
    // For a clip of 2 seconds, a time of 0.5 leaves 1.5. A time of 5 is 1 second into the third
    // pass, which leaves 1.
    const float time = state->Time();
    // Past its length a looping clip is in a later pass: what is left is the rest of that pass.
    _maxTime = time > length && length > 0 ? length - std::fmod(time, length) : length - time;
}

bool WaitForAnimationClipEnd::KeepWaiting() {
    if (!_animation)
        return false;
    // Each poll uses up the limit, so KeepWaiting must be called once a frame and not as a mere
    // query.
    _maxTime -= Time::UnscaledDelta();
    return _animation->IsPlaying() && _maxTime > 0;
}

bool WaitForAnimationStart::KeepWaiting() {
    return _animation && !_animation->IsPlaying();
}

WaitForAnyWindow::WaitForAnyWindow(std::vector<PrefabId> prefabs, float timeout)
    : _prefabs(std::move(prefabs)), _timeout(timeout), _startTime(DateTime::UtcNow()) {}

WaitForAnyWindow::WaitForAnyWindow(const std::vector<SceneObjectLinkSafe>& prefabs, float timeout)
    : _timeout(timeout), _startTime(DateTime::UtcNow()) {
    for (const SceneObjectLinkSafe& prefab : prefabs)
        _prefabs.push_back(prefab.Id());
}

bool WaitForAnyWindow::AnyOpen() const {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    // Without a manager or a screen nothing counts as open, and the wait goes on until its
    // time-out.
    if (!screen)
        return false;
    const auto isOpen = [](const WindowBase* window) { return window && window->State() == WindowState::Open; };
    return std::ranges::any_of(_prefabs, [&](PrefabId prefab) {
        // A prefab may be the screen itself, a window that the screen holds or an orphan window of
        // the manager, so all three are tried.
        return (screen->WindowData() && screen->WindowData()->Prefab == prefab && isOpen(screen.Get())) ||
               isOpen(screen->GetWindow(prefab).Get()) || isOpen(windows->GetOrphanWindow(prefab).Get());
    });
}

bool WaitForAnyWindow::KeepWaiting() {
    if (AnyOpen())
        return false;
    return _timeout <= 0 || (DateTime::UtcNow() - _startTime).TotalSeconds() <= _timeout;
}

} // namespace corvane
