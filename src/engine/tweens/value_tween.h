#pragma once

#include "base/math/vector.h"
#include "engine/tweens/tween.h"

#include <functional>

namespace corvane {

// Moves a number, a vector or a colour from what it is at the start to an end value. The getter and the setter are
// called only while the owner lives.
template <class T>
class ValueTween : public Tween {
public:
    ValueTween(Owner owner, std::function<T()> get, std::function<void(T)> set, T to, float duration)
        : Tween(std::move(owner), duration), _get(std::move(get)), _set(std::move(set)), _to(to) {}

private:
    void Begin() override {
        _from = _get();
        if (_relative)
            _to = _from + _to;
    }

    void SwapEnds() override { std::swap(_from, _to); }

    void Show(float seconds, int loopsBefore, InnerCallbacks) override {
        _set(At(Progress(seconds) + static_cast<float>(loopsBefore)));
    }

    T At(float t) const {
        if (t == 1)
            return _to;
        if constexpr (std::is_integral_v<T>)
            return Saturate<T>(Round(std::lerp(static_cast<double>(_from), static_cast<double>(_to), t)));
        else
            return _from + (_to - _from) * t;
    }

    std::function<T()> _get;
    std::function<void(T)> _set;
    T _from = {};
    T _to;
};

} // namespace corvane
