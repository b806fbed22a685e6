/*
 * Writes a number in Roman numerals by taking away the largest value that still fits, again and
 * again, and adding its letters.
 */
#include "game/ui/widgets/common_utility.h"

#include <array>
#include <string_view>
#include <utility>

namespace corvane::CommonUtility {

std::string ToRomanNumeral(int number) {
    // The values must stay in falling order, and the subtractive pairs such as 900 and 4 must
    // stand between the plain letters. Without the 4, the number 4 would come out as IIII.
    static constexpr std::array<std::pair<int, std::string_view>, 13> numerals{{{1000, "M"},
                                                                                {900, "CM"},
                                                                                {500, "D"},
                                                                                {400, "CD"},
                                                                                {100, "C"},
                                                                                {90, "XC"},
                                                                                {50, "L"},
                                                                                {40, "XL"},
                                                                                {10, "X"},
                                                                                {9, "IX"},
                                                                                {5, "V"},
                                                                                {4, "IV"},
                                                                                {1, "I"}}};
    std::string text;
    for (const auto& [value, letters] : numerals) {
        // 1994 gives M and leaves 994, CM leaves 94, XC leaves 4, and IV leaves 0. Zero and
        // negative numbers are below every value, so no letters are added.
        for (; number >= value; number -= value)
            text += letters;
    }
    return text;
}

} // namespace corvane::CommonUtility
