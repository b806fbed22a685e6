/*
 * Plays a client against a local server to check four sources of rewards: the battle pass, the
 * daily bonus, an hourly generator and the butler. The tests share one pattern: bring a reward
 * about with a cheat, a purchase, an altered server record or a moved clock, claim it through its
 * manager, and compare the results with the model. Restarting the app then shows what the server
 * has kept, and managers and data must be fetched again after it. Time moves by the client's
 * clock, so hours and midnights pass without waiting.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/bonuses/bonus_quests.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/rewards_helper.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// A record by its place, such as "rewards/PassScores".
template <class T>
ConfigId<T> Named(std::string_view name) {
    // The type is not derived from the path, so the caller has to name the one that fits the
    // folder, such as CurrencyConfig for "currencies/Crystals".
    return ConfigId<T>(ConfigUtils::IdOf(name));
}

// Leaves booting to each test, because the generator's test has to set the clock before the client
// starts.
class Bonuses : public testing::Test {
protected:
    // ApplyReward() works through a cheat request, which the server has to allow before the client
    // boots.
    Bonuses() { client.ServerSetup.AllowsCheats = true; }

    static Ref<IContainer> Container() { return AppContainerHolder::Container(); }
    static int32_t Uid() { return Container()->Get<IConnectionManager>()->Uid().Id; }

    // The flag has to be the one that the request's own callback sets, since nothing else ends the
    // wait. It belongs to the caller and must outlive the call.
    void Send(Ptr<IRequest> request, bool& answered) {
        Container()->Get<IConnectionManager>()->SendRequest(std::move(request));
        client.WaitUntil([&] { return answered; });
    }
    void ApplyReward(std::string_view reward, int32_t count) {
        bool answered = false;
        // The count says how many times the reward is given: "PassScores" is worth 50, so a count
        // of 8 adds 400.
        Send(CheatRequestFactory::ApplyReward(count, ResourceId(Named<IRewardObject>(Args("rewards/{0}", reward))),
                                              {Owner::None(), [&] { answered = true; }}),
             answered);
    }
    // Through the shop, as the player buys it.
    void Buy(std::string_view product) {
        std::optional<bool> bought;
        AppController::Shop()->Buy(
            ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf(Args("shop_items/{0}", product))),
            {Owner::None(), [&](const IShopManager::Results& results) { bought = results.has_value(); }});
        client.WaitUntil([&] { return bought.has_value(); });
        // A fatal assertion leaves only this helper. The test that called it goes on, with the
        // failure recorded.
        ASSERT_TRUE(*bought) << product;
    }
    // Objects fetched before this call belong to the earlier run, so the tests ask the container
    // for them again.
    void Restart() {
        Runner::RestartApp("");
        client.WaitForRestart();
    }

    ClientDriver client;
};

// ---- The battle pass

RewardResultBase::List ClaimPass(ClientDriver& client, ConfigId<BattlePassConfig> pass) {
    // An empty list is a valid answer to a claim, so the optional is what tells it from no answer
    // yet.
    std::optional<RewardResultBase::List> results;
    AppContainerHolder::Container()->Get<IBattlePassManager>()->RequestRewards(
        pass, {Owner::None(), [&](const RewardResultBase::List& list) { results = list; }});
    client.WaitUntil([&] { return results.has_value(); });
    // Gives records that are pushed around the answer time to reach the model before the caller
    // reads the pass.
    client.Run(0.2f);
    return *results;
}

// Reduces the results to the point each belongs to, in the order received, so that a point handed
// out twice or out of turn shows up in the comparison.
std::vector<int32_t> Groups(const RewardResultBase::List& results) {
    std::vector<int32_t> groups;
    for (const Ptr<RewardResultBase>& result : results)
        groups.push_back(result->Group);
    return groups;
}

TEST_F(Bonuses, APassHandsOutEachCompletedPointOnceOnEveryTrackThePlayerHas) {
    client.Boot();
    const Ref<IBattlePassManager> passes = Container()->Get<IBattlePassManager>();
    const ConfigId<BattlePassConfig> id = passes->ActiveBattlePassConfig();
    ASSERT_EQ(id, Named<BattlePassConfig>("battle_passes/SpringBattlePass"));
    const Ptr<BattlePassData> pass = passes->Get(id);
    ASSERT_TRUE(pass && pass->Active());
    EXPECT_FALSE(pass->Premium());
    EXPECT_FALSE(pass->CanCollectRewards());
    EXPECT_THAT(ClaimPass(client, id), testing::IsEmpty()) << "nothing reached is no error";

    // A score reward shows on the active pass, and two of them on one pass merge.
    const auto scores = [](int32_t delta) {
        // Builds the response as the server would send it, which lets the merging be checked
        // without changing the account's score.
        auto response = Make<BattlePassScoresRewardResponse>();
        response->Config = ResourceId(Named<IRewardObject>("rewards/PassScores"));
        response->Delta = delta;
        return Ptr<RewardResponse>(response);
    };
    // 50 and 30 come out as one result of 80, under the active pass and not under the reward's own
    // config.
    const RewardResultBase::List shown = RewardResultBase::RewardResponseToRewardResultBase(
        WireArray<Ptr<RewardResponse>>(std::vector<Ptr<RewardResponse>>{scores(50), scores(30)}), true);
    ASSERT_EQ(shown.size(), 1u);
    const auto shownScores = shown[0].As<RewardResultBattlePassScores>();
    ASSERT_TRUE(shownScores);
    EXPECT_EQ(shownScores->Config, id);
    EXPECT_EQ(shownScores->Scores, 80);
    const Ptr<UnislotData> slot = shownScores->GetSlotData();
    EXPECT_EQ(slot->Count, 80);
    EXPECT_EQ(slot->Title, id.Load()->BattleScoresTitle);
    EXPECT_EQ(slot->Rank, id.Load()->BattleScoresRank);
    // Score rewards of any definition, a config of their own or none, go to the active pass: a list of rewards shows
    // them in one slot.
    auto unnamed = Make<RewardBattlePassScores>();
    unnamed->Scores = 30;
    const auto more = ResourceSystem::Create<RewardBattlePassScores>("rewards/MorePassScores");
    more->Scores = 20;
    // The "PassScores" record is worth 50, the nameless reward 30 and the last one 20, so the
    // single slot shows 100.
    const std::vector<RewardsHelper::RewardsGroupData> together = RewardsHelper::GroupRewards(
        {Named<IRewardObject>("rewards/PassScores").Load(), Ptr<IRewardObject>(unnamed), more});
    ASSERT_EQ(together.size(), 1u);
    EXPECT_EQ(together[0].SlotData->Count, 100);

    ApplyReward("PassScores", 8);
    EXPECT_EQ(pass->Score(), 400) << "the scores reach the model through the pushed record";
    client.Server().Change(Uid(), [&](Turn& turn) {
        // Finds the record that the reward above created; without one nothing would be changed or
        // pushed. The cheat adds scores in steps of 50, so 420 is written by hand to leave a point
        // partly filled.
        for (ServerData::BattlePass& record : *turn.Me().Model().battlePasses)
            if (record.config == ResourceId(id)) {
                record.battleScores = 420;
                BattlePassScoresChangedEventResponse event;
                event.Data = record;
                turn.Me().Push(event);
            }
    });
    client.Run(0.5f);
    // Of the 420, 400 went into completed points, and the remaining 20 count towards one that
    // costs 50.
    EXPECT_EQ(pass->ScorePointScore(), 20);
    EXPECT_EQ(pass->ScorePointPrice(), 50);
    EXPECT_TRUE(pass->CanCollectRewards());

    // One claim collects every completed point that is still open on the track, so the second
    // claim below comes back empty.
    EXPECT_THAT(Groups(ClaimPass(client, id)), testing::ElementsAre(1, 2, 3)) << "the normal track only";
    EXPECT_EQ(pass->NormalPoint(), 3);
    EXPECT_FALSE(pass->CanCollectRewards());
    EXPECT_THAT(ClaimPass(client, id), testing::IsEmpty());

    // Made before the purchase and kept, so that the same provider has to notice when the pass is
    // bought.
    const Ptr<IQuestProvider> offer =
        ConfigId<BattlePassOfferQuestConfig>(ConfigUtils::IdOf("custom_quests/SpringPassOfferEntry"))
            .Load()
            ->MakeProvider();
    EXPECT_TRUE(offer->Active());
    int heard = 0;
    // Adds 1 when the event names this pass and 0 for another, so events of other passes do not
    // disturb the count.
    passes->ChangeEvent.Add({Owner::None(), [&](ConfigId<BattlePassConfig> changed) { heard += changed == id; }});
    Buy("SpringPassPurchase");
    client.Run(0.2f);
    EXPECT_EQ(heard, 1) << "the opening of the premium track is pushed, for the badge";
    EXPECT_TRUE(pass->Premium());
    EXPECT_FALSE(offer->Active()) << "the offer leaves the quest list once the pass is bought";
    // The premium track keeps its own place and starts from the beginning. Points 1 to 5 are open
    // on it although the normal track has been collected up to 3.
    EXPECT_TRUE(pass->CanCollectRewards()) << "read again after the purchase, with no pushed record";
    const RewardResultBase::List premium = ClaimPass(client, id);
    EXPECT_THAT(Groups(premium), testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(pass->PremiumPoint(), 5);
    EXPECT_FALSE(pass->CanCollectRewards());

    Restart();
    const Ptr<BattlePassData> again = Container()->Get<IBattlePassManager>()->Get(id);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Score(), 420);
    EXPECT_EQ(again->NormalPoint(), 3);
    EXPECT_EQ(again->PremiumPoint(), 5);
}

TEST_F(Bonuses, APassRecordFromAnEarlierRunCountsAsNone) {
    client.Boot();
    const ConfigId<BattlePassConfig> id = Named<BattlePassConfig>("battle_passes/SpringBattlePass");
    client.Server().Change(Uid(), [&](Turn& turn) {
        // The date puts the record in an earlier run of the pass. Scores and points are above zero
        // on purpose, so the zeros read below show that the record was ignored and was not simply
        // empty.
        turn.Me().Model().battlePasses->push_back({.config = ResourceId(id),
                                                   .battleScores = 500,
                                                   .normalPoint = 2,
                                                   .premiumPoint = 1,
                                                   .eventTime = DateTime(2023, 6, 1, 0, 0, 0, DateTimeKind::Utc)});
    });
    Restart();
    const Ptr<BattlePassData> pass = Container()->Get<IBattlePassManager>()->Get(id);
    ASSERT_TRUE(pass);
    // The pass is still returned, so a pointer that is not null does not mean that its record
    // counts.
    EXPECT_FALSE(pass->IsValid());
    EXPECT_EQ(pass->Score(), 0);
    EXPECT_EQ(pass->NormalPoint(), 0);
    ApplyReward("PassScores", 1);
    EXPECT_TRUE(pass->IsValid()) << "the server starts the run's record afresh";
    // 50 and not 550: the 500 from the earlier run is not carried over. The pass fetched before
    // the reward becomes valid itself, so it need not be fetched again.
    EXPECT_EQ(pass->Score(), 50);
}

// ---- The daily bonus

TEST_F(Bonuses, ADailyClaimMovesTheCalendarOnAndTheNextBonusComesAfterMidnight) {
    client.Boot();
    Ref<IDailyBonusManager> bonus = AppController::DailyBonus();
    ASSERT_TRUE(bonus->HasReward()) << "a new account's bonus is due at once";
    EXPECT_EQ(bonus->CurrentIndex(), 0);
    EXPECT_EQ(bonus->Rewards().size(), 30u);
    // Follows the bonus through the quest list too: the entry has to be active while a bonus is
    // due and go when it is claimed.
    const Ptr<IQuestProvider> entry =
        ConfigId<DailyBonusQuestConfig>(ConfigUtils::IdOf("custom_quests/DailyBonusEntry")).Load()->MakeProvider();
    EXPECT_TRUE(entry->Active());
    EXPECT_TRUE(entry->ShowNotification());
    int collected = 0, fresh = 0;
    bonus->CollectDailyRewardEvent.Add({Owner::None(), [&] { ++collected; }});
    bonus->NewDailyRewardEvent.Add({Owner::None(), [&] { ++fresh; }});

    std::optional<RewardResultBase::List> results;
    bonus->RequestReward({Owner::None(), [&](bool ok, const RewardResultBase::List& list) {
                              EXPECT_TRUE(ok);
                              results = list;
                          }});
    client.WaitUntil([&] { return results.has_value(); });
    client.Run(0.2f);
    EXPECT_EQ(results->size(), 1u);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(bonus->HasReward());
    EXPECT_EQ(bonus->CurrentIndex(), 1);
    EXPECT_FALSE(entry->Active()) << "the quest list's entry goes with the bonus";
    bool called = false;
    // With no bonus due the callback does not come at all, not even with a failure, so the test
    // runs for a fixed time instead of waiting for it.
    bonus->RequestReward({Owner::None(), [&](bool, const RewardResultBase::List&) { called = true; }});
    client.Run(0.5f);
    EXPECT_FALSE(called) << "nothing is sent while no bonus is due";

    // Left running, the next day's bonus is announced once, although this run saw the last one claimed.
    const auto passMidnight = [&] {
        const DateTime now = Container()->Get<ITimeManager>()->SystemTimeUTC();
        // Works from any time of day: at 10:00 the step is 14 hours and 5 seconds, which lands
        // just after midnight. The client then runs so that it can notice the new day.
        client.Clock.Advance(now.Date().AddDays(1) - now + TimeSpan::FromSeconds(5));
        client.Run(2);
    };
    passMidnight();
    EXPECT_TRUE(bonus->HasReward());
    EXPECT_EQ(fresh, 1);
    // One hour past midnight is still the same day, so the announcement must not be repeated.
    client.Clock.Advance(TimeSpan::FromHours(1));
    client.Run(2);
    EXPECT_EQ(fresh, 1) << "once";

    // Restarted with the new day's bonus still open: it has to be due after login as well, with
    // the calendar at the index the first claim left.
    Restart();
    bonus = AppController::DailyBonus();
    EXPECT_EQ(bonus->CurrentIndex(), 1);
    EXPECT_TRUE(bonus->HasReward());
    results.reset();
    bonus->RequestReward({Owner::None(), [&](bool, const RewardResultBase::List& list) { results = list; }});
    client.WaitUntil([&] { return results.has_value(); });
    client.Run(0.2f);
    EXPECT_EQ(bonus->CurrentIndex(), 2);
    EXPECT_FALSE(bonus->HasReward());
    // The earlier counter listens to the manager of the run before, so this one needs a
    // subscription of its own.
    int afterRestart = 0;
    bonus->NewDailyRewardEvent.Add({Owner::None(), [&] { ++afterRestart; }});
    passMidnight();
    EXPECT_TRUE(bonus->HasReward());
    EXPECT_EQ(afterRestart, 1);
    client.Clock.Advance(TimeSpan::FromHours(1));
    client.Run(2);
    EXPECT_EQ(afterRestart, 1) << "once";
    // A synchronised event's new day is activated by the next login only, so the mirror is compared after one.
    Restart();
}

// ---- The daily reward generator

TEST_F(Bonuses, AnHourlyGeneratorPilesUpItsRewardsUntilTheyAreClaimed) {
    // 02:30, two and a half hours into the day's run of the supply.
    client.Clock.Set(DateTime(2030, 3, 7, 2, 30, 0, DateTimeKind::Utc));
    // Booted after the clock is set, so that login already sees 02:30.
    client.Boot();
    const ConfigId<DailyRewardGeneratorConfig> id =
        Named<DailyRewardGeneratorConfig>("daily_reward_generators/SpringSupply");
    IDailyRewardGeneratorData* generator = AppController::DailyBonus()->Generator(id);
    ASSERT_TRUE(generator);
    EXPECT_TRUE(generator->Active());
    EXPECT_TRUE(generator->HasRewards());
    // Rewards fall due at the start of each hour, so 00:00, 01:00 and 02:00 have given three by
    // 02:30, and the next is due at 03:00.
    EXPECT_EQ(generator->GetCurrentRewards().size(), 3u);
    const int32_t crystals = AppController::Currency()->Count(Named<CurrencyConfig>("currencies/Crystals"));

    std::optional<RewardResultBase::List> results;
    generator->RequestRewards({Owner::None(), [&](bool ok, const RewardResultBase::List& list) {
                                   EXPECT_TRUE(ok);
                                   results = list;
                               }});
    client.WaitUntil([&] { return results.has_value(); });
    client.Run(0.2f);
    EXPECT_EQ(results->size(), 3u);
    EXPECT_EQ(AppController::Currency()->Count(Named<CurrencyConfig>("currencies/Crystals")), crystals + 10);
    EXPECT_FALSE(generator->HasRewards());

    Restart();
    // The pointer from before the restart is replaced, and the three rewards claimed there must
    // not be offered again.
    generator = AppController::DailyBonus()->Generator(id);
    ASSERT_TRUE(generator);
    EXPECT_FALSE(generator->HasRewards()) << "the claim clock is the server's";
    // Brings the time to about 02:59, just short of the fourth reward. The next step of two
    // minutes passes 03:00.
    client.Clock.Advance(TimeSpan::FromMinutes(29));
    client.Run(1);
    EXPECT_FALSE(generator->HasRewards());
    client.Clock.Advance(TimeSpan::FromMinutes(2));
    client.Run(1);
    EXPECT_TRUE(generator->HasRewards()) << "the fourth falls due once the third hour has passed";
    // Counts what has come since the claim, so it is one reward and not four.
    EXPECT_EQ(generator->GetCurrentRewards().size(), 1u);
}

// ---- The butler

TEST_F(Bonuses, AButlerGathersTheCoresBoxesAndHandsOverItsTechPointsOnce) {
    client.Boot();
    const Ref<ButlerManager> butler = Container()->Get<ButlerManager>();
    EXPECT_FALSE(butler->Active()) << "a new account's butler is off duty";
    EXPECT_TRUE(butler->ArchiveIsEmpty());
    ApplyReward("ButlerDay", 1);
    EXPECT_TRUE(butler->Active());
    EXPECT_EQ(butler->RewardCount(), 0);

    // Two and a half hours hold two full box periods of one hour, and half of a third.
    client.Clock.Advance(TimeSpan::FromHours(2.5));
    client.Run(1.5f);
    EXPECT_EQ(butler->RewardCount(), 2);
    const ConfigId<CurrencyConfig> lab = Named<CurrencyConfig>("currencies/TechPoints");
    // Read before collecting, because the collection sets the butler's own amount back to 0.
    const int32_t gathered = butler->CurrencyValue();
    EXPECT_GT(gathered, 0);
    const DateTime lastCore = Container()->Get<IPlayerManager>()->LastCoreRewardTime();

    std::optional<RewardResultBase::List> results;
    butler->Collect({Owner::None(), [&](const RewardResultBase::List& list) { results = list; }});
    client.WaitUntil([&] { return results.has_value(); });
    client.Run(0.2f);
    // The time moves on by the two hours that were paid and not to the present, so the half hour
    // left over still counts towards the next box.
    EXPECT_EQ(Container()->Get<IPlayerManager>()->LastCoreRewardTime(), lastCore.AddHours(2)) << "two boxes";
    EXPECT_EQ(butler->RewardCount(), 0);
    int techResults = 0;
    // The tech points must appear once among all results, with the full amount: a second entry
    // would show the player the same gain twice.
    for (const Ptr<RewardResultBase>& result : *results)
        if (const auto currency = result.As<RewardResultCurrency>(); currency && currency->Config == lab) {
            ++techResults;
            EXPECT_EQ(currency->Value, gathered);
        }
    EXPECT_EQ(techResults, 1) << "the rise that the answer lists is not added again";
    // The balance equals what was gathered because the account had none before, so adding the gain
    // twice would show here as well.
    EXPECT_EQ(AppController::Currency()->Count(lab), gathered);
    EXPECT_EQ(butler->CurrencyValue(), 0);

    results.reset();
    // Collecting with nothing to hand over still calls back, with an empty list, so waiting for
    // the answer works here.
    butler->Collect({Owner::None(), [&](const RewardResultBase::List& list) { results = list; }});
    client.WaitUntil([&] { return results.has_value(); });
    EXPECT_THAT(*results, testing::IsEmpty()) << "no box and nothing gathered since";

    // A refused request ends the same way as an empty one: the callback gets an empty list and no
    // sign of the failure.
    client.Server().Plan("CollectButlerRewardRequest", Fault::Refuse);
    results.reset();
    butler->Collect({Owner::None(), [&](const RewardResultBase::List& list) { results = list; }});
    client.WaitUntil([&] { return results.has_value(); });
    EXPECT_THAT(*results, testing::IsEmpty());

    Restart();
    const Ref<ButlerManager> again = Container()->Get<ButlerManager>();
    // Read after a restart, so the archive comes from what was kept and not from the memory of the
    // earlier run.
    const std::vector<ButlerManager::RewardGroup> archive = again->Archive();
    ASSERT_EQ(archive.size(), 1u) << "one day, and the refused and empty collections added none";
    EXPECT_FALSE(archive[0].Rewards.empty());
    EXPECT_FALSE(again->ArchiveIsEmpty());
    EXPECT_FALSE(again->CanShowBox()) << "the butler's building showed this period's box as the lobby opened";
    // A little over one hour, enough to pass into the next box period after the one whose box the
    // lobby showed.
    client.Clock.Advance(TimeSpan::FromHours(1.1));
    client.Run(0.5f);
    // Asking changes the state: an answer of true uses up this period's box, so the second call
    // gives false. A caller has to keep the first answer and not ask twice.
    EXPECT_TRUE(again->CanShowBox());
    EXPECT_FALSE(again->CanShowBox()) << "once a box period";
}

} // namespace
} // namespace corvane
