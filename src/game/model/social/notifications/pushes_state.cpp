/*
 * Plans which pushes go out at which moment and keeps a record of the outcome. CreatePushTimeLine
 * places new pushes on a timeline and SelectPushes thins it by kind limits and by the cap per
 * moment; both leave the state as it was. A selection takes effect through AddScheduled and
 * AddDiscarded, whose lists make IsKnown keep those pushes out of the next timeline. Scheduling
 * also updates the per-kind counts and the push lists in Settings, and Reset empties all of these.
 */
#include "game/model/social/notifications/pushes_state.h"

#include "game/ground/app/storage/settings.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/social/notifications/notification_helper.h"

#include <algorithm>

namespace corvane {

std::optional<DateTime> PushTimeLine::CalcPushStart(const DateTimeInterval& interval, TimeSpan start, TimeSpan end,
                                                    int32_t period) {
    const DateTimeInterval stretch = TimeUtils::DayClamp(interval.Start, interval.End, start, end);
    if (stretch.IsZero())
        return std::nullopt;
    // A period of 0 or less counts as one second, so the rounding step stays positive. With a
    // period of 600, a stretch that starts at 10:03 gives 10:10.
    return TimeUtils::Ceiling(stretch.Start, TimeSpan::FromSeconds(std::max(period, 1)));
}

std::optional<DateTime> PushTimeLine::FirstAllowed(DateTime from, DateTime to) const {
    const DateTimeInterval stretch = TimeUtils::DayClamp(from, to, _startNotify, _endNotify);
    return stretch.IsZero() ? std::nullopt : std::optional(stretch.Start);
}

int32_t PushesState::PushesPriority(NotificationType kind) {
    switch (kind) {
    case NotificationType::Robbery: return 0;
    case NotificationType::Events: return 1;
    case NotificationType::Tournaments: return 2;
    case NotificationType::ModeAvailability: return 3;
    case NotificationType::TechPointsRestored: return 4;
    case NotificationType::VeridiumRestored: return 5;
    default: return std::numeric_limits<int32_t>::max();
    }
}

PushesState::PushesState(int32_t maxNotificationsCount, const NotificationManagerConfig& config)
    : _maxNotificationsCount(maxNotificationsCount) {
    for (const auto& limit :
         config.PushCountLimits.value_or(std::vector<std::optional<NotificationManagerConfig::InputOutputData>>())) {
        // A kind listed twice keeps its last limit, and a kind without an entry has none. A limit
        // of 0 discards each push of that kind, since a count of 0 already reaches it.
        if (limit)
            _limits[limit->id] = limit->Limit;
    }
}

// Compares addresses, not ids or contents: a source that builds a new object for the same push
// gets it planned again.
bool PushesState::IsKnown(const PushNotifyInfo* push) const {
    return std::ranges::any_of(_scheduled, [&](const auto& entry) { return entry.first.get() == push; }) ||
           std::ranges::any_of(_discarded, [&](const auto& entry) { return entry.get() == push; });
}

PushTimeLine PushesState::CreatePushTimeLine(const std::vector<std::shared_ptr<PushNotifyInfo>>& pushes, DateTime now,
                                             std::pair<TimeSpan, TimeSpan> window) const {
    PushTimeLine timeLine(window.first, window.second);
    for (const std::shared_ptr<PushNotifyInfo>& push : pushes) {
        if (!push || !NotificationHelper::IsEnable(push->Type) || IsKnown(push.get()))
            continue;
        // An interval that has already begun is never planned, even while it is still open.
        if (push->TimeInterval.End < now || push->TimeInterval.Start < now)
            continue;
        if (const std::optional<DateTime> time = timeLine.CalcPushStart(*push))
            timeLine.Add(*time, push);
    }
    return timeLine;
}

// Points that a moved push creates lie later than the one it leaves, so the walk meets them in turn.
PushesState::Selection PushesState::SelectPushes(PushTimeLine& timeLine) const {
    Selection selection;
    // Works on a copy that starts from the pushes already scheduled, so earlier plans use up part
    // of each limit while the real counts wait for AddScheduled.
    std::unordered_map<NotificationType, int32_t> counts = _counts;
    auto& nodes = timeLine.Nodes();
    for (auto node = nodes.begin(); node != nodes.end(); ++node) {
        std::vector<std::shared_ptr<PushNotifyInfo>> pushes;
        for (const std::shared_ptr<PushNotifyInfo>& push : node->second) {
            const auto limit = _limits.find(push->Type);
            if (limit != _limits.end() && counts[push->Type] >= limit->second)
                selection.Discarded.push_back(push);
            else
                pushes.push_back(push);
        }
        // A cap of 0 or less lets any number of pushes share a moment.
        if (_maxNotificationsCount > 0 && std::ssize(pushes) > _maxNotificationsCount) {
            // The sort puts the pushes that must leave at the end, and being stable it keeps
            // timeline order within a kind. With a cap of 2, Events, Robbery and Tournaments
            // become Robbery, Events and Tournaments, and Tournaments leaves.
            std::ranges::stable_sort(
                pushes, {}, [](const std::shared_ptr<PushNotifyInfo>& push) { return PushesPriority(push->Type); });
            for (auto leaving = std::ssize(pushes) - 1; leaving >= _maxNotificationsCount; --leaving) {
                const std::shared_ptr<PushNotifyInfo> push = pushes[static_cast<size_t>(leaving)];
                // The search starts at least one second after this moment, so a push can't land
                // back on the node it leaves. With a period of 600, one that leaves 10:00 looks
                // from 10:10 up to the end of its interval.
                const std::optional<DateTime> moved =
                    push->MoveOnConflict
                        ? timeLine.FirstAllowed(node->first + TimeSpan::FromSeconds(std::max(push->NotifyPeriodSec, 1)),
                                                push->TimeInterval.End)
                        : std::nullopt;
                // Inserting into a std::map leaves the loop's iterator valid. The moved push meets
                // the limits and the cap again at its new moment, and it is counted where it is
                // finally chosen.
                if (moved)
                    nodes[*moved].push_back(push);
                else
                    selection.Discarded.push_back(push);
            }
            pushes.resize(static_cast<size_t>(_maxNotificationsCount));
        }
        if (pushes.empty())
            continue;
        for (const std::shared_ptr<PushNotifyInfo>& push : pushes)
            ++counts[push->Type];
        selection.Chosen.push_back({node->first, std::move(pushes)});
    }
    return selection;
}

void PushesState::AddScheduled(const std::shared_ptr<PushNotifyInfo>& push, DateTime time,
                               NotificationSourceType sourceType) {
    if (std::ranges::any_of(_scheduled, [&](const auto& entry) { return entry.first.get() == push.get(); }))
        return;
    _scheduled.emplace_back(push, time);
    Settings& settings = *Settings::Instance();
    auto& stored = sourceType == NotificationSourceType::Static ? settings.StaticPushes : settings.DynamicPushes;
    // The entry is keyed by id and holds the expiry along with the planned time.
    stored.Set(push->Id, {push->CanScheduleExpareTime(), time});
    settings.Apply();
    ++_counts[push->Type];
}

void PushesState::AddDiscarded(const std::shared_ptr<PushNotifyInfo>& push) {
    if (std::ranges::none_of(_discarded, [&](const auto& entry) { return entry.get() == push.get(); }))
        _discarded.push_back(push);
}

void PushesState::RemoveScheduled(int32_t id) {
    Settings& settings = *Settings::Instance();
    // The plan doesn't remember which source type a push had, so the id is removed from both
    // lists, even when no scheduled push carries it.
    settings.StaticPushes.Remove(id);
    settings.DynamicPushes.Remove(id);
    settings.Apply();
    const auto found = std::ranges::find_if(_scheduled, [&](const auto& entry) { return entry.first->Id == id; });
    if (found == _scheduled.end())
        return;
    // The count has to drop before the erase, which invalidates the iterator.
    --_counts[found->first->Type];
    _scheduled.erase(found);
}

void PushesState::Reset() {
    Settings& settings = *Settings::Instance();
    // These three values are what SettingsChanged compares against, so a change made after this
    // call is reported until the next Reset.
    _enabledNotifications = settings.EnabledNotifications();
    _pushNotifyStart = settings.PushNotifyStart();
    _pushNotifyEnd = settings.PushNotifyEnd();
    settings.StaticPushes.Clear();
    settings.DynamicPushes.Clear();
    settings.Apply();
    _scheduled.clear();
    _discarded.clear();
    _counts.clear();
}

bool PushesState::SettingsChanged() const {
    const Settings& settings = *Settings::Instance();
    return settings.EnabledNotifications() != _enabledNotifications || settings.PushNotifyStart() != _pushNotifyStart ||
           settings.PushNotifyEnd() != _pushNotifyEnd;
}

} // namespace corvane
