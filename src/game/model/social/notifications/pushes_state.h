#pragma once

#include "game/model/social/notifications/notification_configs.h"

#include <map>
#include <unordered_map>

namespace corvane {

// The time points of a plan, earliest first, and the daily window that their times lie in.
class PushTimeLine {
public:
    struct Node {
        DateTime Time;
        std::vector<std::shared_ptr<PushNotifyInfo>> Pushes;
    };

    PushTimeLine(TimeSpan startNotify, TimeSpan endNotify) : _startNotify(startNotify), _endNotify(endNotify) {}

    // The first moment of the interval inside the window, rounded up to a whole multiple of the period. A time that
    // the rounding moves past the end of its stretch is kept.
    static std::optional<DateTime> CalcPushStart(const DateTimeInterval& interval, TimeSpan start, TimeSpan end,
                                                 int32_t period);
    std::optional<DateTime> CalcPushStart(const PushNotifyInfo& push) const {
        return CalcPushStart(push.TimeInterval, _startNotify, _endNotify, push.NotifyPeriodSec);
    }
    // Unrounded, for a push that moves out of a crowded moment.
    std::optional<DateTime> FirstAllowed(DateTime from, DateTime to) const;

    void Add(DateTime time, std::shared_ptr<PushNotifyInfo> push) { _nodes[time].push_back(std::move(push)); }
    std::map<DateTime, std::vector<std::shared_ptr<PushNotifyInfo>>>& Nodes() { return _nodes; }

private:
    std::map<DateTime, std::vector<std::shared_ptr<PushNotifyInfo>>> _nodes;
    TimeSpan _startNotify;
    TimeSpan _endNotify;
};

// The manager's plan: the sources, what has been handed to the notification centre, what was discarded, and the
// settings that the plan was made with.
class PushesState {
public:
    struct Selection {
        std::vector<PushTimeLine::Node> Chosen;
        std::vector<std::shared_ptr<PushNotifyInfo>> Discarded;
    };

    // A smaller number goes first. SoftUpdate, which has no entry, goes last.
    static int32_t PushesPriority(NotificationType kind);

    PushesState(int32_t maxNotificationsCount, const NotificationManagerConfig& config);

    // Held without ownership: a source that is gone drops out.
    std::vector<Ref<INotificationSource>> Sources;

    std::vector<std::pair<std::shared_ptr<PushNotifyInfo>, DateTime>> Scheduled() const { return _scheduled; }
    std::vector<std::shared_ptr<PushNotifyInfo>> Discarded() const { return _discarded; }

    PushTimeLine CreatePushTimeLine(const std::vector<std::shared_ptr<PushNotifyInfo>>& pushes, DateTime now,
                                    std::pair<TimeSpan, TimeSpan> window) const;
    Selection SelectPushes(PushTimeLine& timeLine) const;

    void AddScheduled(const std::shared_ptr<PushNotifyInfo>& push, DateTime time, NotificationSourceType sourceType);
    void AddDiscarded(const std::shared_ptr<PushNotifyInfo>& push);
    void RemoveScheduled(int32_t id);
    void Reset();
    bool SettingsChanged() const;

private:
    bool IsKnown(const PushNotifyInfo* push) const;

    std::vector<std::pair<std::shared_ptr<PushNotifyInfo>, DateTime>> _scheduled;
    std::vector<std::shared_ptr<PushNotifyInfo>> _discarded;
    std::unordered_map<NotificationType, int32_t> _counts;
    int32_t _maxNotificationsCount;
    std::unordered_map<NotificationType, int32_t> _limits;
    uint32_t _enabledNotifications = 0;
    int32_t _pushNotifyStart = 0;
    int32_t _pushNotifyEnd = 0;
};

} // namespace corvane
