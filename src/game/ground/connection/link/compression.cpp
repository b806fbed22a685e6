/*
 * Packs message bodies into payloads and unpacks them, either unchanged or through zlib. Both
 * compressors write their type as the first byte, and For picks the one that matches a type.
 * Decode skips that byte without checking it, so the caller has to choose by it first. Buffers
 * come from ByteDataPool, and failures come back as an empty optional.
 */
#include "game/ground/connection/link/compression.h"

#include "base/log.h"

#define ZLIB_CONST
#include <zlib.h>

#include <cstring>

namespace corvane {
namespace {

class NoneCompressor final : public IRequestCompressor {
public:
    std::optional<ByteData> Encode(ByteSpan body) const override {
        ByteData payload = ByteDataPool::Get(static_cast<int>(body.size()) + 1);
        // The type byte makes the payload one longer than the body: 3 bytes become 4.
        payload.Buffer()[0] = static_cast<uint8_t>(CompressionType::None);
        std::ranges::copy(body, payload.Buffer().begin() + 1);
        return payload;
    }

    std::optional<ByteData> Decode(ByteSpan payload) const override {
        // Without this test the size below would be -1. A payload of the type byte alone is valid
        // and gives an empty body.
        if (payload.empty())
            return std::nullopt;
        ByteData body = ByteDataPool::Get(static_cast<int>(payload.size()) - 1);
        std::ranges::copy(payload.subspan(1), body.Buffer().begin());
        return body;
    }
};

// The type, the body's length in four bytes, and one zlib stream.
class ZLibCompressor final : public IRequestCompressor {
public:
    std::optional<ByteData> Encode(ByteSpan body) const override {
        const auto length = static_cast<int32_t>(body.size());
        // The worst case for this length, so the output always fits. compress2 then replaces it
        // with the size really used, and SetSize trims the payload to that.
        uLongf size = compressBound(length);
        ByteData payload = ByteDataPool::Get(static_cast<int>(HeaderSize + size));
        uint8_t* bytes = payload.Buffer().data();
        bytes[0] = static_cast<uint8_t>(CompressionType::ZLib);
        // Copied in native byte order, which the assertion below requires to be little-endian. A
        // body of 1000 bytes gives E8 03 00 00.
        std::memcpy(bytes + 1, &length, sizeof length);
        if (const int result = compress2(bytes + HeaderSize, &size, body.data(), length, Z_BEST_COMPRESSION)) {
            Log::Error("/ZLibCompressor/ Can't compress data: {0}", zError(result));
            return std::nullopt;
        }
        payload.SetSize(static_cast<int>(HeaderSize + size));
        return payload;
    }

    std::optional<ByteData> Decode(ByteSpan payload) const override {
        try {
            if (payload.size() < HeaderSize)
                throw FormatError("the header is cut short");
            ByteData body = Inflate(payload.subspan(HeaderSize));
            int32_t expected = 0;
            std::memcpy(&expected, &payload[1], sizeof expected);
            // A wrong length is only logged, and the inflated body is still returned. The zlib
            // stream decides where the body ends.
            if (expected != body.Size())
                Log::Error("/ZLIBCompressor/ Expected {0} bytes, got {1} bytes!\nCheck server size format!", expected,
                           body.Size());
            return body;
        } catch (const FormatError& damage) {
            Log::Error("/ZLibCompressor/ Can't decompress data: {0}", damage.what());
            return std::nullopt;
        }
    }

private:
    static constexpr size_t HeaderSize = 5;
    static constexpr int FirstCapacity = 1024;
    static_assert(std::endian::native == std::endian::little);

    // The buffer grows with the output: the stated length is the peer's word.
    static ByteData Inflate(ByteSpan compressed) {
        z_stream stream{.next_in = compressed.data(), .avail_in = static_cast<uInt>(compressed.size())};
        int result = inflateInit(&stream);
        // Frees zlib's state on the return as well as on the throw.
        const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
        ByteData body = ByteDataPool::Get(FirstCapacity);
        body.SetSize(0);
        while (result == Z_OK) {
            // Doubles a full buffer: 1024, 2048 and so on, up to the limit. At the limit it stays
            // full, avail_out becomes 0, and inflate ends the loop unless the stream is just
            // finishing.
            if (body.Size() == body.Capacity() && body.Size() < MaxBodySize)
                body.Resize(2 * body.Size());
            stream.next_out = body.Buffer().data() + body.Size();
            stream.avail_out = std::min(body.Capacity(), MaxBodySize) - body.Size();
            result = inflate(&stream, Z_NO_FLUSH);
            body.SetSize(static_cast<int>(stream.total_out));
        }
        // Input that is cut short also ends here: inflate makes no progress, and returns an error
        // instead of Z_OK.
        if (result != Z_STREAM_END)
            throw FormatError(body.Size() == MaxBodySize ? "it is larger than 64 MiB" : zError(result));
        return body;
    }
};

} // namespace

const IRequestCompressor* IRequestCompressor::For(CompressionType type) {
    // Built on the first call and shared by all callers, which is possible because neither object
    // has state.
    static const NoneCompressor none;
    static const ZLibCompressor zlib;
    switch (type) {
    case CompressionType::None: return &none;
    case CompressionType::ZLib: return &zlib;
    default: return nullptr;
    }
}

} // namespace corvane
