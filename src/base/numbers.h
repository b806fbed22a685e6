#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>

// Conversions and arithmetic that are defined for every input, because configs and peers choose the inputs.
namespace corvane {

namespace detail {
[[noreturn]] void ThrowDivisionByZero();
[[noreturn]] void ThrowNotANumber(std::string_view text, const std::type_info& type);
// The text without the white space around it and without a leading plus sign.
std::string_view BareNumber(std::string_view text);
} // namespace detail

// Drops the fraction. A value that does not fit gives the nearest that does, and NaN gives 0.
template <std::integral To>
constexpr To Saturate(double value) {
    using Limits = std::numeric_limits<To>;
    if (value != value)
        return 0;
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return static_cast<To>(value);
}

// To the nearest whole number; a half goes to the even one.
template <std::floating_point T>
T Round(T value) {
    return std::nearbyint(value);
}

// The same, keeping some decimals.
double Round(double value, int decimals);

constexpr int32_t TruncateToInt(double value) {
    return Saturate<int32_t>(value);
}
constexpr int64_t TruncateToLong(double value) {
    return Saturate<int64_t>(value);
}
inline int32_t RoundToInt(double value) {
    return Saturate<int32_t>(Round(value));
}
inline int64_t RoundToLong(double value) {
    return Saturate<int64_t>(Round(value));
}
inline int32_t FloorToInt(double value) {
    return Saturate<int32_t>(std::floor(value));
}
inline int64_t FloorToLong(double value) {
    return Saturate<int64_t>(std::floor(value));
}
inline int32_t CeilToInt(double value) {
    return Saturate<int32_t>(std::ceil(value));
}
inline int64_t CeilToLong(double value) {
    return Saturate<int64_t>(std::ceil(value));
}

// Integer division toward zero. Throws RangeError for a zero divisor; the lowest value over -1 wraps.
template <std::integral A, std::integral B>
constexpr auto Divide(A dividend, B divisor) {
    using Result = decltype(dividend / divisor);
    if (divisor == 0)
        detail::ThrowDivisionByZero();
    if constexpr (std::is_signed_v<Result> && std::is_signed_v<B>) {
        if (divisor == -1)
            return static_cast<Result>(0 - static_cast<std::make_unsigned_t<Result>>(dividend));
    }
    return static_cast<Result>(dividend) / static_cast<Result>(divisor);
}

// What `Divide` leaves over; it has the dividend's sign.
template <std::integral A, std::integral B>
constexpr auto Remainder(A dividend, B divisor) {
    using Result = decltype(dividend % divisor);
    if (divisor == 0)
        detail::ThrowDivisionByZero();
    if constexpr (std::is_signed_v<Result> && std::is_signed_v<B>) {
        if (divisor == -1)
            return Result{0};
    }
    return static_cast<Result>(dividend) % static_cast<Result>(divisor);
}

// Reads a whole text as a decimal number of any arithmetic type, whatever the locale. White space around it is allowed.
template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = detail::BareNumber(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "true" or "false" in any case.
template <>
std::optional<bool> TryParse<bool>(std::string_view text);

// Throws FormatError where `TryParse` gives nothing.
template <class T>
T Parse(std::string_view text) {
    const std::optional<T> value = TryParse<T>(text);
    if (!value)
        detail::ThrowNotANumber(text, typeid(T));
    return *value;
}

} // namespace corvane
