#pragma once

#include "base/math/color.h"

#include <string>

namespace corvane {

// Large numbers in thousands, with a smaller suffix from the string table ("number_to_k").
class NumberFormatter {
public:
    static constexpr float AbbreviatedFrom = 10000;

    // Below 10,000 the whole number, rounded up; above, the thousands rounded up, or in Japanese the tens of thousands
    // with one decimal.
    static std::string SetNumToK(float num);
};

// Colours as rich-text tags take them.
class ColorUtility {
public:
    // "#RRGGBB"; alpha is left out.
    static std::string ToRGBHex(Color color);
    // 0 to 1 becomes 0 to 255, truncated.
    static uint8_t ToByte(float f);
};

} // namespace corvane
