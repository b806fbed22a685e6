/*
 * Pins the byte format of the network stream against exact hex strings, through FastBufferWriter,
 * FastBufferReader and NetworkStream. ExpectEncoding carries most of it: it writes one value,
 * compares the bytes, reads them back and then cuts them short. The other tests cover what a round
 * trip can't show: unusual encodings, rounding, lengths that claim more than there is, growth and
 * the reuse of buffers. The pool's free list is shared, so its test empties it first.
 */
#include "base/error.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "base/stream/network_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using Reader = INetworkStreamReader;
using Writer = INetworkStreamWriter;

NetworkStream StreamOf(std::string_view hex) {
    return NetworkStream(FromHex(hex).value());
}

// The value is written as these bytes and read back from them, and neither reader accepts them cut short.
template <class Written, class Read>
void ExpectEncoding(void (Writer::*write)(Written), Read (Reader::*read)(), std::type_identity_t<Read> value,
                    std::string_view hex) {
    SCOPED_TRACE(hex);
    FastBufferWriter writer;
    (writer.*write)(value);
    Bytes bytes = writer.ToArray();
    EXPECT_EQ(ToHex(bytes), hex);

    FastBufferReader reader(bytes);
    EXPECT_TRUE((reader.*read)() == value);
    EXPECT_EQ(reader.Remaining(), 0u);

    // Cuts one byte at a time down to none: "0180" is tried as "01" and then as an empty buffer,
    // and each must throw rather than give a partial value.
    while (!bytes.empty()) {
        bytes.pop_back();
        EXPECT_THROW((FastBufferReader(bytes).*read)(), FormatError);
        EXPECT_THROW((NetworkStream(bytes).*read)(), FormatError);
    }
}

TEST(Stream, Integers) {
    // A value from 0 to 127 is one byte with the top bit set, so 127 is ff. Others are a byte
    // count and then that many bytes, lowest first: 256 is 0x0100 and becomes 02 00 01.
    const std::pair<int, const char*> cases[] = {{0, "80"},       {127, "ff"},         {128, "0180"},     {255, "01ff"},
                                                 {256, "020001"}, {65536, "03000001"}, {-1, "04ffffffff"}};
    for (const auto& [value, hex] : cases)
        ExpectEncoding(&Writer::WriteInt32, &Reader::ReadInt32, value, hex);
    ExpectEncoding(&Writer::WriteInt16, &Reader::ReadInt16, -1, "02ffff");
    ExpectEncoding(&Writer::WriteInt64, &Reader::ReadInt64, -1, "08ffffffffffffffff");
    ExpectEncoding(&Writer::WriteUInt64, &Reader::ReadUInt64, 1ull << 32, "050000000001");

    // The sign is not extended: the four bytes of an int's -1 read as a large positive long, so
    // both ends must agree on the width.
    EXPECT_EQ(StreamOf("04ffffffff").ReadInt64(), 4294967295);
    EXPECT_EQ(StreamOf("00").ReadInt32(), 0);
    // A count of nine is accepted, and the ninth byte falls on the lowest one again: 1 and 2 give
    // 3.
    EXPECT_EQ(StreamOf("09010000000000000002").ReadInt64(), 3);
}

TEST(Stream, OtherValues) {
    ExpectEncoding(&Writer::WriteBool, &Reader::ReadBool, true, "01");
    ExpectEncoding(&Writer::WriteSingle, &Reader::ReadSingle, 1, "0000803f");
    ExpectEncoding(&Writer::WriteDouble, &Reader::ReadDouble, 1, "000000000000f03f");
    // A null string is the length -1, which keeps it apart from the empty string's 80.
    ExpectEncoding(&Writer::WriteString, &Reader::ReadString, std::nullopt, "04ffffffff");
    ExpectEncoding(&Writer::WriteString, &Reader::ReadString, "", "80");
    ExpectEncoding(&Writer::WriteString, &Reader::ReadString, "é", "82c3a9");
    ExpectEncoding(&Writer::WriteVector2, &Reader::ReadVector2, {1, 2}, "0000803f00000040");
    ExpectEncoding(&Writer::WriteVector3, &Reader::ReadVector3, {1, 2, 0}, "0000803f0000004000000000");
    ExpectEncoding(&Writer::WriteQuaternion, &Reader::ReadQuaternion, {}, "0000000000000000000000000000803f");
    ExpectEncoding(&Writer::WriteColor32, &Reader::ReadColor32, {1, 2, 3, 4}, "01020304");
    // The first three groups are stored lowest byte first, the last two as printed.
    ExpectEncoding(&Writer::WriteGuid, &Reader::ReadGuid, Guid::Parse("00112233-4455-6677-8899-aabbccddeeff"),
                   "33221100554477668899aabbccddeeff");
    ExpectEncoding(&Writer::WriteDateTime, &Reader::ReadDateTime, DateTime(2000, 1, 1), "080040e4470222c108");
    // The kind sits above the ticks in the top bits: Utc adds 0x40 to the last byte, turning 08
    // into 48.
    ExpectEncoding(&Writer::WriteDateTime, &Reader::ReadDateTime, DateTime(2000, 1, 1).WithKind(DateTimeKind::Utc),
                   "080040e4470222c148");
    EXPECT_EQ(StreamOf("8261ff").ReadString(), "a\uFFFD");
}

