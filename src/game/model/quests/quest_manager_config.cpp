/*
 * Binds the quest settings types' members to named fields and finds the chain that a quest belongs
 * to and its place there. GetChain asks the linked chains one after another through Exists, which
 * rests on IndexOf, so all three agree on what counts as listed.
 */
#include "game/model/quests/quest_manager_config.h"

#include "base/fields/fields.h"

namespace corvane {

void QuestChainConfig::Describe(Fields<QuestChainConfig>& f) {
    f.With(ConfigTypeId{48});
    f("Title", &QuestChainConfig::Title);
    f("Description", &QuestChainConfig::Description);
    f("QuestConfigs", &QuestChainConfig::QuestConfigs);
}

bool QuestChainConfig::Exists(corvane::ConfigId<IQuestConfig> id) const {
    return IndexOf(id) >= 0;
}

int32_t QuestChainConfig::IndexOf(corvane::ConfigId<IQuestConfig> id) const {
    // Id 0 is turned away before the search, so it cannot match an entry whose own id is 0. An
    // absent list gives the same -1 as an empty one.
    if (id.Id == 0 || !QuestConfigs)
        return -1;
    // The first match wins: in a chain of ids 7, 9, 9, asking for 9 gives 1.
    for (size_t i = 0; i < QuestConfigs->size(); ++i)
        if ((*QuestConfigs)[i].ConfigId() == id.Id)
            return static_cast<int32_t>(i);
    return -1;
}

void QuestGroupConfig::Describe(Fields<QuestGroupConfig>& f) {
    f.With(ConfigTypeId{49});
    f("Limit", &QuestGroupConfig::Limit);
}

void ClientWindowLockedQuest::Describe(Fields<ClientWindowLockedQuest>& f) {
    f("Quests", &ClientWindowLockedQuest::Quests);
    f("OpenRule", &ClientWindowLockedQuest::OpenRule);
    f("FakeShopForFail", &ClientWindowLockedQuest::FakeShopForFail);
}

void QuestManagerConfig::Describe(Fields<QuestManagerConfig>& f) {
    f.With(ConfigTypeId{50});
    f.With(LinksMayBeEmpty{});
    f("FacebookLogin", &QuestManagerConfig::FacebookLogin);
    f("GroupInvite", &QuestManagerConfig::GroupInvite);
    f("DailyLimitConfig", &QuestManagerConfig::DailyLimitConfig);
    f("Chains", &QuestManagerConfig::Chains);
    f("CustomQuests", &QuestManagerConfig::CustomQuests);
    f("DefaultQuestTags", &QuestManagerConfig::DefaultQuestTags);
}

Ptr<QuestChainConfig> QuestManagerConfig::GetChain(corvane::ConfigId<IQuestConfig> id) const {
    if (id.Id == 0 || !Chains)
        return nullptr;
    // A link that loads to null is skipped and the search goes on; links after the first match are
    // not loaded.
    for (const QuestChainConfigLink& link : *Chains)
        if (const Ptr<QuestChainConfig> chain = link.Load(); chain && chain->Exists(id))
            return chain;
    return nullptr;
}

namespace {
const Registered<QuestChainConfig, QuestGroupConfig, ClientWindowLockedQuest, QuestManagerConfig> registered;
}

} // namespace corvane
