/*
 * Compares a calculated number with a configured one, for calculators that need the container and
 * for client calculators that do not. Both conditions calculate afresh on each Check and leave the
 * comparison to CalcerComparison::Holds, so the tolerance is the same for both.
 */
#include "game/model/mechanics/conditions/calcer_condition.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"

#include <cmath>

namespace corvane {

// With a value of 5 and an actual 4.9995, Equal, LessOrEqual and MoreOrEqual hold, while Less and
// More do not: Less needs a number below 4.999.
bool CalcerComparison::Holds(EqualType type, float actual, float value) {
    switch (type) {
    case EqualType::Less: return actual < value - DELTA;
    case EqualType::LessOrEqual: return actual < value + DELTA;
    case EqualType::Equal: return std::fabs(value - actual) < DELTA;
    case EqualType::MoreOrEqual: return actual > value - DELTA;
    case EqualType::More: return actual > value + DELTA;
    }
    return false;
}

void CalcerConfig::Describe(Fields<CalcerConfig>&) {}

void ClientCalcerConfig::Describe(Fields<ClientCalcerConfig>&) {}

bool CalcerCondition::Check() const {
    // The namespace is spelled out because the member CalcerConfig hides the class of that name
    // here.
    const Ptr<corvane::CalcerConfig> calcer = CalcerConfig.Config();
    return CalcerComparison::Holds(EqualType, calcer->Calc(AppContainerHolder::Required()), Value);
}

void CalcerCondition::Describe(Fields<CalcerCondition>& f) {
    f("EqualType", &CalcerCondition::EqualType);
    f("CalcerConfig", &CalcerCondition::CalcerConfig);
    f("Value", &CalcerCondition::Value);
}

bool ClientCalcer::Check() const {
    return CalcerComparison::Holds(EqualType, CalcerConfig.Config()->Calc(), Value);
}

void ClientCalcer::Describe(Fields<ClientCalcer>& f) {
    f("EqualType", &ClientCalcer::EqualType);
    f("CalcerConfig", &ClientCalcer::CalcerConfig);
    f("Value", &ClientCalcer::Value);
}

namespace {
const Registered<CalcerConfig, ClientCalcerConfig, CalcerCondition, ClientCalcer> registered;
}

} // namespace corvane
