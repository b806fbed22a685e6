/*
 * Compares hashes, digests, checksums, the cipher and Base64 with known results, byte for byte.
 * Bad input to the cipher and to the decoder has to come back as an empty result, not as an
 * exception.
 */
#include "base/hash/crypt_utils.h"
#include "base/hash/hash_tools.h"
#include "base/hash/xx_hash32.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvane {
namespace {

TEST(Hash, XxHashAndItsDraws) {
    EXPECT_EQ(XxHash32(0).Hash(AsBytes("abc")), 0x32D153FFu);
    EXPECT_EQ(XxHash32(0).Hash(0), 0x08D6D969u);
    // Integers are hashed as their four bytes, lowest first, so -1 counts as four times 255.
    EXPECT_EQ(XxHash32(9).Hash(std::vector{1, -1}), XxHash32(9).Hash(Bytes{1, 0, 0, 0, 255, 255, 255, 255}));

    XxHash32Random random(0);
    // The draws are one sequence: 100 gives 89 first and 75 next, so the rows cannot change
    // places.
    for (const auto& [max, draw] : {std::pair(100, 89), {100, 75}, {0, 0}, {-100, 46}, {100, 63}, {100, 70}})
        EXPECT_EQ(random.Value(max), draw);
}

TEST(Hash, DigestsAndChecksums) {
    EXPECT_EQ(HashTools::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HashTools::Sha256(AsBytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The same checksum as cbf43926 below, with its bytes in reverse order.
    EXPECT_EQ(HashTools::Crc32Int("123456789"), 0x2639F4CB);

    std::istringstream stream("x123456789");
    // The checksum starts where the stream stands, not at its beginning, and reads to the end. The
    // second call finds nothing left and gives zero.
    stream.ignore();
    EXPECT_EQ(ToHex(HashTools::Crc32Bytes(stream)), "cbf43926");
    EXPECT_EQ(ToHex(HashTools::Crc32Bytes(stream)), "00000000");
}

TEST(Hash, CipherWorksBothWaysAndFailsQuietly) {
    const ByteSpan key = AsBytes("Key");
    const Bytes secret = CryptUtils::Transform(AsBytes("Plaintext"), key).value();
    EXPECT_EQ(ToHex(secret), "bb7dfd0a5dec3e0718");
    // Applying the same key a second time restores the text.
    EXPECT_EQ(CryptUtils::DecodeBase64String(ToBase64(secret), key), "Plaintext");
    EXPECT_FALSE(CryptUtils::Transform(secret, {}));
    EXPECT_FALSE(CryptUtils::DecodeBase64String("not base64!", key));
}

TEST(Hash, Base64MindsItsPadding) {
    for (const auto& [plain, coded] : {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), coded);
        EXPECT_EQ(FromBase64(std::string(coded) + "\n"), ToBytes(plain));
    }
    // One digit carries six bits, too few for a byte, so "Z===" cannot be decoded; padding may
    // neither be missing nor be followed by more data.
    for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", "Zm9-"})
        EXPECT_FALSE(FromBase64(text)) << text;
}

} // namespace
} // namespace corvane
