// The one-line texts of messages and records for logs. They never fail, and never show a secret.

#include "game/ground/connection/item_id.h"
#include "game/ground/connection/platform_id.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"
#include "game/ground/connection/serialization/wire_values.h"

namespace corvane {
namespace {

using namespace wire;

constexpr std::string_view AbsentArray = "NULL";

void AppendValue(std::string& out, const ValueType& type, const void* value);

void AppendElements(std::string& out, const ListType& type, const void* list) {
    for (size_t i = 0, size = type.Size(list); i < size; ++i) {
        out += i > 0 ? ", " : "";
        type.Read(list, i, [&](const void* element) { AppendValue(out, type.Element, element); });
    }
}

void AppendEntries(std::string& out, const MapType& type, const void* map) {
    std::string_view separator;
    type.ForEach(map, [&](const void* key, const void* value) {
        out += std::exchange(separator, ", ");
        AppendValue(out, type.Key, key);
        out += ':';
        AppendValue(out, type.Value, value);
    });
}

// The field is masked if its own name or the last part of its JsonKey path is a secret key. For
// the path "a.b" that part is "b"; without a dot rfind gives npos, adding 1 wraps to 0, and the
// whole path is tested.
void AppendField(std::string& out, const FieldInfo& field, const void* record) {
    const auto* key = field.Marks.Find<JsonKey>();
    if (IsSecretKey(field.Name) || (key && IsSecretKey(key->Path.substr(key->Path.rfind('.') + 1))))
        out += MaskedSecret;
    else
        AppendValue(out, *field.Type, field.In(record));
}

// In a template the brackets of an array are the template's.
void AppendHole(std::string& out, const TextForm& form, const FieldInfo& field, const void* record) {
    // Only an optional list is special here. If present, its elements go out bare; if absent, the
    // form's own AbsentArray stands in, not the "NULL" that AppendValue would print.
    const auto* optional = field.Type->Kind == ValueKind::Optional ? &field.Type->As<OptionalType>() : nullptr;
    if (!optional || optional->Inner.Kind != ValueKind::List)
        AppendField(out, field, record);
    else if (const void* list = optional->Get(field.In(record)))
        AppendElements(out, optional->Inner.As<ListType>(), list);
    else
        out += form.AbsentArray;
}

// Copies the template and puts a field's text in place of each $Name. With "Won $Count of $Total",
// a Count of 2 and a Total of 5 give "Won 2 of 5". A name runs over letters and digits only, so an
// underscore or a dot ends it.
void AppendTemplate(std::string& out, const TextForm& form, const ClassInfo& info, const void* record) {
    const auto isInName = [](unsigned char letter) { return std::isalnum(letter) != 0; };
    std::string_view rest = form.Template;
    for (size_t hole; (hole = rest.find('$')) != rest.npos;) {
        out += rest.substr(0, hole);
        rest.remove_prefix(hole + 1);
        const std::string_view name(rest.begin(), std::ranges::find_if_not(rest, isInName));
        rest.remove_prefix(name.size());
        const FieldInfo* field = info.FindField(name);
        // A name that matches no field throws, so a template must be changed together with the
        // field list.
        if (!field)
            throw StateError(Args("The text of {0} names no field '{1}'", info.Name, name));
        AppendHole(out, form, *field, record);
    }
    out += rest;
}

// The class's DebugText is preferred, then a TextForm mark, and only then the general listing. A
// Data with id 5 and count 2 is listed as "(Data){ id=5, count=2 }".
void AppendRecord(std::string& out, const WireClass& type, const void* record) {
    if (type.Row.DebugText) {
        out += type.Row.DebugText(record);
        return;
    }
    if (const auto* form = type.Info.Marks.Find<TextForm>())
        return AppendTemplate(out, *form, type.Info, record);

    out += Args("({0}){{", type.ShortName);
    // A space goes before the first field and a comma before the others, so a record with nothing
    // to list still closes as "(Data){ }".
    std::string_view separator = " ";
    for (const FieldInfo& field : type.Info.Fields) {
        if (field.Marks.Find<NotInText>())
            continue;
        out.append(std::exchange(separator, ", ")).append(LowerFirst(field.Name)) += '=';
        AppendField(out, field, record);
    }
    out += " }";
}

// Types are told apart by the address of their descriptor, so the value is cast to T only when it
// is one.
template <class T>
bool AppendIf(std::string& out, const ValueType& type, const void* value) {
    if (&type != &TypeOf<T>())
        return false;
    AppendText(out, As<T>(value));
    return true;
}

// Prints a value of one of these types in that type's own way.
template <class... T>
bool AppendOneOf(std::string& out, const ValueType& type, const void* value) {
    return (AppendIf<T>(out, type, value) || ...);
}

void AppendValue(std::string& out, const ValueType& type, const void* value) {
    // These are matched by exact type before the switch, which sees only the kind and would miss
    // their own way of printing.
    if (AppendOneOf<ResourceId, DateTime, bool, std::string, float, double, uint64_t, TimeSpan, ItemId, PlatformId,
                    StatusCode>(out, type, value))
        return;
    switch (type.Kind) {
    case ValueKind::Optional:
        // An absent value leaves no text, except that an absent list shows as "NULL", which tells
        // it from an empty one, "[]".
        if (const void* inner = type.As<OptionalType>().Get(value))
            AppendValue(out, type.As<OptionalType>().Inner, inner);
        else if (type.As<OptionalType>().Inner.Kind == ValueKind::List)
            out += AbsentArray;
        return;
    case ValueKind::Owned:
        if (const Object* record = type.As<OwnedType>().Get(value))
            out += TextOf(*record);
        return;
    case ValueKind::Record: return AppendRecord(out, ClassOfRecord(type), value);
    case ValueKind::Id: return AppendValue(out, type.As<IdType>().Inner, type.As<IdType>().Read(value));
    case ValueKind::List:
        out += '[';
        AppendElements(out, type.As<ListType>(), value);
        out += ']';
        return;
    case ValueKind::Map:
        out += '{';
        AppendEntries(out, type.As<MapType>(), value);
        out += '}';
        return;
    default:
        // An enum without a table of names shows its number, as a plain integer does.
        const EnumInfo* names = type.Kind == ValueKind::Enum ? type.As<EnumType>().Names : nullptr;
        out += names ? names->ToString(ReadInteger(type, value)) : ToText(ReadInteger(type, value));
    }
}

} // namespace

// The type picks the row, so it must be the class that the record pointer really points to. A
// class without a row throws StateError.
std::string detail::RecordText(const std::type_info& type, const void* record) {
    std::string text;
    AppendRecord(text, WireClass::Of(type), record);
    return text;
}

} // namespace corvane
