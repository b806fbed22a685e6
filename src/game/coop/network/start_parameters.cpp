/*
 * Formats the start parameters for the log and runs a wait that calls back once unless it is
 * stopped.
 */
#include "game/coop/network/start_parameters.h"

#include "base/format.h"
#include "game/foundation/dispatcher/observable_utils.h"

namespace corvane {

namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string StartParameters::ToString() const {
    return Args("(StartParameters){{ SinglePlayer={0}, RoomName=\"{1}\", IsMaster={2}, MaxPower={3}, "
                "CurrentPower={4}, AllowReconnect={5} }}",
                Flag(SinglePlayer), RoomName, Flag(IsMaster), MaxPower, CurrentPower, Flag(AllowReconnect));
}

void WaitTimer::Start(double timeout, Action callback) {
    // Drops an earlier wait, so only the newest callback can run.
    Stop();
    _callback = std::move(callback);
    _waitToken = ObservableUtils::RealTimer(timeout, {this, &WaitTimer::OnExpired});
}

void WaitTimer::Stop() {
    _waitToken.Dispose();
    _callback = {};
}

void WaitTimer::OnExpired() {
    const Ptr<WaitTimer> hold(this);
    _waitToken = {};
    // Emptied before the call, so a callback that starts the timer again does not lose its new
    // callback.
    std::exchange(_callback, {})();
}

} // namespace corvane
