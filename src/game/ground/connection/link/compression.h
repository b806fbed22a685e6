#pragma once

#include "base/fields/enum_info.h"
#include "base/stream/byte_data.h"

#include <optional>

namespace corvane {

// The first byte of every payload.
enum class CompressionType : int32_t { None = 0, ZLib = 1, LZMA = 2 };
CORVANE_ENUM(CompressionType, None, ZLib, LZMA)

// Turns the body of a message into the payload of a frame and back, for both ends. It keeps no state. Results come from
// ByteDataPool; a failure is logged and gives nothing.
class IRequestCompressor {
public:
    // A payload that inflates to more counts as damaged.
    static constexpr int MaxBodySize = 64 << 20;

    // Null for a type that has no compressor.
    static const IRequestCompressor* For(CompressionType type);

    virtual ~IRequestCompressor() = default;

    virtual std::optional<ByteData> Encode(ByteSpan body) const = 0;
    // The first byte has chosen this compressor, and is not looked at again.
    virtual std::optional<ByteData> Decode(ByteSpan payload) const = 0;
};

} // namespace corvane
