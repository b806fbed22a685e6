/*
 * Encodes values into bytes and passes them to the `Write` and `WriteByte` of a subclass.
 * Integers, counts and string lengths go through `WriteUInt64`, while floats and doubles are
 * copied bit for bit. Larger values are their parts in a fixed order with no names or type marks,
 * so the decoders must read them in exactly that order.
 */
#include "base/stream/network_stream_writer.h"

#include "base/error.h"

#include <bit>

namespace corvane {

static_assert(std::endian::native == std::endian::little,
              "Numbers are copied to and from streams as they lie in memory");

namespace {

constexpr uint8_t OneByteMark = 0x80;

template <class T>
auto BytesOf(T value) {
    return std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
}

template <class Key, class WriteValue>
void WriteKeys(INetworkStreamWriter& writer, const std::optional<std::vector<Key>>& keys, WriteValue writeValue) {
    if (!keys)
        return writer.WriteCount(std::nullopt);
    // An empty list is written as 0, which keeps it distinct from an absent one.
    writer.WriteCount(keys->size());
    for (const Key& key : *keys) {
        writeValue(key);
        writer.WriteSingle(key.Time);
    }
}

} // namespace

void INetworkStreamWriter::WriteUInt64(uint64_t value) {
    // The value 5 becomes the single byte 0x85. A length is at most 8 and so leaves the top bit
    // clear, which is how a reader tells the two forms apart.
    if (value < OneByteMark)
        return WriteByte(static_cast<uint8_t>(value | OneByteMark));
    const uint8_t length = GetUInt64Length(value);
    WriteByte(length);
    // 300 is written as 0x02 0x2C 0x01. The array lasts only until this statement ends, so `Write`
    // must copy what it keeps.
    Write(ByteSpan(BytesOf(value)).first(length));
}

uint8_t INetworkStreamWriter::GetUInt64Length(uint64_t value) {
    // 300 needs 9 bits, and (9 + 7) / 8 gives 2 bytes.
    return static_cast<uint8_t>((std::bit_width(value) + 7) / 8);
}

void INetworkStreamWriter::WriteCount(std::optional<size_t> count) {
    // An absent count compares less than any number, so it passes this check.
    if (count > size_t{INT32_MAX})
        throw RangeError("Too many elements for a stream");
    WriteInt32(count ? static_cast<int32_t>(*count) : -1);
}

void INetworkStreamWriter::WriteSingle(float value) {
    Write(BytesOf(value));
}

void INetworkStreamWriter::WriteDouble(double value) {
    Write(BytesOf(value));
}

void INetworkStreamWriter::WriteString(std::optional<std::string_view> text) {
    if (!text)
        return WriteCount(std::nullopt);
    WriteCount(text->size());
    Write(AsBytes(*text));
}

void INetworkStreamWriter::WriteVector2(Vector2 value) {
    for (const float part : {value.x, value.y})
        WriteSingle(part);
}

void INetworkStreamWriter::WriteVector3(Vector3 value) {
    for (const float part : {value.x, value.y, value.z})
        WriteSingle(part);
}

void INetworkStreamWriter::WriteQuaternion(Quaternion value) {
    for (const float part : {value.x, value.y, value.z, value.w})
        WriteSingle(part);
}

void INetworkStreamWriter::WriteColor32(Color32 value) {
    Write(std::array{value.r, value.g, value.b, value.a});
}

void INetworkStreamWriter::WriteGradient(const Gradient& gradient) {
    // This overload writes the presence flag too, so `ReadGradient` can read the output of either
    // one.
    WriteBool(true);
    WriteInt32(static_cast<int32_t>(gradient.Mode));
    WriteKeys(*this, gradient.ColorKeys, [this](const GradientColorKey& key) { WriteColor(key.Color); });
    // Unlike a colour's channels, an alpha key is cut off and not rounded.
    WriteKeys(*this, gradient.AlphaKeys,
              [this](const GradientAlphaKey& key) { WriteByte(Saturate<uint8_t>(key.Alpha * 255)); });
}

void INetworkStreamWriter::WriteGradient(const std::optional<Gradient>& gradient) {
    if (!gradient)
        return WriteBool(false);
    WriteGradient(*gradient);
}

} // namespace corvane
