#include "local_server/modes/team_up.h"

#include "base/numbers.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/team_up_manager.h"
#include "local_server/core/follow_ups.h"
#include "local_server/modes/mode_progress.h"

#include <algorithm>

namespace corvane::TeamUp {
namespace {

const TimeSpan SetLength = TimeSpan::FromHours(4);
const TimeSpan FirstSetStart = TimeSpan::FromHours(2); // Of every day, UTC.
constexpr MissionComplexity Tiers[] = {MissionComplexity::TeamUpGold, MissionComplexity::TeamUpSilver,
                                       MissionComplexity::TeamUpBronze};

int64_t SetIndex(DateTime now) {
    const int64_t ticks = (now - DateTime::UnixEpoch - FirstSetStart).Ticks();
    const int64_t length = SetLength.Ticks();
    return ticks >= 0 ? ticks / length : (ticks - length + 1) / length;
}

DateTime SetStart(int64_t index) {
    return DateTime::UnixEpoch + FirstSetStart + TimeSpan(SetLength.Ticks() * index);
}

// The story's missions: a raid among its points is flown against another player's carrier, with no mission to share.
std::vector<int32_t> StoryPoints() {
    std::vector<int32_t> numbers;
    const Ptr<ModeConfig> config = MechanicConfig::Instance()->StoryModeConfig.Load();
    if (const auto* story = dynamic_cast<const MultiplyPointMode*>(config.Get()))
        for (const Ptr<ModePointConfig>& point : OrEmpty(story->Points))
            if (point && point->PointType != ModePointType::Carrier &&
                (story->MaxPoint < 0 || point->Number <= story->MaxPoint))
                numbers.push_back(point->Number);
    std::ranges::sort(numbers);
    return numbers;
}

std::vector<GetTeamUpModePointsResponse::TeamUpComplexityPoint> Set(int64_t index) {
    std::vector<GetTeamUpModePointsResponse::TeamUpComplexityPoint> set;
    const std::vector<int32_t> points = StoryPoints();
    if (points.empty())
        return set;
    const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
    const auto count = static_cast<int64_t>(points.size());
    for (int64_t tier = 0; tier < 3; ++tier) {
        const int64_t position = ((index * 3 + tier) % count + count) % count;
        set.push_back({.complexity = static_cast<int32_t>(Tiers[tier]),
                       .point = GetTeamUpModePointsResponse::TeamUpPoint{
                           .modeId = story, .number = points[static_cast<size_t>(position)]}});
    }
    return set;
}

} // namespace

GetTeamUpModePointsResponse::Timetable Timetable(DateTime now) {
    GetTeamUpModePointsResponse::Timetable timetable;
    const int64_t current = SetIndex(now);
    for (const int64_t index : {current, current + 1})
        timetable[SetStart(index + 1)] = Set(index);
    return timetable;
}

DateTime SetEnd(DateTime now) {
    return SetStart(SetIndex(now) + 1);
}

void Follow(Turn& turn) {
    const ResourceId mode(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
    if (mode.Id == 0)
        return;
    const DateTime start = SetStart(SetIndex(turn.Now));
    for (const ServerData::Mode& record : OrEmpty(turn.Me().Model().modes))
        if (record.config == mode) {
            if (record.GenerateTime < start)
                ModeProgress::Regenerate(turn, mode, start);
            return;
        }
}

namespace {

// The current set's entry for a team-up point, if the set has one at that tier.
const GetTeamUpModePointsResponse::TeamUpComplexityPoint*
EntryFor(DateTime now, std::vector<GetTeamUpModePointsResponse::TeamUpComplexityPoint>& set, int32_t point,
         int32_t complexity) {
    // The first set of the timetable is the one that holds now.
    const GetTeamUpModePointsResponse::Timetable timetable = Timetable(now);
    set = timetable.begin() == timetable.end() ? std::vector<GetTeamUpModePointsResponse::TeamUpComplexityPoint>()
                                               : OrEmpty(timetable.begin()->second);
    if (point < 1 || static_cast<size_t>(point) > set.size())
        return nullptr;
    const GetTeamUpModePointsResponse::TeamUpComplexityPoint& entry = set[static_cast<size_t>(point - 1)];
    return entry.point.has_value() && entry.complexity == complexity ? &entry : nullptr;
}

int32_t Best(const ServerData& model, ResourceId mode, int32_t number) {
    for (const ServerData::Mode& record : OrEmpty(model.modes))
        if (record.config == mode)
            for (const auto& point : OrEmpty(record.points))
                if (point && point->number == number)
                    return point->complexity;
    return 0;
}

// The briefing's lock: the story point behind the tier cleared exactly at Hard.
bool StoryCleared(const ServerData& model, const GetTeamUpModePointsResponse::TeamUpComplexityPoint& entry) {
    return Best(model, entry.point->modeId, entry.point->number) == static_cast<int32_t>(MissionComplexity::Hard);
}

} // namespace

void RequireOpen(Turn& turn, const MissionInfoReference& mission, bool joining) {
    std::vector<GetTeamUpModePointsResponse::TeamUpComplexityPoint> set;
    const GetTeamUpModePointsResponse::TeamUpComplexityPoint* entry =
        EntryFor(turn.Now, set, mission.point, mission.complexity);
    Require(entry != nullptr, "The team-up has no such tier");
    Require(StoryCleared(turn.Me().Model(), *entry), "The team-up tier is locked");
    if (joining)
        return;
    // A win of a set that has ended is no win of this one.
    Follow(turn);
    const ResourceId mode(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
    Require(Best(turn.Me().Model(), mode,
                 TeamUpManager::PointNumber(static_cast<MissionComplexity>(entry->complexity))) == 0,
            "The team-up tier is already won in this set");
}

bool MayJoin(Turn& turn, int32_t uid, uint32_t modeId, int32_t point, int32_t complexity) {
    const Ptr<ModeConfig> mode = ConfigId<ModeConfig>(modeId).Load();
    if (!mode || mode->GameplayType != ModeGameplayType::TeamUp)
        return true;
    std::vector<GetTeamUpModePointsResponse::TeamUpComplexityPoint> set;
    const GetTeamUpModePointsResponse::TeamUpComplexityPoint* entry = EntryFor(turn.Now, set, point, complexity);
    return entry != nullptr && StoryCleared(turn.AccountOf(uid).Model(), *entry);
}

namespace {

// The three modes' follow-ups each start points again: a team-up set that ends resets the tier points, then a game
// event's new run and a new day of challenges their modes' points. The client hears of the emptied points in this
// order.
const FollowUp followUp(
    "team-up", 400, {Moment::SignIn, Moment::PeriodTurn}, [](Turn& turn, const Occasion&) { Follow(turn); },
    [](Turn& turn) { return SetEnd(turn.Now); });

} // namespace
} // namespace corvane::TeamUp
