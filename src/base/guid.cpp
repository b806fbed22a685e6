/*
 * Creates, parses and prints 128-bit identifiers. The bytes are kept in the order of the text, so
 * parsing and printing convert straight from and to hexadecimal, while FromBytes and ToBytes swap
 * to and from the stored layout. Parse rests on TryParse and turns its empty result into a
 * FormatError.
 */
#include "base/guid.h"

#include "base/bytes.h"
#include "base/error.h"
#include "base/format.h"

#include <openssl/rand.h>

#include <algorithm>

namespace corvane {

namespace {

// Positions in the finished text, in ascending order: ToString inserts from the left, and each
// position already counts the hyphens before it.
constexpr size_t HyphenPositions[] = {8, 13, 18, 23};
constexpr size_t HyphenatedLength = Guid::Size * 2 + std::size(HyphenPositions);

// Turns the order of the text into the stored order, and back.
std::array<uint8_t, Guid::Size> SwapLayout(std::span<const uint8_t, Guid::Size> bytes) {
    // The table undoes itself: position 0 takes byte 3 and position 3 takes byte 0, so one
    // function serves both directions.
    static constexpr size_t Source[Guid::Size] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::array<uint8_t, Guid::Size> swapped;
    for (size_t i = 0; i < Guid::Size; ++i)
        swapped[i] = bytes[Source[i]];
    return swapped;
}

} // namespace

Guid Guid::NewGuid() {
    Guid guid;
    if (RAND_bytes(guid._bytes.data(), Size) != 1)
        throw Error("The system has no random bytes to give");
    guid._bytes[6] = (guid._bytes[6] & 0x0F) | 0x40; // Version 4.
    guid._bytes[8] = (guid._bytes[8] & 0x3F) | 0x80; // The standard variant.
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    std::string digits(text);
    if (text.size() == HyphenatedLength &&
        std::ranges::all_of(HyphenPositions, [&](size_t at) { return text[at] == '-'; })) {
        // Removes every hyphen, so a fifth one leaves fewer than 32 digits and the size check
        // below turns the text down.
        std::erase(digits, '-');
    }
    const std::optional<Bytes> bytes = FromHex(digits);
    if (!bytes || bytes->size() != Size)
        return std::nullopt;
    Guid guid;
    std::ranges::copy(*bytes, guid._bytes.begin());
    return guid;
}

Guid Guid::Parse(std::string_view text) {
    if (const std::optional<Guid> guid = TryParse(text))
        return *guid;
    throw FormatError(Args("\"{0}\" is not a GUID", text));
}

Guid Guid::FromBytes(std::span<const uint8_t, Size> bytes) {
    Guid guid;
    guid._bytes = SwapLayout(bytes);
    return guid;
}

std::array<uint8_t, Guid::Size> Guid::ToBytes() const {
    return SwapLayout(_bytes);
}

std::string Guid::ToString(std::string_view format) const {
    std::string text = ToHex(_bytes);
    if (format == "N")
        return text;
    if (!format.empty() && format != "D")
        throw FormatError(Args("\"{0}\" is not a format for a GUID", format));
    for (const size_t position : HyphenPositions)
        text.insert(position, 1, '-');
    return text;
}

} // namespace corvane

size_t std::hash<corvane::Guid>::operator()(const corvane::Guid& guid) const {
    // Equal GUIDs give equal bytes and so equal hashes, as unordered containers require. The
    // temporary array lives until the hash is computed.
    return std::hash<std::string_view>()(corvane::AsText(guid.ToBytes()));
}
