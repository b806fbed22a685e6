/*
 * Describes the interval's two fields by name and formats it as text, each end printed by
 * DateTime's own ToString.
 */
#include "game/ground/engine_utils/date_time_interval.h"

#include "base/fields/fields.h"
#include "base/format.h"

namespace corvane {

void DateTimeInterval::Describe(Fields<DateTimeInterval>& f) {
    f("Start", &DateTimeInterval::Start);
    f("End", &DateTimeInterval::End);
}

std::string DateTimeInterval::ToString() const {
    return Args("Start: {0} End: {1}", Start.ToString(), End.ToString());
}

} // namespace corvane
