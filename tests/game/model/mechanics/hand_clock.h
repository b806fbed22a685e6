#pragma once

#include "game/ground/app/still_clock.h"

#include <algorithm>
#include <map>
#include <optional>

namespace corvane {

// A server clock that a test moves by hand; its timers fire as it passes them, in the order they were set.
class HandClock final : public StillClock {
public:
    using StillClock::AddTimer;

    Token AddTimer(DateTime expire, Callback<void(DateTime)> callback) override {
        return AddTimer(expire, Action(Owner::None(), [callback] { callback(DateTime()); }));
    }
    Token AddTimer(DateTime expire, Action callback) override {
        const int id = ++_next;
        _timers.insert_or_assign(id, std::pair(expire, callback));
        return Token::Calling({Owner::None(), [this, id] { _timers.erase(id); }});
    }

    size_t Timers() const { return _timers.size(); }
    // The time of the one timer that is set, if exactly one is.
    std::optional<DateTime> Pending() const {
        if (_timers.size() != 1)
            return std::nullopt;
        return _timers.begin()->second.first;
    }
    void MoveTo(DateTime time) {
        Now = time;
        for (auto due = Due(); due != _timers.end(); due = Due()) {
            const Action call = due->second.second;
            _timers.erase(due);
            call();
        }
    }

private:
    std::map<int, std::pair<DateTime, Action>>::iterator Due() {
        return std::ranges::find_if(_timers, [this](const auto& timer) { return timer.second.first <= Now; });
    }

    int _next = 0;
    std::map<int, std::pair<DateTime, Action>> _timers;
};

} // namespace corvane
