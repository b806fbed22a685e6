#pragma once

#include "base/date_time.h"

#include <atomic>

namespace corvane {

// A wall clock that moves only when it is told to. It is the process's clock for as long as it lives, and any thread
// may read it.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime utc, TimeSpan localOffset = {})
        : _ticks(utc.Ticks()), _localOffset(localOffset.Ticks()), _previous(SetCurrent(this)) {}
    ~ManualWallClock() override { SetCurrent(_previous); }

    DateTime UtcNow() const override { return DateTime(_ticks, DateTimeKind::Utc); }
    TimeSpan LocalOffset(DateTime) const override { return TimeSpan(_localOffset.load()); }

    void Set(DateTime utc) { _ticks = utc.Ticks(); }
    void Advance(TimeSpan span) { _ticks += span.Ticks(); }
    // The device's time zone, as when it is carried to another.
    void SetLocalOffset(TimeSpan offset) { _localOffset = offset.Ticks(); }

private:
    std::atomic<int64_t> _ticks;
    std::atomic<int64_t> _localOffset;
    const WallClock* _previous;
};

} // namespace corvane
