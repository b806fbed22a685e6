// The tournament: the player's bucket and its table, the battle log, the enemies on offer and their rating changes,
// their carriers, the raid's start and the bonus ships.

#include "base/math/random.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "local_server/core/handlers.h"
#include "local_server/mechanics/rule_intervals.h"
#include "local_server/mechanics/tournament_bucket.h"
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

// The bots' carriers are generated when a raid starts, so there is no carrier to show of them beforehand.
void GetCarrierByTournamentMember(Turn& turn, const GetCarrierByTournamentMemberRequest& request,
                                  GetCarrierByTournamentMemberResponse&) {
    TournamentBucket bucket = Tournaments::Joined(turn);
    Require(bucket.Member(request.playerId) != nullptr, "The player is not in the bucket");
}

// A raid on an enemy on offer, while raids are open. It is logged at once, and the rating changes when it ends
// (Tournaments::EndRaid).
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
    Require(mission.point > 0, "There is no such point");

    const uint64_t flight = turn.Store().StartFlight(
        turn.Me().Uid(), {.Mode = mission.config.Id, .Point = mission.point, .Complexity = mission.complexity});
    bucket.Log.push_back({.Attack = true, .BattleTime = turn.Now, .EnemyId = request.carrierOwner, .RatingDelta = 0});
    bucket.LastBattleTime = turn.Now;
    bucket.Offered.clear();
    bucket.RaidFlight = flight;
    bucket.RaidEnemy = request.carrierOwner;
    const TournamentMember& self = *bucket.Member(Self(turn));
    Tournaments::Save(turn, bucket);

    TournamentInfoUpdateEventResponse info;
    info.LastBattleTime = turn.Now;
    info.LastGrowTime = self.LastGrowTime;
    info.Rating = self.Rating;
    turn.Me().Push(info);
    StartMissionEventResponse started;
    started.Data = {.Complexity = mission.complexity,
                    .Flight = flight,
                    .Mode = mission.config,
                    .Point = mission.point,
                    .Starter = Self(turn)};
    // The enemy is named, so that the battle can show their rating. The bots have no carriers of their own: each flies
    // the sample's full one.
    started.Data->StartMissionCarrierData = StartMissionEventResponse::StartMissionCarrierData{
        .CarrierDescriptor = Rivals::FullCarrierDescriptor(), .CarrierOwner = request.carrierOwner};
    turn.Me().Push(started);
    answer.Response = {.Coop = flight};
}

// New bonus ships are drawn from the league's set of them, a kind of config that the game does not have yet, so every
// reroll is refused and the player keeps the ships that they have.
void RerollTournamentShips(Turn& turn, const RerollTournamentShipsRequest&, RerollTournamentShipsResponse&) {
    Tournaments::Joined(turn);
    Require(false, "The local server has no bonus-ship sets to roll from");
}

const Handlers handlers(GetTournamentBucket, GetTournamentBattleLog, RerollTournamentEnemies,
                        GetTournamentEnemiesAttackRating, GetCarrierByTournamentMember, StartTournamentBattle,
                        RerollTournamentShips);

} // namespace
} // namespace corvane
