/*
 * Reads and writes one byte vector through a shared position, so a write also moves the place
 * where the next read starts.
 */
#include "base/stream/network_stream.h"

#include "base/error.h"

#include <algorithm>

namespace corvane {

void NetworkStream::SetPosition(int position) {
    if (position < 0)
        throw RangeError("A stream's position can't be negative");
    _position = position;
}

void NetworkStream::SetLength(int length) {
    if (length < 0)
        throw RangeError("A stream's length can't be negative");
    GrowTo(length);
    // Only shortening is left to do here, and a stream over given bytes allows that too.
    _data.resize(length);
    _position = std::min(_position, _data.size());
}

ByteSpan NetworkStream::Read(int count) {
    if (count < 0 || Remaining() == 0)
        return {};
    const ByteSpan bytes = ByteSpan(_data).subspan(_position, std::min<size_t>(count, Remaining()));
    _position += bytes.size();
    return bytes;
}

int NetworkStream::ReadByte() {
    return Remaining() == 0 ? -1 : _data[_position++];
}

void NetworkStream::Write(ByteSpan bytes) {
    // Growing comes first, so a refused write changes neither data nor position. Four bytes at
    // position 8 of a 10-byte stream overwrite two and lengthen it to 12.
    GrowTo(_position + bytes.size());
    std::copy(bytes.begin(), bytes.end(), _data.data() + _position);
    _position += bytes.size();
}

void NetworkStream::GrowTo(size_t length) {
    if (length <= _data.size())
        return;
    if (!_growable)
        throw StateError("A stream over given bytes can't grow");
    _data.resize(length);
}

} // namespace corvane
