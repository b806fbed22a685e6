/*
 * Grants rewards on a local server and checks the records they leave, the balances on both sides
 * and what the definitions list for a screen. The fixture's helper runs a grant inside a server
 * turn, flattens the records to comparable values and lets the client run, so that its counts can
 * be set against the server's wallet. Tests of conditions and alternatives build a probe currency
 * reward and grant it directly in a turn. The last two tests need no client: they add configs to a
 * copy of the assets, compile it and compare the errors.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "local_server/core/grant.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/limits/limits.h"
#include "support/client/client_driver.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// Takes the short name without its folder: "CoinPouch" stands for rewards/CoinPouch. Currencies
// and limits are in other folders, so the tests spell out their paths.
uint32_t IdOf(std::string_view reward) {
    return ConfigUtils::IdOf(Args("rewards/{0}", reward));
}

// Name a narrower type when a test needs a member of that kind, as for GetRealCount; otherwise the
// common interface is enough.
template <class T = IRewardObject>
Ptr<T> Reward(std::string_view name) {
    return ConfigId<T>(IdOf(name)).Load();
}

// Keeps the order of the list, so comparing the names also checks the order in which rewards are
// expanded.
std::vector<std::string> Names(const std::vector<Ptr<IRewardObject>>& rewards) {
    std::vector<std::string> names;
    for (const Ptr<IRewardObject>& reward : rewards)
        names.push_back(reward->ShortName());
    return names;
}

// A record as amount and sources, by the short names of its definitions.
struct Granted {
    // The currency's short name for a currency record, otherwise the type name of the record.
    std::string Kind;
    // Stays 0 for a record that is not a currency.
    int32_t Delta = 0;
    // From the outermost reward to the one that gave the amount, such as StarterBundle and then
    // CoinPouch.
    std::vector<std::string> Sources;

    // Compares the sources in order as well, so an expected record has to list the whole chain and
    // not just the last reward.
    bool operator==(const Granted&) const = default;
    // The test framework finds this operator and uses it in failure messages, which then read like
    // "Coins 100 from StarterBundle CoinPouch".
    friend std::ostream& operator<<(std::ostream& out, const Granted& granted) {
        out << granted.Kind << " " << granted.Delta << " from";
        for (const std::string& source : granted.Sources)
            out << " " << source;
        return out;
    }
};

// Each test gets a newly booted client, so balances start again from 500 coins and 20 crystals.
// The expected totals below rest on these amounts.
class Rewards : public testing::Test {
protected:
    void SetUp() override { client.Boot(); }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // On the server, as a purchase would grant it.
    std::vector<Granted> Grant(std::string_view reward) {
        std::vector<Granted> granted;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const Ptr<RewardResponse>& record : Grant::Reward(turn, *Reward(reward))) {
                Granted entry;
                // The cast gives null for another kind of record, which then has a type name but
                // no amount.
                if (const auto currency = record.As<CurrencyRewardResponse>()) {
                    entry.Kind = ConfigId<ConfigBase>(currency->Config.Id).Load()->ShortName();
                    entry.Delta = currency->Delta;
                } else {
                    // Through a reference, typeid gives the type of the actual record; asked about
                    // a pointer, it would give the declared pointer type.
                    const RewardResponse& kind = *record;
                    entry.Kind = TypeName(typeid(kind));
                }
                // The list of sources is optional, and a record without one counts as having none.
                for (const ResourceId source : OrEmpty(record->RewardResources))
                    entry.Sources.push_back(ConfigId<ConfigBase>(source.Id).Load()->ShortName());
                granted.push_back(entry);
            }
        });
        // Without this the client's counts would still be those from before the grant.
        client.Run(1);
        return granted;
    }

    // Reads the server's wallet within a turn, so unlike Held it does not depend on the client
    // having run. This makes it the direct way to see that a refused turn left nothing behind.
    int32_t OnServer(std::string_view currency) {
        int32_t count = 0;
        client.Server().Change(Uid(), [&](Turn& turn) {
            count = Wallet::Count(turn, ResourceId(ConfigUtils::IdOf(Args("currencies/{0}", currency))));
        });
        return count;
    }

    // The client's view of the balance, which follows the server's once the client has run.
    static int32_t Held(std::string_view currency) {
        return AppController::Currency()->Count(
            ConfigId<CurrencyConfig>(ConfigUtils::IdOf(Args("currencies/{0}", currency))));
    }

    ClientDriver client;
};

// The starter bundle's results are shown together as the level chests entry, which its definition names.
TEST_F(Rewards, ABundleThatNamesAGroupShowsItsResultsAsOneEntryOfChests) {
    // The fixture's helper would flatten the records, but the conversion below needs the records
    // themselves, so they are carried out of the turn.
    std::vector<Ptr<RewardResponse>> records;
    client.Server().Change(Uid(), [&](Turn& turn) { records = Grant::Reward(turn, *Reward("StarterBundle")); });
    client.Run(1);
    const RewardResultBase::List results = RewardResultBase::RewardResponseToRewardResultBase(records, false);
    ASSERT_EQ(results.size(), 2u);
    // The first source is the outermost one, here the bundle and not the pouch or the crystals
    // inside it.
    const Ptr<IRewardObject> bundle = results[0]->Sources.front().Load();
    ASSERT_TRUE(bundle);
    // The cast gives null if the bundle names another kind of group, so this checks the kind as
    // well as the presence of a group.
    const auto group = bundle->GroupConfig.Load().As<LevelRewardResultGroupConfig>();
    ASSERT_TRUE(group) << "the bundle names the level chests";
    CommonRewardsContainer container;
    group->Add(container, results);
    // The two results become a single entry, which counts them as two chests.
    ASSERT_EQ(container.Items().size(), 1u);
    EXPECT_EQ(container.Items()[0].Prefab, group->ResultPrefab.Id());
    const auto data = container.Items()[0].PopupData.As<LevelRewardsPopupItemData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ChestCount, 2);
    EXPECT_EQ(data->ChestPrefab, group->ChestPrefab.Id());
    EXPECT_TRUE(data->FlyCurrency);
}

// The starter bundle may be had once: its limit condition then leaves it out, on the server and in listings.
TEST_F(Rewards, AContainerGrantsAllItHoldsWithItsSourcesOutermostFirstWhileItsLimitHasRoom) {
    EXPECT_EQ(Names(Reward("StarterBundle")->GetSimpleRewards()),
              (std::vector<std::string>{"CoinPouch", "CrystalHandful"}));
    // Every record starts its chain with the bundle, which lets a screen trace an amount back to
    // what was bought.
    EXPECT_THAT(Grant("StarterBundle"),
                testing::ElementsAre(Granted{"Coins", 100, {"StarterBundle", "CoinPouch"}},
                                     Granted{"Crystals", 10, {"StarterBundle", "CrystalHandful"}}));
    // 500 coins at the start plus 100 from the pouch; for the crystals, 20 plus 10.
    EXPECT_EQ(Held("Coins"), 600);
    EXPECT_EQ(Held("Crystals"), 30);

    // Uses up the single time that the limit allows, so the bundle's condition no longer holds.
    client.Server().Change(Uid(), [](Turn& turn) {
        corvane::Limits::Raise(turn, ResourceId(ConfigUtils::IdOf("limits/StarterPack")), 1);
    });
    // The listing below is judged by the client, which has to learn of the raised limit first.
    client.Run(1);
    EXPECT_TRUE(Reward("StarterBundle")->GetSimpleRewards().empty());
    // A closed limit makes the grant give no records; it is not a refusal, and the coins stay at
    // 600.
    EXPECT_TRUE(Grant("StarterBundle").empty());
    EXPECT_EQ(OnServer("Coins"), 600);
}

TEST_F(Rewards, CurrenciesStopAtTheirLimiterAndLootDrawsItsCount) {
    // Brings the energy to 980, so that 19 more reach the limit of 999 and the full 49 do not fit.
    client.Server().Change(
        Uid(), [](Turn& turn) { Wallet::Change(turn, ResourceId(ConfigUtils::IdOf("currencies/Energy")), 950); });
    EXPECT_THAT(Grant("EnergyBoost"), testing::ElementsAre(Granted{"Energy", 19, {"EnergyBoost"}}))
        << "5 percent of 999 is 49, of which 19 fit";
    EXPECT_EQ(Held("Energy"), 999);
    // Judged by the client, which has seen the balance reach the limiter.
    EXPECT_TRUE(Reward("EnergyBoost")->IsLimitReached());
    EXPECT_FALSE(Reward("CoinPouch")->IsLimitReached()) << "coins have no limiter";

    // What is drawn can differ from run to run, so the checks cover the number of draws and their
    // outer source, not the amounts.
    const std::vector<Granted> loot = Grant("SalvageLoot");
    ASSERT_EQ(loot.size(), 2u);
    for (const Granted& draw : loot)
        EXPECT_EQ(draw.Sources.front(), "SalvageLoot");
    const std::vector<Granted> box = Grant("SupplyBox");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].Sources.front(), "SupplyBox");
    EXPECT_THAT(Grant("EventCoins"), testing::ElementsAre(Granted{"Coins", 50, {"EventCoins"}})) << "the event is off";
    EXPECT_THAT(Grant("VipCoins"), testing::ElementsAre(Granted{"Coins", 100, {"VipCoins"}}));
}

TEST_F(Rewards, AKindThatTheServerCannotGrantYetIsRefusedAndChangesNothing) {
    // The coins are granted first and the mail is refused after them, so the check shows that a
    // refusal also takes back what the same turn had already done.
    EXPECT_THROW(client.Server().Change(Uid(),
                                        [](Turn& turn) {
                                            Grant::Reward(turn, *Reward("CoinPouch"));
                                            Grant::Reward(turn, *Reward("WelcomeMail"));
                                        }),
                 Refusal);
    // 500 and not 600: the pouch granted before the refusal is gone again.
    EXPECT_EQ(OnServer("Coins"), 500);
    // Also when its events are held back for an announcement that never goes out.
    EXPECT_THROW(client.Server().Change(Uid(),
                                        [](Turn& turn) {
                                            Grant::Deferred grant(turn);
                                            grant.Add(*Reward("CoinPouch"));
                                            grant.Add(*Reward("WelcomeMail"));
                                        }),
                 Refusal);
    EXPECT_EQ(OnServer("Coins"), 500);
    // Gives the client the chance to take in an event that had slipped out of either refused turn;
    // its coins have to stay as they were.
    client.Run(1);
    EXPECT_EQ(Held("Coins"), 500);
}

// A test that the server cannot judge yet is no reason to grant the alternative, nor to leave it out.
TEST_F(Rewards, AConditionThatTheServerCannotJudgeYetRefusesTheGrant) {
    // If the condition were guessed to be true, this would give 100 coins; if guessed to be false,
    // 5 crystals. The balances checked after the loop rule out both.
    const auto probe = ResourceSystem::Create<RewardCurrency>("rewards/Judged");
    probe->Config = ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals"));
    probe->Count = 5;
    probe->AlternativeReward = ConfigId<IRewardObject>(IdOf("CoinPouch"));
    // Item, currency, limit and rule tests are judged: the battle pass's premium track rests on an item test, the
    // energy refill on a limit test and the season's offers on a rule test.
    for (bool Condition::* test :
         {&Condition::CheckPlayerConditions, &Condition::CheckItemRankConditions, &Condition::CheckModePointConditions,
          &Condition::CheckSkinConditions, &Condition::CheckGameEventConditions, &Condition::CheckCalcerConditions,
          &Condition::CheckClientCalcerConditions, &Condition::VideoAvailableCondition}) {
        // A new condition in each round keeps the checks apart, so that one refusal cannot hide
        // behind another.
        probe->AlternativeRewardCondition = Make<Condition>();
        // Turns the forced answer off; otherwise it would decide and the check set below would not
        // be looked at.
        probe->AlternativeRewardCondition->ForceResult = false;
        // A member pointer needs the raw pointer, because an overloaded -> does not provide ->*.
        probe->AlternativeRewardCondition.Get()->*test = true;
        EXPECT_THROW(client.Server().Change(Uid(), [&](Turn& turn) { Grant::Reward(turn, *probe); }), Refusal);
    }
    // Eight refused turns later, both balances are still those of a new player.
    EXPECT_EQ(OnServer("Coins"), 500);
    EXPECT_EQ(OnServer("Crystals"), 20);
}

// A currency condition is judged against the wallet, as the client judges it.
TEST_F(Rewards, ACurrencyConditionIsJudgedByTheWallet) {
    const auto probe = ResourceSystem::Create<RewardCurrency>("rewards/ByWallet");
    probe->Config = ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals"));
    probe->Count = 5;
    probe->AlternativeReward = ConfigId<IRewardObject>(IdOf("CoinPouch"));
    const auto coins = Make<CurrencyCondition>();
    coins->CurrencyConfig = ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins"));
    probe->AlternativeRewardCondition = Make<Condition>();
    probe->AlternativeRewardCondition->ForceResult = false;
    probe->AlternativeRewardCondition->CheckCurrencyConditions = true;
    // The condition shares the object that the loop below changes, so the probe need not be built
    // again for each case.
    probe->AlternativeRewardCondition->CurrencyConditions.emplace({coins});
    // The rows build on each other, so their order matters. With 500 coins a minimum of 501 fails
    // and 5 crystals are given, making 25. A minimum of 500 holds and gives the pouch, making 600
    // coins. Negated, the same test fails at 600 coins, and the crystals rise to 30.
    for (const auto& [minCount, notted, coinsAfter, crystalsAfter] :
         {std::tuple{501, false, 500, 25}, std::tuple{500, false, 600, 25}, std::tuple{500, true, 600, 30}}) {
        coins->MinCount = minCount;
        coins->Not = notted;
        client.Server().Change(Uid(), [&](Turn& turn) { Grant::Reward(turn, *probe); });
        EXPECT_EQ(OnServer("Coins"), coinsAfter) << minCount << " " << notted;
        EXPECT_EQ(OnServer("Crystals"), crystalsAfter) << minCount << " " << notted;
    }
}

// The alternative is judged before the limit condition, as the client lists rewards.
TEST_F(Rewards, AnAlternativeThatAppliesIsGrantedInsteadWithBothAsSources) {
    // One list of source ids for each of the two grants, in the order in which they are made.
    std::vector<std::vector<uint32_t>> sources;
    uint32_t probeId = 0;
    client.Server().Change(Uid(), [&](Turn& turn) {
        const auto probe = ResourceSystem::Create<RewardCurrency>("rewards/Probe");
        // The id is kept for the check after the turn, because the probe itself is a local of the
        // turn.
        probeId = probe->ConfigId();
        probe->Config = ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals"));
        probe->Count = 5;
        probe->AlternativeReward = ConfigId<IRewardObject>(IdOf("CoinPouch"));
        probe->AlternativeRewardCondition = Make<Condition>();
        probe->AlternativeRewardCondition->ForceResultValue = true;
        // The limit is closed in both rounds. That the first still grants the pouch shows that the
        // alternative is settled before the limit is looked at.
        probe->LimitCondition = Make<LimitCondition>();
        probe->LimitCondition->LimitConfig = ConfigId<LimitConfig>(ConfigUtils::IdOf("limits/WeekendBonus"));
        for (const bool applies : {true, false}) {
            // In the second round the alternative no longer applies, so the probe itself is up for
            // granting and its closed limit stops it.
            probe->AlternativeRewardCondition->ForceResultValue = applies;
            std::vector<uint32_t> granted;
            for (const Ptr<RewardResponse>& record : Grant::Reward(turn, *probe))
                for (const ResourceId source : OrEmpty(record->RewardResources))
                    granted.push_back(source.Id);
            sources.push_back(granted);
        }
    });
    ASSERT_EQ(sources.size(), 2u);
    // The probe stays in the chain although it gave nothing itself, so the pouch can be traced
    // back to the reward it replaced.
    EXPECT_EQ(sources[0], (std::vector<uint32_t>{probeId, IdOf("CoinPouch")}));
    EXPECT_TRUE(sources[1].empty()) << "the weekend's limit is closed on a Wednesday";
    client.Run(1);
    // The pouch arrived once. The crystals stay at 20, since the probe's own 5 were not given in
    // either round.
    EXPECT_EQ(Held("Coins"), 600);
    EXPECT_EQ(Held("Crystals"), 20);
}

TEST_F(Rewards, LimitRewardsRaiseTheirLimitsWithoutARecord) {
    // Kept across the grants, so the checks also prove that the client updates this same object.
    const Ptr<ILimitData> rerolls =
        AppController::Limit()->Limit(ConfigId<LimitConfig>(ConfigUtils::IdOf("limits/DailyRerolls")));
    // An empty list of records is not a refusal: the value read after these two grants shows that
    // both raised the limit.
    EXPECT_TRUE(Grant("RerollUse").empty());
    EXPECT_TRUE(Grant("RerollResource").empty());
    EXPECT_EQ(rerolls->Value(), 2);
    // Adds one or two uses, so from 2 the value ends at 3 or 4 and the check allows for both.
    Grant("RerollUses");
    EXPECT_GE(rerolls->Value(), 3);
    EXPECT_LE(rerolls->Value(), 4);
}

TEST_F(Rewards, DefinitionsShowTheirAmountsAndExpandIntoWhatAScreenLists) {
    EXPECT_EQ(Reward("CoinPouch")->GetSlotData()->Count, 100);
    // The stack multiplies the amount: 3 pouches of 100 coins show 300.
    EXPECT_EQ(Reward("CoinPouch")->GetSlotData(3)->Count, 300);
    // A mail shows the same count however often it is stacked.
    EXPECT_EQ(Reward("WelcomeMail")->GetSlotData(3)->Count, Reward("WelcomeMail")->GetSlotData()->Count);
    // A bundle counts the rewards in it, not their amounts: 2 rewards in a stack of 3 make 6.
    EXPECT_EQ(Reward("StarterBundle")->GetSlotData(3)->Count, 6);
    EXPECT_EQ(Reward("StarterBundle")->GetSlotData(1)->Count, 2);
    const Ptr<UnislotData> loot = Reward("SalvageLoot")->GetSlotData();
    // The number of draws, which the format below turns into "x2".
    EXPECT_EQ(loot->Count, 2);
    EXPECT_EQ(loot->CountFormat(), "x{0}");
    EXPECT_EQ(Reward<RewardCurrencyEvent>("EventCoins")->GetRealCount(), 50);
    // 5 percent of 999 is 49.95, and the fraction is dropped.
    EXPECT_EQ(Reward<RewardCurrencyPercent>("EnergyBoost")->GetRealCount(), 49);
    // One day in seconds.
    EXPECT_EQ(Reward("PremiumDay")->GetSlotData()->Time, 86400);
    EXPECT_EQ(Reward("CoinPouch")->GroupKey(), Reward("VipCoins")->GroupKey()) << "both are coins";
    EXPECT_EQ(Reward("CoinPouch")->TitleFormattedLocalized(), "Pouch of Coins");

    // Loot and boxes list everything that they may give, not a draw, so the result is the same
    // each time.
    EXPECT_EQ(Names(Reward("SalvageLoot")->GetSimpleRewards()),
              (std::vector<std::string>{"CoinPouch", "CrystalHandful"}));
    EXPECT_EQ(Names(Reward("SupplyBox")->GetSimpleRewards()),
              (std::vector<std::string>{"CoinPouch", "CrystalHandful"}));
    EXPECT_EQ(Names(Reward("LuckyCrystals")->GetSimpleRewards()), (std::vector<std::string>{"CrystalHandful"}));
    // A reward that holds no others lists itself, so a screen need not treat it as a special case.
    EXPECT_EQ(Names(Reward("PassScores")->GetSimpleRewards()), (std::vector<std::string>{"PassScores"}));

    const std::vector<Ptr<IRewardObject>> mixed{Reward("CoinPouch"), Reward("EventCoins"), Reward("EnergyBoost"),
                                                Reward("CrystalHandful")};
    // Adds the 100 coins of the pouch to the 50 of the event reward; energy and crystals are left
    // out, being other currencies.
    EXPECT_EQ(RewardHelper::GetCurrency(mixed, ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins"))), 150);
}

// A reward that leads back to itself would be expanded for ever, by the client and by the server.
TEST(RewardContent, ACycleThroughContainersLootOrAlternativesIsRefused) {
    // Each call compiles its own copy of the content, so the records of one case cannot affect the
    // next. The assets are copied in because the cases refer to definitions such as Coins and
    // CoinPouch.
    const auto errors = [](std::string rewards) {
        TestContent content;
        content.Copy(SourceRoot() / "assets");
        content.Write("configs/cycle.yaml", std::move(rewards));
        return content.Compile().Errors;
    };
    // The loop runs through a container and a loot table. The message points at the line of Outer,
    // where the walk started, and ends with the name it began with to show how the circle closes.
    EXPECT_EQ(
        errors("records:\n"
               "  Outer: {type: RewardContainer, Rewards: [Inner]}\n"
               "  Inner: {type: RewardLoot, Items: [{RewardObject: Outer, ChanceOrWeight: 1}]}\n"),
        std::vector<std::string>{"configs/cycle.yaml:2: the rewards configs/cycle/Outer -> configs/cycle/Inner -> "
                                 "configs/cycle/Outer lead back to themselves"});
    // Holding the same reward twice is a repeat and not a cycle, and an alternative that leads
    // elsewhere is fine too, so no error is expected.
    EXPECT_EQ(errors("records:\n"
                     "  Outer: {type: RewardContainer, Rewards: [Inner, Inner]}\n"
                     "  Inner: {type: RewardCurrency, Config: Coins, AlternativeReward: CoinPouch}\n"),
              std::vector<std::string>());
}

// A reward that the daily calendar or a mission's briefing shows needs a picture, unless it is a currency or a card,
// which bring their own.
TEST(RewardContent, ARewardShownInASlotWithoutAPictureIsRefused) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    // Bare is the one record that is neither pictured nor of an exempt kind. FewCoins and Card
    // have no Icon either, but bring their own picture as a currency and a card.
    content.Write("configs/pictures.yaml",
                  "records:\n"
                  "  Bare: {type: RewardItem, Config: ShieldBooster, Count: 1}\n"
                  "  Pictured: {type: RewardItem, Config: ShieldBooster, Icon: booster_shield}\n"
                  "  FewCoins: {type: RewardCurrency, Config: Coins, Count: 5}\n"
                  "  Card: {type: RewardItem, Config: NebulaDrift}\n");
    // Bare is listed twice but expected once in the errors, so a repeat within the same list is
    // not reported again. The error names the line of the calendar that shows the reward, not the
    // one that defines it.
    content.Write("configs/VipDailyBonusManagerConfig.yaml",
                  "Months:\n  - Rewards: [Pictured, FewCoins, Card, Bare, Bare]\n");
    EXPECT_EQ(content.Compile().Errors,
              std::vector<std::string>{"configs/VipDailyBonusManagerConfig.yaml:2: the reward configs/pictures/Bare is "
                                       "shown in a slot but has no Icon"});
}

} // namespace
} // namespace corvane
