#pragma once

#include "base/bytes.h"
#include "base/fields/enum_info.h"

namespace corvane {

enum class ServerTransport : int32_t { Http = 0, Tcp = 1, SslTcp = 2, ThreadedTcp = 3, ThreadedSslTcp = 4 };
CORVANE_ENUM(ServerTransport, Http, Tcp, SslTcp, ThreadedTcp, ThreadedSslTcp)

constexpr bool UsesTls(ServerTransport transport) {
    return transport == ServerTransport::SslTcp || transport == ServerTransport::ThreadedSslTcp;
}

// The width of a frame's prefix in bytes. Nothing on the wire announces it.
enum class RequestLengthSize : int32_t { Half = 2, Full = 4 };
CORVANE_ENUM(RequestLengthSize, Half, Full)

// A frame is the length of its payload, little-endian, and then the payload.
namespace Framing {

// The prefix. Throws RangeError for a size that does not fit it.
Bytes GetDataLengthData(size_t payloadSize, RequestLengthSize width);
// From a whole prefix. Four bytes can say a negative length.
int32_t GetDataLengthFromData(ByteSpan prefix);

} // namespace Framing
} // namespace corvane
