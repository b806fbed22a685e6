#pragma once

#include "base/token.h"

#include <limits>
#include <vector>

namespace corvane {

// A registration that is live until it is disposed or its callback's owner goes. The callback is handed the token,
// so that it can end itself.
template <class... A>
class DisposableToken : public Object, public IDisposable {
public:
    explicit DisposableToken(Callback<void(Token, A...)> callback) : _callback(std::move(callback)) {}

    bool Disposed() const { return !_callback; }
    void Dispose() override { _callback = nullptr; }
    void Run(A... arguments) { _callback(Ptr(this), arguments...); }

private:
    Callback<void(Token, A...)> _callback;
};

// A table of timers on one clock. Timers that are due together fire newest first. A repeating one is rescheduled from
// the moment it fired, so it never catches up.
class TimerController {
public:
    explicit TimerController(std::function<double()> clock) : _clock(std::move(clock)) {}

    // A period of 0 fires once.
    Token RegisterTimer(double delay, double period, Callback<void(Token)> callback);
    // Costs one reading of the clock unless something is due.
    void Update();
    // Also from inside a timer.
    void Clear();

private:
    static constexpr double Never = std::numeric_limits<double>::infinity();

    struct Data {
        double Period;
        double Time;
        Ptr<DisposableToken<>> Timer;
    };

    void Fire(size_t index, double now);
    void DropDisposed();

    std::function<double()> _clock;
    std::vector<Data> _list;
    double _nextTimerTime = Never;
    bool _firing = false;
};

} // namespace corvane
