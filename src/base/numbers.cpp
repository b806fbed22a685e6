/*
 * Holds the parts of number parsing and rounding that are not templates, along with the errors
 * that the templates raise, and the reading of true and false.
 */
#include "base/numbers.h"

#include "base/error.h"
#include "base/text.h"

namespace corvane {

void detail::ThrowDivisionByZero() {
    throw RangeError("Division by zero");
}

void detail::ThrowNotANumber(std::string_view text, const std::type_info& type) {
    throw FormatError(Args("\"{0}\" is not a valid {1}", text, TypeName(type)));
}

std::string_view detail::BareNumber(std::string_view text) {
    text = Text::Trim(text);
    // std::from_chars accepts no plus sign, so one is dropped, but "+-5" keeps its plus and fails
    // instead of reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return text;
}

double Round(double value, int decimals) {
    // From here on a double has no fraction, and scaling it could only overflow.
    constexpr double AlwaysWhole = 1e16;
    if (std::abs(value) >= AlwaysWhole)
        return value;
    const double scale = std::pow(10.0, decimals);
    // 0.125 at 2 decimals becomes 12.5, then 12, then 0.12.
    return Round(value * scale) / scale;
}

template <>
std::optional<bool> TryParse<bool>(std::string_view text) {
    text = Text::Trim(text);
    if (Text::EqualsIgnoreCase(text, "true"))
        return true;
    if (Text::EqualsIgnoreCase(text, "false"))
        return false;
    return std::nullopt;
}

} // namespace corvane
