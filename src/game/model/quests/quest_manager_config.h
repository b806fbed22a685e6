#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/open_rule_data.h"
#include "game/model/quests/quest_config.h"

namespace corvane {

// Quests that follow one another. The quest screen shows a chained quest's place in it.
class QuestChainConfig final : public ConfigBase {
public:
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    // In chain order.
    std::optional<std::vector<IQuestConfigLink>> QuestConfigs;

    // False for the invalid id.
    bool Exists(corvane::ConfigId<IQuestConfig> id) const;
    // -1 when the chain does not list it.
    int32_t IndexOf(corvane::ConfigId<IQuestConfig> id) const;

    static void Describe(Fields<QuestChainConfig>& f);
};

// Quests that the server gives together, at most Limit of them at once.
class QuestGroupConfig final : public ConfigBase {
public:
    int32_t Limit = 0;

    static void Describe(Fields<QuestGroupConfig>& f);
};

// A social quest and the window that offers it by itself.
class ClientWindowLockedQuest final : public Object {
public:
    // In order of preference.
    std::optional<std::vector<IQuestConfigLinkSafe>> Quests;
    std::optional<OpenRuleData> OpenRule;
    // Bought for the player once the window has been shown as often as its rule allows without the quest done.
    ShopItemConfigLinkSafe FakeShopForFail;

    static void Describe(Fields<ClientWindowLockedQuest>& f);
};

class QuestManagerConfig final : public ManagerConfig<QuestManagerConfig> {
public:
    Ptr<ClientWindowLockedQuest> FacebookLogin;
    Ptr<ClientWindowLockedQuest> GroupInvite;
    // Its period's end is the daily quests' reset.
    LimitConfigLink DailyLimitConfig;
    // In lookup order.
    std::optional<std::vector<QuestChainConfigLink>> Chains;
    std::optional<std::vector<CustomQuestBaseConfigLinkSafe>> CustomQuests;
    // When present, even empty, a completed daily quest counts for the badge only with one of these tags.
    std::optional<std::vector<ClientTagConfigLinkSafe>> DefaultQuestTags;

    // The first chain that lists the quest, or none.
    Ptr<QuestChainConfig> GetChain(corvane::ConfigId<IQuestConfig> id) const;

    static void Describe(Fields<QuestManagerConfig>& f);
};

} // namespace corvane
