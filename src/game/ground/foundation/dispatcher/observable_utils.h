#pragma once

#include "base/token.h"

#include <vector>

// The everyday timers. None follows the game's time scale. Each ends when its token is disposed or its owner goes.
//
//     _timer = ObservableUtils::Timer(2, {this, &Toast::Hide});
namespace corvane::ObservableUtils {

Token NextFrame(Action callback);
Token NextFrames(int count, Action callback);
Token Timer(float seconds, Action callback);
Token TimerMs(int milliseconds, Action callback);
Token PeriodTimer(float seconds, Action callback);
// On the wall clock: time in the background counts, and so does a change of the device's clock.
Token RealTimer(double seconds, Action callback);
// True when the application goes to the background, false when it returns.
Token EveryPause(Callback<void(bool paused)> callback);

inline void ReleaseToken(Token& token) {
    token.Dispose();
}
// From last to first, leaving the list empty.
void ReleaseTokens(std::vector<Token>& tokens);

} // namespace corvane::ObservableUtils
