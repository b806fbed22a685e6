#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

// The same memory seen the other way; nothing is copied or checked.
inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Whole numbers as files hold them, lowest byte first. Reading takes the first bytes, which must be there.
template <class T>
void AppendLittleEndian(Bytes& bytes, T number) {
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes.push_back(static_cast<uint8_t>(number >> 8 * i));
}
template <class T>
T ReadLittleEndian(ByteSpan bytes) {
    uint64_t number = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        number |= uint64_t{bytes[i]} << 8 * i;
    return static_cast<T>(number);
}

// Two lower-case digits a byte. Reading takes either case.
std::string ToHex(ByteSpan bytes);
std::optional<Bytes> FromHex(std::string_view text);

// The standard alphabet, with padding. Reading skips white space.
std::string ToBase64(ByteSpan bytes);
std::optional<Bytes> FromBase64(std::string_view text);

} // namespace corvane
