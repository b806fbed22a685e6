/*
 * Fires callbacks whose calendar time has come, once or at a period, each time ProcessTimers is
 * given a time. AddTimer hands out the timer itself as the token, and disposing it only empties
 * the callback. The list lets go of such a timer in the sweep that ends ProcessTimers.
 */
#include "game/ground/app/time/timer_container.h"

#include "base/block_pool.h"
#include "base/log.h"

namespace corvane {

class TimerToken final : public Object, public IDisposable {
public:
    TimerToken(DateTime expireTime, TimeSpan period, Callback<void(DateTime)> callback)
        : _expireTime(expireTime), _period(period), _callback(std::move(callback)) {}

    // Timers are set in the middle of battles, as a shop's offer comes due.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

    bool IsLive() const { return static_cast<bool>(_callback); }
    void Dispose() override { _callback = nullptr; }

    void FireIfDue(DateTime time) {
        if (_expireTime > time)
            return;
        if (!Periodic()) {
            Guarded([&] { _callback(time); });
            return Dispose();
        }
        // A call that throws is repeated in the next pass.
        Guarded([&] {
            // Catches up on missed periods: due at 10 s with a period of 1 s, a pass at 12.5 s
            // calls three times, each with 12.5, and leaves the timer due at 13.
            for (; IsLive() && _expireTime <= time; _expireTime += _period)
                _callback(time);
        });
    }

private:
    bool Periodic() const { return _period > TimeSpan::Zero; }

    DateTime _expireTime;
    TimeSpan _period;
    Callback<void(DateTime)> _callback;
};

Token TimerContainer::AddTimer(DateTime expireTime, TimeSpan period, Callback<void(DateTime)> callback) {
    return _timers.emplace_back(Make<TimerToken>(expireTime, period, std::move(callback)));
}

void TimerContainer::ProcessTimers(DateTime time) {
    // Callbacks may append to the list and make it reallocate, hence indexes and a count taken
    // beforehand.
    for (size_t i = 0, count = _timers.size(); i < count; ++i)
        _timers[i]->FireIfDue(time);
    std::erase_if(_timers, [](const Ptr<TimerToken>& timer) { return !timer->IsLive(); });
}

void TimerContainer::Clear() {
    // Only disposes, so that a callback may call this while ProcessTimers is still walking the
    // list by index.
    for (size_t i = 0; i < _timers.size(); ++i)
        _timers[i]->Dispose();
}

} // namespace corvane
