// The tournament: the player's bucket and its table, the battle log, the enemies on offer and their rating changes,
// their carriers, the raid's start and the bonus ships.

#include "base/math/random.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/content/conditions/limit_condition.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/modes/bonus_ships_info_config.h"
#include "game/model/modes/mode_config.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/economy/shop/prices.h"
#include "local_server/mechanics/rule_intervals.h"
#include "local_server/mechanics/tournament_bucket.h"
#include "local_server/modes/mode_bonus_ships.h"
#include "local_server/modes/start_prices.h"
#include "local_server/social/rivals.h"

namespace corvane {
namespace {

// How many enemies a reroll offers when the config names no positions.
constexpr int32_t DefaultOffer = 3;

const TournamentManagerConfig& Config() {
    return *TournamentManagerConfig::Instance();
}

PlayerId Self(Turn& turn) {
    return PlayerId(turn.Me().Uid());
}

// The bucket's members by place, as the client ranks them.
std::vector<TournamentMember> Ranked(const TournamentBucket& bucket) {
    std::vector<TournamentMember> members = bucket.Members;
    std::ranges::stable_sort(members, [](const TournamentMember& a, const TournamentMember& b) {
        if (a.Rating != b.Rating)
            return a.Rating > b.Rating;
        if (a.LastGrowTime != b.LastGrowTime)
            return a.LastGrowTime < b.LastGrowTime;
        return a.PlayerId < b.PlayerId;
    });
    return members;
}

TournamentEnemy Quote(TournamentBucket& bucket, PlayerId self, PlayerId enemy) {
    return {.Member = *bucket.Member(enemy), .RatingDelta = bucket.AttackDelta(self, enemy)};
}

// One enemy from each configured range of places, counted from the player's place or from the top. A range that
// leaves the table, or finds only enemies already picked, gives way to the nearest in the table, so that the player
// is offered as many as the config names (or DefaultOffer without ranges) while the bucket has them.
std::vector<PlayerId> PickEnemies(const TournamentBucket& bucket, PlayerId self) {
    const std::vector<TournamentMember> ranked = Ranked(bucket);
    const auto own = std::ranges::find(ranked, self, &TournamentMember::PlayerId);
    const int32_t place = static_cast<int32_t>(own - ranked.begin());
    std::vector<PlayerId> picked;
    const auto take = [&](int32_t index) {
        if (index >= 0 && index < std::ssize(ranked) && index != place &&
            std::ranges::find(picked, ranked[index].PlayerId) == picked.end())
            picked.push_back(ranked[index].PlayerId);
    };
    const auto& ranges = Config().PositionInfos;
    for (const Ptr<TournamentManagerConfig::PositionInfo>& info : ranges) {
        if (!info || !info->PositionDelta)
            continue;
        const int32_t origin = info->FromPlayerPosition ? place : 0;
        const int32_t from = origin + info->PositionDelta->BeginDelta;
        const int32_t to = std::max(from, origin + info->PositionDelta->EndDelta);
        take(Random::Current().Range(from, to + 1));
    }
    const int32_t wanted = ranges.empty() ? DefaultOffer : static_cast<int32_t>(ranges.size());
    for (int32_t distance = 1; std::ssize(picked) < wanted && distance < std::ssize(ranked); ++distance) {
        take(place - distance);
        if (std::ssize(picked) < wanted)
            take(place + distance);
    }
    return picked;
}

void GetTournamentBucket(Turn& turn, const GetTournamentBucketRequest&, GetTournamentBucketResponse& answer) {
    answer.Members = Tournaments::Joined(turn).Members;
}

void GetTournamentBattleLog(Turn& turn, const GetTournamentBattleLogRequest&, GetTournamentBattleLogResponse& answer) {
    answer.Log = Tournaments::Joined(turn).Log;
}

void RerollTournamentEnemies(Turn& turn, const RerollTournamentEnemiesRequest&,
                             RerollTournamentEnemiesResponse& answer) {
    TournamentBucket bucket = Tournaments::Joined(turn);
    bucket.Offered = PickEnemies(bucket, Self(turn));
    bucket.RerollTime = turn.Now;
    answer.RerollTime = turn.Now;
    answer.Enemies.emplace();
    for (const PlayerId enemy : bucket.Offered)
        answer.Enemies->push_back(Quote(bucket, Self(turn), enemy));
    Tournaments::Save(turn, bucket);
}

// Only members of the player's bucket are quoted; an empty list gets an empty answer.
void GetTournamentEnemiesAttackRating(Turn& turn, const GetTournamentEnemiesAttackRatingRequest& request,
                                      GetTournamentEnemiesAttackRatingResponse& answer) {
    TournamentBucket bucket = Tournaments::Joined(turn);
    answer.Enemies.emplace();
    for (const PlayerId enemy : OrEmpty(request.enemies))
        if (enemy != Self(turn) && bucket.Member(enemy))
            answer.Enemies->push_back(Quote(bucket, Self(turn), enemy));
}

// A raid on a member flies against the carrier that this answers with. The bots have no carriers of their own: each
// flies the sample's full one, whose platforms the table shows for them.
void GetCarrierByTournamentMember(Turn& turn, const GetCarrierByTournamentMemberRequest& request,
                                  GetCarrierByTournamentMemberResponse& answer) {
    TournamentBucket bucket = Tournaments::Joined(turn);
    Require(bucket.Member(request.playerId) != nullptr, "The player is not in the bucket");
    Require(request.playerId != Self(turn), "The player raids no carrier of their own");
    answer.Carrier = Rivals::FullCarrierDescriptor();
}

// A raid on an enemy on offer, while raids are open. It costs the mode's price (a key), and the power-ups bought with
// it their own; a price that the player cannot pay refuses it, and then nothing is spent. It is logged at once, and the
// rating changes when it ends (Tournaments::EndRaid).
void StartTournamentBattle(Turn& turn, const StartTournamentBattleRequest& request,
                           StartTournamentBattleResponse& answer) {
    TournamentBucket bucket = Tournaments::Joined(turn);
    const std::optional<DateTimeInterval> run = ActiveInterval(turn, Config().RuleConfig);
    Require(run && turn.Now < DatetimeExtentions::SafeAdd(run->End, -TimeSpan::FromSeconds(Config().FinishDuration)),
            "Raids are closed");
    Require(std::ranges::find(bucket.Offered, request.carrierOwner) != bucket.Offered.end(),
            "That enemy is not on offer");
    const MissionInfoReference& mission = request.missionInfoReference;
    Require(mission.config == ResourceId(Config().ModeConfig), "That is not the tournament's mode");
    const Ptr<ModeConfig> mode = Config().ModeConfig.Config();
    const Ptr<ModePointConfig> point = mission.point > 0 ? mode->GetPoint(mission.point) : nullptr;
    Require(point != nullptr, "There is no such point");
    // A rolled ship earns its bonus only in the hands of a player who holds it, as the briefing lets it fly.
    StartPrices::RequireOwnShip(turn, mission);
    StartPrices::PayFor(turn, *mode, *point);
    std::vector<ResourceId> modifiers = StartPrices::BuyPowerUps(turn, OrEmpty(request.powerUps));

    const uint64_t flight = turn.Store().StartFlight(
        turn.Me().Uid(), {.Mode = mission.config.Id, .Point = mission.point, .Complexity = mission.complexity});
    bucket.Log.push_back({.Attack = true, .BattleTime = turn.Now, .EnemyId = request.carrierOwner, .RatingDelta = 0});
    bucket.LastBattleTime = turn.Now;
    bucket.Offered.clear();
    bucket.RaidFlight = flight;
    bucket.RaidEnemy = request.carrierOwner;
    bucket.RaidBonusShip = mission.ship.Valid() && Tournaments::IsRolled(turn, mission.ship);
    const TournamentMember& self = *bucket.Member(Self(turn));
    Tournaments::Save(turn, bucket);

    TournamentInfoUpdateEventResponse info;
    info.LastBattleTime = turn.Now;
    info.LastGrowTime = self.LastGrowTime;
    info.Rating = self.Rating;
    turn.Me().Push(info);
    StartMissionEventResponse started;
    started.Data = {.BonusShip = bucket.RaidBonusShip,
                    .Complexity = mission.complexity,
                    .ComplexityModifiers = std::move(modifiers),
                    .Flight = flight,
                    .Mode = mission.config,
                    .Point = mission.point,
                    .Starter = Self(turn)};
    // The enemy is named, so that the battle can show their rating.
    started.Data->StartMissionCarrierData = StartMissionEventResponse::StartMissionCarrierData{
        .CarrierDescriptor = Rivals::FullCarrierDescriptor(), .CarrierOwner = request.carrierOwner};
    turn.Me().Push(started);
    answer.Response = {.Coop = flight};
}

// Each group of the league's bonus ships gives its count of ships not picked yet, at random; a group of the player's
// own ships gives only those.
std::vector<BonusShipData> RollShips(Turn& turn, const TournamentBucket& bucket) {
    const Ptr<TournamentLeagueConfig> league = bucket.League.Load();
    const Ptr<BonusShipsInfoConfig> info = league ? league->BonusShipsInfo.Config() : nullptr;
    Require(info != nullptr, "The league has no bonus ships");
    const std::vector<ResourceId> owned = ModeBonusShips::OwnedShips(turn);
    std::vector<BonusShipData> rolled;
    for (const Ptr<BonusShipsInfoConfig::BonusShipsInfo>& group : OrEmpty(info->ShipsInfo)) {
        if (!group)
            continue;
        std::vector<ResourceId> candidates;
        for (const ShipConfigLinkSafe& link : OrEmpty(group->Ships)) {
            const ResourceId ship(link.Id().Id);
            const bool picked = std::ranges::find(rolled, ship, &BonusShipData::Ship) != rolled.end();
            if (!picked && (!group->OnlyPlayerShips || std::ranges::find(owned, ship) != owned.end()))
                candidates.push_back(ship);
        }
        Random::Current().Shuffle(candidates);
        const auto count = std::min(std::ssize(candidates), static_cast<std::ptrdiff_t>(std::max(0, group->PeekCount)));
        for (std::ptrdiff_t i = 0; i < count; ++i)
            rolled.push_back({.Ship = candidates[static_cast<size_t>(i)]});
    }
    return rolled;
}

// The first roll of a run is free. Later ones use the free-reroll limit once when free is asked for, which the
// client offers after a rewarded video, and cost the reroll price otherwise. The new ships reach the client before the
// answer.
void RerollTournamentShips(Turn& turn, const RerollTournamentShipsRequest& request, RerollTournamentShipsResponse&) {
    const TournamentBucket bucket = Tournaments::Joined(turn);
    TournamentData& record = *turn.Me().Model().tournament;
    if (!OrEmpty(record.Ships).empty()) {
        if (request.freeOpen) {
            const Ptr<LimitConfig> limit = Config().FreeRerollLimit.Load();
            Require(limit != nullptr, "The tournament has no free rerolls");
            LimitCondition condition;
            condition.LimitConfig = Config().FreeRerollLimit;
            Require(Limits::Check(turn, &condition), "The free rerolls are used up");
            Limits::Raise(turn, limit->ToResourceId(), 1);
        } else {
            Require(Config().RerollPrice != nullptr, "The tournament has no reroll price");
            Prices::Pay(turn, *Prices::Real(turn, *Config().RerollPrice, 1), 1);
        }
    }
    const std::vector<BonusShipData> rolled = RollShips(turn, bucket);
    Require(!rolled.empty(), "The league's bonus ships give the player none");
    record.Ships = rolled;
    RerollTournamentShipsEventResponse event;
    event.Ships = rolled;
    turn.Me().Push(event);
}

const Handlers handlers(GetTournamentBucket, GetTournamentBattleLog, RerollTournamentEnemies,
                        GetTournamentEnemiesAttackRating, GetCarrierByTournamentMember, StartTournamentBattle,
                        RerollTournamentShips);

} // namespace
} // namespace corvane
