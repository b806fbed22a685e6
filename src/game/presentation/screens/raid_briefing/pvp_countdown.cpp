/*
 * Shows the time left until an end on a label and a bar, and runs a callback when it comes. The
 * tick only writes the text; the timer alone runs the callback. Countdown begins with Stop, so an
 * earlier run leaves no animation, tick or timer behind.
 */
#include "game/presentation/screens/raid_briefing/pvp_countdown.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<PVPCountdownBehaviour> registered;

} // namespace

void PVPCountdownBehaviour::Describe(Fields<PVPCountdownBehaviour>& f) {
    f.Base<Component>();
    f("_countdownText", &PVPCountdownBehaviour::_countdownText);
    f("_countdownBar", &PVPCountdownBehaviour::_countdownBar);
    f("_countdownPanel", &PVPCountdownBehaviour::_countdownPanel);
    f("_timeFormat", &PVPCountdownBehaviour::_timeFormat);
}

void PVPCountdownBehaviour::Countdown(DateTime startTime, DateTime expireTime, Action callback) {
    Stop();
    _expireTime = expireTime;
    // DateTime::MinValue stands for no end: the panel is hidden and the callback is not kept.
    const bool endless = expireTime == DateTime::MinValue;
    if (_countdownPanel)
        _countdownPanel->SetActive(!endless);
    const Ref<ITimeManager> time = AppController::Time();
    if (endless || !time)
        return;
    const DateTime now = time->SystemTimeUTC();
    const double total = (expireTime - startTime).TotalSeconds();
    const double remaining = (expireTime - now).TotalSeconds();
    // With 60 seconds in total and 45 left, the bar gets 45 seconds and the share 0.75. A total of
    // 0 or less gives 0 instead of a division.
    if (_countdownBar)
        _countdownBar->PlayCoroutineAnimation(static_cast<float>(std::max(remaining, 0.0)),
                                              total > 0 ? static_cast<float>(remaining / total) : 0.0f);
    // Subscribed and marked before the timer is added: a callback run inside AddTimer may call
    // Stop, which unsubscribes only when _ticking is set.
    time->TickEvent.Add(this, &PVPCountdownBehaviour::OnCountdownTick);
    _ticking = true;
    // An end that has passed runs the callback inside this call, and leaves no timer to keep.
    _expireTimer = time->AddTimer(expireTime, std::move(callback));
}

void PVPCountdownBehaviour::OnCountdownTick() {
    const Ref<ITimeManager> time = AppController::Time();
    if (!time)
        return;
    const DateTime now = time->SystemTimeUTC();
    // The text keeps its last value from here on.
    if (now >= _expireTime) {
        time->TickEvent.RemoveAll(this);
        _ticking = false;
        return;
    }
    if (!_countdownText)
        return;
    // Rounded down: 9.7 seconds show as 9, and the last second as 0.
    const auto seconds = static_cast<int64_t>(std::max(0.0, std::floor((_expireTime - now).TotalSeconds())));
    if (const Ref<IStringManager> strings = AppController::String()) {
        const FormatArgument left[] = {FormatArgument(seconds)};
        _countdownText->SetText(strings->GetValueFormat(_timeFormat, left));
    }
}

// May be called at any time and repeatedly, also before the first Countdown.
void PVPCountdownBehaviour::Stop() {
    if (_countdownBar)
        _countdownBar->KillAnimation();
    _expireTimer.Dispose();
    if (_ticking)
        if (const Ref<ITimeManager> time = AppController::Time())
            time->TickEvent.RemoveAll(this);
    _ticking = false;
}

} // namespace corvane
