#pragma once

#include "game/ground/services/social_network.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/quests/kinds/quest_kind.h"

// Quests that the client completes or that hold on their own: conditions, links, time windows, sign-ins and videos.

namespace corvane {

// Completes when a condition holds.
class ConditionQuestConfig final : public QuestKindConfig<ConditionQuestConfig> {
public:
    // Tested at the login and at each mission's end.
    Ptr<corvane::Condition> CompleteCondition;

    static void Describe(Fields<ConditionQuestConfig>& f);
};

// Open a link.
class GoToUrlQuestConfig final : public QuestKindConfig<GoToUrlQuestConfig> {
public:
    static constexpr std::string_view DefaultUrl = "https://example.org/";

    std::optional<std::string> Url = std::string(DefaultUrl);

    static void Describe(Fields<GoToUrlQuestConfig>& f);
};

// A daily window of time.
class RangeTimeQuestConfig final : public QuestKindConfig<RangeTimeQuestConfig> {
public:
    // Seconds after the start of the day.
    int64_t BeginTime = 0;
    // Seconds after the start of the day.
    int64_t EndTime = 0;
    // None plans no notifications.
    PushNotificationConfigLink NotificationConfig;

    static void Describe(Fields<RangeTimeQuestConfig>& f);
};

// Sign in with a social network.
class SocialNetworkLoginQuestConfig final : public QuestKindConfig<SocialNetworkLoginQuestConfig> {
public:
    corvane::SocialNetwork SocialNetwork = corvane::SocialNetwork::Facebook;

    static void Describe(Fields<SocialNetworkLoginQuestConfig>& f);
};

// Watch video adverts.
class ViewVideoAdQuestConfig final : public QuestKindConfig<ViewVideoAdQuestConfig> {
public:
    int32_t NeedCount = 0;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<ViewVideoAdQuestConfig>& f);
};

} // namespace corvane
