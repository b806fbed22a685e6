/*
 * Checks how reward answers from the server turn into results to show and into completion data.
 * Small helpers build single responses, the tests gather them into wire lists and hand these to
 * the converters, and what comes out is compared. Two irregular inputs recur: an empty slot among
 * the responses and a list that is absent altogether. One test starts from the text of a message
 * instead, so that decoding is covered too.
 */
#include "game/battle/gameplay_complete_holder.h"
#include "game/economy/chests/open_loot_box_reward.h"
#include "game/economy/rewards/reward_result_base.h"
#include "game/server/events/progress_events.h"
#include "game/server/session/server_manager.h"
#include "game/server/wire_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Responses = WireArray<Ptr<RewardResponse>>;

Ptr<RewardResponse> Currency(uint32_t config, int32_t delta, std::vector<ResourceId> sources = {}) {
    auto response = Make<CurrencyRewardResponse>();
    response->Config = ResourceId(config);
    response->Delta = delta;
    response->RewardResources = std::move(sources);
    return response;
}

Ptr<RewardResponse> Score(int32_t score) {
    auto response = Make<ScoreRewardResponse>();
    response->Config = ResourceId(5);
    response->Score = score;
    return response;
}

Ptr<RewardResponse> Rating(int32_t rating) {
    auto response = Make<TournamentRatingRewardResponse>();
    response->Rating = rating;
    return response;
}

// Each cast is dereferenced without a check, so the list may hold currency results only.
std::vector<int32_t> Values(const RewardResultBase::List& results) {
    std::vector<int32_t> values;
    for (const auto& result : results)
        values.push_back(result.As<RewardResultCurrency>()->Value);
    return values;
}

// An unknown kind leaves an empty slot in the answer; it must not hide the rewards around it.
TEST(RewardResults, EmptySlotsAreSkippedAndMergingJoinsOnlyTheSameCurrency) {
    // Five slots give three results: the null and the score produce none, and the two entries of
    // currency 1 stay apart while merging is off.
    const Responses responses = std::vector<Ptr<RewardResponse>>{Currency(1, 10, {ResourceId(40), ResourceId(41)}),
                                                                 nullptr, Currency(1, 5), Currency(2, 7), Score(3)};
    EXPECT_EQ(Values(RewardResultBase::RewardResponseToRewardResultBase(responses, false)),
              (std::vector<int32_t>{10, 5, 7}));

    // Currency 1 joins to 10 + 5 = 15 and currency 2 stays at 7. The last argument is the group
    // that the results carry.
    const RewardResultBase::List merged = RewardResultBase::RewardResponseToRewardResultBase(responses, true, 3);
    EXPECT_EQ(Values(merged), (std::vector<int32_t>{15, 7}));
    // Only the first of the two joined responses named sources, and the merged result keeps them.
    EXPECT_EQ(merged[0]->Sources,
              (std::vector<ConfigId<IRewardObject>>{ConfigId<IRewardObject>(40u), ConfigId<IRewardObject>(41u)}));
    EXPECT_EQ(merged[1]->Group, 3);
    EXPECT_TRUE(RewardResultBase::RewardResponseToRewardResultBase(Responses(), true).empty());
}

TEST(RewardResults, EachInnerListIsAGroupAndMergesOnlyWithinItself) {
    // The third inner list is absent rather than empty; it must add no result and raise no error.
    const WireArray<Responses> groups =
        std::vector<Responses>{std::vector<Ptr<RewardResponse>>{Currency(1, 10), Currency(1, 5)},
                               std::vector<Ptr<RewardResponse>>{Currency(1, 2)}, std::nullopt};
    // Group 0 sums to 10 + 5 = 15. The 2 is of the same currency but lies in group 1, so it stays
    // a result of its own.
    const RewardResultBase::List results = RewardResultBase::RewardResponseToRewardResultBase(groups, true);
    EXPECT_EQ(Values(results), (std::vector<int32_t>{15, 2}));
    EXPECT_EQ(results[0]->Group, 0);
    EXPECT_EQ(results[1]->Group, 1);
}

