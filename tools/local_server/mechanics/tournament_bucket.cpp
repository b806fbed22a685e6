/*
 * Keeps a player's tournament: a private table of the player and bots, stored as JSON beside the
 * account. Follow compares the run in the account's record with the one that is active now,
 * settles the old run through Finish and enters the new one through Join. Joined does this first
 * and then hands out the bucket, which a caller changes and gives back to Save. EndRaid turns the
 * outcome of a flight into ratings. The bucket and the account's record carry the same run id, and
 * a bucket whose id differs is not used.
 */
#include "local_server/mechanics/tournament_bucket.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "base/numbers.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/serialization/wire_fields.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/mechanics/rules/rule_data.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/mechanics/tournament/tournament_position_reward.h"
#include "game/model/social/mail/mail_config.h"
#include "local_server/mechanics/rule_intervals.h"
#include "local_server/social/post.h"
#include "local_server/social/rivals.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// Save and Load carry a bucket through these entries, so a new field needs its line here to
// outlast the turn.
void TournamentBucket::Describe(Fields<TournamentBucket>& f) {
    f("TournamentId", &TournamentBucket::TournamentId);
    f("League", &TournamentBucket::League);
    f("Members", &TournamentBucket::Members);
    f("Log", &TournamentBucket::Log);
    f("Offered", &TournamentBucket::Offered);
    f("RerollTime", &TournamentBucket::RerollTime);
    f("LastBattleTime", &TournamentBucket::LastBattleTime);
    f("RaidFlight", &TournamentBucket::RaidFlight);
    f("RaidEnemy", &TournamentBucket::RaidEnemy);
    f("RaidBonusShip", &TournamentBucket::RaidBonusShip);
}

// The pointer leads into Members, so it holds only until members are added or removed. Null means
// that the id is not at this table.
TournamentMember* TournamentBucket::Member(PlayerId id) {
    const auto found = std::ranges::find(Members, id, &TournamentMember::PlayerId);
    return found == Members.end() ? nullptr : &*found;
}

// What self would win from a raid on enemy at their present ratings. It is 0 if either is not at
// the table, and changes as soon as one of the ratings does.
int32_t TournamentBucket::AttackDelta(PlayerId self, PlayerId enemy) {
    const TournamentMember* player = Member(self);
    const TournamentMember* other = Member(enemy);
    return player && other ? Tournaments::EloDelta(player->Rating, other->Rating) : 0;
}

namespace {
// Kept only in the server's own store, in the plain JSON form.
const WireTypes types = {"LocalServer.", Wire<TournamentBucket>(NoTypeId)};
} // namespace

