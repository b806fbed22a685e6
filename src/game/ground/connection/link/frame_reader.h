#pragma once

#include "base/stream/byte_data.h"
#include "game/ground/connection/link/frame.h"

#include <memory>

namespace corvane {

// A buffer on its way between threads, which goes back to the pool with its last holder.
using Payload = std::shared_ptr<ByteData>;
Payload Pooled(ByteData data);

// Cuts a stream into payloads, in whatever pieces it arrives. The caller reads straight into Missing(), which never
// reaches past the current frame, and then says how much came.
class FrameReader {
public:
    // With its prefix.
    static constexpr int MaxFrameSize = 4 << 20;

    explicit FrameReader(RequestLengthSize width) : _prefix(static_cast<size_t>(width)) {}

    // Never empty.
    std::span<uint8_t> Missing();
    // Gives the payload that these bytes complete, or null. Throws FormatError for a length that is negative or too
    // large, before anything is allocated; the stream is lost then.
    Payload Advance(size_t count);

    // Whether the prefix is being read, and how much of the current part has come.
    bool ReadingLength() const { return !_payload; }
    size_t Offset() const { return _offset; }

private:
    Bytes _prefix;
    Payload _payload; // Null while the prefix is being read.
    size_t _offset = 0;
};

} // namespace corvane
