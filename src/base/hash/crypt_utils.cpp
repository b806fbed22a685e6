#include "base/hash/crypt_utils.h"

#include "base/text.h"

#include <openssl/rc4.h>

namespace corvane::CryptUtils {

std::optional<Bytes> Transform(ByteSpan data, ByteSpan key) {
    if (key.empty())
        return std::nullopt;
    // The direct calls need no legacy provider to be installed, which the EVP form of this cipher does.
    RC4_KEY state;
    RC4_set_key(&state, static_cast<int>(key.size()), key.data());
    Bytes result(data.size());
    RC4(&state, data.size(), data.data(), result.data());
    return result;
}

std::optional<std::string> DecodeString(ByteSpan data, ByteSpan key) {
    const std::optional<Bytes> plain = Transform(data, key);
    if (!plain)
        return std::nullopt;
    return Text::DecodeUtf8(*plain);
}

std::optional<std::string> DecodeBase64String(std::string_view data, ByteSpan key) {
    const std::optional<Bytes> bytes = FromBase64(data);
    if (!bytes)
        return std::nullopt;
    return DecodeString(*bytes, key);
}

} // namespace corvane::CryptUtils
