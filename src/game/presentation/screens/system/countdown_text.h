#pragma once

#include "base/date_time.h"

#include <string>

namespace corvane {

// A time left as the system windows show it: at most `units` units, counted from the largest that is not zero, such
// as "1 h 5 min". A unit that is zero is still counted, and written only with `showZero`. Nothing left is "0 s".
std::string CountdownText(TimeSpan left, int units, bool showZero);

} // namespace corvane
