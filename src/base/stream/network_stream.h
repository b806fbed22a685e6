#pragma once

#include "base/stream/network_stream_reader.h"
#include "base/stream/network_stream_writer.h"

namespace corvane {

// Bytes in memory that can be read, overwritten and sought in, through one position. An empty stream grows as it is
// written; one that is made from bytes keeps their length.
class NetworkStream final : public INetworkStreamReader, public INetworkStreamWriter {
public:
    NetworkStream() = default;
    explicit NetworkStream(Bytes data) : _data(std::move(data)), _growable(false) {}

    int Length() const { return static_cast<int>(_data.size()); }
    int Position() const { return static_cast<int>(_position); }
    // May lie past the end; writing there fills the gap with zeros.
    void SetPosition(int position);
    void SetLength(int length);
    Bytes ToArray() const { return _data; }

    // What it returns is good until the next write.
    ByteSpan Read(int count) override;
    // -1 at the end of the data.
    int ReadByte() override;
    size_t Remaining() const override { return _position < _data.size() ? _data.size() - _position : 0; }

    void Write(ByteSpan bytes) override;
    void WriteByte(uint8_t value) override { Write({&value, 1}); }

private:
    void GrowTo(size_t length);

    Bytes _data;
    size_t _position = 0;
    bool _growable = true;
};

} // namespace corvane
