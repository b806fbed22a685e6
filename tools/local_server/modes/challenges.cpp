/*
 * Keeps each player's two lists of challenge slots, today's and tomorrow's, and applies the rules
 * for showing, rerolling and flying them. Info, Reroll and Start call Follow before they read the
 * lists, so a midnight that has passed since the last save is dealt with first. The lists are
 * stored as JSON under the player's Uid, while flight counts sit in the account model and are
 * written through ModeProgress. The follow-up at the end runs the same turn of the day at sign-in
 * and when NextTurn falls due.
 */
#include "local_server/modes/challenges.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/serialization/wire_fields.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/challenges_mode.h"
#include "local_server/core/follow_ups.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/modes/mode_progress.h"

#include <algorithm>

namespace corvane {

void ChallengeDays::Slot::Describe(Fields<Slot>& f) {
    f("Point", &Slot::Point);
    f("Ship", &Slot::Ship);
}

void ChallengeDays::Describe(Fields<ChallengeDays>& f) {
    f("Day", &ChallengeDays::Day);
    f("Today", &ChallengeDays::Today);
    f("Tomorrow", &ChallengeDays::Tomorrow);
}

namespace {

// Kept only in the server's own store, in the plain JSON form.
const WireTypes types = {"LocalServer.", Wire<ChallengeDays>(NoTypeId), Wire<ChallengeDays::Slot>(NoTypeId)};

using Param = ChallengesModeConfig::ChallengePointParam;

const std::vector<Ptr<Param>>& Params(const ChallengesModeConfig& mode) {
    return OrEmpty(mode.Slots);
}

// Leaves out links with id 0. A null param gives an empty list, so Draw can call this for an empty
// slot entry.
std::vector<ResourceId> ShipsOf(const Param* param) {
    std::vector<ResourceId> ships;
    if (param)
        for (const ShipConfigLinkSafe& ship : OrEmpty(param->Ships))
            if (ship.ConfigId() != 0)
                ships.emplace_back(ship.ConfigId());
    return ships;
}

// One list of slots: distinct points in a random order, and a random ship of each slot's own.
std::vector<ChallengeDays::Slot> Draw(const ChallengesModeConfig& mode) {
    // Null points, numbers of 0 or less and repeats are passed over: numbers 3, 3, 0, 5 leave 3
    // and 5 to draw from.
    std::vector<uint32_t> points;
    for (const Ptr<ModePointConfig>& point : OrEmpty(mode.Points))
        if (point && point->Number > 0 && std::ranges::find(points, point->Number) == points.end())
            points.push_back(static_cast<uint32_t>(point->Number));
    Random& random = Random::Current();
    std::vector<ChallengeDays::Slot> slots;
    for (const Ptr<Param>& param : Params(mode)) {
        // With fewer points than slots the list ends early: three slots and two points give two
        // entries. Reroll therefore checks the slot against the drawn list as well as the config.
        if (points.empty())
            break;
        const auto pick = static_cast<size_t>(random.Range(0, static_cast<int>(points.size())));
        ChallengeDays::Slot slot{.Point = points[pick]};
        // Taking the drawn point out is what keeps a point from appearing twice in one list.
        // Today's and tomorrow's lists are drawn apart, so they may share points.
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(pick));
        // A slot with no usable ships is still added, with its Ship left at the default id, so
        // that later slots keep the same index as their config entry.
        if (const std::vector<ResourceId> ships = ShipsOf(param.Get()); !ships.empty())
            slot.Ship = ships[static_cast<size_t>(random.Range(0, static_cast<int>(ships.size())))];
        slots.push_back(slot);
    }
    return slots;
}

// A player with nothing stored gets a default ChallengeDays. Its default Day tells Follow that no
// day has been started.
ChallengeDays Load(Turn& turn) {
    const std::string text = turn.Store().Challenges(turn.Me().Uid());
    return text.empty() ? ChallengeDays{} : FromPlainJson<ChallengeDays>(text);
}

void Save(Turn& turn, const ChallengeDays& days) {
    turn.Store().SetChallenges(turn.Me().Uid(), ToPlainJson(days));
}

DateTime Midnight(DateTime time) {
    return DateTime(time.Date().Ticks(), DateTimeKind::Utc);
}

// True only if the mode's record holds at least one point. Follow asks this first because
// Regenerate would create a record for a mode that has none.
bool Played(Turn& turn, ResourceId mode) {
    const ServerData& model = turn.Me().Model();
    return std::ranges::any_of(OrEmpty(model.modes), [&](const ServerData::Mode& record) {
        return record.config == mode && record.points && !record.points->empty();
    });
}

// The point's record as it is, without making one for a mode not yet played.
ServerData::MapModePoint Entry(Turn& turn, ResourceId mode, int32_t number) {
    // The result is separate from the model, so a change to it counts only once it is handed to
    // ModeProgress::Set. A point with no record comes back with just its number filled in.
    for (const ServerData::Mode& record : OrEmpty(turn.Me().Model().modes))
        if (record.config == mode)
            for (const Ptr<ServerData::MapModePoint>& point : OrEmpty(record.points))
                if (point && point->number == number)
                    return *point;
    ServerData::MapModePoint fresh;
    fresh.number = number;
    return fresh;
}

} // namespace

