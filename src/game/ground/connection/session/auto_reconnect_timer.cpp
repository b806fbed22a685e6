/*
 * Counts a timeout down in unscaled frame time, renews the status text as the shown second
 * changes, and at zero drops its tick and hands over to the reconnect callback.
 */
#include "game/ground/connection/session/auto_reconnect_timer.h"

#include "engine/scene/time.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/dispatcher/main_thread.h"

#include <cmath>

namespace corvane {

AutoReconnectTimer::AutoReconnectTimer(float timeout, Reconnect reconnectCallback)
    : _timeout(timeout), _reconnectCallback(std::move(reconnectCallback)) {
    Start();
}

void AutoReconnectTimer::Start() {
    _lastReportedSeconds = -1;
    _seconds = _timeout;
    _updateEvents = MainThread::RegisterFrameTimerEvent(1, 1, {this, [this](Token) { Tick(); }});
}

void AutoReconnectTimer::Tick() {
    _seconds -= Time::UnscaledDelta();
    const int shown = std::max(0, static_cast<int>(std::nearbyint(_seconds)));
    // The text is rebuilt only when the rounded second changes: 5.4 and 4.6 both show 5. The count
    // is clamped at 0, so the starting -1 differs from it and the first tick reports.
    if (std::exchange(_lastReportedSeconds, shown) != shown) {
        _status = LocalizedWithVariables(LocalizationKeysConfig::ServerTimerWaiting, shown);
        ChangedEvent();
    }
    if (_seconds > 0)
        return;

    _status = Localized(LocalizationKeysConfig::ServerTimerConnect);
    _isConnecting = true;
    // The tick goes before the callback runs, or the next frame would ask for another reconnect.
    Release();
    ChangedEvent();
    _reconnectCallback({this, [this](bool success) {
                            _isConnecting = false;
                            if (!success)
                                Start();
                        }});
}

} // namespace corvane
