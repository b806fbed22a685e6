#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"

namespace corvane {

// The clock of the economy: every expiry, cooldown and reset that the server sends is compared with SystemTimeUTC.
// "Localized" server times are shifted by the player's own offsets, so that daily resets fall at a local hour.
class ITimeManager : public IManager {
public:
    // Ten times a second and once a second of unscaled time. Missed ones collapse into one.
    Signal<> TickEvent;
    Signal<> SecondEvent;

    // The server's time as best known.
    virtual DateTime SystemTimeUTC() const = 0;
    DateTime SystemTimeTodayUTC() const { return SystemTimeUTC().Date(); }
    DateTime SystemTimeToday() const { return ToUserTime(SystemTimeUTC()).Date(); }

    virtual TimeSpan CurrentLocalTimeOffset() const = 0;
    virtual TimeSpan RandomLocalTimeOffset() const = 0;
    virtual DateTime ChangeLocalTimeExpire() const = 0;

    // A server instant on the device's local clock.
    virtual DateTime ToUserTime(DateTime serverUtcTime) const = 0;
    virtual DateTime LocalizedServerTimeToUserTime(DateTime serverTime, bool ignoreRandomShift) const = 0;
    virtual DateTime LocalizedServerUtcToServerUtc(DateTime localizedServerUtc, bool ignoreRandomShift) const = 0;
    DateTime ToServerTime(DateTime serverUtcTime) const { return serverUtcTime; }

    // Fires at the first tick at or after a server time. For a time that is past it calls back at once, and the token
    // is empty.
    virtual Token AddTimer(DateTime expireTime, Callback<void(DateTime now)> callback) = 0;
    virtual Token AddTimer(DateTime expireTime, Action callback) = 0;
    // Never at once. It catches up on every period that it has missed.
    virtual Token AddTimer(DateTime expire, TimeSpan period, Action callback) = 0;
};

} // namespace corvane
