/*
 * Keeps timers in an unsorted list, with the earliest due time beside it so that an idle update
 * ends after one comparison. Disposed entries stay in the list until a sweep removes them.
 */
#include "game/ground/foundation/dispatcher/timer_controller.h"

#include "base/log.h"

namespace corvane {

Token TimerController::RegisterTimer(double delay, double period, Callback<void(Token)> callback) {
    return Register(delay, period, Make<DisposableToken<>>(std::move(callback)));
}

Token TimerController::RegisterTimer(double delay, double period, Action callback) {
    return Register(delay, period, Make<DisposableToken<>>(std::move(callback)));
}

Token TimerController::Register(double delay, double period, Ptr<DisposableToken<>> timer) {
    // Sweeps only when the list would have to grow, and not during firing, when Update and Fire
    // hold indexes into it.
    if (!_firing && _list.size() == _list.capacity())
        DropDisposed();
    const Data& data = _list.emplace_back(Data{period, _clock() + delay, std::move(timer)});
    _nextTimerTime = std::min(_nextTimerTime, data.Time);
    return data.Timer;
}

void TimerController::Update() {
    const double now = _clock();
    if (now < _nextTimerTime)
        return;

    _firing = true;
    // Walking down from the size at the start leaves timers that callbacks add for a later update.
    for (size_t i = _list.size(); i-- > 0;) {
        if (_list[i].Time <= now)
            Fire(i, now);
    }
    _firing = false;

    DropDisposed();
    _nextTimerTime = Never;
    for (const Data& data : _list)
        _nextTimerTime = std::min(_nextTimerTime, data.Time);
}

void TimerController::Fire(size_t index, double now) {
    // The callback may register timers and so move the list's memory; hence the held pointer and
    // the fresh indexing afterwards.
    const Ptr<DisposableToken<>> timer = _list[index].Timer;
    Guarded([&] { timer->Run(); });
    if (_list[index].Period != 0)
        _list[index].Time = now + _list[index].Period;
    else
        timer->Dispose();
}

void TimerController::Clear() {
    for (size_t i = 0; i < _list.size(); ++i)
        _list[i].Timer->Dispose();
}

void TimerController::DropDisposed() {
    std::erase_if(_list, [](const Data& data) { return data.Timer->Disposed(); });
}

} // namespace corvane
