/*
 * Scores patrol flights, ranks the player among fixed rivals and deals out bonus ships, all within
 * the run that the mode's game event has open now. FlightTotal turns a result into a score,
 * EndFlight keeps the best one for the point, and PayPoint grants the league's rewards. Standings
 * come from the store as text, are brought up to the run by Current and go back with Save, while
 * the bonus ships live in the ModeBonusShips record. For one flight PayPoint has to run before
 * EndFlight marks the bonus ship used, and before the win enters the mode's points, or those
 * rewards are not granted.
 */
#include "local_server/modes/patrol/patrol.h"

#include "base/fields/fields.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/serialization/wire_fields.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/modes/patrol/patrol_mode_config.h"
#include "local_server/core/grant.h"
#include "local_server/economy/shop/prices.h"
#include "local_server/mechanics/rule_intervals.h"
#include "local_server/modes/mode_bonus_ships.h"
#include "local_server/social/rivals.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>

namespace corvane {

// The player's standing in one patrol mode, for the run that began at GenerateTime.
struct PatrolStanding {
    uint32_t Mode = 0;
    DateTime GenerateTime;
    std::vector<int32_t> Scores; // From point 1.
    // Runs parallel to Scores; 0 stands for a point without a score.
    std::vector<int32_t> RatingPercents;
    // DateTime::MaxValue until the first score of the run, so that a player who has not scored
    // loses a tie on time.
    DateTime LastGrowTime;

    static void Describe(Fields<PatrolStanding>& f) {
        f("Mode", &PatrolStanding::Mode);
        f("GenerateTime", &PatrolStanding::GenerateTime);
        f("Scores", &PatrolStanding::Scores);
        f("RatingPercents", &PatrolStanding::RatingPercents);
        f("LastGrowTime", &PatrolStanding::LastGrowTime);
    }
};

struct PatrolStandings {
    std::vector<PatrolStanding> Modes;

