/*
 * Cuts the input into payloads twice for each length width, once in pieces as large as the input
 * and once in pieces of at most 3 bytes, and aborts if the two lists differ. Payloads of the first
 * cut then go to the decoder their first byte picks.
 */
#include "base/log.h"
#include "game/ground/connection/link/compression.h"
#include "game/ground/connection/link/frame_reader.h"

#include <cstdlib>

namespace corvane {
namespace {

std::vector<Payload> Cut(ByteSpan stream, RequestLengthSize width, size_t pieceSize) {
    // Declared outside the guarded part, so that payloads completed before an error are still
    // returned and compared.
    std::vector<Payload> payloads;
    FrameReader reader(width);
    Guarded([&] {
        while (!stream.empty()) {
            // With pieces of 3 and 10 bytes missing, a stream of 8 goes in as 3, 3 and 2, and no
            // copy runs past the reader's missing bytes.
            const size_t count = std::min({pieceSize, stream.size(), reader.Missing().size()});
            std::ranges::copy(stream.first(count), reader.Missing().begin());
            stream = stream.subspan(count);
            if (const Payload payload = reader.Advance(count))
                payloads.push_back(payload);
        }
    });
    return payloads;
}

void Decompress(ByteSpan payload) {
    const auto* compressor = payload.empty() ? nullptr : IRequestCompressor::For(CompressionType{payload[0]});
    if (std::optional<ByteData> body = compressor ? compressor->Decode(payload) : std::nullopt)
        body->Dispose();
}

} // namespace
} // namespace corvane

// What a server sends, down to the bodies of its messages. How the stream is split must make no difference.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    for (const RequestLengthSize width : {RequestLengthSize::Half, RequestLengthSize::Full}) {
        const std::vector<Payload> whole = Cut({data, size}, width, size);
        const auto same = [](const Payload& a, const Payload& b) {
            return std::ranges::equal(a->Content(), b->Content());
        };
        if (!std::ranges::equal(whole, Cut({data, size}, width, 3), same))
            std::abort();
        for (const Payload& payload : whole)
            Decompress(payload->Content());
    }
    return 0;
}
