/*
 * Answers each question about the time from one settable value, so a test moves time by assigning
 * Now. Conversions hand their argument back and the offsets are empty, which makes user time and
 * server time the same. Init calls ready before it returns, so whoever waits for the clock goes on
 * at once.
 */
#pragma once

#include "game/ground/app/time/i_time_manager.h"

namespace corvane {

// A server clock that stands where a test puts it, with no local offsets; its timers never fire.
class StillClock : public Object, public ITimeManager {
public:
    DateTime Now;

    StillClock() = default;
    explicit StillClock(DateTime now) : Now(now) {}

    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    DateTime SystemTimeUTC() const override { return Now; }
    TimeSpan CurrentLocalTimeOffset() const override { return {}; }
    TimeSpan RandomLocalTimeOffset() const override { return {}; }
    DateTime ChangeLocalTimeExpire() const override { return {}; }
    DateTime ToUserTime(DateTime time) const override { return time; }
    DateTime LocalizedServerTimeToUserTime(DateTime time, bool) const override { return time; }
    DateTime LocalizedServerUtcToServerUtc(DateTime time, bool) const override { return time; }
    // The callback is dropped and the token is empty, so code under test must not wait for a
    // timer.
    Token AddTimer(DateTime, Callback<void(DateTime)>) override { return {}; }
    Token AddTimer(DateTime, Action) override { return {}; }
    Token AddTimer(DateTime, TimeSpan, Action) override { return {}; }
};

} // namespace corvane
