/*
 * Ties the points of each event mode to one run of its event. A set belongs to a run if its
 * record's GenerateTime falls inside that run's interval; Follow replaces sets that fail this
 * test, and Counts applies the same test without changing anything. NextTurn gives the moment of
 * the next run, at which the follow-up calls Follow again, as it also does at sign-in.
 */
#include "local_server/modes/event_modes.h"

#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/rules/rule_data.h"
#include "game/model/modes/game_event_mode_config.h"
#include "game/model/modes/mode_manager_config.h"
#include "local_server/core/follow_ups.h"
#include "local_server/mechanics/rule_intervals.h"
#include "local_server/modes/mode_progress.h"

#include <algorithm>

namespace corvane::EventModes {
namespace {

std::vector<Ptr<GameEventModeConfig>> Listed() {
    std::vector<Ptr<GameEventModeConfig>> modes;
    if (const Ptr<ModeManagerConfig>& config = ModeManagerConfig::Instance())
        for (const ModeConfigLinkSafe& link : OrEmpty(config->Modes))
            if (Ptr<GameEventModeConfig> mode = link.Load().As<GameEventModeConfig>())
                modes.push_back(std::move(mode));
    return modes;
}

// The event's run at the turn's moment, or nothing between runs.
std::optional<DateTimeInterval> Run(Turn& turn, const GameEventModeConfig& mode) {
    // A mode whose event does not load is treated like one between runs: Follow leaves it alone
    // and Counts refuses its results.
    const Ptr<AbstractGameEventConfig> event = mode.GameEvent.Load();
    return event ? ActiveInterval(turn, ResourceId(event->ActiveRule.ConfigId())) : std::nullopt;
}

// The pointer leads into the model's own list, so use it before anything adds a mode, which may
// move the records.
const ServerData::Mode* RecordOf(Turn& turn, ResourceId mode) {
    for (const ServerData::Mode& record : OrEmpty(turn.Me().Model().modes))
        if (record.config == mode)
            return &record;
    return nullptr;
}

// The start belongs to the run and the end does not: for a run from 10:00 to 12:00, 10:00 is
// within and 12:00 is not. The start must be included because Follow dates new sets with it.
bool Within(DateTime time, const DateTimeInterval& run) {
    return run.Start <= time && time < run.End;
}

} // namespace

void Follow(Turn& turn) {
    for (const Ptr<GameEventModeConfig>& mode : Listed()) {
        const std::optional<DateTimeInterval> run = Run(turn, *mode);
        if (!run)
            continue;
        const ResourceId id(mode->ConfigId());
        const ServerData::Mode* record = RecordOf(turn, id);
        // A mode without a record gets one here, even if it was never played, because Counts
        // refuses an event mode that has none.
        if (!record || !Within(record->GenerateTime, *run))
            ModeProgress::Regenerate(turn, id, run->Start);
    }
}

bool Counts(Turn& turn, ResourceId mode) {
    // Kept in a local because the iterator found below points into it.
    const auto listed = Listed();
    const auto found = std::ranges::find(listed, mode.Id, [](const auto& config) { return config->ConfigId(); });
    if (found == listed.end())
        return true;
    const std::optional<DateTimeInterval> run = Run(turn, **found);
    const ServerData::Mode* record = RecordOf(turn, mode);
    return run && record && Within(record->GenerateTime, *run);
}

// Takes the earliest start still ahead among the player's rules that drive the listed events. At
// 10:00, with runs due at 12:00 and 11:00, it gives 11:00. Runs already begun are left to Follow.
DateTime NextTurn(Turn& turn) {
    DateTime next = DateTime::MaxValue;
    for (const Ptr<GameEventModeConfig>& mode : Listed()) {
        const Ptr<AbstractGameEventConfig> event = mode->GameEvent.Load();
        if (!event)
            continue;
        for (const Ptr<ServerData::ServerRule>& rule : OrEmpty(turn.Me().Model().rules)) {
            if (!rule || rule->resourceId.Id != event->ActiveRule.ConfigId())
                continue;
            RuleSwitchTime switches;
            RulePeriod period;
            RuleData::CalcActive(switches, period, *rule, turn.Now);
            // The next run's start is when a new set is due.
            if (switches.HasSwitchTime(RuleState::Active) && switches[RuleState::Active] > turn.Now)
                next = std::min(next, switches[RuleState::Active]);
        }
    }
    return next;
}

namespace {

// After the team-up's tier points, before the challenges' points (see team_up.cpp).
const FollowUp followUp(
    "event modes", 500, {Moment::SignIn, Moment::PeriodTurn}, [](Turn& turn, const Occasion&) { Follow(turn); },
    NextTurn);

} // namespace
} // namespace corvane::EventModes