namespace Tournaments {
namespace {

const TournamentManagerConfig& Config() {
    return *TournamentManagerConfig::Instance();
}

// Whole seconds, as the wire carries them.
DateTime Stored(DateTime time) {
    return TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(time));
}

// One id for each run of the rule, from the hour that it starts in.
int32_t RunId(const DateTimeInterval& run) {
    // A run that starts at Unix time 7200 gets the id 2. Runs that start within the same hour
    // would share one. Follow takes ids below 1 as no tournament.
    return static_cast<int32_t>(TimeUtils::ToUnixTime(run.Start) / 3600);
}

// The player's own league, or the first one for a player who has none yet.
Ptr<TournamentLeagueConfig> LeagueOf(Turn& turn) {
    if (const Ptr<TournamentLeagueConfig> own = ConfigId<TournamentLeagueConfig>(turn.Me().Player().LeagueResId).Load())
        return own;
    // The lowest Number wins, whatever the order of the list.
    Ptr<TournamentLeagueConfig> first;
    for (const TournamentLeagueConfigLinkSafe& link : Config().Leagues)
        if (const Ptr<TournamentLeagueConfig> league = link.Config(); !first || league->Number < first->Number)
            first = league;
    return first;
}

// The share of a won rating that a bonus ship adds, rounded as the briefing rounds it.
int32_t BonusRating(const TournamentLeagueConfig& league, int32_t rating) {
    // With a coefficient of 1.5, a won rating of 20 gives 10 more. A coefficient of 1 or less
    // gives nothing rather than taking rating away.
    return RoundToInt(std::max(0.0f, league.BonusRatingCoeffecient - 1.0f) * static_cast<float>(rating));
}

// What a defender loses to a won raid by the Elo defence constant.
int32_t DefenceDelta(int32_t rating, int32_t attackerRating) {
    const Ptr<TournamentManagerConfig::EloConstants>& elo = Config().Elo;
    // Without usable constants no rating moves. The check also keeps the division by Speed from
    // meeting a zero.
    if (!elo || elo->Speed <= 0 || elo->Base <= 1 || elo->DefenceCoef <= 0)
        return 0;
    // The defender's expected score: 0.5 between equals, and less the stronger the attacker is.
    // With Base 10, Speed 400 and DefenceCoef 20, a defender loses 10 to an equal and 2 to an
    // attacker who is 400 above.
    const double expected =
        1.0 / (1.0 + std::pow(elo->Base, static_cast<double>(attackerRating - rating) / elo->Speed));
    // At least 1, so that rounding cannot make a lost defence free.
    return std::max(1, RoundToInt(elo->DefenceCoef * expected));
}

int32_t StartRating() {
    return Config().Elo ? Config().Elo->StartValue : 0;
}

// The platforms of the carrier that a raid on a bot flies against, as the table shows them.
std::vector<PlatformLevelInfo> BotPlatforms() {
    const CarrierDescriptor carrier = Rivals::FullCarrierDescriptor();
    std::vector<PlatformLevelInfo> platforms;
    for (const PlatformDescriptor& platform : OrEmpty(carrier.Platforms))
        platforms.push_back({.Level = platform.Level, .Position = platform.Index, .Geometry = platform.Geometry});
    return platforms;
}

// Builds the table of a new run in memory only; Join saves it. All members get the run's start as
// their grow time, so equal ratings are at first ordered by id alone.
TournamentBucket Fill(Turn& turn, const Ptr<TournamentLeagueConfig>& league, int32_t runId, DateTime start) {
    TournamentBucket bucket{.TournamentId = runId, .League = league};
    // The player goes in first: Join reads the player's values from the front of Members.
    bucket.Members.push_back(
        {.LastGrowTime = start, .PlayerId = PlayerId(turn.Me().Uid()), .Rating = StartRating(), .PlatformInfos = {}});
    // Bots take negative ids downwards from here, -3, -4 and so on, so no two in a bucket share
    // one.
    int32_t next = -3;
    for (const Ptr<TournamentLeagueConfig::BotProvider>& bots : league->Bots) {
        // Capacity counts the player as well. With a capacity of 50 and two providers of 30 bots
        // each, the first adds 30 and the second only 19.
        for (int32_t i = 0; bots && i < bots->Count && std::ssize(bucket.Members) < league->Capacity; ++i) {
            // The upper end of Range is exclusive, hence the 1 that makes RatingTo reachable. If
            // RatingTo lies below RatingFrom, the rating is RatingFrom itself.
            const int32_t rating =
                Random::Current().Range(bots->RatingFrom, std::max(bots->RatingFrom, bots->RatingTo) + 1);
            bucket.Members.push_back({.LastGrowTime = start,
                                      .PlayerId = PlayerId(next--),
                                      .Rating = rating,
                                      .PlatformInfos = BotPlatforms()});
        }
    }
    return bucket;
}

// Bots of buckets stored before their platforms were kept get them on loading.
TournamentBucket Load(Turn& turn) {
    const std::string text = turn.Store().Bucket(turn.Me().Uid());
    // An empty text, which Finish leaves behind, gives a default bucket instead of going to the
    // parser. Callers compare TournamentId with the account's record before they rely on the
    // result.
    TournamentBucket bucket = text.empty() ? TournamentBucket{} : FromPlainJson<TournamentBucket>(text);
    for (TournamentMember& member : bucket.Members)
        if (member.PlayerId.Id != turn.Me().Uid() && OrEmpty(member.PlatformInfos).empty())
            member.PlatformInfos = BotPlatforms();
    return bucket;
}

// Enters the run that is given, replacing whatever bucket was stored. Without announce the account
// and the store change just the same, but nothing is pushed to the client.
void Join(Turn& turn, const DateTimeInterval& run, bool announce) {
    const Ptr<TournamentLeagueConfig> league = LeagueOf(turn);
    if (!league)
        return;
    TournamentData& record = *turn.Me().Model().tournament;
    const TournamentBucket bucket = Fill(turn, league, RunId(run), Stored(run.Start));
    Save(turn, bucket);
    record.GroupIndex = 0;
    record.TournamentId = bucket.TournamentId;
    record.Ships = std::vector<BonusShipData>();
    ServerData::Player& player = turn.Me().Player();
    // Compared before the assignment below, so that a first league is pushed to the client and an
    // unchanged one is not.
    const bool leagueChanged = player.LeagueResId != bucket.League;
    player.LeagueResId = bucket.League;
    if (!announce)
        return;
    if (leagueChanged)
        turn.Me().PushPlayer();
    TournamentJoinEventResponse joined;
    joined.GroupIndex = record.GroupIndex;
    joined.TournamentId = record.TournamentId;
    turn.Me().Push(joined);
    TournamentInfoUpdateEventResponse info;
    // No battle has been fought in this run yet.
    info.LastBattleTime = DateTime::MinValue;
    info.LastGrowTime = bucket.Members.front().LastGrowTime;
    info.Rating = bucket.Members.front().Rating;
    turn.Me().Push(info);
}

// The league of the given rank, if the content has one.
Ptr<TournamentLeagueConfig> LeagueNumbered(int32_t number) {
    for (const TournamentLeagueConfigLinkSafe& link : Config().Leagues)
        if (const Ptr<TournamentLeagueConfig> league = link.Config(); league && league->Number == number)
            return league;
    return nullptr;
}

// The members in the order of the table: rating first, then who reached it first, then the lower id.
std::vector<TournamentMember> Ranked(std::vector<TournamentMember> members) {
    // The id settles the last tie, so the order is total and the same members always come out in
    // the same places.
    std::ranges::sort(members, [](const TournamentMember& a, const TournamentMember& b) {
        if (a.Rating != b.Rating)
            return a.Rating > b.Rating;
        if (a.LastGrowTime != b.LastGrowTime)
            return a.LastGrowTime < b.LastGrowTime;
        return a.PlayerId.Id < b.PlayerId.Id;
    });
    return members;
}

// The end of the player's run: the mail of what the final place won, and the league that the place moves the player
// to, as the table's zones said while the run lasted.
void Settle(Turn& turn, const TournamentBucket& bucket, bool announce) {
    const Ptr<TournamentLeagueConfig> league = bucket.League.Load();
    if (!league)
        return;
    const std::vector<TournamentMember> table = Ranked(bucket.Members);
    const PlayerId self(turn.Me().Uid());
    // The place comes from the sorted copy, since Members itself is in no order of rank.
    const auto own = std::ranges::find(table, self, &TournamentMember::PlayerId);
    if (own == table.end())
        return;
    const int32_t count = static_cast<int32_t>(table.size());
    // Places count from 1, as the ranges of the rewards and the transfer zones do.
    const int32_t place = static_cast<int32_t>(own - table.begin()) + 1;

    // Only a player who raided at least once in the run wins by its place. A league that has no word of its own for
    // that still tells the player that nothing came.
    const bool raided = std::ranges::any_of(bucket.Log, &GetTournamentBattleLogResponse::History::Attack);
    Ptr<MailTemplateConfig> mail;
    if (!raided) {
        mail = league->NoAttackRewardTemplate.Load();
        if (!mail)
            mail = league->NoRewardTemplate.Load();
    } else if (count < league->MinPlayersToReward) {
        // A table that is too small pays by this template alone, whatever the place. If it does
        // not load, no mail is sent.
        mail = league->NotEnoughTemplateReward.Load();
    } else {
        // Both ends of a range belong to it: 4 to 10 covers place 4 and place 10. The first range
        // that fits decides, and if its mail does not load, the template for no reward stands in.
        for (const Ptr<TournamentPositionReward>& reward : league->Rewards)
            if (reward && reward->PositionFrom <= place && place <= reward->PositionTo) {
                mail = reward->mailTemplateReward.Load();
                break;
            }
        if (!mail)
            mail = league->NoRewardTemplate.Load();
    }
    if (mail)
        Post::Send(turn, Post::System, turn.Me().Uid(), *mail, announce);

    Ptr<TournamentLeagueConfig> next;
    // Moving up is tested first, so a player who qualifies for both goes up. Either a high enough
    // place or a high enough rating will do.
    if (place <= league->TransferUpCount || own->Rating >= league->MinTransferRating)
        next = LeagueNumbered(league->Number + 1);
    else if (count - place < league->TransferDownCount && count >= league->MinPlayersToTransfer)
        next = LeagueNumbered(league->Number - 1);
    // At either end of the leagues there is no neighbour to move to, and the player stays.
    if (!next)
        return;
    turn.Me().Player().LeagueResId = ConfigId<TournamentLeagueConfig>(next);
    if (announce)
        turn.Me().PushPlayer();
}

// Leaves the player in no tournament even when the stored bucket is not the record's; such a
// bucket is dropped without mail or a move between leagues.
void Finish(Turn& turn, bool announce) {
    TournamentData& record = *turn.Me().Model().tournament;
    if (const TournamentBucket bucket = Load(turn); bucket.TournamentId == record.TournamentId)
        Settle(turn, bucket, announce);
    // Cleared only after settling, which needs the bucket still in the store.
    record.GroupIndex = 0;
    record.TournamentId = 0;
    record.Ships = std::vector<BonusShipData>();
    turn.Store().SetBucket(turn.Me().Uid(), {});
    if (!announce)
        return;
    TournamentFinishEventResponse finished;
    turn.Me().Push(finished);
}

} // namespace

