#pragma once

#include "base/date_time.h"
#include "base/guid.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"

#include <map>
#include <variant>

// JSON as typed tokens. A document is a table of its strings, each stored once under an id, and then the tokens: a tag
// byte and a payload in the compact stream encoding.

namespace corvane {

enum class BinaryValueType : uint8_t {
    None,
    PropertyName,
    StartArray,
    EndArray,
    StartObject,
    EndObject,
    NullValue,
    UndefinedValue,
    Int16Value,
    Int32Value,
    Int64Value,
    UInt16Value,
    UInt32Value,
    UInt64Value,
    StringValue,
    FloatValue,
    DoubleValue,
    CharValue,
    BoolValue,
    ByteValue,
    SByteValue,
    DecimalValue,
    DateValue,
    DateOffsetValue,
    ByteArray,
    GuidValue,
    TimeSpanValue,
    UriValue,
};

// A 96-bit integer from its low part up, and then the sign in bit 31 and the power of ten that divides it in bits
// 16-23.
struct Decimal {
    std::array<int32_t, 4> Parts{};

    double ToDouble() const;
};

class BinaryWriter {
public:
    void WriteStartObject() { Tag(BinaryValueType::StartObject); }
    void WriteEndObject() { Tag(BinaryValueType::EndObject); }
    void WriteStartArray() { Tag(BinaryValueType::StartArray); }
    void WriteEndArray() { Tag(BinaryValueType::EndArray); }
    void WriteNull() { Tag(BinaryValueType::NullValue); }
    void WriteUndefined() { Tag(BinaryValueType::UndefinedValue); }
    void WritePropertyName(std::string_view name) { Tag(BinaryValueType::PropertyName).WriteUInt32(GetStringId(name)); }

    void WriteString(std::optional<std::string_view> text) {
        Tag(BinaryValueType::StringValue).WriteUInt32(GetStringId(text));
    }

    void WriteValue(int16_t value) { Tag(BinaryValueType::Int16Value).WriteInt16(value); }
    void WriteValue(int32_t value) { Tag(BinaryValueType::Int32Value).WriteInt32(value); }
    void WriteValue(int64_t value) { Tag(BinaryValueType::Int64Value).WriteInt64(value); }
    void WriteValue(uint16_t value) { Tag(BinaryValueType::UInt16Value).WriteUInt16(value); }
    void WriteValue(uint32_t value) { Tag(BinaryValueType::UInt32Value).WriteUInt32(value); }
    void WriteValue(uint64_t value) { Tag(BinaryValueType::UInt64Value).WriteUInt64(value); }
    void WriteValue(uint8_t value) { Tag(BinaryValueType::ByteValue).WriteByte(value); }
    void WriteValue(int8_t value) { Tag(BinaryValueType::SByteValue).WriteByte(static_cast<uint8_t>(value)); }
    void WriteValue(float value) { Tag(BinaryValueType::FloatValue).WriteSingle(value); }
    void WriteValue(double value) { Tag(BinaryValueType::DoubleValue).WriteDouble(value); }
    void WriteValue(bool value) { Tag(BinaryValueType::BoolValue).WriteBool(value); }
    void WriteValue(DateTime value) { Tag(BinaryValueType::DateValue).WriteDateTime(value); }
    void WriteValue(TimeSpan value) { Tag(BinaryValueType::TimeSpanValue).WriteInt64(value.Ticks()); }
    void WriteValue(const Guid& value) { Tag(BinaryValueType::GuidValue).WriteGuid(value); }
    void WriteValue(const Decimal& value);
    void WriteValue(ByteSpan bytes);

    template <class T>
    void WriteValue(const std::optional<T>& value) {
        value ? WriteValue(*value) : WriteNull();
    }

    // The whole document.
    Bytes Close() const;

private:
    INetworkStreamWriter& Tag(BinaryValueType type);
    uint32_t GetStringId(std::optional<std::string_view> text);

    std::map<std::string, uint32_t, std::less<>> _dictionary;
    FastBufferWriter _dataStream;
};

// Throws for a document that is cut short or holds an unknown tag. The bytes must outlive it.
class BinaryReader {
public:
    // Nothing for a token of structure, or a null string. A GUID reads as its text.
    using Value =
        std::variant<std::monostate, bool, int64_t, uint64_t, double, Decimal, std::string, DateTime, TimeSpan, Bytes>;

    explicit BinaryReader(ByteSpan data);

    bool HasData() const { return _dataStream.Remaining() > 0; }
    // Moves to the next token, if there is one.
    bool Read();
    BinaryValueType CurrentType() const { return _currentType; }
    const Value& Current() const { return _current; }

    // Each reads a token, gives nothing for a null, and throws for one of another kind.
    std::optional<Bytes> ReadAsBytes();
    std::optional<double> ReadAsDecimal();
    std::optional<DateTime> ReadAsDateTimeOffset();

private:
    Value ReadPayload();
    Value ReadDictionaryString();
    bool ReadNull() { return !Read() || _currentType == BinaryValueType::NullValue; }

    FastBufferReader _dataStream;
    std::map<uint32_t, std::optional<std::string>> _dictionary;
    BinaryValueType _currentType = BinaryValueType::None;
    Value _current;
};

} // namespace corvane
