#pragma once

#include "base/bytes.h"

#include <filesystem>
#include <functional>

// A configuration pack is its payload's size in 64 bits, five bytes of LZMA properties, and the raw LZMA data. The
// payload is a FileSystemStream.
namespace corvane::ConfigsUnPacker {

inline constexpr std::string_view ArchiveFileFormat = "configs.{0}.bin";
inline constexpr int64_t MaxPayloadSize = 1 << 30;

// It may throw, to end the unpacking.
using ProgressCallback = std::function<void(int64_t total, int64_t produced)>;

// Unpacks over what the folder holds, and then checks the signature of every ".asset" file in it. Throws for any
// failure; the files that were complete by then stay.
void UnpackConfigsFiles(const std::filesystem::path& pack, const std::filesystem::path& folder,
                        const ProgressCallback& progress = {});

// Throws unless the file's signature is the one that its body should have.
void CheckConfigSignature(std::string_view name, ByteSpan file);

Bytes Compress(ByteSpan payload);

} // namespace corvane::ConfigsUnPacker
