#include "game/ground/engine_utils/int_range.h"

#include "game/presentation/kit/widgets/text/common_utility.h"

namespace corvane {

std::string IntRange::ToString() const {
    if (From >= To)
        return CommonUtility::ToRomanNumeral(From);
    return CommonUtility::ToRomanNumeral(From) + "-" + CommonUtility::ToRomanNumeral(To);
}

} // namespace corvane
