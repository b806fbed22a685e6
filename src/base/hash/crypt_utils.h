#pragma once

#include "base/bytes.h"

#include <optional>
#include <string>
#include <string_view>

// RC4, as config signatures and the user-id files use it. It keeps out the casual reader and no one else, so it is not
// for anything new. Nothing here throws: a failure gives nothing.
namespace corvane::CryptUtils {

// Enciphers and deciphers alike, each time from the start of the keystream. Fails for an empty key.
std::optional<Bytes> Transform(ByteSpan data, ByteSpan key);
std::optional<std::string> DecodeString(ByteSpan data, ByteSpan key);
std::optional<std::string> DecodeBase64String(std::string_view data, ByteSpan key);

} // namespace corvane::CryptUtils
