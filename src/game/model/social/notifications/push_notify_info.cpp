/*
 * Renders a push as one line of text, with its times in user time on request.
 */
#include "base/format.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/model/social/notifications/i_notification_manager.h"

namespace corvane {
namespace {

std::string Shown(DateTime time, bool userTime) {
    if (userTime) {
        // Without a container or a time manager the time is printed unconverted, and nothing in
        // the text tells the two cases apart. The conversion changes just the local copy.
        if (const Ptr<IContainer>& container = AppContainerHolder::Container())
            if (const Ref<ITimeManager> times = container->TryGet<ITimeManager>())
                time = times->ToUserTime(time);
    }
    return time.ToString("dd.MM.yyyy HH:mm");
}

} // namespace

std::string PushNotifyInfo::ToString(bool userTime) const {
    return Args("Type: {0}, Interval: [{1}] to [{2}], Message: {3}, DebugInfo: {4}. CanScheduleExpareTime: {5}.", Type,
                Shown(TimeInterval.Start, userTime), Shown(TimeInterval.End, userTime), Message, DebugInfo,
                Shown(CanScheduleExpareTime(), userTime));
}

} // namespace corvane
