#pragma once

#include "base/token.h"

#include <chrono>
#include <cstdint>

// The one place where work crosses from other threads to the main thread, and the owner of the lightweight timers (see
// ObservableUtils). Each frame it runs what was posted, and then the timers on unscaled time, wall time and frames.
//
// Only Post may be called from another thread. After the application has quit, everything here is ignored.
namespace corvane::MainThread {

// Makes the dispatcher unless it exists. Whoever will post from another thread calls this first.
void Initialize();
// Drops the dispatcher with its posts and timers. The next use makes a fresh one.
void Release();

// Runs the action at the dispatcher's next update, or in the current one if that is still running posts.
// From another thread it is dropped while there is no dispatcher.
void Post(Action action);

// Between two frames, on the main thread: sleeps until the deadline, running what other threads post as it comes, so
// that an answer that crosses threads several times (a request serialised by a worker, sent, answered on the socket's
// thread, decoded by the worker) does not wait a whole frame at each crossing. Without a dispatcher it only sleeps.
void RunPostsUntil(std::chrono::steady_clock::time_point deadline);

// A period of 0 fires once. An empty callback gives an empty token.
Token RegisterTimerEvent(float delay, float period, Callback<void(Token)> callback);
Token RegisterRealTimerEvent(float delay, float period, Callback<void(Token)> callback);
Token RegisterFrameTimerEvent(uint64_t delay, uint64_t period, Callback<void(Token)> callback);
Token RegisterPauseEvent(Callback<void(Token, bool paused)> callback);
// The same, for a callback that has no use for its token.
Token RegisterTimerEvent(float delay, float period, Action callback);
Token RegisterRealTimerEvent(float delay, float period, Action callback);
Token RegisterFrameTimerEvent(uint64_t delay, uint64_t period, Action callback);

// A function for another thread, which passes its arguments on to the callback on the main one.
template <class... A>
std::function<void(A...)> PostingTo(Callback<void(A...)> callback) {
    Initialize();
    return [callback](A... arguments) { Post({callback.GetOwner(), [=] { callback(arguments...); }}); };
}

} // namespace corvane::MainThread
