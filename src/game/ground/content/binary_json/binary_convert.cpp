/*
 * Turns a JSON value into a token document and back, walking the tree by recursion in both
 * directions. Write emits one token for a scalar, and for a container a start token, its contents
 * and an end token. On the way back the reader holds a single current token: Next moves it on, and
 * Read builds the value that begins there and leaves the reader on the last token of that value.
 */
#include "game/ground/content/binary_json/binary_convert.h"

#include "base/error.h"
#include "game/ground/content/binary_json/binary_tokens.h"

#include <boost/json.hpp>

namespace corvane::BinaryConvert {
namespace {

namespace json = boost::json;
using enum BinaryValueType;

// Depth counts from 0 at the root, so a number inside 128 nested arrays still reads and one inside
// 129 throws. The bound keeps deep nesting from using up the stack.
constexpr int MaxDepth = 128;

void Write(BinaryWriter& writer, const json::value& value) {
    switch (value.kind()) {
    case json::kind::null: return writer.WriteNull();
    case json::kind::bool_: return writer.WriteValue(value.get_bool());
    case json::kind::int64: return writer.WriteValue(value.get_int64());
    case json::kind::uint64: return writer.WriteValue(value.get_uint64());
    case json::kind::double_: return writer.WriteValue(value.get_double());
    case json::kind::string: return writer.WriteString(std::string_view(value.get_string()));
    case json::kind::array:
        writer.WriteStartArray();
        for (const json::value& element : value.get_array())
            Write(writer, element);
        return writer.WriteEndArray();
    case json::kind::object:
        writer.WriteStartObject();
        for (const auto& [key, member] : value.get_object()) {
            writer.WritePropertyName(key);
            Write(writer, member);
        }
        return writer.WriteEndObject();
    }
}

// The plain overloads win for their own types, which leaves bool, int64_t, uint64_t and double to
// the auto one. A null string arrives as monostate and so becomes a JSON null.
struct Scalar {
    json::value operator()(std::monostate) const { return nullptr; }
    json::value operator()(const std::string& text) const { return json::string(text); }
    json::value operator()(const Bytes& bytes) const { return json::string(ToBase64(bytes)); }
    json::value operator()(const Decimal& number) const { return number.ToDouble(); }
    json::value operator()(DateTime time) const { return json::string(time.ToString("o")); }
    json::value operator()(TimeSpan span) const { return json::string(span.ToString()); }
    json::value operator()(auto number) const { return number; }
};

BinaryValueType Next(BinaryReader& reader) {
    if (!reader.Read())
        throw FormatError("The document ends inside a value");
    return reader.CurrentType();
}

// The value that begins with the current token.
json::value Read(BinaryReader& reader, int depth) {
    const BinaryValueType type = reader.CurrentType();
    if (depth > MaxDepth || type == PropertyName || type == EndArray || type == EndObject)
        throw FormatError("A token is out of place");
    if (type == StartArray) {
        json::array elements;
        while (Next(reader) != EndArray)
            elements.push_back(Read(reader, depth + 1));
        return elements;
    }
    if (type == StartObject) {
        json::object members;
        while (Next(reader) != EndObject) {
            if (reader.CurrentType() != PropertyName || !std::holds_alternative<std::string>(reader.Current()))
                throw FormatError("A member has no name");
            // Copied, because Next replaces the reader's current value. If a name occurs twice,
            // the later value wins.
            const std::string name = std::get<std::string>(reader.Current());
            Next(reader);
            members[name] = Read(reader, depth + 1);
        }
        return members;
    }
    return std::visit(Scalar(), reader.Current());
}

} // namespace

Bytes Serialize(const json::value& value) {
    BinaryWriter writer;
    Write(writer, value);
    return writer.Close();
}

json::value Deserialize(ByteSpan data) {
    BinaryReader reader(data);
    // A document without any tokens gives null, and one with tokens left after the root value is
    // refused.
    json::value value = reader.Read() ? Read(reader, 0) : nullptr;
    if (reader.HasData())
        throw FormatError("Additional text found in JSON string after finishing deserializing object.");
    return value;
}

} // namespace corvane::BinaryConvert
