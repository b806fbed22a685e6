/*
 * Converts single values to and from JSON, and holds the steps for clearing values and filling
 * maps. The map functions walk the entries and hand each key and value to a function from the
 * caller, which so decides how nested types are treated. A duplicate key throws FormatError, and a
 * type that no scalar case covers throws StateError.
 */
#include "game/ground/connection/serialization/wire_values.h"

#include "base/numbers.h"
#include "game/ground/foundation/utils/time_utils.h"

namespace corvane {

// Clamping comes before the narrowing cast, which would otherwise wrap. A date in 2100 is about
// 4.1 billion seconds, beyond INT32_MAX, so it is sent as INT32_MAX and reads back as
// DateTime::MaxValue.
int32_t DateTimeToInt(DateTime date) {
    return static_cast<int32_t>(std::clamp<int64_t>(TimeUtils::ToUnixTime(date), INT32_MIN, INT32_MAX));
}

DateTime IntToDateTime(int32_t value) {
    if (value == INT32_MIN)
        return DateTime::MinValue;
    if (value == INT32_MAX)
        return DateTime::MaxValue;
    return TimeUtils::Epoch.AddTicks(value * TimeSpan::TicksPerSecond);
}

namespace wire {

void Clear(const ValueType& type, void* value) {
    if (type.Kind == ValueKind::Optional)
        type.As<OptionalType>().Reset(value);
    else
        type.Assign(value, BoxedValue(type).Get());
}

// The key is completed in a box of its own before Insert sees it, because a map places an entry by
// its key. A null from Insert means that the key was taken.
void* AddEntry(const MapType& type, void* map, const std::function<void(void* key)>& readKey) {
    const BoxedValue key(type.Key);
    readKey(key.Get());
    void* value = type.Insert(map, key.Get());
    if (!value)
        throw FormatError("Duplicate key in a dictionary");
    return value;
}

void ThrowUnsupported(const ValueType& type) {
    throw StateError(Args("Unsupported simple type: {0}", type.Kind));
}

void ReadJsonScalar(JsonView json, const ValueType& type, void* value) {
    using enum ValueKind;
    switch (type.Kind) {
    case Bool: As<bool>(value) = json.AsBool(); return;
    case Int32: As<int32_t>(value) = json.AsInt32(); return;
    case UInt32: As<uint32_t>(value) = json.AsUInt32(); return;
    case Int64: As<int64_t>(value) = json.AsInt64(); return;
    case UInt64: As<uint64_t>(value) = json.AsUInt64(); return;
    case Int8:
    case Int16:
    case Enum: return WriteInteger(type, value, json.AsInt32());
    case UInt8:
    case UInt16: return WriteInteger(type, value, json.AsUInt32());
    case Float: As<float>(value) = static_cast<float>(json.AsDouble()); return;
    case Double: As<double>(value) = json.AsDouble(); return;
    case String: As<std::string>(value) = json.AsText().value_or(""); return;
    // The enumerator TimeSpan hides the class of that name here, hence the qualified one.
    case TimeSpan: As<corvane::TimeSpan>(value) = corvane::TimeSpan::FromSeconds(json.AsInt32()); return;
    default:
        // A status has no case of its own among the kinds, so it is recognised by its descriptor.
        if (!IsStatus(type))
            ThrowUnsupported(type);
        As<StatusCode>(value) = StatusCode(json.AsText().value_or(""));
    }
}

void WriteJsonScalar(JsonBuilder json, const ValueType& type, const void* value) {
    using enum ValueKind;
    switch (type.Kind) {
    case Bool: return json.SetBool(As<bool>(value));
    case UInt64: return json.SetUnsigned(As<uint64_t>(value));
    case Float: return json.SetDouble(As<float>(value));
    case Double: return json.SetDouble(As<double>(value));
    case String: return json.SetText(As<std::string>(value));
    case TimeSpan: return json.SetInteger(TruncateToInt(As<corvane::TimeSpan>(value).TotalSeconds()));
    default:
        if (IsStatus(type))
            return json.SetText(As<StatusCode>(value).Code());
        if (!type.IsInteger() && type.Kind != Enum)
            ThrowUnsupported(type);
        json.SetInteger(ReadInteger(type, value));
    }
}

void ReadJsonMap(JsonView json, const MapType& type, void* map,
                 const std::function<void(JsonView, const ValueType&, void*)>& read) {
    // Old entries go first, so JSON that is not an object leaves the map empty.
    type.Clear(map);
    for (size_t i = 0; json.IsObject() && i < json.Size(); ++i) {
        JsonDocument name;
        name.Edit().SetText(json.KeyAt(i));
        // The key's text is wrapped in a small document so that the callback can read it like any
        // value. AddEntry is an argument of the outer call and so runs first, and the value is
        // read into the entry just inserted.
        read(json.At(i), type.Value, AddEntry(type, map, [&](void* key) { read(name.Root(), type.Key, key); }));
    }
}

void WriteJsonMap(JsonBuilder json, const MapType& type, const void* map,
                  const std::function<void(JsonBuilder, const ValueType&, const void*)>& write) {
    json.MakeObject();
    type.ForEach(map, [&](const void* key, const void* value) {
        JsonDocument name;
        write(name.Edit(), type.Key, key);
        // The key was written as a value of its own type, and its text now names the member: the
        // number 3 becomes "3".
        write(json[name.Root().AsText().value_or("")], type.Value, value);
    });
}

} // namespace wire
} // namespace corvane
