#pragma once

#include "base/fields/enum_info.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/engine_utils/date_time_interval.h"

namespace corvane {

// The kinds of local push, which the player can switch off one by one. There is no 2.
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

// A static source is asked again only when the whole static plan is made anew; a dynamic one whenever it says so.
enum class NotificationSourceType : int32_t { Static = 0, Dynamic = 1 };
CORVANE_ENUM(NotificationSourceType, Static, Dynamic)

// One push that a source would like shown while its interval lasts.
struct PushNotifyInfo {
    int32_t Id = 0; // Given by the notification manager.
    NotificationType Type = NotificationType::Robbery;
    DateTimeInterval TimeInterval = DateTimeInterval::Zero;
    int32_t NotifyPeriodSec = 1; // The step by which its time is rounded, and moved on a conflict.
    bool MoveOnConflict = false;
    std::string Message; // Already in the player's language.
    std::string DebugInfo;
    DateTime ExpareTime = DateTime::MinValue; // The minimum date is unset.

    // While the game runs the push is withdrawn from this time on: the interval's start unless set.
    DateTime CanScheduleExpareTime() const {
        return ExpareTime == DateTime::MinValue ? TimeInterval.Start : ExpareTime;
    }

    std::string ToString() const { return ToString(false); }
    // With the dates on the player's clock when asked.
    std::string ToString(bool userTime) const;
};

// Whatever plans local pushes: it tells the notification manager what it would show.
class INotificationSource {
public:
    virtual ~INotificationSource() = default;

    // The source's pushes have changed; all static pushes are planned again.
    Signal<> PushChangeEvent;

    virtual NotificationSourceType Type() const = 0;
    virtual std::vector<PushNotifyInfo> GetNotifications() = 0;
};

// Plans the device's local pushes from the sources that register with it, inside the player's daily window.
class INotificationManager : public IManager {
public:
    // Sends changed settings first, then withdraws what is due.
    virtual void UpdatePushes() = 0;
    // Once for each source: a second registration is ignored. Its PushChangeEvent plans the static pushes again.
    virtual void AddNotificationSource(INotificationSource& source) = 0;
    // Tells the server the window and the enabled kinds, without waiting for an answer.
    virtual void ApplyNotificationSettings() = 0;
    // Whether notifications are allowed.
    virtual void TryToGetPushPermissions(Callback<void(bool)> callback) = 0;
};

} // namespace corvane
