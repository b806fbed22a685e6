#pragma once

#include "base/math/scalar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A colour with channels from 0 to 1 and straight alpha; clear by default. Arithmetic works on all four and does not
// clamp.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static const Color Clear, Black, White, Gray, Red, Green, Blue, Yellow, Cyan, Magenta;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    // Hexadecimal RGB, RGBA, RRGGBB or RRGGBBAA, with or without a leading '#'. `Parse` throws FormatError.
    static std::optional<Color> TryParse(std::string_view hex);
    static Color Parse(std::string_view hex);

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color& operator+=(Color other) { return *this = *this + other; }
    constexpr Color& operator*=(Color other) { return *this = *this * other; }
    constexpr Color& operator*=(float factor) { return *this = *this * factor; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Upper-case digits without the '#'.
    std::string ToHexRgb() const;
    std::string ToHexRgba() const;
    std::string ToString() const;

    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
    static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
};

inline constexpr Color Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::White{1, 1, 1};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::Red{1, 0, 0};
inline constexpr Color Color::Green{0, 1, 0};
inline constexpr Color Color::Blue{0, 0, 1};
inline constexpr Color Color::Yellow{1, 1, 0};
inline constexpr Color Color::Cyan{0, 1, 1};
inline constexpr Color Color::Magenta{1, 0, 1};

// A colour with one byte a channel, as files and vertices hold it.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    // Clamps each channel and rounds it half to even.
    explicit Color32(Color color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

    constexpr bool operator==(const Color32&) const = default;

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    std::string ToString() const;

private:
    static uint8_t ToByte(float channel) { return Saturate<uint8_t>(Round(channel * 255)); }
};

} // namespace corvane
