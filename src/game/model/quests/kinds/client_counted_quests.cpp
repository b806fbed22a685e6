/*
 * Implements the quest objects whose go-to button acts by itself, and those the client helps to
 * count. The link and video quests do nothing once completed; otherwise they ask the quest manager
 * to set a count, and the new value comes back later as a server change. The login quest only
 * starts the sign-in. The time-range quest fixes its window when constructed, converts it whenever
 * it is read, and hands reminders for the coming days to the notification manager.
 */
#include "game/model/quests/kinds/client_counted_quests.h"

#include "base/text.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/model/social/notifications/push_notification_config.h"
#include "game/model/social/social_utils.h"

namespace corvane {
namespace {

// Must stay lower case, since it is searched for in a lower-cased link.
constexpr std::string_view SocialNetworkDomain = "facebook.com";
constexpr std::string_view WebHostPrefix = "www.";
constexpr std::string_view RangeWarningKey = "daily_time_range_warning";

Ref<IQuestManager> QuestManager() {
    return AppContainerHolder::Get<IQuestManager>();
}

// These constants pair each config class with the quest class built for it, and are constructed
// during static initialisation.
const QuestKinds::Kind<GoToUrlQuestConfig, GoToUrlQuest> urlKind;
const QuestKinds::Kind<ViewVideoAdQuestConfig, ViewVideoAdQuest> videoKind;
const QuestKinds::Kind<SocialNetworkLoginQuestConfig, SocialNetworkLoginQuest> loginKind;
const QuestKinds::Kind<ConditionQuestConfig, ConditionQuest> conditionKind;
const QuestKinds::Kind<RangeTimeQuestConfig, RangeTimeQuest> rangeKind;

} // namespace

// --- GoToUrlQuest

bool GoToUrlQuest::IsSocialNetworkLink(std::string_view url) {
    const std::string lower = Text::ToLower(url);
    const std::string direct = "://" + std::string(SocialNetworkDomain) + "/";
    const std::string hosted = "://" + std::string(WebHostPrefix) + std::string(SocialNetworkDomain) + "/";
    return lower.find(direct) != std::string::npos || lower.find(hosted) != std::string::npos;
}

void GoToUrlQuest::Goto() {
    if (Completed())
        return;
    // Sets the count to 1 outright instead of adding to it, so a repeated press before the answer
    // asks for the same value. It is sent before the link opens and doesn't depend on how the
    // opening goes.
    QuestManager()->SetQuestCounter(Ptr<IQuestData>(this), 1, {});
    const std::string url = QuestConfig->Url.value_or("");
    if (IsSocialNetworkLink(url))
        PlatformTools::OpenFacebookUrl(url);
    else
        PlatformTools::OpenUrl(url);
}

// --- ViewVideoAdQuest

void ViewVideoAdQuest::Goto() {
    if (Completed())
        return;
    // The count is left alone here; it is raised only in OnVideoShown, once the result is known.
    AppContainerHolder::Get<IIronSourceAdManager>()->ShowVideo(VideoPlacement::Quest,
                                                               {this, &ViewVideoAdQuest::OnVideoShown});
}

void ViewVideoAdQuest::OnVideoShown(bool success) {
    // A declined or failed video changes nothing.
    if (!success)
        return;
    // The window goes up before the request, because the callback that hides it may only follow.
    // That callback runs on an Ok answer alone, so the window is also given a lifetime limit.
    ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, {});
    // The request carries a total, not a step: with a count of 2 it sends 3. The count is read
    // after the video, so changes that arrived meanwhile are included.
    QuestManager()->SetQuestCounter(Ptr<IQuestData>(this), static_cast<int32_t>(Count()) + 1,
                                    {this, [] { ISystemWindows::Current->HideSingleLoad(); }});
}

// --- SocialNetworkLoginQuest

void SocialNetworkLoginQuest::Goto() {
    // The config's own network is not the one signed in to.
    SocialUtils::LoginAndLink(SocialNetwork::Facebook, {});
}

// --- ConditionQuest

std::string ConditionQuest::Description() const {
    // Looks the key up directly and skips DescribeQuest, as there are no variables to fill in.
    return LocalizedOrKey(QuestConfig->Description.value_or(""));
}

// --- RangeTimeQuest

RangeTimeQuest::RangeTimeQuest(Ptr<RangeTimeQuestConfig> config) : CommonQuestBase(std::move(config)) {
    const DateTime today = AppContainerHolder::Get<ITimeManager>()->SystemTimeToday();
    // An offset in seconds from the day's start: 64800 gives 18:00.
    _beginTime = today.AddSeconds(static_cast<double>(QuestConfig->BeginTime));
    // Also measured from the day's start, not from the beginning of the window: 72000 gives 20:00,
    // two hours after the example above.
    _endTime = today.AddSeconds(static_cast<double>(QuestConfig->EndTime));
    // Registered last, when both times that GetNotifications reads are set. Without a notification
    // manager the quest still works, only without reminders.
    if (const Ref<INotificationManager> notifications = AppContainerHolder::GetOptional<INotificationManager>())
        notifications->AddNotificationSource(*this);
}

DateTime RangeTimeQuest::Begin() const {
    // The stored time stays in server terms; the conversion is made anew on every call.
    return AppContainerHolder::Get<ITimeManager>()->LocalizedServerTimeToUserTime(_beginTime, true);
}

DateTime RangeTimeQuest::End() const {
    return AppContainerHolder::Get<ITimeManager>()->LocalizedServerTimeToUserTime(_endTime, true);
}

std::string RangeTimeQuest::Description() const {
    return DescribeQuest(*QuestConfig, Begin().ToString("HH:mm"), End().ToString("HH:mm"));
}

void RangeTimeQuest::Goto() {
    ISystemWindows::Current->ShowWarning(LocalizedOrKey(RangeWarningKey), true);
}

std::vector<PushNotifyInfo> RangeTimeQuest::GetNotifications() {
    const Ptr<PushNotificationConfig> push = QuestConfig->NotificationConfig.Load();
    if (!push)
        return {};
    const Ref<ITimeManager> time = AppContainerHolder::Get<ITimeManager>();
    // Reminders use server UTC, unlike Begin and End, which give the player's clock for display.
    const DateTime begin = time->LocalizedServerUtcToServerUtc(_beginTime, true);
    const DateTime end = time->LocalizedServerUtcToServerUtc(_endTime, true);
    std::vector<PushNotifyInfo> planned;
    // Day 0 is the day the quest object was made, so a PlanBound of 3 plans days 0, 1 and 2; zero
    // plans nothing.
    for (int32_t day = 0; day < push->PlanBound; ++day) {
        // The reference holds only until the vector next grows, so it is taken afresh each round.
        PushNotifyInfo& info = planned.emplace_back();
        info.Type = push->Type;
        // The delay shifts the start only. For a window from 18:00 to 20:00 and a delay of 600,
        // day 1 runs from 18:10 to 20:00 on the next day.
        info.TimeInterval = {begin.AddSeconds(static_cast<double>(push->NotifyDelay)).AddDays(day), end.AddDays(day)};
        info.ExpareTime = begin.AddDays(day);
        info.Message = LocalizedOrKey(push->NotifyMsgKey);
        info.NotifyPeriodSec = push->NotifyPeriod;
        info.MoveOnConflict = push->MoveOnConflict;
        info.DebugInfo = QuestConfig->ToString();
    }
    return planned;
}

} // namespace corvane
