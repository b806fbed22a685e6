#pragma once

#include <string>

namespace corvane {

// Two whole numbers, shown in Roman numerals, as a tier or a league band.
struct IntRange {
    int From = 0;
    int To = 0;

    // "III" when it holds one number (or runs backward: then only From), else "I-IV".
    std::string ToString() const;
};

} // namespace corvane
