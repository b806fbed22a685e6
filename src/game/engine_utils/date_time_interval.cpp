/*
 * Names the two ends of an interval for the field description.
 */
#include "game/engine_utils/date_time_interval.h"

#include "base/fields/fields.h"

namespace corvane {

void DateTimeInterval::Describe(Fields<DateTimeInterval>& f) {
    f("Start", &DateTimeInterval::Start);
    f("End", &DateTimeInterval::End);
}

} // namespace corvane
