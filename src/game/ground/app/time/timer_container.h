#pragma once

#include "base/date_time.h"
#include "base/token.h"

#include <vector>

namespace corvane {

class TimerToken;

// Timers that are due at calendar times. Those due together fire in the order they were added; one that a callback
// adds waits for the next pass.
class TimerContainer {
public:
    // A period of zero fires once.
    Token AddTimer(DateTime expireTime, TimeSpan period, Callback<void(DateTime)> callback);
    void ProcessTimers(DateTime time);
    void Clear();

private:
    std::vector<Ptr<TimerToken>> _timers;
};

} // namespace corvane