    static void Describe(Fields<PatrolStandings>& f) { f("Modes", &PatrolStandings::Modes); }
};

const WireTypes types = {"LocalServer.", Wire<PatrolStanding>(NoTypeId), Wire<PatrolStandings>(NoTypeId)};

namespace Patrol {
namespace {

// Each rival's score on every point: enough to fill the leaderboard above and below a new player, whose won flight
// totals at least the victory score.
constexpr int32_t RivalPointScores[] = {3000, 1500, 800};
// LeagueInfo walks both arrays with one index, so a rival added to one needs an entry in the
// other.
static_assert(std::size(RivalPointScores) == std::size(Rivals::Names));

// Whole seconds, as the wire carries them.
DateTime Stored(DateTime time) {
    // Current compares a kept time with a run's start. Both have to lose their fractions the same
    // way, or a start with a fraction would never match and the scores would be wiped at each
    // call.
    return TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(time));
}

// The points from 1 to the highest number the mode has.
int32_t PointCount(const PatrolModeConfig& mode) {
    // The highest number counts, not how many points there are: points 1, 2 and 5 give 5. A
    // MaxPoint of 3 cuts that to 3, and a negative MaxPoint sets no limit.
    int32_t count = 0;
    for (const Ptr<ModePointConfig>& point : OrEmpty(mode.Points))
        if (point)
            count = std::max<int32_t>(count, point->Number);
    return mode.MaxPoint >= 0 ? std::min(count, mode.MaxPoint) : count;
}

// Empty when the mode has no event or its rule has no active interval. The callers take that as a
// patrol that is not running.
std::optional<DateTimeInterval> Run(Turn& turn, const PatrolModeConfig& mode) {
    const Ptr<AbstractGameEventConfig> event = mode.GameEvent.Load();
    return event ? ActiveInterval(turn, ResourceId(event->ActiveRule.Id())) : std::nullopt;
}

// The result is a copy of what is stored, so a change made to it lasts only if Save follows.
PatrolStandings Load(Turn& turn) {
    const std::string text = turn.Store().PatrolStandings(turn.Me().Uid());
    return text.empty() ? PatrolStandings{} : FromPlainJson<PatrolStandings>(text);
}

void Save(Turn& turn, const PatrolStandings& standings) {
    turn.Store().SetPatrolStandings(turn.Me().Uid(), ToPlainJson(standings));
}

// The mode's standing in the current run; a standing of an earlier run starts afresh.
PatrolStanding& Current(PatrolStandings& standings, const PatrolModeConfig& mode, const DateTimeInterval& run) {
    // The reference returned points into the caller's standings: it must not outlive them, nor be
    // used after another mode is added to them.
    const uint32_t id = mode.ConfigId();
    auto found = std::ranges::find(standings.Modes, id, &PatrolStanding::Mode);
    if (found == standings.Modes.end())
        found = standings.Modes.insert(standings.Modes.end(), PatrolStanding{.Mode = id});
    const int32_t points = PointCount(mode);
    // A standing just inserted above has no run's start yet, so it also passes through this reset
    // and gets its MaxValue grow time.
    if (found->GenerateTime != Stored(run.Start)) {
        *found = PatrolStanding{.Mode = id, .GenerateTime = Stored(run.Start), .LastGrowTime = DateTime::MaxValue};
    }
    // Only ever grows the lists. A point added to the mode during a run starts at 0, and the
    // scores already earned stay even if the mode now has fewer points.
    found->Scores.resize(std::max<size_t>(found->Scores.size(), points), 0);
    found->RatingPercents.resize(found->Scores.size(), 0);
    return *found;
}

Rank BestShipRank(Turn& turn) {
    // A player without ships is ranked C, so a league can still be looked up.
    Rank best = Rank::C;
    for (const ServerData::Item& item : OrEmpty(turn.Me().Model().items))
        if (ResourceSystem::Load<ShipConfig>(item.Config) && item.Rank > best)
            best = item.Rank;
    return best;
}

// The top percent that the player's score on the point reaches: the share of the league's pilots, the player among
// them, who score as much or more, rounded up, so that the best of the league reads the smallest and the last 100.
// A tie takes the better place.
int32_t RatingPercent(int32_t score) {
    if (score <= 0)
        return 0;
    // With three rivals there are four pilots. A score of 3000 has none ahead and gives (100 + 3)
    // / 4 = 25; 1500 has one ahead and gives 203 / 4 = 50; 500 has three ahead and gives 403 / 4 =
    // 100.
    const auto ahead = std::ranges::count_if(RivalPointScores, [score](int32_t rival) { return rival > score; });
    const int64_t pilots = static_cast<int64_t>(std::size(RivalPointScores)) + 1;
    return static_cast<int32_t>(((ahead + 1) * 100 + pilots - 1) / pilots);
}

// The point's bonus ship of this run, when the flight flew it and it has not yet earned its bonus.
BonusShipData* FlownBonusShip(BonusShipsData& record, const DateTimeInterval& run, int32_t point,
                              const MissionResultData& result) {
    // The run's end is exclusive, so a record made for the next run, starting at that very moment,
    // is not taken for this one.
    if (!record.Data || !record.Data->Ships || record.Data->GenerateTime < run.Start ||
        !(record.Data->GenerateTime < run.End))
        return nullptr;
    for (PointShipsDataItem& item : *record.Data->Ships)
        if (item.Point == point && !OrEmpty(item.Ships).empty() && !item.Ships->front().Used &&
            std::ranges::find(OrEmpty(result.LocalShips), item.Ships->front().Ship) != OrEmpty(result.LocalShips).end())
            return &item.Ships->front();
    // A match is returned as a pointer into the record, which is how EndFlight can mark the ship
    // used in place.
    return nullptr;
}

// Whether the point has been won in the mode's current set of points.
bool Passed(Turn& turn, const PatrolModeConfig& mode, int32_t point) {
    for (const ServerData::Mode& record : OrEmpty(turn.Me().Model().modes))
        if (record.config == ResourceId(mode.ConfigId()))
            return std::ranges::any_of(OrEmpty(record.points), [point](const auto& entry) {
                // A complexity other than 0 is the mark of a win. Once Regenerate has forgotten
                // the points, each counts as not won again and its first rewards can be paid anew.
                return entry && entry->number == point && entry->complexity != 0;
            });
    return false;
}

} // namespace

Ptr<PatrolModeConfig> Mode(ResourceId mode) {
    // Flights of modes that the package does not hold, as tests make them, are no patrol's.
    return ResourceSystem::Exists(mode) ? ResourceSystem::Load<PatrolModeConfig>(mode) : nullptr;
}

PatrolPlayerRatingInfo LeagueInfo(Turn& turn, const PatrolModeConfig& mode) {
    PatrolPlayerRatingInfo info;
    const ServerData::Player& player = turn.Me().Player();
    info.LeagueType = mode.LeagueFor(BestShipRank(turn), player.CoreLevel);
    const std::optional<DateTimeInterval> run = Run(turn, mode);
    if (!run) {
        // Between runs the player stands first on an empty leaderboard; only the league is filled
        // in besides.
        info.Position = 1;
        return info;
    }
    PatrolStandings standings = Load(turn);
    const PatrolStanding standing = Current(standings, mode, *run);
    // Asking for the info also writes: the first call in a new run stores the fresh standing,
    // before any flight is flown.
    Save(turn, standings);
    info.GenerateTime = standing.GenerateTime;
    info.LastGrowTime = standing.LastGrowTime;
    info.Scores = standing.Scores;
    info.RatingPercents = standing.RatingPercents;

    const int32_t points = static_cast<int32_t>(standing.Scores.size());
    std::vector<PatrolPlayerInfo> top;
    for (size_t i = 0; i < std::size(Rivals::Names); ++i) {
        const int32_t rival = Rivals::Find(turn, Rivals::Names[i]);
        // The rivals reach their scores one, two and three hours into the run, but never later
        // than now. In a run begun at 10:00 and viewed at 11:30 they show 11:00, 11:30 and 11:30.
        const DateTime grown = std::min(turn.Now, run->Start + TimeSpan::FromHours(static_cast<double>(i) + 1));
        top.push_back(
            {.LastGrowTime = Stored(grown), .PlayerID = PlayerId(rival), .Score = RivalPointScores[i] * points});
    }
    const int32_t total = std::accumulate(standing.Scores.begin(), standing.Scores.end(), 0);
    top.push_back({.LastGrowTime = standing.LastGrowTime, .PlayerID = PlayerId(turn.Me().Uid()), .Score = total});
    // The higher total comes first, then the one reached earlier, then the lower id, so that the
    // order is the same at each call.
    std::ranges::stable_sort(top, [](const PatrolPlayerInfo& a, const PatrolPlayerInfo& b) {
        if (a.Score != b.Score)
            return a.Score > b.Score;
        if (a.LastGrowTime != b.LastGrowTime)
            return a.LastGrowTime < b.LastGrowTime;
        return a.PlayerID.Id < b.PlayerID.Id;
    });
    // Positions can be given only after the sort, and the player's own is copied out before the
    // list is moved away.
    for (size_t i = 0; i < top.size(); ++i) {
        top[i].Position = static_cast<int32_t>(i) + 1;
        if (top[i].PlayerID.Id == turn.Me().Uid())
            info.Position = top[i].Position;
    }
    info.TopInfo = std::move(top);
    return info;
}

PointShipsData RerollBonusShips(Turn& turn, const PatrolModeConfig& mode, std::optional<int32_t> point, bool free) {
    const std::optional<DateTimeInterval> run = Run(turn, mode);
    Require(run.has_value(), "The patrol is not running");
    const std::vector<ResourceId> ships = ModeBonusShips::OwnedShips(turn);
    Require(!ships.empty(), "The player has no ship");
    const int32_t points = PointCount(mode);
    Require(!point || (*point >= 1 && *point <= points), "There is no such point");
    BonusShipsData& record = ModeBonusShips::Record(turn, ResourceId(mode.ConfigId()));
    // Tells whether the ships on record belong to this run. If they do, a free call returns them
    // untouched and pushes nothing; if not, free and paid calls alike deal a new set for all
    // points, whichever point was named.
    const bool current = record.Data && run->Start <= record.Data->GenerateTime && record.Data->GenerateTime < run->End;
    if (free && current)
        return *record.Data;
    if (!free) {
        Require(mode.RerollBonusPrice != nullptr, "The patrol has no reroll price");
        Prices::Pay(turn, *Prices::Real(turn, *mode.RerollBonusPrice, 1), 1);
    }

    if (!current) {
        const int32_t day = turn.Now.DayOfYear();
        PointShipsData fresh{.GenerateTime = Stored(run->Start)};
        std::vector<PointShipsDataItem> items;
        for (int32_t number = 1; number <= points; ++number) {
            // Deals the ships in turn, starting at a place that shifts with the day of the year.
            // On day 100 with three ships, point 1 gets index 100 % 3 = 1, point 2 index 2 and
            // point 3 index 0. The check for an empty list above keeps the modulo from dividing by
            // zero.
            const ResourceId ship = ships[static_cast<size_t>(number - 1 + day) % ships.size()];
            items.push_back({.Point = number, .Ships = std::vector<BonusShipData>{{.Ship = ship}}});
        }
        fresh.Ships = std::move(items);
        record.Data = std::move(fresh);
    } else if (record.Data->Ships) {
        // A paid reroll of the run's ships moves each chosen point on to the player's next ship.
        for (PointShipsDataItem& item : *record.Data->Ships) {
            if ((point && item.Point != *point) || OrEmpty(item.Ships).empty())
                continue;
            BonusShipData& bonus = item.Ships->front();
            const auto at = std::ranges::find(ships, bonus.Ship);
            // The last ship wraps round to the first: of three, index 2 gives 3 % 3 = 0. A ship
            // the player no longer owns is also followed by the first.
            const size_t next = at == ships.end() ? 0 : static_cast<size_t>(at - ships.begin() + 1) % ships.size();
            // Replacing the whole entry also resets Used, so the point can earn its bonus again,
            // even when a player with a single ship gets the same one back.
            bonus = {.Ship = ships[next]};
        }
    }
    ModeBonusShips::Push(turn, record);
    return *record.Data;
}

bool FliesBonusShip(Turn& turn, const PatrolModeConfig& mode, int32_t point, ResourceId ship) {
    const std::optional<DateTimeInterval> run = Run(turn, mode);
    if (!run || !ship.Valid())
        return false;
    // A result that holds nothing but the ship lets the start of a flight use the same test as its
    // end.
    MissionResultData flown;
    flown.LocalShips = std::vector{ship};
    return FlownBonusShip(ModeBonusShips::Record(turn, ResourceId(mode.ConfigId())), *run, point, flown) != nullptr;
}

Ptr<ScoreRewardResponse> EndFlight(Turn& turn, const PatrolModeConfig& mode, int32_t point,
                                   const MissionResultData& result) {
    auto reward = Make<ScoreRewardResponse>();
    reward->Config = ResourceId(mode.ConfigId());
    const std::optional<DateTimeInterval> run = Run(turn, mode);
    if (!run || point < 1 || point > PointCount(mode))
        return reward;

    BonusShipsData& record = ModeBonusShips::Record(turn, ResourceId(mode.ConfigId()));
    BonusShipData* bonus = FlownBonusShip(record, *run, point, result);
    const int32_t battle = FlightTotal(mode, result, bonus != nullptr);
    // A lost flight totals 0 and leaves here, so it changes no standing and does not use up the
    // bonus ship.
    if (battle <= 0)
        return reward;
    PatrolStandings standings = Load(turn);
    PatrolStanding& standing = Current(standings, mode, *run);
    int32_t& best = standing.Scores[point - 1];
    // An equal score changes nothing, so repeating a best does not push the grow time back and
    // cost the player a tie.
    if (battle > best) {
        best = battle;
        standing.LastGrowTime = Stored(turn.Now);
        const int32_t percent = RatingPercent(best);
        // Pushed only when the percent moves. From 900 to 1200 two rivals stay ahead and it
        // remains 75; reaching 1500 leaves one ahead, and 50 is pushed.
        if (standing.RatingPercents[point - 1] != percent) {
            standing.RatingPercents[point - 1] = percent;
            UpdatePatrolPointRatingsEventResponse event;
            event.Point = point;
            event.RatingPercent = percent;
            turn.Me().Push(event);
        }
    }
    // The answer carries the point's best score, which may be higher than this flight's.
    reward->Score = best;
    reward->LastGrowTime = standing.LastGrowTime;
    Save(turn, standings);

    // The point's bonus ship earns its bonus once.
    if (bonus) {
        bonus->Used = true;
        ModeBonusShips::Push(turn, record);
    }
    return reward;
}

std::vector<Ptr<RewardResponse>> PayPoint(Turn& turn, const PatrolModeConfig& mode, int32_t point,
                                          const MissionResultData& result) {
    std::vector<Ptr<RewardResponse>> paid;
    const std::optional<DateTimeInterval> run = Run(turn, mode);
    if (!run || !result.IsVictory)
        return paid;
    const ServerData::Player& player = turn.Me().Player();
    // The league is worked out anew from the player's best ship and core level, so it can change
    // during a run.
    const Ptr<LeagueMissionReward> entry = mode.GetRewards(point, mode.LeagueFor(BestShipRank(turn), player.CoreLevel));
    if (!entry)
        return paid;
    const auto grant = [&](const std::optional<std::vector<IRewardObjectLink>>& links) {
        for (const IRewardObjectLink& link : OrEmpty(links))
            if (const Ptr<IRewardObject> reward = link.Id().Load())
                std::ranges::move(Grant::Reward(turn, *reward), std::back_inserter(paid));
    };
    if (!Passed(turn, mode, point))
        grant(entry->Rewards);
    // Does not depend on the point being won for the first time: a repeated win still pays the
    // bonus while the ship is unused.
    if (FlownBonusShip(ModeBonusShips::Record(turn, ResourceId(mode.ConfigId())), *run, point, result))
        grant(entry->BonusRewards);
    return paid;
}

int32_t FlightTotal(const PatrolModeConfig& mode, const MissionResultData& result, bool bonusShip) {
    std::vector<PatrolScoreSetting> steps = OrEmpty(mode.ScoreSettings);
    // Scores carry no threshold of their own: the first belongs to the lowest step, the second to
    // the next. Steps beyond the last score add nothing.
    std::ranges::stable_sort(steps, {}, &PatrolScoreSetting::Threshold);
    const std::vector<int32_t>& scores = OrEmpty(result.Scores);
    Require(scores.size() <= steps.size(), "The patrol result has more scores than the mode has steps");
    Require(std::ranges::all_of(scores, [](int32_t points) { return points >= 0; }), "A patrol score is negative");
    // Comes after the checks, so a malformed result is refused even for a lost flight.
    if (!result.IsVictory)
        return 0;
    // For example, a victory score of 1000 and scores 10 and 5 with multipliers 20 and 40 make
    // 1000 + 200 + 200 = 1400.
    int64_t points = mode.VictoryScore;
    for (size_t i = 0; i < scores.size(); ++i)
        points += static_cast<int64_t>(scores[i]) * steps[i].Multiplier;
    Require(points <= std::numeric_limits<int32_t>::max(), "The patrol score is out of range");
    // In single precision, as the multipliers are stored and as the client's result computes it.
    const float base = static_cast<float>(points);
    // Both extras are taken from the base and do not build on each other; the bonus ship then
    // multiplies the sum. A base of 1400 with multipliers 0.5 and 0.25 gives 1400 + 700 + 350 =
    // 2450, and a bonus multiplier of 1 doubles it to 4900.
    const float noDeath = result.Deaths == 0 ? mode.WithoutDeathMultiplier * base : 0;
    const float clean = result.Spawns < result.Kills ? mode.CleanLevelMultiplier * base : 0;
    const float factor = bonusShip ? mode.BonusMultiplier + 1 : 1;
    const double total = std::nearbyint(static_cast<double>((base + noDeath + clean) * factor));
    // Checked again as a double because the multipliers can lift the total past the range, and
    // converting such a value to int32_t would be undefined.
    Require(total <= std::numeric_limits<int32_t>::max(), "The patrol score is out of range");
    return std::max(0, static_cast<int32_t>(total));
}

} // namespace Patrol
} // namespace corvane
