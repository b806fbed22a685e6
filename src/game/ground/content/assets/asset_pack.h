#pragma once

#include "base/bytes.h"
#include "base/ordered_map.h"

#include <filesystem>
#include <iosfwd>

// An asset pack is a downloaded file of bundles behind an index: a count, and for each bundle its name's length, its
// name and its offset from the end of the index, all numbers 32 bits and little-endian. Beside it lie a ".crc" file
// with its checksum, and a ".mod" file with the write time at which that checksum last held.
namespace corvane::AssetPack {

// Where each bundle starts in the file, by its name with any density variant.
using Offsets = OrderedMap<std::string, uint64_t>;

std::filesystem::path ExternalBundlesPath();
// Where older versions kept their packs.
std::filesystem::path OldExternalBundlesPath();
std::filesystem::path CrcFileOf(std::filesystem::path pack);
std::filesystem::path ModFileOf(std::filesystem::path pack);

// Eight lower-case hexadecimal digits.
std::string ChecksumText(ByteSpan content);
std::string ChecksumTextOfFile(const std::filesystem::path& file);
// Works out the checksum only if the file has been written since it last held.
bool CheckIsPackValid(const std::filesystem::path& pack);

// Throws FormatError for a count, a name or an offset that does not lie inside the file.
Offsets ReadIndex(std::istream& pack, uint64_t size);
Bytes Build(const OrderedMap<std::string, Bytes>& bundles);

} // namespace corvane::AssetPack
