/*
 * Reads and writes records as JSON by walking the generated fields of their wire class. On
 * reading, FindType picks the class from the tag or from other hints, and ReadFields looks each
 * field up through GetNode, which also searches the wrappers that a server may put around it.
 * ReadValue and WriteValue choose by kind and come back to the field functions for nested records.
 * Writing has to produce what GetNode will find again, so the lookup and WriteFields must be
 * changed together.
 */
#include "game/ground/connection/serialization/generated_json_form.h"

#include "game/ground/connection/serialization/message_names.h"
#include "game/ground/connection/serialization/plain_json_form.h"
#include "game/ground/connection/serialization/wire_values.h"

namespace corvane {
namespace {

using namespace wire;

constexpr std::string_view TypeKey = "$type";
constexpr std::string_view ResponseKey = "response";
constexpr std::string_view DataKey = "data";

// A field at this level wins over a nested one. In {"response":{"uid":5}} the key "uid" is missing
// at the top, so the 5 inside "response" is found. "data" is tried only if "response" is not an
// object. The key "response" itself steps through a doubled wrapper: {"response":{"response":[1]}}
// gives [1].
JsonView GetNode(JsonView current, std::string_view key) {
    const JsonView own = current[key];
    if (key == ResponseKey && !own[ResponseKey].IsMissing())
        return own[ResponseKey];
    if (!own.IsMissing())
        return own;
    return current[ResponseKey].IsObject() ? current[ResponseKey][key] : current[DataKey][key];
}

// Empty for a missing node as well, so callers treat an empty name as no name.
std::string TextAt(JsonView json, std::string_view key) {
    return GetNode(json, key).AsText().value_or("");
}

// The class of a record without a tag. Null if it names an answer or an event that there is no class for.
const WireClass* TryFindCustomType(JsonView json, const WireClass* declared) {
    // The hints are tried in a fixed order: request, event, then kind. A request or an event that
    // is named but unknown gives null at once and doesn't fall back to `declared`; an unknown kind
    // does fall back.
    if (const std::string action = TextAt(json, MessageNames::ActionKey); !action.empty())
        return MessageNames::FindAnswer(action);
    if (const std::string event = TextAt(json, MessageNames::EventKey); !event.empty())
        return WireClass::FindByName(Args("{0}{1}EventResponse", WireScope::Events, event));
    const std::string kind = TextAt(json, PlainJsonForm::KindKey);
    const WireClass* ofKind = declared ? declared->FindKind(kind) : nullptr;
    return ofKind ? ofKind : declared;
}

// A value of the wrong shape counts as absent: a text where a list belongs clears the list and
// raises no error. Simple values other than strings always count as there, and so does an optional
// around one of them.
bool IsThere(JsonView json, const ValueType& type) {
    switch (type.Kind) {
    case ValueKind::List: return json.IsArray();
    case ValueKind::Map:
    case ValueKind::Record:
    case ValueKind::Owned: return json.IsObject();
    case ValueKind::Optional: return IsThere(json, type.As<OptionalType>().Inner);
    case ValueKind::String: return !json.IsAbsent();
    default: return true;
    }
}

} // namespace

Ptr<Object> GeneratedJsonForm::ReadTagged(JsonView json, const WireClass* declared) const {
    // Null means that neither the JSON nor the caller gave a usable class, and there is nothing to
    // create.
    const WireClass* type = FindType(json, declared);
    if (!type)
        throw FormatError(Args("Can't find Type for deserialization (json={0})", json));
    const Ptr<Object> record = type->Create(declared);
    ReadFields(json, *type, type->Info.AddressOf(*record));
    return record;
}

// The caller has chosen the class, so a "$type" in the JSON has no say here.
Ptr<Object> GeneratedJsonForm::Read(JsonView json, const WireClass& type) const {
    const Ptr<Object> record = type.Create();
    ReadFields(json, type, type.Info.AddressOf(*record));
    return record;
}

Ptr<Object> GeneratedJsonForm::ReadRequest(JsonView json) const {
    return Read(json, MessageNames::RequestClass(TextAt(json, MessageNames::ActionKey)));
}

const WireClass* GeneratedJsonForm::FindType(JsonView json, const WireClass* declared) const {
    if (_useTypeId) {
        // An unknown id falls back to `declared`, but an unknown name below gives null, which
        // makes ReadTagged throw. The hints without a tag are tried only when tags are names.
        const WireClass* tagged = WireClass::FindById(GetNode(json, TypeKey).AsInt64());
        return tagged ? tagged : declared;
    }
    const std::string name = TextAt(json, TypeKey);
    return name.empty() ? TryFindCustomType(json, declared) : WireClass::FindByName(name);
}

void GeneratedJsonForm::ReadFields(JsonView json, const WireClass& type, void* record) const {
    for (const WireField& field : type.GeneratedFields)
        ReadValue(GetNode(json, field.Key), field.Type(), field.Info->In(record));
}

void GeneratedJsonForm::ReadValue(JsonView json, const ValueType& type, void* value) const {
    // Clears the field, so that a value absent from the JSON doesn't leave an old one standing.
    if (!IsThere(json, type))
        return Clear(type, value);
    switch (type.Kind) {
    case ValueKind::Optional:
        // Reached only when the inner value is there, so an optional is never created for a null
        // list, record or string.
        return ReadValue(json, type.As<OptionalType>().Inner, type.As<OptionalType>().Emplace(value));
    case ValueKind::Id:
        if (IsStatus(type))
            return ReadJsonScalar(json, type, value);
        return ReadValue(json, type.As<IdType>().Inner, type.As<IdType>().InnerOf(value));
    case ValueKind::DateTime: As<DateTime>(value) = IntToDateTime(json.AsInt32()); return;
    case ValueKind::List: return ReadList(json, type.As<ListType>(), value);
    case ValueKind::Map:
        // The helper walks the map and calls back into this form for the values, so nested records
        // keep the same rules.
        return ReadJsonMap(json, type.As<MapType>(), value, std::bind_front(&GeneratedJsonForm::ReadValue, this));
    case ValueKind::Record: return ReadFields(json, ClassOfRecord(type), value);
    case ValueKind::Owned: type.As<OwnedType>().Set(value, ReadTagged(json, &ClassOfRecord(type)).Get()); return;
    default: return ReadJsonScalar(json, type, value);
    }
}

void GeneratedJsonForm::ReadList(JsonView json, const ListType& type, void* list) const {
    type.Resize(list, 0);
    for (size_t i = 0; i < json.Size(); ++i) {
        // Checked before the list grows. ReadValue would only clear the element, and the gap would
        // pass for a real record.
        if (type.Element.Kind == ValueKind::Record && !json.At(i).IsObject())
            throw FormatError(Args("An array of {0} has an empty place", ClassOfRecord(type.Element).ShortName));
        type.Resize(list, i + 1);
        type.Write(list, i, [&](void* element) { ReadValue(json.At(i), type.Element, element); });
    }
}

void GeneratedJsonForm::WriteTagged(JsonBuilder json, const Object& record) const {
    const WireClass& type = WireClass::Of(record);
    // The tag is set first, and WriteFields then calls MakeObject on the same node. This relies on
    // MakeObject keeping the members that are already there.
    _useTypeId ? json[TypeKey].SetInteger(type.Row.TypeId) : json[TypeKey].SetText(type.FullName);
    WriteFields(json, type, type.Info.AddressOf(record));
}

// Leaves no trace of the class in the JSON, so whoever reads it back must know the class, as Read
// expects.
void GeneratedJsonForm::Write(JsonBuilder json, const Object& record) const {
    const WireClass& type = WireClass::Of(record);
    WriteFields(json, type, type.Info.AddressOf(record));
}

void GeneratedJsonForm::WriteFields(JsonBuilder json, const WireClass& type, const void* record) const {
    // Done before the loop, so a record with no fields still becomes {}, which IsThere accepts as
    // a record.
    json.MakeObject();
    for (const WireField& field : type.GeneratedFields) {
        const JsonBuilder member = json[field.Key];
        member.SetNull(); // A name that is listed twice takes the later value.
        // The value must be complete before the check that follows, which looks inside it. A
        // "response" field holding {"response":1} gets one more layer, and GetNode strips that
        // layer to give back {"response":1}.
        WriteValue(member, field.Type(), field.Info->In(record));
        // GetNode would step into the inner "response", so give it one more to step through.
        if (field.Key == ResponseKey && !member.View()[ResponseKey].IsMissing())
            member.Nest(ResponseKey);
    }
}

void GeneratedJsonForm::WriteValue(JsonBuilder json, const ValueType& type, const void* value) const {
    switch (type.Kind) {
    case ValueKind::Optional: {
        const void* inner = type.As<OptionalType>().Get(value);
        return inner ? WriteValue(json, type.As<OptionalType>().Inner, inner) : json.SetNull();
    }
    case ValueKind::Owned: {
        const Object* record = type.As<OwnedType>().Get(value);
        // Goes through WriteTagged because the object may be of a class below the declared one. A
        // plain record further down needs no tag.
        return record ? WriteTagged(json, *record) : json.SetNull();
    }
    case ValueKind::Id:
        if (IsStatus(type))
            return WriteJsonScalar(json, type, value);
        return WriteValue(json, type.As<IdType>().Inner, type.As<IdType>().Read(value));
    case ValueKind::DateTime: return json.SetInteger(DateTimeToInt(As<DateTime>(value)));
    case ValueKind::List: return WriteList(json, type.As<ListType>(), value);
    case ValueKind::Map:
        return WriteJsonMap(json, type.As<MapType>(), value, std::bind_front(&GeneratedJsonForm::WriteValue, this));
    case ValueKind::Record: return WriteFields(json, ClassOfRecord(type), value);
    default: return WriteJsonScalar(json, type, value);
    }
}

void GeneratedJsonForm::WriteList(JsonBuilder json, const ListType& type, const void* list) const {
    // An empty list becomes [], not null, so the reader can tell it from an absent one.
    json.MakeArray();
    for (size_t i = 0, size = type.Size(list); i < size; ++i)
        type.Read(list, i, [&](const void* element) { WriteValue(json.Append(), type.Element, element); });
}

} // namespace corvane
