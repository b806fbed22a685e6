#pragma once

#include "base/stream/network_stream_reader.h"

namespace corvane {

// Reads borrowed bytes once from front to back, and copies nothing. The bytes must outlive it.
class FastBufferReader final : public INetworkStreamReader {
public:
    explicit FastBufferReader(ByteSpan data, int offset = 0);
    explicit FastBufferReader(Bytes&&, int = 0) = delete;

    // Both count from the offset.
    int Position() const { return static_cast<int>(_position); }
    int Length() const { return static_cast<int>(_data.size()); }

    ByteSpan Read(int count) override;
    // Throws RangeError at the end of the data.
    int ReadByte() override;
    size_t Remaining() const override { return _data.size() - _position; }

private:
    ByteSpan _data;
    size_t _position = 0;
};

} // namespace corvane
