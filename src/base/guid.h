#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// A 128-bit identifier, all zeros by default.
class Guid {
public:
    static constexpr size_t Size = 16;

    // Random (version 4), from the system's entropy and never from the game's seeded source.
    static Guid NewGuid();

    // 32 hexadecimal digits, with or without the four hyphens. `Parse` throws FormatError.
    static std::optional<Guid> TryParse(std::string_view text);
    static Guid Parse(std::string_view text);

    // The stored layout: the first three groups are little-endian, the rest is in the order of the text.
    static Guid FromBytes(std::span<const uint8_t, Size> bytes);
    std::array<uint8_t, Size> ToBytes() const;

    auto operator<=>(const Guid&) const = default;
    bool IsEmpty() const { return *this == Guid(); }

    // Lower case, with hyphens; the format "N" leaves them out.
    std::string ToString(std::string_view format = {}) const;

private:
    // In the order of the text.
    std::array<uint8_t, Size> _bytes{};
};

} // namespace corvane

template <>
struct std::hash<corvane::Guid> {
    size_t operator()(const corvane::Guid& guid) const;
};