TEST(Stream, ColoursRoundButGradientAlphaIsCut) {
    NetworkStream stream;
    stream.WriteColor({1.7f, 0.5f, -0.2f, 1});
    stream.WriteGradient(Gradient{GradientMode::Fixed, std::nullopt, std::vector<GradientAlphaKey>{{0.5f, 1}}});
    stream.WriteGradient(std::nullopt);
    stream.WriteGradient(Gradient::Between(Color::Red, Color::Clear));
    // The colour clamps 1.7 and -0.2, and 127.5 becomes 80. The gradient follows: 01 for present,
    // 81 for its mode, 04ffffffff for the absent colour keys, 81 for one alpha key, then 0.5 cut
    // to 7f and the float 1. The last 00 is the absent gradient.
    EXPECT_THAT(ToHex(stream.ToArray()), testing::StartsWith("ff8000ff018104ffffffff817f0000803f00"));

    stream.SetPosition(4);
    EXPECT_EQ(stream.ReadGradient(),
              (Gradient{GradientMode::Fixed, std::nullopt, std::vector<GradientAlphaKey>{{127 / 255.0f, 1}}}));
    EXPECT_FALSE(stream.ReadGradient());
    EXPECT_EQ(stream.ReadGradient(), Gradient::Between(Color::Red, Color::Clear));
}

TEST(Stream, LengthsAreNotTrusted) {
    using testing::ThrowsMessage;
    // Five bytes announced with three there, then INT32_MAX, then -2: of the negative lengths only
    // -1 means null.
    for (const char* hex : {"85616263", "04ffffff7f", "04feffffff"})
        EXPECT_THAT([&] { StreamOf(hex).ReadString(); },
                    ThrowsMessage<FormatError>("Can't read string bytes from stream"));
    EXPECT_THAT([] { StreamOf("00").ReadBytes(INT32_MAX); },
                ThrowsMessage<FormatError>("Can't read byte[] from stream"));
    EXPECT_THROW(StreamOf("8300").ReadCount(), FormatError);
    EXPECT_THROW(StreamOf("018004ffffff7f").ReadGradient(), FormatError);
}

TEST(Stream, ReadersAtTheirEnds) {
    const Bytes bytes{1, 2, 3, 4};
    FastBufferReader reader(bytes, 3);
    EXPECT_EQ(reader.Length(), 1);
    // Asked for too much, Read gives the one byte left, as a view into the caller's buffer, which
    // must therefore outlive it.
    EXPECT_EQ(reader.Read(INT32_MAX).data(), &bytes[3]);
    EXPECT_THROW(reader.ReadByte(), RangeError);

    NetworkStream fixed(bytes);
    fixed.WriteSingle(0);
    // The four bytes given are the stream's whole room, and WriteSingle has used them up.
    EXPECT_EQ(fixed.ReadByte(), -1);
    EXPECT_THROW(fixed.WriteByte(0), StateError);
}

TEST(Stream, WriterGrowsAndIsUselessOnceDisposed) {
    FastBufferWriter writer(100);
    for (int i = 0; i < 512; ++i)
        writer.WriteByte(7);
    EXPECT_EQ(writer.Capacity(), 512);
    writer.Write(Bytes(600, 7));
    // 512 + 600 = 1112 bytes, which takes the capacity to the next power of two.
    EXPECT_EQ(writer.Capacity(), 2048);
    EXPECT_EQ(writer.ToArray(), Bytes(1112, 7));
    writer.Dispose();
    EXPECT_THROW(writer.WriteByte(0), StateError);
}

TEST(Stream, PoolGivesTheTightestBufferAndTakesEachBackOnce) {
    ByteDataPool::Clear();
    for (const int capacity : {1024, 4096, 2048}) {
        ByteData data(capacity);
        data.Dispose();
        // A second Dispose must not put the same buffer into the pool again, or two users would
        // later share it.
        data.Dispose();
    }
    EXPECT_EQ(ByteDataPool::FreeCount(), 3);
    EXPECT_EQ(ByteDataPool::Get(1500).Capacity(), 2048);
    const ByteData grown = ByteDataPool::Get(9000);
    EXPECT_EQ(grown.Capacity(), 16384);
    EXPECT_EQ(grown.Size(), 9000);
    EXPECT_EQ(FastBufferWriter(1, true).Capacity(), 1024);
    // Only the 4096 is left: the 2048 and the 1024 were taken, and going out of scope without
    // Dispose did not bring them back.
    EXPECT_EQ(ByteDataPool::FreeCount(), 1);
}

} // namespace
} // namespace corvane
