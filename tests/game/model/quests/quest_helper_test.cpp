/*
 * Checks how a quest's shown reward is put together from its main and hidden rewards. The
 * constructor creates five reward records, and each call to Shown builds a fresh quest config
 * around some of them and asks QuestHelper for the result. The records live in the global
 * ResourceSystem, so a merge that wrote into one would spoil the calls after it.
 */
#include "game/model/quests/quest_helper.h"

#include "base/format.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/quests/kinds/battle_quests.h"

namespace corvane {
namespace {

constexpr uint32_t Coins = 7, Crystals = 8;

// A quest's shown reward: a daily quest adds the hidden rewards of exactly the main reward's kind and thing.
class QuestRewards : public BalanceConfigs {
protected:
    QuestRewards() {
        ResourceSystem::Create<CurrencyConfig>("Currencies/Coins", Coins);
        ResourceSystem::Create<CurrencyConfig>("Currencies/Crystals", Crystals);
        Currency<RewardCurrency>(40, Coins, 100);
        Currency<RewardCurrency>(41, Coins, 50);
        Currency<RewardCurrency>(42, Coins, 50);
        Currency<RewardCurrency>(43, Crystals, 50);
        Currency<RewardCurrencyEvent>(44, Coins, 50);
    }

    template <class T>
    static void Currency(uint32_t id, uint32_t currency, int32_t count) {
        const Ptr<T> reward = ResourceSystem::Create<T>(Args("Rewards/R{0}", id), id);
        reward->Config = ConfigId<CurrencyConfig>(currency);
        reward->Count = count;
    }

    // Reward 40 is always the main one. A result that is not a RewardCurrency gives -1, which no
    // expected count equals.
    static int32_t Shown(bool daily, std::vector<uint32_t> hidden) {
        const auto config = Make<KillEnemiesQuestConfig>();
        config->Count = 1;
        config->Daily = daily;
        config->MainReward = IRewardObjectLink(ConfigId<IRewardObject>(40u));
        config->HiddenRewards.emplace();
        for (const uint32_t id : hidden)
            config->HiddenRewards->push_back(IRewardObjectLink(ConfigId<IRewardObject>(id)));
        const Ptr<IRewardObject> reward = QuestHelper::GetQuestReward(*config->MakeQuest());
        const auto currency = reward.As<RewardCurrency>();
        return currency ? currency->Count : -1;
    }
};

TEST_F(QuestRewards, ADailyQuestShowsItsHiddenRewardsOfTheSameCurrencyMergedIntoACopy) {
    // 100 from reward 40 plus 50 each from 41 and 42.
    EXPECT_EQ(Shown(true, {41, 42}), 200);
    EXPECT_EQ(Shown(false, {41, 42}), 100) << "only daily quests merge";
    EXPECT_EQ(Shown(true, {43, 44}), 100) << "another currency, or a derived kind, is not merged";
    // Loading reward 40 by its id still gives 100, so the sum of 200 went into a separate object.
    EXPECT_EQ(ConfigId<RewardCurrency>(40u).Load()->Count, 100) << "the config is left as it was";
}

} // namespace
} // namespace corvane
