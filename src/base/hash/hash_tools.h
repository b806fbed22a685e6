#pragma once

#include "base/bytes.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// Digests and checksums for packs, asset ids and config signatures.
namespace corvane::HashTools {

// Lower-case hexadecimal.
std::string Md5(ByteSpan data);
std::string Md5(std::string_view text);
std::string Sha256(ByteSpan data);

// The standard CRC-32. To go on over more data, pass the result so far.
uint32_t Crc32(ByteSpan data, uint32_t soFar = 0);

// Most significant byte first. A stream is read from its position to its end.
std::array<uint8_t, 4> Crc32Bytes(ByteSpan data);
std::array<uint8_t, 4> Crc32Bytes(std::istream& stream);

// The CRC-32 with its bytes reversed. Stored ids depend on that.
int32_t Crc32Int(std::string_view text);

} // namespace corvane::HashTools
