/*
 * Gives the fields of the condition their names for the field system and registers the type
 * through an object built before main; the condition is not evaluated here.
 */
#include "game/ground/content/conditions/limit_condition.h"

#include "base/fields/fields.h"

namespace corvane {

void LimitCondition::Describe(Fields<LimitCondition>& f) {
    f("LimitConfig", &LimitCondition::LimitConfig);
    f("OnlyAvailable", &LimitCondition::OnlyAvailable);
    f("NeedAvailable", &LimitCondition::NeedAvailable);
    f("EqualType", &LimitCondition::EqualType);
    f("Value", &LimitCondition::Value);
    f("Not", &LimitCondition::Not);
}

const Registered<LimitCondition> registered;

} // namespace corvane
