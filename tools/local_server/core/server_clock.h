#pragma once

#include "game/ground/foundation/utils/time_utils.h"

namespace corvane {

// The server's time: the process's wall clock, so a test's virtual one too, plus a shift of its own. It counts whole
// seconds, as the wire does, so that a time is the same in every form.
class ServerClock {
public:
    int64_t UnixNow() const { return TimeUtils::ToUnixTime(DateTime::UtcNow() + _shift); }
    DateTime Now() const { return TimeUtils::FromUnixTime(UnixNow()); }

    void Advance(TimeSpan span) { _shift = _shift + span; }

private:
    TimeSpan _shift;
};

} // namespace corvane
