/*
 * Computes hex digests through OpenSSL and CRC-32 sums through zlib. Both kinds of digest share
 * one routine, and each CRC form goes through Crc32, which can carry on from an earlier result;
 * the byte forms then lay that number out highest byte first.
 */
#include "base/hash/hash_tools.h"

#include "base/error.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <bit>
#include <istream>

namespace corvane::HashTools {

namespace {

std::string Digest(const EVP_MD* algorithm, ByteSpan data) {
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, algorithm, nullptr) != 1)
        throw Error("Can't compute a digest");
    return ToHex({digest, size});
}

std::array<uint8_t, 4> HighestFirst(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value)};
}

} // namespace

std::string Md5(ByteSpan data) {
    return Digest(EVP_md5(), data);
}

std::string Md5(std::string_view text) {
    return Md5(AsBytes(text));
}

std::string Sha256(ByteSpan data) {
    return Digest(EVP_sha256(), data);
}

uint32_t Crc32(ByteSpan data, uint32_t soFar) {
    // zlib takes a null pointer, which an empty span may have, as a request to start again.
    return data.empty() ? soFar : static_cast<uint32_t>(crc32_z(soFar, data.data(), data.size()));
}

std::array<uint8_t, 4> Crc32Bytes(ByteSpan data) {
    return HighestFirst(Crc32(data));
}

std::array<uint8_t, 4> Crc32Bytes(std::istream& stream) {
    char chunk[16 * 1024];
    uint32_t crc = 0;
    while (stream) {
        stream.read(chunk, sizeof(chunk));
        crc = Crc32(AsBytes({chunk, static_cast<size_t>(stream.gcount())}), crc);
    }
    // The last read comes up short and sets the fail bit too, so only eof tells a finished stream
    // from a broken one.
    if (!stream.eof())
        throw FileError("Can't read the stream to its end");
    return HighestFirst(crc);
}

// On a little-endian machine the first byte becomes the lowest: "123456789" has the CRC
// 0xCBF43926, which comes out as 0x2639F4CB.
int32_t Crc32Int(std::string_view text) {
    return std::bit_cast<int32_t>(Crc32Bytes(AsBytes(text)));
}

} // namespace corvane::HashTools