TEST(RewardResults, OnlyScoresAndRatingsBecomeCompletionData) {
    const Responses responses = std::vector<Ptr<RewardResponse>>{nullptr, Score(120), Currency(1, 5), Rating(900)};
    const auto datas = ServerManager::RewardResponseToCompleteData(responses);
    // The checks below index the list, so a wrong size has to end the test here.
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(datas[0].As<ModeScoreCompleteData>()->Score, 120);
    EXPECT_EQ(datas[1].As<TournamentCompleteData>()->Rating, 900);
    EXPECT_TRUE(ServerManager::RewardResponseToCompleteData(std::nullopt).empty());

    const auto holder = Make<GameplayCompleteHolder>(MissionResultData());
    // Data of one type replaces what was there: after scores 1 and 2, TryGet gives 2.
    for (const int32_t score : {1, 2})
        holder->AddData(ModeScoreCompleteData::Parse(*Score(score).As<ScoreRewardResponse>()));
    EXPECT_EQ(holder->TryGet<ModeScoreCompleteData>()->Score, 2);
    EXPECT_FALSE(holder->TryGet<TournamentCompleteData>());
    EXPECT_TRUE(holder->KeepWaiting());
    // Adding data did not end the wait; calling the callback does.
    holder->Callback({});
    EXPECT_FALSE(holder->KeepWaiting());
}

TEST(RewardResults, EveryOpenedBoxShowsItsFirstRewardAndNoBoxesShowOneEmptyEntry) {
    const auto empty = OpenLootBoxReward::Create(std::vector<OpenLootBoxRewardWrapper>());
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0]->IsEmpty());
    EXPECT_EQ(OpenLootBoxReward::Create(std::nullopt).size(), 1u);

    // Of 3 and 4 in the first box only the 3 is shown. The second box holds just a score, which
    // makes no reward to show, so its entry is empty but still present.
    const auto boxes = OpenLootBoxReward::Create(std::vector<OpenLootBoxRewardWrapper>{
        {.Rewards = std::vector<Ptr<RewardResponse>>{Currency(1, 3), Currency(2, 4)}},
        {.Rewards = std::vector<Ptr<RewardResponse>>{Score(1)}}});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->Reward().As<RewardResultCurrency>()->Value, 3);
    EXPECT_TRUE(boxes[1]->IsEmpty());
}

// The event's reward list keeps an empty slot where the server named a kind this client does not know.
TEST(RewardResults, AnActivatedEventShowsItsKnownRewardsPastAnUnknownOne) {
    // In the format text doubled braces stand for single ones and {0} takes the extra fields,
    // which is why those begin with a comma.
    const auto activated = [](std::string_view data) {
        const auto message =
            Decode(Args(R"({{"event":"SyncGameEventActivated","id":4,"data":{{"gameEvent":{{"eventResId":9}}{0}}}}})",
                        data))
                .Message.As<SyncGameEventActivatedEventResponse>();
        EXPECT_TRUE(message);
        return RewardsResult(*message);
    };
    // The unknown entry sits between two known ones, so a decoder that stopped at it would lose
    // the item. The item id is larger than 32 bits can hold and must arrive whole.
    const RewardResultBase::List results = activated(R"(,"rewards":[{"_class":"currency","config":7,"delta":50},)"
                                                     R"({"_class":"Mystery","amount":3},)"
                                                     R"({"_class":"Item","id":5000000000,"countDelta":2}])");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].As<RewardResultCurrency>()->Value, 50);
    EXPECT_EQ(results[1].As<RewardResultItem>()->Id, ItemId(5'000'000'000));
    EXPECT_EQ(results[1]->Group, 0);
    EXPECT_TRUE(activated("").empty());
}

} // namespace
} // namespace corvane
