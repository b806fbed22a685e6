// What the end of a mission brings.

#include "game/economy/rewards/reward_object.h"
#include "game/server/events/economy_events.h"
#include "game/server/requests/mission_requests.h"
#include "game/server/session/new_account_config.h"
#include "local_server/game/challenges.h"
#include "local_server/game/counters.h"
#include "local_server/game/event_modes.h"
#include "local_server/game/grant.h"
#include "local_server/game/handlers.h"
#include "local_server/game/limits.h"
#include "local_server/game/mode_progress.h"
#include "local_server/game/quests.h"
#include "local_server/game/tournament_bucket.h"
#include "local_server/game/wallet.h"

namespace corvane {
namespace {

// Coins from a battle are counted in the currency of that name.
ResourceId CoinsCurrency() {
    for (const NewAccountConfig::Balance& balance : NewAccountConfig::Instance()->Currencies) {
        const Ptr<ConfigBase> currency = balance.Currency.Id().Load();
        if (currency && currency->ShortName() == "Coins")
            return ResourceId(currency->ConfigId());
    }
    return {};
}

void AddCoins(Turn& turn, ResourceId currency, int32_t delta) {
    Wallet::Change(turn, currency, delta);
}

// The rewards that the ship picked up, granted as their definitions say. A name that is no reward refuses the whole
// result, since the client cannot have picked it up.
void GrantPickedUp(Turn& turn, const MissionResultData& result, std::vector<Ptr<RewardResponse>>& into) {
    for (const uint32_t id : OrEmpty(result.Rewards)) {
        const Ptr<IRewardObject> reward = ConfigId<IRewardObject>(id).Load();
        Require(reward != nullptr, "There is no such reward");
        for (Ptr<RewardResponse>& record : Grant::Reward(turn, *reward))
            into.push_back(std::move(record));
    }
}

// A won flight sets the mode's score, and its coins and picked-up rewards are paid out; a tournament raid changes
// the rating. Each flight ends once, so a repeated completion is refused and pays nothing.
void CompleteMission(Turn& turn, const CompleteMissionRequest& request, CompleteMissionResponse& answer) {
    const MissionResultData& result = request.result;
    const std::optional<AccountStore::Flight> flight = turn.Store().EndFlight(turn.Me().Uid(), result.Flight);
    Require(flight.has_value(), "There is no such flight");
    Require(result.Coins >= 0, "The coins are negative");
    Counters::CountMission(turn, ResourceId(flight->Mode), result);
    Quests::CountMission(turn, ResourceId(flight->Mode), flight->Point, result);
    std::vector<Ptr<RewardResponse>> rewards;
    // A result in a game event's mode counts only while its set of points belongs to the event's current run.
    if (result.IsVictory && EventModes::Counts(turn, ResourceId(flight->Mode))) {
        auto score = Make<ScoreRewardResponse>();
        score->Config = ResourceId(flight->Mode);
        for (const int32_t points : OrEmpty(result.Scores))
            score->Score = std::max(score->Score, points);
        score->LastGrowTime = turn.Now;
        rewards.push_back(score);
        // The best complexity so far reaches the client before the answer.
        ModeProgress::Complete(turn, ResourceId(flight->Mode), flight->Point, flight->Complexity);
    }
    if (const ResourceId coins = CoinsCurrency(); result.Coins > 0 && coins.Id != 0) {
        AddCoins(turn, coins, result.Coins);
        auto reward = Make<CurrencyRewardResponse>();
        reward->Config = coins;
        reward->Delta = result.Coins;
        rewards.push_back(reward);
    }
    // Only a won flight keeps what it picked up.
    if (result.IsVictory)
        GrantPickedUp(turn, result, rewards);
    if (const Ptr<TournamentRatingRewardResponse> rating = Tournaments::EndRaid(turn, result.Flight, result.IsVictory))
        rewards.push_back(rating);
    answer.Response = {.Results = std::move(rewards)};
}

// A carrier raid reports each platform as it goes; the flight stays open until it completes.
void IntermediateMissionResult(Turn& turn, const IntermediateMissionResultRequest& request,
                               IntermediateMissionResultResponse&) {
    Require(turn.Store().FindFlight(turn.Me().Uid(), request.result.Flight).has_value(), "There is no such flight");
    Require(request.result.Coins >= 0, "The coins are negative");
}

const Handlers handlers(CompleteMission, IntermediateMissionResult);

} // namespace
} // namespace corvane
