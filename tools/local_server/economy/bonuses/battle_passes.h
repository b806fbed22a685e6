#pragma once

#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/rules/rule_period.h"
#include "local_server/core/turn.h"

namespace corvane {

class BattlePassConfig;

// The player's records of the battle passes. A record's event time lies in the current run of the pass's event; a
// new run starts with a record of zeros, which the client hears of.
namespace BattlePasses {

struct EventRun {
    RuleState State = RuleState::Inactive;
    // The real period, as the client counts it.
    RulePeriod Period;
};

// The player's run of a game event now, from the rule that switches it; nothing for an event without one.
std::optional<EventRun> RunOf(Turn& turn, ResourceId event);
// The run of the pass's event while it is active.
std::optional<EventRun> RunningRun(Turn& turn, const BattlePassConfig& config);
ServerData::BattlePass& CurrentRecord(Turn& turn, const BattlePassConfig& config, const EventRun& run);
void Push(Turn& turn, const ServerData::BattlePass& record);
// An item changed: the running passes whose premium track it may open or close push their records, since the pass's
// badge listens to nothing else.
void ItemChanged(Turn& turn, ResourceId item);

} // namespace BattlePasses
} // namespace corvane
