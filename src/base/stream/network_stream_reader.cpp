/*
 * Decodes numbers, text, vectors, colours and gradients from the bytes that a subclass supplies
 * through `Read` and `ReadByte`. Integers, string lengths and list counts all pass through
 * `ReadUInt64`, while `ReadExactly` turns a short read into a FormatError. Bytes are consumed as
 * decoding goes on, so an exception can leave the reader in the middle of a value.
 */
#include "base/stream/network_stream_reader.h"

#include "base/error.h"
#include "base/text.h"

#include <cstring>

namespace corvane {

namespace {

constexpr uint8_t OneByteMark = 0x80;
constexpr int32_t AbsentLength = -1;

template <class T>
T ValueOf(ByteSpan bytes) {
    // Copying avoids a misaligned access, since the bytes may start at any address. The caller
    // must supply at least `sizeof(T)` of them.
    T value;
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
}

template <class Key, class ReadValue>
std::optional<std::vector<Key>> ReadKeys(INetworkStreamReader& reader, ReadValue readValue) {
    const std::optional<size_t> count = reader.ReadCount();
    if (!count)
        return std::nullopt;
    std::vector<Key> keys;
    // Each key is its value and then its time, the order in which `WriteKeys` writes them. A count
    // too large for the data ends in an exception from one of these reads.
    while (keys.size() < *count)
        keys.push_back({readValue(), reader.ReadSingle()});
    return keys;
}

} // namespace

ByteSpan INetworkStreamReader::ReadExactly(int count, const char* failure) {
    const ByteSpan bytes = Read(count);
    // `Read` gives nothing for a negative count, so that fails here just as a short read does.
    if (std::ssize(bytes) != count)
        throw FormatError(failure);
    return bytes;
}

uint8_t INetworkStreamReader::ReadUInt8() {
    if (Remaining() == 0)
        throw FormatError("Can't read byte from stream");
    return static_cast<uint8_t>(ReadByte());
}

uint64_t INetworkStreamReader::ReadUInt64() {
    const uint8_t first = ReadUInt8();
    // The byte 0x85 alone is 5, while 0x02 0x2C 0x01 announces two bytes and gives 300.
    if (first & OneByteMark)
        return first & ~OneByteMark;
    uint64_t value = 0;
    unsigned shift = 0;
    for (const uint64_t byte : ReadExactly(first, "Can't read integer bytes from stream")) {
        value |= byte << shift;
        // The first byte can announce up to 127 bytes, and shifting by 64 or more would be
        // undefined, so the shift wraps to 0.
        shift = (shift + 8) % 64;
    }
    return value;
}

std::optional<size_t> INetworkStreamReader::ReadCount() {
    const int32_t count = ReadInt32();
    if (count < 0)
        return std::nullopt;
    if (static_cast<size_t>(count) > Remaining())
        throw FormatError(Args("Can't read {0} elements from {1} bytes", count, Remaining()));
    return count;
}

float INetworkStreamReader::ReadSingle() {
    return ValueOf<float>(ReadExactly(sizeof(float), "Can't read float bytes from stream"));
}

double INetworkStreamReader::ReadDouble() {
    return ValueOf<double>(ReadExactly(sizeof(double), "Can't read double bytes from stream"));
}

std::optional<std::string> INetworkStreamReader::ReadString() {
    const int32_t length = ReadInt32();
    // Only -1 means absent. Any other negative length throws in `ReadExactly`, and 0 gives an
    // empty text.
    if (length == AbsentLength)
        return std::nullopt;
    return Text::DecodeUtf8(ReadExactly(length, "Can't read string bytes from stream"));
}

Bytes INetworkStreamReader::ReadBytes(int count) {
    const ByteSpan bytes = ReadExactly(count, "Can't read byte[] from stream");
    return {bytes.begin(), bytes.end()};
}

void INetworkStreamReader::ReadBytes(int count, Bytes& into) {
    const ByteSpan bytes = ReadExactly(count, "Can't read byte[] from stream");
    into.assign(bytes.begin(), bytes.end());
}

Guid INetworkStreamReader::ReadGuid() {
    return Guid::FromBytes(ReadExactly(Guid::Size, "Can't read GUID bytes from stream").first<Guid::Size>());
}

// Braces, unlike parentheses, evaluate from left to right.

Vector2 INetworkStreamReader::ReadVector2() {
    return {ReadSingle(), ReadSingle()};
}

Vector3 INetworkStreamReader::ReadVector3() {
    return {ReadSingle(), ReadSingle(), ReadSingle()};
}

Quaternion INetworkStreamReader::ReadQuaternion() {
    return {ReadSingle(), ReadSingle(), ReadSingle(), ReadSingle()};
}

Color32 INetworkStreamReader::ReadColor32() {
    return {ReadUInt8(), ReadUInt8(), ReadUInt8(), ReadUInt8()};
}

std::optional<Gradient> INetworkStreamReader::ReadGradient() {
    if (!ReadBool())
        return std::nullopt;
    Gradient gradient;
    gradient.Mode = static_cast<GradientMode>(ReadInt32());
    gradient.ColorKeys = ReadKeys<GradientColorKey>(*this, [this] { return ReadColor(); });
    gradient.AlphaKeys = ReadKeys<GradientAlphaKey>(*this, [this] { return ReadUInt8() / 255.0f; });
    return gradient;
}

} // namespace corvane
