/*
 * Gives the fields of a schedule rule and of its year dates the names by which they are described,
 * and registers the rule's config type during static initialisation.
 */
#include "game/model/mechanics/rules/rule_config.h"

#include "base/fields/fields.h"

namespace corvane {

void YearDateRule::Describe(Fields<YearDateRule>& f) {
    f("Month", &YearDateRule::Month);
    f("Day", &YearDateRule::Day);
}

void RuleConfig::Describe(Fields<RuleConfig>& f) {
    f.With(ConfigTypeId{1045});
    f("BeginTime", &RuleConfig::BeginTime);
    f("EndTime", &RuleConfig::EndTime);
    f("BeginOffset", &RuleConfig::BeginOffset);
    f("EndOffset", &RuleConfig::EndOffset);
    f("NotificationOffset", &RuleConfig::NotificationOffset);
    f("Period", &RuleConfig::Period);
    f("CustomPeriod", &RuleConfig::CustomPeriod);
    f("WeekDays", &RuleConfig::WeekDays);
    f("YearDays", &RuleConfig::YearDays);
    f("JoinDays", &RuleConfig::JoinDays);
    f("Groups", &RuleConfig::Groups);
}

// Nothing refers to this object by name; constructing it does the registration. Being const, it is
// local to this source.
const Registered<RuleConfig> registered;

} // namespace corvane