// Brings the account in line with the rule at the turn's moment. Repeating it in the same run
// changes nothing once the player has joined.
void Follow(Turn& turn, bool announce) {
    // Content without a tournament has none to join.
    if (!ResourceSystem::LoadSingleton<TournamentManagerConfig>())
        return;
    ServerData& model = turn.Me().Model();
    if (!model.tournament)
        model.tournament.emplace().Ships.emplace();
    const std::optional<DateTimeInterval> run = ActiveInterval(turn, Config().RuleConfig);
    // 0 stands for no active run, so a joined run whose interval is over differs from it and gets
    // finished.
    const int32_t current = run ? RunId(*run) : 0;
    // Finishing comes before joining: it sets the id back to 0, which the join below asks for, and
    // may change the league that Join then reads. One call can thus close an old run and enter the
    // next.
    if (model.tournament->TournamentId >= 1 && model.tournament->TournamentId != current)
        Finish(turn, announce);
    const bool unlocked = turn.Me().Player().CoreLevel >= Config().UnlockCoreLevel;
    // Joining closes before the run ends: with a JoinTimeOut of 3600 and an end at 18:00, the last
    // moment is just before 17:00. Those who are in stay until the end.
    const bool joinOpen =
        run && turn.Now < DatetimeExtentions::SafeAdd(run->End, -TimeSpan::FromSeconds(Config().JoinTimeOut));
    if (model.tournament->TournamentId < 1 && unlocked && joinOpen)
        Join(turn, *run, announce);
}

