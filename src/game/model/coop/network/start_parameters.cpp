/*
 * Formats the start settings as one line of text, and runs a one-shot timer with at most one
 * waiting callback: starting again replaces it, stopping drops it uncalled.
 */
#include "game/model/coop/network/start_parameters.h"

#include "base/format.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"

namespace corvane {

namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string StartParameters::ToString() const {
    return "(StartParameters){ SinglePlayer=" + std::string(Flag(SinglePlayer)) + ", RoomName=\"" + RoomName +
           "\", IsMaster=" + Flag(IsMaster) + ", MaxPower=" + Args("{0}", MaxPower) +
           ", CurrentPower=" + Args("{0}", CurrentPower) + ", AllowReconnect=" + Flag(AllowReconnect) + " }";
}

void WaitTimer::Start(double timeout, Action callback) {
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
    // The member is emptied before the call, so a callback that starts the timer again keeps its
    // new wait.
    std::exchange(_callback, {})();
}

} // namespace corvane
