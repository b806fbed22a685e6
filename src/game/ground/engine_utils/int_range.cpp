/*
 * Writes a range in Roman numerals: 2 to 4 gives "II-IV", while 5 to 2 gives "V".
 */
#include "game/ground/engine_utils/int_range.h"

#include "game/ground/foundation/utils/string_utils.h"

namespace corvane {

std::string IntRange::ToString() const {
    if (From >= To)
        return StringUtils::ToRomanNumeral(From);
    return StringUtils::ToRomanNumeral(From) + "-" + StringUtils::ToRomanNumeral(To);
}

} // namespace corvane
