/*
 * Converts between a payload size and the little-endian prefix that precedes it on the wire.
 */
#include "game/ground/connection/link/frame.h"

#include "base/error.h"
#include "base/format.h"

namespace corvane::Framing {

Bytes GetDataLengthData(size_t payloadSize, RequestLengthSize width) {
    const size_t largest = width == RequestLengthSize::Half ? UINT16_MAX : INT32_MAX;
    if (payloadSize > largest)
        throw RangeError(Args("Data size ({0}) is larger than max size ({1})", payloadSize, largest));
    Bytes prefix(static_cast<size_t>(width));
    // Lowest byte first: 300 in a prefix of two bytes becomes 2C 01.
    for (uint8_t& byte : prefix) {
        byte = static_cast<uint8_t>(payloadSize);
        payloadSize >>= 8;
    }
    return prefix;
}

int32_t GetDataLengthFromData(ByteSpan prefix) {
    uint32_t length = 0;
    // Starts at the highest byte: 2C 01 gives 1, then 1 * 256 + 44 = 300. Four bytes of FF give
    // -1, which the caller must refuse.
    for (size_t at = prefix.size(); at-- > 0;)
        length = length << 8 | prefix[at];
    return static_cast<int32_t>(length);
}

} // namespace corvane::Framing
