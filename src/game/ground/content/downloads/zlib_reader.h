#pragma once

#include "base/bytes.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

struct z_stream_s;

namespace corvane {

// A queue of bytes with a fixed capacity.
class RingMemoryStream {
public:
    explicit RingMemoryStream(size_t capacity) : _buffer(capacity) {}

    size_t Length() const { return _writePosition - _readPosition; }
    // Throws if they do not fit.
    void Write(ByteSpan bytes);
    // Says how many it took.
    size_t Read(std::span<uint8_t> into);

private:
    Bytes _buffer;
    uint64_t _writePosition = 0;
    uint64_t _readPosition = 0;
};

// Typed reads from a zlib-compressed file, which is inflated only as far as each read needs. Numbers are little-endian.
// Every read throws if the file ends or is damaged.
class ZLibReader {
public:
    explicit ZLibReader(const std::filesystem::path& compressedFileName);
    ~ZLibReader();

    void Read(std::span<uint8_t> into);
    int32_t ReadInt();
    int64_t ReadLong();
    std::optional<std::string> ReadString();
    void CopyTo(std::ostream& output, int64_t length);

private:
    void FeedStream(size_t size);

    std::ifstream _inputStream;
    std::array<uint8_t, 2048> _buffer{};
    std::unique_ptr<z_stream_s> _zStream;
    RingMemoryStream _outputStream{1 << 20};
};

} // namespace corvane