// The next moment at which the tournament's rule changes state, or MaxValue if none is known. The
// closing of the join window is not among these moments.
DateTime NextTurn(Turn& turn) {
    const Ptr<TournamentManagerConfig> config = ResourceSystem::LoadSingleton<TournamentManagerConfig>();
    DateTime next = DateTime::MaxValue;
    for (const Ptr<ServerData::ServerRule>& record : OrEmpty(turn.Me().Model().rules)) {
        if (!config || !record || record->resourceId != ResourceId(config->RuleConfig))
            continue;
        RuleSwitchTime switches;
        RulePeriod period;
        // Called for the switch times that it fills in; the present state does not matter here.
        RuleData::CalcActive(switches, period, *record, turn.Now);
        // Only times that are still ahead count, so a caller that waits for the result is not
        // woken for a switch already behind it.
        for (const RuleState state : RuleStateExtensions::Values)
            if (switches.HasSwitchTime(state) && switches[state] > turn.Now)
                next = std::min(next, switches[state]);
    }
    return next;
}

// For handlers that need a running tournament. Following first means that a run which has just
// ended is settled here and not played on. The result is a copy: changes last only if they go to
// Save.
TournamentBucket Joined(Turn& turn) {
    Follow(turn, true);
    Require(turn.Me().Model().tournament->TournamentId >= 1, "The player is in no tournament");
    TournamentBucket bucket = Load(turn);
    Require(bucket.TournamentId == turn.Me().Model().tournament->TournamentId, "The player's bucket is lost");
    return bucket;
}

void Save(Turn& turn, const TournamentBucket& bucket) {
    turn.Store().SetBucket(turn.Me().Uid(), ToPlainJson(bucket));
}

