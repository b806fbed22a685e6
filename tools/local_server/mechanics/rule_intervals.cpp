/*
 * Finds the player's record of a rule and has RuleData work out its state at the turn's moment.
 * The first record with the id decides, and null records are passed over.
 */
#include "local_server/mechanics/rule_intervals.h"

#include "game/model/mechanics/rules/rule_data.h"

namespace corvane {

std::optional<DateTimeInterval> ActiveInterval(Turn& turn, ResourceId rule) {
    for (const Ptr<ServerData::ServerRule>& record : OrEmpty(turn.Me().Model().rules)) {
        if (record && record->resourceId == rule) {
            RuleSwitchTime switches;
            RulePeriod period;
            if (RuleData::CalcActive(switches, period, *record, turn.Now) == RuleState::Active)
                return period.ActiveInterval;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace corvane
