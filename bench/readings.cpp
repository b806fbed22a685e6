/*
 * Turns printed lines into readings and sets two lists of them side by side. ReadingOf gives
 * nothing for a malformed line instead of failing. Compare takes the lines that IsTimed lets
 * through, finds each by name in the second list and measures the gap with Apart.
 */
#include "readings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace corvane {

std::optional<Reading> ReadingOf(std::string_view line) {
    const size_t nameEnd = line.find(' ');
    if (nameEnd == std::string_view::npos || nameEnd == 0)
        return std::nullopt;
    // Exactly two spaces are allowed: `load 12.5 ms` passes, while a missing unit, a trailing
    // space or a fourth word is refused.
    const size_t valueEnd = line.find(' ', nameEnd + 1);
    if (valueEnd == std::string_view::npos || valueEnd + 1 >= line.size() ||
        line.find(' ', valueEnd + 1) != std::string_view::npos)
        return std::nullopt;
    Reading reading{.Name = std::string(line.substr(0, nameEnd)), .Unit = std::string(line.substr(valueEnd + 1))};
    const std::string_view value = line.substr(nameEnd + 1, valueEnd - nameEnd - 1);
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), reading.Value);
    // from_chars also reads `inf` and `nan`, and stops without an error at the `x` of `12x`, hence
    // the two further checks.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(reading.Value))
        return std::nullopt;
    return reading;
}

bool IsTimed(const Reading& reading) {
    return reading.Unit == "s" || reading.Unit == "ms" || reading.Unit == "ratio";
}

double Apart(double first, double second) {
    const double smaller = std::min(std::abs(first), std::abs(second));
    const double larger = std::max(std::abs(first), std::abs(second));
    // Two zeros must leave here, as the next test would call them infinitely apart.
    if (larger == 0)
        return 0;
    if (smaller == 0 || (first < 0) != (second < 0))
        return std::numeric_limits<double>::infinity();
    return larger / smaller - 1;
}

std::vector<Agreement> Compare(const std::vector<Reading>& first, const std::vector<Reading>& second) {
    std::vector<Agreement> agreements;
    for (const Reading& line : first) {
        if (!IsTimed(line))
            continue;
        // The first line of that name is taken, and its unit is not compared.
        const auto again = std::ranges::find(second, line.Name, &Reading::Name);
        agreements.push_back({.Name = line.Name,
                              .Unit = line.Unit,
                              .First = line.Value,
                              .Second = again != second.end() ? again->Value : 0,
                              .Apart = again != second.end() ? Apart(line.Value, again->Value)
                                                             : std::numeric_limits<double>::infinity()});
    }
    return agreements;
}

} // namespace corvane
