#pragma once

#include "game/model/quests/kinds/client_quests.h"
#include "game/model/social/notifications/i_notification_manager.h"

// The quest objects of the kinds that the client completes, and of those whose go-to button does more than open a
// screen.

namespace corvane {

// Counted when its link is opened.
class GoToUrlQuest final : public CommonQuestBase<GoToUrlQuestConfig> {
public:
    using CommonQuestBase::CommonQuestBase;

    void Goto() override;
    // Whether the link leads to the social network's own site, which its application opens.
    static bool IsSocialNetworkLink(std::string_view url);
};

// Raised by one for every rewarded video watched from it.
class ViewVideoAdQuest final : public CommonQuestBase<ViewVideoAdQuestConfig> {
public:
    using CommonQuestBase::CommonQuestBase;

    void Goto() override;

private:
    void OnVideoShown(bool success);
};

// Counted by the server once the account is tied to the social network.
class SocialNetworkLoginQuest final : public CommonQuestBase<SocialNetworkLoginQuestConfig> {
public:
    using CommonQuestBase::CommonQuestBase;

    void Goto() override;
};

// Completes when its condition holds; the description has no variables.
class ConditionQuest final : public CommonQuestBase<ConditionQuestConfig> {
public:
    using CommonQuestBase::CommonQuestBase;

    std::string Description() const override;
};

// A daily window of time. It plans reminders of the window for the days ahead.
class RangeTimeQuest final : public CommonQuestBase<RangeTimeQuestConfig>, public INotificationSource {
public:
    // The window is fixed on the day the quest object is made.
    explicit RangeTimeQuest(Ptr<RangeTimeQuestConfig> config);

    std::string Description() const override;
    void Goto() override;

    // On the player's clock.
    DateTime Begin() const;
    DateTime End() const;

    NotificationSourceType Type() const override { return NotificationSourceType::Static; }
    std::vector<PushNotifyInfo> GetNotifications() override;

private:
    DateTime _beginTime;
    DateTime _endTime;
};

} // namespace corvane
