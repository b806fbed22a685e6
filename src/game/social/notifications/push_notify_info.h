#pragma once

#include "base/fields/enum_info.h"
#include "base/signal.h"
#include "game/engine_utils/date_time_interval.h"

namespace corvane {

enum class NotificationType : int32_t {
    Robbery = 0,
    VeridiumRestored = 1,
    ModeAvailability = 3,
    Events = 4,
    TechPointsRestored = 5,
    SoftUpdate = 6,
    Tournaments = 7,
};
CORVANE_ENUM(NotificationType, Robbery, VeridiumRestored, ModeAvailability, Events, TechPointsRestored, SoftUpdate,
             Tournaments)

// Static pushes are planned while the game runs; dynamic ones only when it goes to the background.
enum class NotificationSourceType : int32_t { Static = 0, Dynamic = 1 };
CORVANE_ENUM(NotificationSourceType, Static, Dynamic)

// One candidate push. The plan tells candidates apart by object, not by value.
class PushNotifyInfo final : public Object {
public:
    int32_t Id = 0;
    NotificationType Type = NotificationType::Robbery;
    // When it is worth showing, in UTC.
    DateTimeInterval TimeInterval = DateTimeInterval::Zero;
    // In seconds: its time is a whole multiple of it, and a move shifts it by as much.
    int32_t NotifyPeriodSec = 1;
    bool MoveOnConflict = false;
    std::string Message;
    std::string DebugInfo;

    // While the game runs the push is withdrawn from this time on. The interval's start unless set.
    DateTime CanScheduleExpareTime() const {
        return _canScheduleExpareTime == DateTime::MinValue ? TimeInterval.Start : _canScheduleExpareTime;
    }
    void SetCanScheduleExpareTime(DateTime time) { _canScheduleExpareTime = time; }

    std::string ToString() const { return ToString(false); }
    // With the dates on the player's clock when asked.
    std::string ToString(bool userTime) const;

private:
    DateTime _canScheduleExpareTime = DateTime::MinValue;
};

// Something that offers pushes to the notification manager, which holds it without owning it.
class INotificationSource {
public:
    virtual ~INotificationSource() = default;

    // Static sources raise it when their pushes change.
    Signal<> PushChangeEvent;

    virtual NotificationSourceType Type() const = 0;
    virtual std::vector<Ptr<PushNotifyInfo>> GetNotifications() = 0;
};

} // namespace corvane
