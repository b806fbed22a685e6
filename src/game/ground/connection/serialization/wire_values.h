#pragma once

#include "game/ground/connection/protocol/status_code.h"
#include "game/ground/connection/serialization/wire_class.h"

// What the forms have in common when they walk a field list.
namespace corvane {

// The generated forms keep a date as 32-bit Unix seconds, whose two ends stand for the earliest and the latest date.
int32_t DateTimeToInt(DateTime date);
DateTime IntToDateTime(int32_t value);

namespace wire {

template <class T>
T& As(void* value) {
    return *static_cast<T*>(value);
}
template <class T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

// A status is an id that travels as its text.
inline bool IsStatus(const ValueType& type) {
    return &type == &TypeOf<StatusCode>();
}

inline const WireClass& ClassOfRecord(const ValueType& type) {
    return WireClass::Of(type.Kind == ValueKind::Owned ? type.As<OwnedType>().Class() : type.As<RecordType>().Class());
}

// What an absent value leaves behind: nothing if the type can be absent, and otherwise its default.
void Clear(const ValueType& type, void* value);

// The value of a new entry, whose key `readKey` fills in. Throws FormatError if the key is there already.
void* AddEntry(const MapType& type, void* map, const std::function<void(void* key)>& readKey);

[[noreturn]] void ThrowUnsupported(const ValueType& type);

// Numbers, flags, enums, texts, time spans and statuses, which both JSON forms treat alike.
void ReadJsonScalar(JsonView json, const ValueType& type, void* value);
void WriteJsonScalar(JsonBuilder json, const ValueType& type, const void* value);

// A map is an object whose keys are the texts of its keys' values. The function reads or writes a key or a value.
void ReadJsonMap(JsonView json, const MapType& type, void* map,
                 const std::function<void(JsonView, const ValueType&, void*)>& read);
void WriteJsonMap(JsonBuilder json, const MapType& type, const void* map,
                  const std::function<void(JsonBuilder, const ValueType&, const void*)>& write);

} // namespace wire
} // namespace corvane
