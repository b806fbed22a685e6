/*
 * Writes and reads the token form of a document. The writer collects the tokens in one stream and
 * the strings in a dictionary, and Close joins them with the string table in front, since the
 * table is complete only after the last token. The reader loads that table first, and each Read
 * then takes a tag and its payload into the current token, where strings are looked up by id. The
 * ReadAs methods move to the next token themselves and then check its kind.
 */
#include "game/ground/content/binary_json/binary_tokens.h"

#include "base/error.h"
#include "base/format.h"

#include <cmath>

namespace corvane {

using enum BinaryValueType;

double Decimal::ToDouble() const {
    // The cast to unsigned keeps a part with bit 31 set from counting as negative. Parts of 12345,
    // 0, 0 and 2 << 16 give 12345 / 10^2 = 123.45. The mask also drops the sign bits that the
    // shift of a negative part brings in.
    const auto part = [this](int index) { return std::ldexp(static_cast<uint32_t>(Parts[index]), 32 * index); };
    return (Parts[3] < 0 ? -1 : 1) * (part(0) + part(1) + part(2)) / std::pow(10, Parts[3] >> 16 & 0xFF);
}

INetworkStreamWriter& BinaryWriter::Tag(BinaryValueType type) {
    _dataStream.WriteByte(static_cast<uint8_t>(type));
    return _dataStream;
}

// Ids run from 1 without gaps, and 0 stands for a null string. For a text already stored, emplace
// changes nothing and yields the id given before: "a", "b", "a" get 1, 2, 1.
uint32_t BinaryWriter::GetStringId(std::optional<std::string_view> text) {
    return text ? _dictionary.emplace(*text, _dictionary.size() + 1).first->second : 0;
}

void BinaryWriter::WriteValue(const Decimal& value) {
    Tag(DecimalValue).WriteByte(static_cast<uint8_t>(value.Parts.size()));
    for (const int32_t part : value.Parts)
        _dataStream.WriteInt32(part);
}

void BinaryWriter::WriteValue(ByteSpan bytes) {
    Tag(ByteArray).WriteCount(bytes.size());
    _dataStream.Write(bytes);
}

// The map is sorted by text, so the strings are first put back in the order of their ids. The
// views point into the dictionary, which stays unchanged here.
Bytes BinaryWriter::Close() const {
    std::vector<std::string_view> byId(_dictionary.size());
    for (const auto& [text, id] : _dictionary)
        byId[id - 1] = text;

    FastBufferWriter document;
    document.WriteCount(byId.size());
    for (uint32_t id = 0; const std::string_view text : byId) {
        document.WriteUInt32(++id);
        document.WriteString(text);
    }
    document.Write(_dataStream.ToArray());
    return document.ToArray();
}

BinaryReader::BinaryReader(ByteSpan data) : _dataStream(data) {
    for (size_t left = _dataStream.ReadCount().value_or(0); left > 0; --left) {
        const uint32_t id = _dataStream.ReadUInt32();
        _dictionary[id] = _dataStream.ReadString();
    }
    // Id 0 must stay the null string even if a document lists a text under it.
    _dictionary.erase(0);
}

bool BinaryReader::Read() {
    if (!HasData())
        return false;
    _currentType = static_cast<BinaryValueType>(_dataStream.ReadUInt8());
    _current = ReadPayload();
    return true;
}

// An id that the table lacks reads as a null string, not as an error.
BinaryReader::Value BinaryReader::ReadDictionaryString() {
    const auto found = _dictionary.find(_dataStream.ReadUInt32());
    return found != _dictionary.end() && found->second ? Value(*found->second) : Value();
}

BinaryReader::Value BinaryReader::ReadPayload() {
    FastBufferReader& in = _dataStream;
    switch (_currentType) {
    case StartArray:
    case EndArray:
    case StartObject:
    case EndObject:
    case NullValue:
    case UndefinedValue: return {};
    case PropertyName:
    case StringValue:
    case UriValue: return ReadDictionaryString();
    case Int16Value: return int64_t{in.ReadInt16()};
    case Int32Value: return int64_t{in.ReadInt32()};
    case Int64Value: return in.ReadInt64();
    case UInt16Value: return int64_t{in.ReadUInt16()};
    case UInt32Value: return int64_t{in.ReadUInt32()};
    case UInt64Value: return in.ReadUInt64();
    case ByteValue: return int64_t{in.ReadUInt8()};
    case SByteValue: return int64_t{static_cast<int8_t>(in.ReadUInt8())};
    case FloatValue: return double{in.ReadSingle()};
    case DoubleValue: return in.ReadDouble();
    case BoolValue: return in.ReadBool();
    case CharValue: return in.ReadString().value_or("");
    case GuidValue: return in.ReadGuid().ToString();
    case DateValue:
    case DateOffsetValue: return in.ReadDateTime();
    case TimeSpanValue: return TimeSpan(in.ReadInt64());
    case ByteArray: return in.ReadBytes(in.ReadInt32());
    case DecimalValue:
        if (in.ReadUInt8() != Decimal().Parts.size())
            throw FormatError("A decimal has four parts");
        // Braces evaluate their elements from left to right, which keeps the four reads in stream
        // order; function arguments would not promise that.
        return Decimal{{in.ReadInt32(), in.ReadInt32(), in.ReadInt32(), in.ReadInt32()}};
    case None: break;
    }
    throw RangeError(Args("There is no tag {0}", static_cast<int>(_currentType)));
}

std::optional<Bytes> BinaryReader::ReadAsBytes() {
    if (ReadNull())
        return std::nullopt;
    if (_currentType != ByteArray)
        throw FormatError("Error reading bytes");
    return std::get<Bytes>(_current);
}

// Takes integers, floating-point numbers and decimals alike. A bool is arithmetic in C++ too, so
// it is excluded by name and throws like text does.
std::optional<double> BinaryReader::ReadAsDecimal() {
    if (ReadNull())
        return std::nullopt;
    return std::visit(
        []<class T>(const T& value) -> double {
            if constexpr (std::same_as<T, Decimal>)
                return value.ToDouble();
            else if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, bool>)
                return static_cast<double>(value);
            else
                throw FormatError("Error reading decimal");
        },
        _current);
}

std::optional<DateTime> BinaryReader::ReadAsDateTimeOffset() {
    if (ReadNull())
        return std::nullopt;
    if (!std::holds_alternative<DateTime>(_current))
        throw FormatError("Error reading date");
    return std::get<DateTime>(_current);
}

} // namespace corvane
