/*
 * Checks what stands in front of a payload: a length, low byte first, then a byte for the
 * compression and, for zlib, the unpacked size. It also checks how the decoder treats a stated
 * size that is wrong and a body that is too large.
 */
#include "game/ground/connection/link/compression.h"

#include "game/ground/connection/link/frame.h"
#include "support/log_watch.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using testing::ElementsAre;

const IRequestCompressor& ZLib() {
    return *IRequestCompressor::For(CompressionType::ZLib);
}

Bytes BytesOf(const std::optional<ByteData>& data) {
    return {data.value().Content().begin(), data->Content().end()};
}

TEST(Payloads, HaveTheirLengthAndCompressionInFront) {
    // 300 is 0x012C, so the four bytes are 2C 01 00 00.
    EXPECT_THAT(Framing::GetDataLengthData(300, RequestLengthSize::Full), ElementsAre(0x2C, 1, 0, 0));
    EXPECT_THAT(Framing::GetDataLengthData(65535, RequestLengthSize::Half), ElementsAre(0xFF, 0xFF));
    EXPECT_THAT(BytesOf(IRequestCompressor::For(CompressionType::None)->Encode(Bytes{7, 8})), ElementsAre(0, 7, 8));
    const Bytes payload = BytesOf(ZLib().Encode(Bytes(300, 'a')));
    EXPECT_THAT(std::span(payload).first(7), ElementsAre(1, 0x2C, 1, 0, 0, 0x78, 0xDA));
}

TEST(Payloads, AWrongStatedLengthIsOnlyLoggedButABombIsRefused) {
    LogWatch watch;
    watch.Expect("Expected 100 bytes, got 120 bytes!");
    Bytes payload = BytesOf(ZLib().Encode(Bytes(120, 'a')));
    // Byte 0 is the compression and bytes 1 to 4 the unpacked size, so this turns the stated 120
    // into 100. The body still decodes in full.
    payload[1] = 100;
    EXPECT_EQ(BytesOf(ZLib().Decode(payload)), Bytes(120, 'a'));

    watch.Expect("larger than 64 MiB");
    // One byte above the limit is enough for the decoder to return nothing.
    EXPECT_FALSE(ZLib().Decode(BytesOf(ZLib().Encode(Bytes(IRequestCompressor::MaxBodySize + 1)))));
}

} // namespace
} // namespace corvane
