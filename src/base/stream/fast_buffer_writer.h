#pragma once

#include "base/stream/byte_data.h"
#include "base/stream/network_stream_writer.h"

namespace corvane {

// Writes into a buffer that at least doubles when it is full, and that may be borrowed from `ByteDataPool`.
class FastBufferWriter final : public INetworkStreamWriter {
public:
    static constexpr int MinCapacity = 512;

    explicit FastBufferWriter(int capacity = MinCapacity, bool usePool = false);
    ~FastBufferWriter() override { Dispose(); }

    void Write(ByteSpan bytes) override;
    void WriteByte(uint8_t value) override;

    int Position() const { return _position; }
    int Capacity() const { return _data.Capacity(); }
    // A copy of what has been written.
    Bytes ToArray() const;
    // What has been written, valid until the next write or `Dispose`.
    ByteSpan Written() const;

    // Gives the buffer up early. Writing or `ToArray` afterwards throws StateError.
    void Dispose();

private:
    void RequireBuffer() const;
    void Grow(size_t minimum);

    bool _usePool;
    ByteData _data;
    int _position = 0;
};

} // namespace corvane
