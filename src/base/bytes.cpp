/*
 * Turns bytes into hex and Base64 text and back; the two readers give nullopt for malformed text
 * instead of throwing.
 */
#include "base/bytes.h"

#include <openssl/evp.h>

#include <charconv>

namespace corvane {

std::string ToHex(ByteSpan bytes) {
    static constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes)
        text += {Digits[byte >> 4], Digits[byte & 0xF]};
    return text;
}

std::optional<Bytes> FromHex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes(text.size() / 2);
    const char* digits = text.data();
    for (uint8_t& byte : bytes) {
        // Parsing stops at the first character that is no hex digit, so where it ended shows
        // whether both were read: "4g" stops after one and is refused.
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return std::nullopt;
        digits += 2;
    }
    return bytes;
}

std::string ToBase64(ByteSpan bytes) {
    // One more for the terminator that the encoder adds.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    // The encoder returns the length without its terminator, so the resize cuts that off: four
    // bytes get a buffer of 9 and leave 8 characters.
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
    return std::string(AsText(text));
}

std::optional<Bytes> FromBase64(std::string_view text) {
    static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string packed(text);
    std::erase_if(packed, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The decoder takes padding anywhere and returns it as zeros, so the form is checked here.
    const size_t length = packed.find_last_not_of('=') + 1;
    const size_t padding = packed.size() - length;
    if (packed.size() % 4 != 0 || padding > 2 || packed.find_first_not_of(Alphabet) < length)
        return std::nullopt;

    Bytes bytes(packed.size() / 4 * 3);
    if (EVP_DecodeBlock(bytes.data(), AsBytes(packed).data(), static_cast<int>(packed.size())) < 0)
        return std::nullopt;
    // The decoder gives three bytes for every four characters, and each '=' accounts for one that
    // is not data: "TWE=" decodes to three, of which the last is dropped.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace corvane
