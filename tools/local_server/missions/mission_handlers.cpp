// What the end of a mission brings.

#include "base/numbers.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/session/new_account_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/patrol/patrol_mode_config.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/modes/team_up_mode_config.h"
#include "game/model/modes/universal_event/universal_event_mode_config.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/counters/counters.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/economy/shop/prices.h"
#include "local_server/mechanics/tournament_bucket.h"
#include "local_server/modes/challenges.h"
#include "local_server/modes/event_modes.h"
#include "local_server/modes/mode_progress.h"
#include "local_server/modes/patrol/patrol.h"
#include "local_server/modes/team_up.h"
#include "local_server/modes/universal_event/universal_event.h"
#include "local_server/quests/quests.h"

#include <algorithm>
#include <iterator>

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

void AddCurrency(Turn& turn, ResourceId currency, int32_t delta) {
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

// What a won point pays at the flight's complexity, as its briefing shows it: the rewards and currency amounts of its
// first entry of that complexity, the amounts scaled while the entry's alternative condition holds for the account,
// and then the point's own rewards.
void GrantPoint(Turn& turn, const AccountStore::Flight& flight, std::vector<Ptr<RewardResponse>>& into) {
    const Ptr<ModeConfig> mode = ConfigId<ModeConfig>(flight.Mode).Load();
    const Ptr<ModePointConfig> point = mode ? mode->GetPoint(flight.Point) : nullptr;
    if (!point)
        return;
    const auto grant = [&](const IRewardObjectLink& link) {
        if (const Ptr<IRewardObject> reward = link.Id().Load())
            for (Ptr<RewardResponse>& record : Grant::Reward(turn, *reward))
                into.push_back(std::move(record));
    };
    if (const Ptr<ModePointComplexityReward> entry =
            point->ComplexityReward(static_cast<MissionComplexity>(flight.Complexity))) {
        for (const IRewardObjectLink& link : OrEmpty(entry->Rewards))
            grant(link);
        const float factor = entry->CurrencyRewardsAlternativeCondition &&
                                     Grant::Holds(turn, entry->CurrencyRewardsAlternativeCondition.Get())
                                 ? entry->CurrencyRewardsAlternativeMod
                                 : 1.0f;
        for (const Ptr<ModePointComplexityCurrencyReward>& amount : OrEmpty(entry->CurrencyRewards)) {
            if (!amount || !amount->CurrencyConfig)
                continue;
            const int32_t count = RoundToInt(static_cast<double>(amount->Count) * static_cast<double>(factor));
            if (count <= 0)
                continue;
            const ResourceId currency(amount->CurrencyConfig.Id().Id);
            AddCurrency(turn, currency, count);
            auto record = Make<CurrencyRewardResponse>();
            record->Config = currency;
            record->Delta = count;
            into.push_back(std::move(record));
        }
    }
    for (const IRewardObjectLink& link : OrEmpty(point->Rewards))
        grant(link);
}

// What a won team-up tier pays, as its briefing shows it: the tier's master rewards, or its helper rewards for the
// partner who joined a flight of a tier that it has already won in the current set.
void GrantTeamUp(Turn& turn, const AccountStore::Flight& flight, std::vector<Ptr<RewardResponse>>& into) {
    const auto tier = static_cast<MissionComplexity>(flight.Complexity);
    const Ptr<TeamUpModeConfig> teamUp = MechanicConfig::Instance()->TeamUpModeConfig.Load().As<TeamUpModeConfig>();
    if (!teamUp || teamUp->ConfigId() != flight.Mode || !MissionComplexityHelper::IsTeamUp(tier))
        return;
    // A set that has ended since the player's tier points were flown is brought up first, as the period check would:
    // a win of the set before is no win of the current one, and this flight's counts in the set that holds now.
    TeamUp::Follow(turn);
    const int32_t number = TeamUpManager::PointNumber(tier);
    const bool won = std::ranges::any_of(OrEmpty(turn.Me().Model().modes), [&](const ServerData::Mode& record) {
        return record.config.Id == flight.Mode && std::ranges::any_of(OrEmpty(record.points), [&](const auto& point) {
                   return point && point->number == number && point->complexity != 0;
               });
    });
    for (const Ptr<IRewardObject>& reward :
         TeamUpModeConfig::Rewards(flight.Joined && won ? teamUp->HelperRewards : teamUp->MasterRewards, tier))
        if (reward)
            for (Ptr<RewardResponse>& record : Grant::Reward(turn, *reward))
                into.push_back(std::move(record));
}

// A won flight sets the mode's score, and its coins, picked-up rewards and what its point pays are paid out; a
// tournament raid changes the rating. Each flight ends once, so a repeated completion is refused and pays nothing.
void CompleteMission(Turn& turn, const CompleteMissionRequest& request, CompleteMissionResponse& answer) {
    const MissionResultData& result = request.result;
    const std::optional<AccountStore::Flight> flight = turn.Store().EndFlight(turn.Me().Uid(), result.Flight);
    Require(flight.has_value(), "There is no such flight");
    Require(result.Coins >= 0, "The coins are negative");
    Counters::CountMission(turn, ResourceId(flight->Mode), result);
    Quests::CountMission(turn, ResourceId(flight->Mode), flight->Point, result);
    std::vector<Ptr<RewardResponse>> rewards;
    // What the point pays and the best complexity so far reach the client before the answer. The point pays as the
    // briefing showed it, before this victory is recorded; a patrol pays its league's rewards for the point, before
    // its bonus ship is used up.
    std::vector<Ptr<RewardResponse>> pointRewards;
    // A result in a game event's mode counts only while its set of points belongs to the event's current run.
    const bool counts = result.IsVictory && EventModes::Counts(turn, ResourceId(flight->Mode));
    if (const Ptr<PatrolModeConfig> patrol = Patrol::Mode(ResourceId(flight->Mode))) {
        if (counts)
            pointRewards = Patrol::PayPoint(turn, *patrol, flight->Point, result);
        rewards.push_back(Patrol::EndFlight(turn, *patrol, flight->Point, result));
    } else if (counts) {
        auto score = Make<ScoreRewardResponse>();
        score->Config = ResourceId(flight->Mode);
        for (const int32_t points : OrEmpty(result.Scores))
            score->Score = std::max(score->Score, points);
        score->LastGrowTime = turn.Now;
        rewards.push_back(score);
    }
    if (counts && !Patrol::Mode(ResourceId(flight->Mode))) {
        GrantPoint(turn, *flight, pointRewards);
        GrantTeamUp(turn, *flight, pointRewards);
    }
    if (const Ptr<UniversalEventModeConfig> event = UniversalEvent::FlownFor(ResourceId(flight->Mode)); event && counts)
        std::ranges::move(UniversalEvent::EndFlight(turn, *event, result), std::back_inserter(pointRewards));
    if (counts)
        ModeProgress::Complete(turn, ResourceId(flight->Mode), flight->Point, flight->Complexity);
    if (const ResourceId coins = CoinsCurrency(); result.Coins > 0 && coins.Id != 0) {
        AddCurrency(turn, coins, result.Coins);
        auto reward = Make<CurrencyRewardResponse>();
        reward->Config = coins;
        reward->Delta = result.Coins;
        rewards.push_back(reward);
    }
    // Only a won flight keeps what it picked up.
    if (result.IsVictory)
        GrantPickedUp(turn, result, rewards);
    std::ranges::move(pointRewards, std::back_inserter(rewards));
    if (const Ptr<TournamentRatingRewardResponse> rating = Tournaments::EndRaid(turn, result.Flight, result.IsVictory))
        rewards.push_back(rating);
    if (const std::optional<AccountStore::RaidFlight> raid =
            turn.Store().TakeRaidFlight(turn.Me().Uid(), result.Flight))
        Raids::Finish(turn, *raid, result, rewards);
    answer.Response = {.Results = std::move(rewards)};
}

// A carrier raid reports each platform as it goes; the flight stays open until it completes.
void IntermediateMissionResult(Turn& turn, const IntermediateMissionResultRequest& request,
                               IntermediateMissionResultResponse&) {
    Require(turn.Store().FindFlight(turn.Me().Uid(), request.result.Flight).has_value(), "There is no such flight");
    Require(request.result.Coins >= 0, "The coins are negative");
}

// How many of the limit the player has used in its current period.
int32_t Used(Turn& turn, const LimitConfig& limit) {
    for (const ServerData::Limit& record : OrEmpty(turn.Me().Model().limits))
        if (record.config.Id == limit.ConfigId())
            return record.count;
    return limit.Start;
}

// Whether any modifier of the flight's point makes its first paid resurrection free: the mode's that apply at the
// complexity, and the point's own, as the client gathers them. A mode's modifier applies under its condition, which
// the account decides here, not the client's managers; only a free resurrection's condition is judged, since the
// others may hold tests that the server does not judge yet.
bool HasFreeResurrectModifier(Turn& turn, const ModeConfig& mode, const AccountStore::Flight& flight) {
    const auto isFree = [](ConfigId<ComplexityModifierBaseConfig> id) {
        return ResourceSystem::Load<FreeResurrectComplexityModifierConfig>(id.Id) != nullptr;
    };
    const auto complexity = static_cast<MissionComplexity>(flight.Complexity);
    for (const Ptr<ConditionalComplexityModifier>& entry : OrEmpty(mode.Modifiers))
        if (entry && isFree(entry->Modifier.Id()) &&
            (entry->Complexity == MissionComplexity::None || SharesFlag(entry->Complexity, complexity)) &&
            Grant::Holds(turn, entry->Condition.Get()))
            return true;
    const Ptr<ModePointConfig> point = mode.GetPoint(flight.Point);
    return point && std::ranges::any_of(OrEmpty(point->Modifiers), [&](const ComplexityModifierConfigLinkSafe& link) {
               return isFree(link.Id());
           });
}

// Refuses a limit whose uses are gone; as everywhere, a limit whose maximum is below 1 leaves none.
void RequireLeft(Turn& turn, const Ptr<LimitConfig>& limit, const char* message) {
    Require(!limit || Used(turn, *limit) < limit->Max, message);
}

// A ship of the player's fleet sent in by a life relay: the mode's life-relay price, and both the mode's and the
// ship's life-relay limits.
void LifeRelay(Turn& turn, const ModeConfig& mode, int64_t shipItem) {
    const ServerData::Item* item = nullptr;
    for (const ServerData::Item& candidate : OrEmpty(turn.Me().Model().items))
        if (candidate.Id.Id == shipItem) {
            item = &candidate;
            break;
        }
    Require(item != nullptr, "There is no such ship");
    const Ptr<ShipConfig> ship = ResourceSystem::Load<ShipConfig>(item->Config.Id);
    Require(ship != nullptr, "There is no such ship");
    const Ptr<LimitConfig> modeLimit = mode.LifeRelayResurrectPlayerLimitConfig.Load();
    const Ptr<LimitConfig> shipLimit = ship->LifeRelayLimitConfig.Load();
    RequireLeft(turn, modeLimit, "No life relay is left");
    RequireLeft(turn, shipLimit, "The ship has no life relay left");
    const Ptr<ShopItemConfig> shopItem = mode.LifeRelayShopItemConfig.Load();
    if (shopItem && shopItem->Price && shopItem->Price->HasPrice())
        Prices::Pay(turn, *Prices::Real(turn, *shopItem->Price, 1), 1);
    if (modeLimit)
        Limits::Raise(turn, modeLimit->ToResourceId(), 1);
    if (shipLimit)
        Limits::Raise(turn, shipLimit->ToResourceId(), 1);
}

// A resurrection in the current flight, paid with the mode's offer at the given index, or free where the mode says
// so. Each further attempt costs the offer's next price, the last one repeating, and the first one nothing under a
// free-resurrect modifier; the mode's limit bounds the attempts of a battle. A ship item in the request is a ship sent
// in by a life relay. What is paid and counted reaches the client before the answer.
void Resurrect(Turn& turn, const ResurrectRequest& request, RequestResponse&) {
    const std::optional<AccountStore::Flight> flight = turn.Store().CurrentFlight(turn.Me().Uid());
    Require(flight.has_value(), "There is no flight");
    const Ptr<ModeConfig> mode = ConfigId<ModeConfig>(flight->Mode).Load();
    Require(mode != nullptr, "There is no such mode");
    if (request.ship != 0) {
        LifeRelay(turn, *mode, request.ship);
        Quests::CountResurrect(turn, true);
        return;
    }
    const Ptr<LimitConfig> limit = mode->ResurrectPlayerLimitConfig.Load();
    const int32_t used = limit ? Used(turn, *limit) : 0;
    RequireLeft(turn, limit, "No resurrection is left");
    if (request.resurrectPayIdx >= 0) {
        const auto& offers = OrEmpty(mode->PaidResurrects);
        const auto index = static_cast<size_t>(request.resurrectPayIdx);
        const Ptr<PaidResurrectInfo> offer = index < offers.size() ? offers[index] : nullptr;
        Require(offer && !(offer->CheckAttackBooster && offer->ActiveAttackBooster) &&
                    Grant::Holds(turn, offer->AvailableCondition.Get()),
                "There is no such resurrection offer");
        const auto& prices = OrEmpty(offer->PaidResurrectPrices);
        Require(!prices.empty(), "The resurrection offer has no price");
        const Ptr<ShopItemConfigPrice>& price = prices[std::min<size_t>(static_cast<size_t>(used), prices.size() - 1)];
        const bool free = used == 0 && HasFreeResurrectModifier(turn, *mode, *flight);
        if (!free && price && price->HasPrice())
            Prices::Pay(turn, *Prices::Real(turn, *price, 1), 1);
    } else {
        Require(mode->FreeResurrect, "The resurrection is not free");
    }
    if (limit)
        Limits::Raise(turn, limit->ToResourceId(), 1);
    Quests::CountResurrect(turn, false);
}

const Handlers handlers(CompleteMission, IntermediateMissionResult, Resurrect);

} // namespace
} // namespace corvane
