#pragma once

#include "base/block_pool.h"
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
    // One is made for every timer, and a battle starts timers as it goes: the memory of those that have gone is used
    // again.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }
    // A callback that has no use for its token is kept as it is: wrapping it in one that takes the token would cost
    // an allocation on every registration.
    explicit DisposableToken(Callback<void(A...)> callback) : _plain(std::move(callback)) {}

    bool Disposed() const { return !_callback && !_plain; }
    void Dispose() override {
        _callback = nullptr;
        _plain = nullptr;
    }
    void Run(A... arguments) {
        if (_plain)
            _plain(arguments...);
        else
            _callback(Ptr(this), arguments...);
    }

private:
    Callback<void(Token, A...)> _callback;
    Callback<void(A...)> _plain;
};

// A table of timers on one clock. Timers that are due together fire newest first. A repeating one is rescheduled from
// the moment it fired, so it never catches up.
class TimerController {
public:
    explicit TimerController(std::function<double()> clock) : _clock(std::move(clock)) {}

    // A period of 0 fires once.
    Token RegisterTimer(double delay, double period, Callback<void(Token)> callback);
    Token RegisterTimer(double delay, double period, Action callback);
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

    Token Register(double delay, double period, Ptr<DisposableToken<>> timer);
    void Fire(size_t index, double now);
    void DropDisposed();

    std::function<double()> _clock;
    std::vector<Data> _list;
    double _nextTimerTime = Never;
    bool _firing = false;
};

} // namespace corvane
