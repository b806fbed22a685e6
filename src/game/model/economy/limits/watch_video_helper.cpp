/*
 * Stores, for each limit config, a time up to which the watched mark holds, and compares the
 * limit's current expiry with it.
 */
#include "game/model/economy/limits/watch_video_helper.h"

#include "game/ground/app/storage/settings.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/limit_config.h"

namespace corvane {

bool WatchVideoHelper::Available() const {
    return _limit && _limit->Available();
}

bool WatchVideoHelper::VideoWatched() const {
    if (!Available())
        return false;
    const uint32_t id = _limit->Config()->ConfigId();
    return Settings::Instance()->HasTimeByConfig(id) &&
           _limit->ExpireDate() <= Settings::Instance()->GetTimeByConfig(id);
}

void WatchVideoHelper::SetVideoWatched(bool watched) const {
    if (!_limit)
        return;
    const Ptr<LimitConfig> config = _limit->Config();
    if (!watched)
        return Settings::Instance()->ResetTimeByConfig(config->ConfigId());

    // With an expiry of 12:00 and a Duration of 3600 the stored time is 13:00: the mark holds
    // while the expiry is at most 13:00 and lapses once the limit renews to a later one. The min
    // keeps the sum within DateTime::MaxValue, so an expiry of MaxValue is stored unchanged.
    const DateTime expire = _limit->ExpireDate();
    const TimeSpan duration = TimeSpan::FromSeconds(config->Duration);
    Settings::Instance()->SetTimeByConfig(config->ConfigId(), expire + std::min(duration, DateTime::MaxValue - expire));
}

int WatchVideoHelper::Left() const {
    return Available() ? _limit->ValueLeft() : 0;
}

int WatchVideoHelper::Max() const {
    return Available() ? _limit->Max() : 0;
}

} // namespace corvane
