/*
 * Turns an object described by a field list into JSON text and back, led by the runtime type
 * descriptions. Writing joins strings by hand: ValueText picks by kind and recurses through lists,
 * maps, optionals and nested records. Reading parses the whole text first and then walks the tree
 * into the object through ReadValue, so a syntax error leaves the object untouched. A value of the
 * wrong type is found during the walk, when earlier members are already assigned.
 */
#include "game/ground/app/storage/storage_json.h"

#include "base/date_time.h"
#include "base/format.h"
#include "base/text.h"

#include <boost/json.hpp>

#include <cmath>

namespace corvane::StorageJson {
namespace {

namespace json = boost::json;

// Nothing checks that the pointer leads to a T: callers choose T by the type's Kind. The const is
// cast away so that one helper serves both directions.
template <class T>
T& At(const void* value) {
    return *static_cast<T*>(const_cast<void*>(value));
}

std::string Quoted(std::string_view text) {
    return json::serialize(json::string_view(text));
}

// The shortest text that reads back the same. What JSON has no number for becomes a string.
template <class T>
std::string FloatText(T number) {
    const std::string text = fmt::format("{}", number);
    // Tested before the fraction is added, because inf and nan have neither a point nor an e and
    // would become inf.0. A finite 3 becomes 3.0.
    if (!std::isfinite(number))
        return Quoted(text);
    return text.find_first_of(".e") == text.npos ? text + ".0" : text;
}

std::string ValueText(const ValueType& type, const void* value);

std::string ListText(const ListType& type, const void* list) {
    std::vector<std::string> elements;
    for (size_t i = 0; i < type.Size(list); ++i)
        type.Read(list, i, [&](const void* element) { elements.push_back(ValueText(type.Element, element)); });
    return "[" + Text::Join(",", elements) + "]";
}

std::string MapText(const MapType& type, const void* map) {
    std::vector<std::string> members;
    type.ForEach(map, [&](const void* key, const void* value) {
        const std::string name = ValueText(type.Key, key);
        // JSON member names must be strings. A string key comes quoted from ValueText and is kept,
        // while a numeric key such as 7 is wrapped into "7".
        members.push_back((name.starts_with('"') ? name : Quoted(name)) + ":" + ValueText(type.Value, value));
    });
    return "{" + Text::Join(",", members) + "}";
}

std::string ValueText(const ValueType& type, const void* value) {
    switch (type.Kind) {
    case ValueKind::Bool: return At<bool>(value) ? "true" : "false";
    case ValueKind::UInt64: return std::to_string(At<uint64_t>(value));
    case ValueKind::Float: return FloatText(At<float>(value));
    case ValueKind::Double: return FloatText(At<double>(value));
    case ValueKind::String: return Quoted(At<std::string>(value));
    case ValueKind::DateTime: return std::to_string(At<DateTime>(value).Ticks());
    case ValueKind::Id: return ValueText(type.As<IdType>().Inner, type.As<IdType>().Read(value));
    case ValueKind::List: return ListText(type.As<ListType>(), value);
    case ValueKind::Map: return MapText(type.As<MapType>(), value);
    case ValueKind::Record: return Write(type.As<RecordType>().Class(), value);
    case ValueKind::Optional: {
        const void* inner = type.As<OptionalType>().Get(value);
        return inner ? ValueText(type.As<OptionalType>().Inner, inner) : "null";
    }
    default: return std::to_string(ReadInteger(type, value));
    }
}

void Expect(bool holds, const json::value& node) {
    if (!holds)
        throw FormatError(Args("Unexpected {0} in the stored object", std::string_view(json::to_string(node.kind()))));
}

void ReadValue(const ValueType& type, void* value, const json::value& node);

void ReadRecord(const ClassInfo& info, void* object, const json::value& node) {
    Expect(node.is_object(), node);
    for (const auto& [name, member] : node.get_object()) {
        if (const FieldInfo* field = info.FindField(name))
            ReadValue(*field->Type, field->In(object), member);
    }
}

void ReadList(const ListType& type, void* list, const json::value& node) {
    Expect(node.is_array(), node);
    const json::array& elements = node.get_array();
    // Emptied first so that no old element survives: ReadRecord assigns just the members it finds,
    // and a reused element would keep the rest of its former values.
    type.Resize(list, 0);
    type.Resize(list, elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        type.Write(list, i, [&](void* element) { ReadValue(type.Element, element, elements[i]); });
}

void ReadMap(const MapType& type, void* map, const json::value& node) {
    Expect(node.is_object(), node);
    type.Clear(map);
    for (const auto& [name, member] : node.get_object()) {
        const BoxedValue key(type.Key);
        // The name goes in as a string node, so that a numeric key written as "7" is parsed back
        // into 7.
        ReadValue(type.Key, key.Get(), json::string(name));
        if (void* value = type.Insert(map, key.Get()))
            ReadValue(type.Value, value, member);
    }
}

DateTime ReadDate(const json::value& node) {
    Expect(node.is_int64() || node.is_string(), node);
    return node.is_int64() ? DateTime(node.get_int64()) : DateTime::Parse(node.get_string());
}

void ReadValue(const ValueType& type, void* value, const json::value& node) {
    // Null clears an optional and leaves a value of another kind as it was. It is handled before
    // the switch because the Optional case would emplace a value first.
    if (node.is_null())
        return type.Kind == ValueKind::Optional ? type.As<OptionalType>().Reset(value) : void();
    switch (type.Kind) {
    case ValueKind::DateTime: At<DateTime>(value) = ReadDate(node); return;
    case ValueKind::Id: return ReadValue(type.As<IdType>().Inner, type.As<IdType>().InnerOf(value), node);
    case ValueKind::Optional:
        return ReadValue(type.As<OptionalType>().Inner, type.As<OptionalType>().Emplace(value), node);
    case ValueKind::List: return ReadList(type.As<ListType>(), value, node);
    case ValueKind::Map: return ReadMap(type.As<MapType>(), value, node);
    case ValueKind::Record: return ReadRecord(type.As<RecordType>().Class(), value, node);
    default: break;
    }
    // The remaining kinds are parsed from text, so 5 and "5" both reach ParseValue as 5. A string
    // node gives its bare characters, since its serialized form would include the quotes. Arrays
    // and objects are refused by the is_primitive test.
    const std::string text = node.is_string() ? std::string(node.get_string()) : json::serialize(node);
    Expect(node.is_primitive() && ParseValue(type, value, text), node);
}

} // namespace

std::string Write(const ClassInfo& info, const void* object) {
    std::vector<std::string> members;
    for (const FieldInfo& field : info.Fields)
        members.push_back(Quoted(field.Name) + ":" + ValueText(*field.Type, field.In(object)));
    return "{" + Text::Join(",", members) + "}";
}

bool Read(const ClassInfo& info, void* object, std::string_view text) {
    // Blank text would be a parse error, so it is answered before the parser sees it.
    if (text.find_first_not_of(" \t\r\n") == text.npos)
        return false;
    json::error_code error;
    const json::value root = json::parse(text, error);
    if (error)
        throw FormatError(error.message());
    if (!root.is_null())
        ReadRecord(info, object, root);
    return !root.is_null();
}

} // namespace corvane::StorageJson
