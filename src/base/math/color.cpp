/*
 * Turns colours into text and back, with Color32's bytes as the step between floats and
 * hexadecimal digits.
 */
#include "base/math/color.h"

#include "base/bytes.h"
#include "base/error.h"
#include "base/format.h"

namespace corvane {

std::optional<Color> Color::TryParse(std::string_view hex) {
    if (hex.starts_with('#'))
        hex.remove_prefix(1);
    // Up to four digits are the short form, each doubled: "f80" becomes "ff8800", that is 255,
    // 136, 0.
    const bool isShort = hex.size() <= 4;
    std::string digits;
    for (const char digit : hex)
        digits.append(isShort ? 2 : 1, digit);

    std::optional<Bytes> channels = FromHex(digits);
    // Without alpha digits the colour is opaque.
    if (channels && channels->size() == 3)
        channels->push_back(255);
    // Catches lengths that decode but fit no form, such as two digits, which double to two bytes.
    if (!channels || channels->size() != 4)
        return std::nullopt;
    return Color32((*channels)[0], (*channels)[1], (*channels)[2], (*channels)[3]).ToColor();
}

Color Color::Parse(std::string_view hex) {
    if (const std::optional<Color> color = TryParse(hex))
        return *color;
    throw FormatError(Args("\"{0}\" is not a colour", hex));
}

std::string Color::ToHexRgb() const {
    return ToHexRgba().substr(0, 6);
}

std::string Color::ToHexRgba() const {
    const Color32 bytes(*this);
    return Args("{0:X2}{1:X2}{2:X2}{3:X2}", bytes.r, bytes.g, bytes.b, bytes.a);
}

std::string Color::ToString() const {
    return Args("RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}

std::string Color32::ToString() const {
    return '#' + ToColor().ToHexRgba();
}

} // namespace corvane