// Closes the raid that the bucket has open, and pushes the new standing. Null means that the
// flight was no raid of this run, which includes a raid whose run ended while it was in the air.
Ptr<TournamentRatingRewardResponse> EndRaid(Turn& turn, uint64_t flight, bool victory) {
    const std::optional<TournamentData>& record = turn.Me().Model().tournament;
    if (flight == 0 || !record || record->TournamentId < 1)
        return nullptr;
    TournamentBucket bucket = Load(turn);
    // A closed raid leaves RaidFlight at 0, and a flight of 0 is turned away above, so the same
    // flight cannot be paid twice.
    if (bucket.TournamentId != record->TournamentId || bucket.RaidFlight != flight)
        return nullptr;
    const PlayerId self(turn.Me().Uid());
    TournamentMember* own = bucket.Member(self);
    const TournamentMember* enemy = bucket.Member(bucket.RaidEnemy);
    Require(own != nullptr, "The player's bucket is lost");
    // A defeat, or an enemy who is not at the table, quotes 0, and then the bonus and the enemy's
    // loss are 0 as well.
    const int32_t quoted = victory && enemy ? bucket.AttackDelta(self, bucket.RaidEnemy) : 0;
    const Ptr<TournamentLeagueConfig> league = bucket.League.Load();
    const int32_t bonus = bucket.RaidBonusShip && league ? BonusRating(*league, quoted) : 0;
    // Worked out before either rating changes, so that both sides are judged by the ratings they
    // had in the raid. A nonzero quote also proves that enemy is not null.
    const int32_t enemyDelta = quoted != 0 ? -DefenceDelta(enemy->Rating, own->Rating) : 0;
    const int32_t delta = quoted + bonus;
    if (delta != 0) {
        own->Rating += delta;
        // Moves only when the rating does, as it breaks ties in the table.
        own->LastGrowTime = Stored(turn.Now);
    }
    if (enemyDelta != 0)
        bucket.Member(bucket.RaidEnemy)->Rating += enemyDelta;
    // From the back, so that of several attacks on the same enemy the latest entry gets the
    // result.
    for (auto entry = bucket.Log.rbegin(); entry != bucket.Log.rend(); ++entry) {
        if (entry->Attack && entry->EnemyId == bucket.RaidEnemy) {
            entry->RatingDelta = delta;
            break;
        }
    }
    bucket.RaidFlight = 0;
    bucket.RaidBonusShip = false;
    Save(turn, bucket);

    TournamentInfoUpdateEventResponse info;
    info.LastBattleTime = bucket.LastBattleTime;
    info.LastGrowTime = own->LastGrowTime;
    info.Rating = own->Rating;
    turn.Me().Push(info);
    auto reward = Make<TournamentRatingRewardResponse>();
    reward->Rating = own->Rating;
    // The delta already includes the bonus: a quote of 20 with a bonus of 10 is reported as 30,
    // and the bonus as 10.
    reward->RatingDelta = delta;
    reward->BonusRatingDelta = bonus;
    reward->EnemyRating = enemy ? bucket.Member(bucket.RaidEnemy)->Rating : 0;
    reward->EnemyRatingDelta = enemyDelta;
    reward->LastGrowTime = own->LastGrowTime;
    return reward;
}

bool IsRolled(Turn& turn, ResourceId ship) {
    const std::optional<TournamentData>& record = turn.Me().Model().tournament;
    if (!record)
        return false;
    // A bonus ship that has been used no longer counts.
    return std::ranges::any_of(OrEmpty(record->Ships),
                               [&](const BonusShipData& bonus) { return !bonus.Used && bonus.Ship == ship; });
}

int32_t EloDelta(int32_t rating, int32_t enemyRating) {
    const Ptr<TournamentManagerConfig::EloConstants>& elo = Config().Elo;
    if (!elo || elo->Speed <= 0 || elo->Base <= 1)
        return 0;
    // The attacker's expected score, near 1 against a much weaker enemy. With Base 10, Speed 400
    // and AttackCoef 32, a win over an equal gives 16, over an enemy 400 above 29, and over one
    // 400 below 3.
    const double expected = 1.0 / (1.0 + std::pow(elo->Base, static_cast<double>(enemyRating - rating) / elo->Speed));
    // A win gives at least 1. EndRaid relies on this when it takes a quote of 0 to mean that
    // nothing was won.
    return std::max(1, RoundToInt(elo->AttackCoef * (1.0 - expected)));
}

} // namespace Tournaments
} // namespace corvane
