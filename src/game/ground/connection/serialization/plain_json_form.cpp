/*
 * Reads and writes records as plain JSON by walking the descriptions of their types.
 * JsonView::Read and JsonBuilder::Write switch on a type's kind and hand over to helpers, which
 * call them again for fields, elements and inner values, so nesting is handled by recursion. A
 * field's mode decides what a missing or null value does; optionals and ids pass it on to what
 * they hold, while list elements and map parts get a mode of their own. PlainJsonForm::Read and
 * Write start this off for a whole object.
 */
#include "game/ground/connection/serialization/plain_json_form.h"

#include "game/ground/connection/item_id.h"
#include "game/ground/connection/mail_id.h"
#include "game/ground/connection/serialization/wire_values.h"
#include "game/ground/foundation/utils/time_utils.h"

namespace corvane {
namespace {

using namespace wire;
using PlainJsonForm::KindKey;

constexpr int64_t FirstUnixTime = TimeUtils::ToUnixTime(DateTime::MinValue);
constexpr int64_t LastUnixTime = TimeUtils::ToUnixTime(DateTime::MaxValue);

DateTime ReadRealSeconds(JsonView json) {
    const double seconds = json.AsDouble();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. A missing value reads as 0 and so gives the epoch.
    if (!(seconds >= FirstUnixTime && seconds <= LastUnixTime))
        throw ArgumentError("UnixTime incorrect!");
    return TimeUtils::Epoch.AddSeconds(seconds);
}

// The largest date is written as its whole seconds; read back, they are that date again, "no end", and not the
// second before it.
DateTime ReadSeconds(JsonView json) {
    const int64_t seconds = json.AsInt64();
    return seconds == LastUnixTime ? DateTime::MaxValue : TimeUtils::FromUnixTime(seconds);
}

void RequireObject(JsonView json, const WireClass& type) {
    if (!json.IsObject())
        throw FormatError(Args("Expected an object for {0}, got {1}", type.ShortName, json.KindName()));
}

// A path that leads nowhere gives an empty view, and the field's mode then decides what happens.
// The class's own hook runs after the listed fields, so it sees them filled in and gets the whole
// object.
void ReadFields(JsonView json, const WireClass& type, void* record) {
    for (const WireField& field : type.PlainFields)
        json.Find(field.Path).Read(field.Type(), field.Info->In(record), field.Mode);
    if (type.Row.ReadJson)
        type.Row.ReadJson(record, json);
}

void WriteFields(JsonBuilder json, const WireClass& type, const void* record) {
    // Makes an empty object even for a record without fields, but keeps keys that are already
    // there, such as the name of an action.
    json.MakeObject();
    // Paths with a common start share their parent: "a.b" and "a.c" both end up in one object "a".
    for (const WireField& field : type.PlainFields)
        json.Reach(field.Path).Write(field.Type(), field.Info->In(record), field.Mode);
    if (type.Row.WriteJson)
        type.Row.WriteJson(record, json);
    // The kind closes the object, as the cheat records of the debug tools are spelt.
    if (!type.Row.Kind.empty())
        json[KindKey].SetText(type.Row.Kind);
}

bool HoldsRecord(const ValueType& type) {
    if (type.Kind == ValueKind::Optional)
        return HoldsRecord(type.As<OptionalType>().Inner);
    return type.Kind == ValueKind::Record || type.Kind == ValueKind::Owned;
}

// Whether there is something to read. If not, the value stays as the record's constructor left it.
bool IsThere(JsonView json, const ValueType& type, JsonMode mode) {
    switch (type.Kind) {
    case ValueKind::Record:
    case ValueKind::Owned:
        // With Always, a null or a number throws here, while a missing value passes and is then
        // read as if from an empty object.
        if (mode == JsonMode::Always && !json.IsMissing())
            RequireObject(json, ClassOfRecord(type));
        return json.IsObject() || mode == JsonMode::Always || mode == JsonMode::NeverAbsent;
    case ValueKind::List:
        // A missing array passes, and ReadList then empties the list; a null does not pass, so the
        // list stays as it was. In Plain mode both leave it alone, but a text in place of the
        // array empties it.
        if (mode == JsonMode::AsArray)
            return json.IsMissing() || json.IsArray();
        [[fallthrough]];
    default: return !json.IsAbsent() || mode == JsonMode::NeverAbsent;
    }
}

// A kind that this client does not know leaves its place empty.
void ReadOwned(JsonView json, const OwnedType& type, void* value) {
    const WireClass* actual = &ClassOfRecord(type);
    // The declared class is just a base here, and the JSON must name the kind. A missing value
    // that was let through by its mode has no name either, so it throws as well.
    if (actual->HasKinds()) {
        const std::string kind = json[KindKey].AsText().value_or("");
        if (kind.empty())
            throw FormatError(Args("A {0} has no \"{1}\"", actual->ShortName, KindKey));
        actual = actual->FindKind(kind);
    }
    // The record is created as the class that was found, so the fields of that kind are read along
    // with it.
    type.Set(value, actual ? PlainJsonForm::Read(json, *actual).Get() : nullptr);
}

void ReadList(JsonView json, const ListType& type, void* list) {
    const size_t size = json.IsArray() ? json.Size() : 0;
    // A null stands for an absent element where the element may be absent, and is refused where it may not.
    const JsonMode mode =
        type.Element.Kind != ValueKind::Optional && HoldsRecord(type.Element) ? JsonMode::Always : JsonMode::Plain;
    // Drops the old elements first, so that nothing of them shows through where the JSON leaves a
    // field out.
    type.Resize(list, 0);
    for (size_t i = 0; i < size; ++i) {
        type.Resize(list, i + 1); // Memory follows what has been read, not what is promised.
        type.Write(list, i, [&](void* element) { json.At(i).Read(type.Element, element, mode); });
    }
}

// An absent item or mail id becomes that type's Invalid, where the inner value would otherwise be
// read from nothing. The types are told apart by the address of their descriptions.
void ReadId(JsonView json, const IdType& type, void* value, JsonMode mode) {
    if (IsStatus(type))
        ReadJsonScalar(json, type, value);
    else if (json.IsAbsent() && &type == &TypeOf<ItemId>())
        As<ItemId>(value) = ItemId::Invalid;
    else if (json.IsAbsent() && &type == &TypeOf<MailId>())
        As<MailId>(value) = MailId::Invalid;
    else
        json.Read(type.Inner, type.InnerOf(value), mode);
}

// The test is made on the inner type, before anything is emplaced. A null therefore resets an
// optional number, but leaves an optional list as it was.
void ReadOptional(JsonView json, const OptionalType& type, void* value, JsonMode mode) {
    if (IsThere(json, type.Inner, mode))
        json.Read(type.Inner, type.Emplace(value), mode);
    else if (type.Inner.Kind != ValueKind::List)
        type.Reset(value);
}

// A reader fails on a null where it reads Always.
void WriteAbsent(JsonBuilder json, JsonMode mode) {
    mode == JsonMode::Always ? json.MakeObject() : json.SetNull();
}

void WriteTime(JsonBuilder json, DateTime time, JsonMode mode) {
    if (mode == JsonMode::RealSeconds)
        json.SetDouble((time - TimeUtils::Epoch).TotalSeconds());
    else // A reader fails on a negative one, and takes 0 for "no time".
        json.SetInteger(std::max<int64_t>(TimeUtils::ToUnixTime(time), 0));
}

void WriteList(JsonBuilder json, const ListType& type, const void* list) {
    // Comes before the loop so that an empty list is written as [] and not left as a null.
    json.MakeArray();
    for (size_t i = 0, size = type.Size(list); i < size; ++i)
        type.Read(list, i, [&](const void* element) { json.Append().Write(type.Element, element, JsonMode::Plain); });
}

} // namespace

void JsonView::Read(const ValueType& type, void* value, JsonMode mode) const {
    switch (type.Kind) {
    case ValueKind::Optional: return ReadOptional(*this, type.As<OptionalType>(), value, mode);
    case ValueKind::Id: return ReadId(*this, type.As<IdType>(), value, mode);
    case ValueKind::DateTime:
        As<DateTime>(value) = mode == JsonMode::RealSeconds ? ReadRealSeconds(*this) : ReadSeconds(*this);
        return;
    case ValueKind::List:
        if (IsThere(*this, type, mode))
            ReadList(*this, type.As<ListType>(), value);
        return;
    // The field's mode has no effect on a map.
    case ValueKind::Map:
        return ReadJsonMap(*this, type.As<MapType>(), value, [](JsonView json, const ValueType& part, void* into) {
            json.Read(part, into, JsonMode::Plain);
        });
    // Where there is nothing to read, a record is cleared, unlike a list, which keeps what it had.
    case ValueKind::Record:
        return IsThere(*this, type, mode) ? ReadFields(*this, ClassOfRecord(type), value) : Clear(type, value);
    case ValueKind::Owned:
        return IsThere(*this, type, mode) ? ReadOwned(*this, type.As<OwnedType>(), value) : Clear(type, value);
    // Stands before the default case, so a byte is read through AsInt32 even in Unsigned mode.
    case ValueKind::UInt8: return WriteInteger(type, value, AsInt32());
    default:
        // In Unsigned mode a -5 is stored as 0, since AsUInt32 gives 0 for what does not fit.
        return mode == JsonMode::Unsigned ? WriteInteger(type, value, AsUInt32()) : ReadJsonScalar(*this, type, value);
    }
}

// Of the modes, two change what is written: Always turns an absent value into {} instead of null,
// and RealSeconds keeps the fraction of a time. The others matter for reading.
void JsonBuilder::Write(const ValueType& type, const void* value, JsonMode mode) const {
    switch (type.Kind) {
    case ValueKind::Optional: {
        const void* inner = type.As<OptionalType>().Get(value);
        return inner ? Write(type.As<OptionalType>().Inner, inner, mode) : WriteAbsent(*this, mode);
    }
    case ValueKind::Owned: {
        const Object* record = type.As<OwnedType>().Get(value);
        return record ? PlainJsonForm::Write(*this, *record) : WriteAbsent(*this, mode);
    }
    case ValueKind::Id:
        if (IsStatus(type))
            return WriteJsonScalar(*this, type, value);
        return Write(type.As<IdType>().Inner, type.As<IdType>().Read(value), mode);
    case ValueKind::DateTime: return WriteTime(*this, As<DateTime>(value), mode);
    case ValueKind::List: return WriteList(*this, type.As<ListType>(), value);
    case ValueKind::Map:
        return WriteJsonMap(
            *this, type.As<MapType>(), value,
            [](JsonBuilder json, const ValueType& part, const void* from) { json.Write(part, from, JsonMode::Plain); });
    case ValueKind::Record: return WriteFields(*this, ClassOfRecord(type), value);
    default: return WriteJsonScalar(*this, type, value);
    }
}

// Does not check that the JSON is an object. In anything else the keys are missing, so callers
// that must refuse it have to test first.
Ptr<Object> PlainJsonForm::Read(JsonView json, const WireClass& type) {
    const Ptr<Object> record = type.Create();
    ReadFields(json, type, type.Info.AddressOf(*record));
    return record;
}

void PlainJsonForm::Write(JsonBuilder json, const Object& record) {
    // Takes the class of the object itself and not of the reference, so the fields of a derived
    // class are written too.
    const WireClass& type = WireClass::Of(record);
    WriteFields(json, type, type.Info.AddressOf(record));
}

} // namespace corvane
