/*
 * Turns timer requests into registrations with MainThread and keeps no state of its own. A period
 * of 0 makes a timer that fires once.
 */
#include "game/ground/foundation/dispatcher/observable_utils.h"

#include "game/ground/foundation/dispatcher/main_thread.h"

namespace corvane::ObservableUtils {
namespace {

// The wrapper takes over the owner, so it ends when the original callback would. An empty callback
// stays empty, because a wrapper around it would pass for a real one.
template <class... A>
Callback<void(Token, A...)> IgnoringToken(const Callback<void(A...)>& callback) {
    if (!callback)
        return nullptr;
    return {callback.GetOwner(), [callback](const Token&, A... arguments) { callback(arguments...); }};
}

} // namespace

Token NextFrame(Action callback) {
    return NextFrames(1, std::move(callback));
}

Token NextFrames(int count, Action callback) {
    // A count of -1 becomes 0; cast unclamped, it would be an enormous unsigned delay.
    return MainThread::RegisterFrameTimerEvent(static_cast<uint64_t>(std::max(count, 0)), 0, std::move(callback));
}

Token Timer(float seconds, Action callback) {
    return MainThread::RegisterTimerEvent(seconds, 0, std::move(callback));
}

Token TimerMs(int milliseconds, Action callback) {
    // The cast comes before the division, so 250 gives 0.25 and not 0.
    return Timer(static_cast<float>(milliseconds) / 1000, std::move(callback));
}

Token PeriodTimer(float seconds, Action callback) {
    // The first call comes after one whole period, not at once.
    return MainThread::RegisterTimerEvent(seconds, seconds, std::move(callback));
}

Token RealTimer(double seconds, Action callback) {
    return MainThread::RegisterRealTimerEvent(static_cast<float>(seconds), 0, std::move(callback));
}

Token EveryPause(Callback<void(bool)> callback) {
    return MainThread::RegisterPauseEvent(IgnoringToken(callback));
}

void ReleaseTokens(std::vector<Token>& tokens) {
    while (!tokens.empty()) {
        // Each token leaves the list before it is disposed, so code that this sets off never meets
        // it there.
        Token last = std::move(tokens.back());
        tokens.pop_back();
        last.Dispose();
    }
}

} // namespace corvane::ObservableUtils
