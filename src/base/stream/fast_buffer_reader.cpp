/*
 * Hands out views of a borrowed span by advancing one position, which never passes the end.
 */
#include "base/stream/fast_buffer_reader.h"

#include "base/error.h"

#include <algorithm>

namespace corvane {

FastBufferReader::FastBufferReader(ByteSpan data, int offset) {
    if (offset < 0 || offset > std::ssize(data))
        throw RangeError("The offset lies outside the data");
    _data = data.subspan(offset);
}

ByteSpan FastBufferReader::Read(int count) {
    if (count < 0)
        return {};
    // A request past the end is cut short: asking for 10 bytes when 4 remain gives those 4, and
    // the next call gives none.
    const ByteSpan bytes = _data.subspan(_position, std::min<size_t>(count, Remaining()));
    _position += bytes.size();
    return bytes;
}

int FastBufferReader::ReadByte() {
    if (Remaining() == 0)
        throw RangeError("Can't read past the end of the data");
    return _data[_position++];
}

} // namespace corvane
