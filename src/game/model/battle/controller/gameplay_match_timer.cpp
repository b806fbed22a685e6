/*
 * Counts down the wait for a co-op partner and shows it on the loading screen. Start registers the
 * timer for frames, OnFrame writes the share of time gone and the message into the shared progress
 * object, and at the limit the timer stops itself and runs the callback.
 */
#include "game/model/battle/controller/gameplay_match_timer.h"

#include "engine/scene/time.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"

#include <algorithm>
#include <cmath>

namespace corvane {

void GameplayLoadingProgress::SetProgress(float progress) {
    // std::clamp lets NaN through, so a value that is not finite becomes 0, infinity included.
    _progress = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
}

void GameplayLoadingProgress::Set(float progress, std::string message) {
    SetMessage(std::move(message));
    SetProgress(progress);
}

void GameplayMatchTimer::Start(Ref<GameplayLoadingProgress> progress, Action timeoutCallback) {
    _startWaiting = Time::Unscaled();
    _progress = std::move(progress);
    _timeoutCallback = std::move(timeoutCallback);
    _started = true;
    LoopManager::Register(this);
}

void GameplayMatchTimer::Stop() {
    LoopManager::Unregister(this);
    _started = false;
}

void GameplayMatchTimer::OnFrame() {
    if (!_started)
        return;
    const auto elapsed = static_cast<float>(Time::Unscaled() - _startWaiting);
    // Cut down to whole seconds: after 12.4 of 30 seconds the message says 17 and the progress is
    // about 0.41.
    const int remaining = static_cast<int>(std::max(0.0f, WaitingSecondTime - elapsed));
    if (_progress) {
        const std::string_view key = LocalizationKeysConfig::GameplayManagerWaitSecondPlayerTimerMsg;
        _progress->Set(elapsed / WaitingSecondTime,
                       StringSystem::Strings ? Localized(key, remaining) : std::string(key));
    }
    if (elapsed < WaitingSecondTime)
        return;
    // Stops before the callback, or a wait started inside it would be unregistered again.
    Stop();
    // Once: the action may start the next wait.
    if (const Action timeout = std::exchange(_timeoutCallback, {}))
        timeout();
}

} // namespace corvane