namespace Challenges {

Ptr<ChallengesModeConfig> Mode() {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    return mechanics ? mechanics->ChallengeModeConfig.Load().As<ChallengesModeConfig>() : nullptr;
}

ChallengeDays Follow(Turn& turn) {
    const Ptr<ChallengesModeConfig> mode = Mode();
    Require(mode != nullptr, "There are no challenges");
    ChallengeDays days = Load(turn);
    const DateTime today = Midnight(turn.Now);
    if (days.Day == today)
        return days;
    // Tomorrow's list is used only when exactly one day has passed. If the stored Day is Monday, a
    // call on Tuesday promotes it; a call on Wednesday draws both lists anew, since the stored one
    // was meant for Tuesday.
    const bool yesterday = days.Day == today - TimeSpan::FromDays(1);
    // Today must take the old Tomorrow before the next line draws over it.
    days.Today = yesterday ? days.Tomorrow : Draw(*mode);
    days.Tomorrow = Draw(*mode);
    // Read before Day is overwritten. On the very first draw there is no earlier challenge day
    // whose points would have to be emptied.
    const bool started = days.Day != DateTime();
    days.Day = today;
    Save(turn, days);
    // Yesterday's flights do not count today.
    const ResourceId id(mode->ConfigId());
    if (started && Played(turn, id))
        ModeProgress::Regenerate(turn, id, today);
    return days;
}

void FollowIfAny(Turn& turn) {
    // The store is looked at first because Follow would draw and save lists for anybody, and would
    // fail a Require in a game without the mode.
    if (Mode() && !turn.Store().Challenges(turn.Me().Uid()).empty())
        Follow(turn);
}

DateTime NextTurn(Turn& turn) {
    return Mode() ? Midnight(turn.Now) + TimeSpan::FromDays(1) : DateTime::MaxValue;
}

GetChallengeInfoResponse::ResponseData Info(Turn& turn) {
    const ChallengeDays days = Follow(turn);
    const auto list = [](const std::vector<ChallengeDays::Slot>& slots) {
        std::vector<GetChallengeInfoResponse::Data> entries;
        for (const ChallengeDays::Slot& slot : slots)
            entries.push_back({.Point = slot.Point, .Ship = slot.Ship});
        return entries;
    };
    return {
        .CurrentList = list(days.Today), .Expire = days.Day + TimeSpan::FromDays(1), .NextList = list(days.Tomorrow)};
}

std::vector<RerollChallengeShipResponse::Data> Reroll(Turn& turn, int32_t slot) {
    // Follow comes first so that the index refers to the list of the current day, even if midnight
    // passed after the client last saw it.
    ChallengeDays days = Follow(turn);
    const Ptr<ChallengesModeConfig> mode = Mode();
    // Both bounds are needed: the drawn list can be shorter than the config's slots, and it was
    // saved earlier than the config now in use.
    Require(slot >= 0 && slot < std::ssize(days.Today) && slot < std::ssize(Params(*mode)), "There is no such slot");
    const Param& param = *Params(*mode)[static_cast<size_t>(slot)];
    const Ptr<LimitConfig> limit = param.FreeRerollShipDayLimit.Load();
    Require(limit != nullptr, "The slot has no free rerolls");
    LimitCondition left;
    left.LimitConfig = LimitConfigLink(limit);
    Require(Limits::Check(turn, &left), "The slot's free rerolls are used up");

    // A ship that stands in no slot if there is one, else any but the slot's own.
    const ResourceId own = days.Today[static_cast<size_t>(slot)].Ship;
    // Example: the slot's ships are 1, 2 and 3, it holds 1, and another slot holds 2. Then others
    // is 2 and 3, free is 3, and 3 is chosen. If the slot's ships were only 1 and 2, free would be
    // empty and 2 would be taken from others.
    std::vector<ResourceId> free, others;
    for (const ResourceId ship : ShipsOf(&param)) {
        if (ship == own)
            continue;
        others.push_back(ship);
        if (std::ranges::none_of(days.Today, [&](const ChallengeDays::Slot& other) { return other.Ship == ship; }))
            free.push_back(ship);
    }
    if (free.empty())
        free = std::move(others);
    // Reached when the slot lists no ship besides its own. The refusal comes before the save and
    // before the limit is raised, so it costs no reroll.
    Require(!free.empty(), "There is no other ship for the slot");
    days.Today[static_cast<size_t>(slot)].Ship =
        free[static_cast<size_t>(Random::Current().Range(0, std::ssize(free)))];
    Save(turn, days);
    Limits::Raise(turn, limit->ToResourceId(), 1);

    std::vector<RerollChallengeShipResponse::Data> ships;
    for (const ChallengeDays::Slot& entry : days.Today)
        ships.push_back({.Point = entry.Point, .Ship = entry.Ship});
    return ships;
}

void Start(Turn& turn, const MissionInfoReference& mission) {
    const Ptr<ChallengesModeConfig> mode = Mode();
    if (!mode || mission.config.Id != mode->ConfigId())
        return;
    // Following first also empties yesterday's points, so the flight count read below belongs to
    // today.
    const ChallengeDays days = Follow(turn);
    const auto slot = std::ranges::find(days.Today, static_cast<uint32_t>(mission.point), &ChallengeDays::Slot::Point);
    Require(slot != days.Today.end(), "The point is not one of today's challenges");
    Require(mission.ship == slot->Ship, "The challenge is flown with its slot's ship");
    const Ptr<ModePointConfig> point = mode->GetPoint(mission.point);
    const Ptr<ModePointOptionsConfig> options = point ? point->OptionsConfig.Load() : nullptr;
    const ResourceId id(mode->ConfigId());
    // Set overwrites all of the point's values, so the existing entry is taken as the base and
    // only its flight count is changed.
    ServerData::MapModePoint entry = Entry(turn, id, mission.point);
    // A ChallengeMax of 0 or less, or a point without options, means no limit. With a maximum of
    // 3, a count of 2 passes and becomes 3, and the next start is refused.
    if (options && options->ChallengeMax > 0)
        Require(entry.challengeCount < options->ChallengeMax, "The challenge has no flights left today");
    ++entry.challengeCount;
    ModeProgress::Set(turn, id, entry);
}

namespace {

// The last of the modes' points (see team_up.cpp), and of the follow-ups that a period's turn repeats.
const FollowUp followUp(
    "challenges", 600, {Moment::SignIn, Moment::PeriodTurn}, [](Turn& turn, const Occasion&) { FollowIfAny(turn); },
    NextTurn);

} // namespace
} // namespace Challenges
} // namespace corvane
