/*
 * Reads, writes, parses and copies values that are known only by address and ValueType. CopyValue
 * picks a helper by kind, and the helpers for optionals, lists, maps and owned objects come back
 * to CopyValue or CopyFields for what they hold, until plain assignment is enough. The `remap`
 * function is handed down unchanged and is called only for references. Integers, bools and enums
 * all go through WithInteger, which turns the run-time kind into a C++ type.
 */
#include "base/fields/value_type.h"

#include "base/fields/fields.h"

#include <charconv>

namespace corvane {

template const ValueType& TypeOf<bool>();
template const ValueType& TypeOf<int32_t>();
template const ValueType& TypeOf<float>();
template const ValueType& TypeOf<std::string>();
template const ValueType& TypeOf<std::optional<std::string>>();
template const ValueType& TypeOf<std::vector<int32_t>>();
template const ValueType& TypeOf<std::vector<std::string>>();

namespace {

// Calls `use` with a zero of the C++ type behind an integer, a bool or an enum.
template <class Use>
auto WithInteger(const ValueType& type, Use use) {
    // An enum is handled by its underlying kind. The return type is deduced, so `use` must return
    // the same type for all of these integers.
    switch (type.Kind == ValueKind::Enum ? type.As<EnumType>().Underlying.Kind : type.Kind) {
    case ValueKind::Bool: return use(bool());
    case ValueKind::Int8: return use(int8_t());
    case ValueKind::UInt8: return use(uint8_t());
    case ValueKind::Int16: return use(int16_t());
    case ValueKind::UInt16: return use(uint16_t());
    case ValueKind::Int32: return use(int32_t());
    case ValueKind::UInt32: return use(uint32_t());
    case ValueKind::Int64: return use(int64_t());
    case ValueKind::UInt64: return use(uint64_t());
    default: throw ArgumentError("The value is not an integer");
    }
}

// The whole text must be used up: "12a", " 12" and an empty text fail, and so does "300" for a
// uint8_t. Parsing goes into a local, so a failure leaves the value as it was.
template <class T>
bool ParseInto(void* value, std::string_view text) {
    T parsed{};
    if constexpr (std::is_same_v<T, bool>) {
        parsed = text == "true";
        if (!parsed && text != "false")
            return false;
    } else {
        const char* end = text.data() + text.size();
        if (const auto result = std::from_chars(text.data(), end, parsed);
            result.ec != std::errc() || result.ptr != end)
            return false;
    }
    // The value may be an enum while T is its underlying type, so bytes are copied instead of
    // assigning through a T pointer.
    std::memcpy(value, &parsed, sizeof(T));
    return true;
}

bool ParseEnumInto(const EnumType& type, void* value, std::string_view text) {
    // A number is tried before the names, so "2" is accepted even if no name stands for it. The
    // number behind a name goes through the same parser and its range check.
    if (ParseValue(type.Underlying, value, text))
        return true;
    const std::optional<int64_t> number = type.Names ? type.Names->Parse(text) : std::nullopt;
    return number && ParseValue(type.Underlying, value, std::to_string(*number));
}

// Relies on the order of ValueKind: the kinds up to Id need only assignment, while later ones can
// contain owned records or references.
bool IsPlain(const ValueType& type) {
    return type.Kind <= ValueKind::Id;
}

void CopyOptional(const OptionalType& type, void* to, const void* from, const ReferenceMap& remap) {
    if (const void* inner = type.Get(from))
        CopyValue(type.Inner, type.Emplace(to), inner, remap);
    else
        type.Reset(to);
}

void CopyList(const ListType& type, void* to, const void* from, const ReferenceMap& remap) {
    if (IsPlain(type.Element))
        return type.Assign(to, from);
    // Elements that `to` already has are copied over, not made anew, so members outside a record's
    // field list keep their old values in them.
    type.Resize(to, type.Size(from));
    for (size_t i = 0; i < type.Size(from); ++i) {
        type.Read(from, i, [&](const void* source) {
            type.Write(to, i, [&](void* target) { CopyValue(type.Element, target, source, remap); });
        });
    }
}

void CopyMap(const MapType& type, void* to, const void* from, const ReferenceMap& remap) {
    // The two maps must be different objects, since this would empty the source as well.
    type.Clear(to);
    type.ForEach(from, [&](const void* key, const void* value) {
        const BoxedValue copiedKey(type.Key);
        CopyValue(type.Key, copiedKey.Get(), key, remap);
        // Copied keys can coincide, for instance when `remap` gives two references the same
        // target. The later entry is then left out.
        if (void* target = type.Insert(to, copiedKey.Get()))
            CopyValue(type.Value, target, value, remap);
    });
}

void CopyOwned(const OwnedType& type, void* to, const void* from, const ReferenceMap& remap) {
    Ptr<Object> copy;
    if (const Object* original = type.Get(from)) {
        // Taking the object's own class keeps the fields of a derived record. That class needs a
        // Create function, which BuildClass sets only for default constructible classes derived
        // from Object.
        const ClassInfo& info = type.ClassOf(*original);
        copy = info.Create();
        CopyFields(info, info.AddressOf(*copy), info.AddressOf(*original), remap);
    }
    // Without an original, `copy` is still empty and this clears the field.
    type.Set(to, copy.Get());
}

} // namespace

std::string LinkInfo::TargetName() const {
    if (!TargetPointer)
        return {};
    std::string name = TypeName(*TargetPointer);
    // Drops the star of the pointer type, so "Gun*" becomes "Gun".
    name.pop_back();
    return name;
}

const ClassInfo& OwnedType::ClassOf(const Object& record) const {
    const ClassInfo& declared = Class();
    // A record of exactly the declared class is matched here, so only derived ones are looked up
    // in Classes.
    return typeid(record) == *declared.Type ? declared : Classes::Of(record);
}

// A uint64_t above the int64_t range comes out negative: its maximum reads as -1, which
// WriteInteger turns back into the maximum.
int64_t ReadInteger(const ValueType& type, const void* value) {
    return WithInteger(type, [&](auto number) {
        std::memcpy(&number, value, sizeof(number));
        return static_cast<int64_t>(number);
    });
}

void WriteInteger(const ValueType& type, void* value, int64_t number) {
    WithInteger(type, [&](auto narrow) {
        // For a uint8_t, 300 becomes 44. For a bool, any number but 0 becomes true.
        narrow = static_cast<decltype(narrow)>(number);
        std::memcpy(value, &narrow, sizeof(narrow));
    });
}

bool ParseValue(const ValueType& type, void* value, std::string_view text) {
    switch (type.Kind) {
    case ValueKind::Float: return ParseInto<float>(value, text);
    case ValueKind::Double: return ParseInto<double>(value, text);
    case ValueKind::String: *static_cast<std::string*>(value) = text; return true;
    case ValueKind::Enum: return ParseEnumInto(type.As<EnumType>(), value, text);
    default: break;
    }
    // WithInteger throws for other kinds, so those without a text form are turned away here.
    if (type.Kind != ValueKind::Bool && !type.IsInteger())
        return false;
    return WithInteger(type, [&](auto number) { return ParseInto<decltype(number)>(value, text); });
}

void CopyValue(const ValueType& type, void* to, const void* from, const ReferenceMap& remap) {
    switch (type.Kind) {
    case ValueKind::Optional: return CopyOptional(type.As<OptionalType>(), to, from, remap);
    case ValueKind::List: return CopyList(type.As<ListType>(), to, from, remap);
    case ValueKind::Map: return CopyMap(type.As<MapType>(), to, from, remap);
    case ValueKind::Record: return CopyFields(type.As<RecordType>().Class(), to, from, remap);
    case ValueKind::Owned: return CopyOwned(type.As<OwnedType>(), to, from, remap);
    default: type.Assign(to, from);
    }

    // The reference has been assigned by now, so without `remap` the copy points at the source's
    // object.
    if (type.Kind != ValueKind::Reference || !remap)
        return;
    const auto& reference = type.As<ReferenceType>();
    // A null or dead target is not passed to `remap`. If Set refuses the new object, the assigned
    // one stays.
    if (Object* target = reference.Get(from))
        reference.Set(to, remap(target));
}

// Field offsets count from the start of the class that `info` describes, so both addresses must be
// of that class, not of its Object part.
void CopyFields(const ClassInfo& info, void* to, const void* from, const ReferenceMap& remap) {
    for (const FieldInfo& field : info.Fields)
        CopyValue(*field.Type, field.In(to), field.In(from), remap);
}

} // namespace corvane
