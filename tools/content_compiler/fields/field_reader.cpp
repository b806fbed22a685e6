/*
 * Turns YAML nodes into typed values by walking run-time descriptions of classes and types.
 * Records are read by name or by position, and their values go through ReadValue, which asks the
 * registered short forms before ReadKind; ReadKind comes back to ReadValue for what containers and
 * links hold. Faults are thrown as ContentError up to the nearest Try, around a map entry or list
 * item, so that its siblings are still read. Missing required fields are added to the list without
 * a throw. Constants must already be substituted, which ExpandRecord does while it merges a file
 * with its bases.
 */
#include "content_compiler/fields/field_reader.h"

#include "base/date_time.h"
#include "base/fields/localization_string.h"
#include "base/guid.h"

namespace corvane {
namespace {

auto& ShortForms() {
    // A static inside the function is built on first use, so constants in other files can register
    // during start-up whatever the order of initialisation. The types are kept as functions for
    // the same reason: they are not called until a value is read.
    static std::vector<std::pair<const ValueType& (*)(), YamlShortForm::Read>> forms;
    return forms;
}

auto& Checks() {
    static std::vector<std::pair<const std::type_info*, YamlCheck::Check>> checks;
    return checks;
}

bool HasShortForm(const ValueType& type) {
    // A type has one description, so comparing addresses is enough.
    return std::ranges::any_of(ShortForms(), [&](const auto& form) { return &form.first() == &type; });
}

template <class T>
void ReadParsed(const YamlNode& node, void* value, std::string_view what) {
    const std::optional<T> parsed = T::TryParse(node.AsText());
    if (!parsed)
        throw ContentError(node.Where, "expected {}, found '{}'", what, node.Text);
    *static_cast<T*>(value) = *parsed;
}

// "90s", "15m", "8h" or "7d", or the form "1.02:30:00".
void ReadTimeSpan(const YamlNode& node, void* value) {
    static constexpr std::pair<char, double> Units[] = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86'400}};
    for (const auto& [unit, seconds] : Units) {
        if (!node.AsText().ends_with(unit))
            continue;
        // "15m" gives 15 * 60 = 900 seconds. The number keeps the node's position, so a fault in
        // it is reported at the right place.
        const double count = YamlNode::Scalar(node.Text.substr(0, node.Text.size() - 1), node.Where).AsNumber();
        *static_cast<TimeSpan*>(value) = TimeSpan::FromSeconds(count * seconds);
        return;
    }
    // A bare number would be taken for days.
    if (node.Text != "0" && node.Text.find(':') == std::string::npos)
        throw ContentError(node.Where, "'{}' needs a unit: s, m, h or d", node.Text);
    ReadParsed<TimeSpan>(node, value, "a time span such as 90s, 15m, 8h or 7d");
}

void ReadWholeNumber(const YamlNode& node, const ValueType& type, void* value) {
    const int64_t number = type.Kind == ValueKind::UInt64 ? static_cast<int64_t>(node.AsUnsigned()) : node.AsInteger();
    // The range check writes the number and reads it back: 300 in an unsigned byte would return as
    // 44, and -1 in an unsigned field as a positive number, so both are refused. The field has
    // already been overwritten when this throws.
    WriteInteger(type, value, number);
    if (ReadInteger(type, value) != number)
        throw ContentError(node.Where, "{} is out of this field's range", number);
}

void ReadEnum(const YamlNode& node, const EnumType& type, void* value) {
    // An enum without registered names can be written just as a number.
    if (!type.Names)
        return ReadWholeNumber(node, type.Underlying, value);
    int64_t bits = 0;
    // Flags take a list of words whose bits are joined, and an empty list gives 0. Other enums
    // take the node itself as their one word.
    for (const YamlNode& word : type.Names->IsFlags() ? node.AsList() : std::span(&node, 1)) {
        const std::optional<int64_t> parsed = type.Names->Parse(word.AsText());
        if (!parsed) {
            std::vector<std::string_view> names;
            for (const EnumInfo::Entry& entry : type.Names->Entries())
                names.push_back(entry.Name);
            throw ContentError(word.Where, "'{}' is no {}; there are {}", word.Text, type.Names->Name(),
                               fmt::join(names, ", "));
        }
        bits |= *parsed;
    }
    WriteInteger(type, value, bits);
}

bool IsOfClass(const ContentSource& source, const std::string& name) {
    // An empty name accepts any source, including a scene, which has no class.
    if (name.empty() || (source.Class && source.Class->IsA(name)))
        return true;
    // A template also stands for each component on its root.
    return source.Class && source.Draft &&
           std::ranges::any_of(source.Draft->Components.Items, [&](const YamlNode& entry) {
               const ClassInfo* component = Classes::Find(ObjectDraft::ClassNameOf(entry));
               return component && component->IsA(name);
           });
}

bool IsRequiredLink(const ValueType& type) {
    return type.Kind == ValueKind::Id && type.As<IdType>().Link.Required;
}

void Reset(const ValueType& type, void* value) {
    // A fresh boxed value holds the type's default, which is copied over the old one.
    type.Assign(value, BoxedValue(type).Get());
}

} // namespace

YamlNode ExpandRecord(const ContentSource& source, const ContentCatalogue& catalogue, const YamlNames& constants,
                      ContentErrors& errors) {
    // The chain runs from this file to its furthest base, and the loop ends at a file without
    // "extends".
    std::vector<const ContentSource*> chain{&source};
    while (const YamlNode* name = chain.back()->Yaml->Find("extends")) {
        const ClassInfo& info = *chain.back()->Class;
        const ContentSource& base = catalogue.Find(*name, info.Name, [&](const ContentSource& other) {
            // A base must come from the same importer and have the same class or an ancestor of
            // it, so its fields also exist in the file that extends it.
            return other.Importer == source.Importer && other.Yaml && info.IsA(*other.Class);
        });
        // The chain includes the starting file, so a loop of any length is caught here instead of
        // running for ever.
        if (std::ranges::count(chain, &base))
            throw ContentError(name->Where, "'{}' extends itself", base.Name);
        chain.push_back(&base);
    }
    YamlNode fields;
    // Bases are merged first so that nearer files override them: if A extends B and B extends C,
    // the order is C, B, A.
    for (auto file = chain.rbegin(); file != chain.rend(); ++file) {
        YamlNode own = constants.Substitute(*(*file)->Yaml, 0, errors);
        // These two keys steer the import and are not fields; left in, "extends" would be reported
        // as unknown.
        std::erase_if(own.Items, [](const YamlNode& entry) { return entry.Key == "extends" || entry.Key == "type"; });
        fields.Merge(own);
    }
    // The merged node has no place of its own, so faults about the whole record point at the start
    // of the extending file.
    fields.Where = source.Start();
    return fields;
}

YamlShortForm::YamlShortForm(const ValueType& (*type)(), Read read) {
    ShortForms().emplace_back(type, read);
}

YamlCheck::YamlCheck(const std::type_info& type, Check check) {
    Checks().emplace_back(&type, check);
}

const ClassInfo& FieldReader::FindClass(std::string_view name, SourceLine where, std::string_view base) {
    // A class without Create is abstract and cannot be made, so it is neither accepted nor
    // suggested.
    const auto fits = [&](const ClassInfo* info) { return info && info->Create && info->IsA(base); };
    if (const ClassInfo* info = Classes::Find(name); fits(info))
        return *info;
    std::vector<std::string_view> names;
    for (const ClassInfo* info : Classes::All()) {
        if (fits(info))
            names.push_back(info->Name);
    }
    throw ContentError(where, "'{}' is no kind of {}{}", name, base, DidYouMean(name, names));
}

void FieldReader::ReadObject(const YamlNode& node, Object& object) {
    // The object's own class decides the fields, not the static type Object.
    const ClassInfo& info = Classes::Of(object);
    ReadRecord(node, info, info.AddressOf(object));
}

void FieldReader::ReadRecord(const YamlNode& node, const ClassInfo& info, void* record) {
    // Null counts as a record with no fields, so its required ones are still reported.
    if (node.IsMap() || node.IsNull())
        return ReadByName(node, info, record);
    if (!info.IsPositional)
        throw ContentError(node.Where, "expected the fields of {} as a map", info.Name);
    ReadByPosition(node, info, record);
}

void FieldReader::ReadByName(const YamlNode& node, const ClassInfo& info, void* record) {
    for (const YamlNode& entry : node.Items) {
        if (const FieldInfo* field = info.FindField(entry.Key)) {
            // The Try around each entry lets the rest of the record be read after a fault.
            _errors.Try(entry.Where, [&] { ReadField(entry, *field, record); });
        } else if (entry.Key != "type" || !info.Create) {
            // "type" is let through for classes that can be created, where it has already chosen
            // the class. In a plain record it is an unknown field like any other.
            std::vector<std::string_view> names;
            for (const FieldInfo& known : info.Fields)
                names.push_back(known.Name);
            _errors.Add(ContentError(entry.KeyWhere, "{} has no field '{}'{}", info.Name, entry.Key,
                                     DidYouMean(entry.Key, names)));
        }
    }
    // A nested record reports missing fields at its key; the top node has no key and uses its own
    // position.
    const SourceLine where = node.Key.empty() ? node.Where : node.KeyWhere;
    for (const FieldInfo& field : info.Fields)
        CheckRequired(field, node.Find(field.Name), info, where);
    // Checks come last because they look at the filled record. They match the exact type, so a
    // derived class needs its own registration.
    for (const auto& [type, check] : Checks()) {
        if (*type == *info.Type)
            check(node, record, _errors);
    }
}

void FieldReader::ReadByPosition(const YamlNode& node, const ClassInfo& info, void* record) {
    const std::span<const YamlNode> values = node.AsList();
    // Too many values are an error, but too few are not: with three fields and two values, the
    // third is checked as missing and otherwise keeps its value.
    if (values.size() > info.Fields.size())
        throw ContentError(node.Where, "{} takes at most {} values", info.Name, info.Fields.size());
    for (size_t i = 0; i < info.Fields.size(); ++i) {
        const FieldInfo& field = info.Fields[i];
        if (i < values.size())
            ReadField(values[i], field, record);
        CheckRequired(field, i < values.size() ? &values[i] : nullptr, info, node.Where);
    }
}

void FieldReader::ReadField(const YamlNode& node, const FieldInfo& field, void* record) {
    ReadValue(node, *field.Type, field.In(record));
    const auto* mark = field.Marks.Find<LocalizationString>();
    if (!mark)
        return;
    // A marked field holds text from which string keys are generated, and each of these must be in
    // the catalogue. The field is filled before this test.
    for (const YamlNode& text : node.AsList()) {
        for (const std::string& key : mark->GenerateKeys(text.AsText())) {
            const auto& known = _catalogue.StringKeys;
            if (!known.contains(key))
                throw ContentError(text.Where, "there is no string '{}'{}", key,
                                   DidYouMean(key, {known.begin(), known.end()}));
        }
    }
}

void FieldReader::CheckRequired(const FieldInfo& field, const YamlNode* given, const ClassInfo& info,
                                SourceLine where) {
    // An explicit null counts as not given.
    if (given && !given->IsNull())
        return;
    // The mark holds for the whole class, or for the one link that carries it.
    const bool mayBeEmpty = info.Marks.Find<LinksMayBeEmpty>() || field.Marks.Find<LinksMayBeEmpty>();
    if (field.IsRequired || (IsRequiredLink(*field.Type) && !mayBeEmpty)) {
        _errors.Add(ContentError(where, "{}.{} is required", info.Name, field.Name));
    } else if (field.Type->Kind == ValueKind::Record && !HasShortForm(*field.Type)) {
        // One with a short form, such as a method call, is a single value to an author and may be left out whole.
        const ClassInfo& inner = field.Type->As<RecordType>().Class();
        // A record that was left out may still have required fields within it, so they are checked
        // as missing too, to any depth. A record that was given is checked when it is read.
        for (const FieldInfo& innerField : inner.Fields)
            CheckRequired(innerField, nullptr, inner, where);
    }
}

void FieldReader::ReadValue(const YamlNode& node, const ValueType& type, void* value) {
    // A short form that returns false passes the node on. Null nodes are offered to it too, before
    // the emptying below.
    for (const auto& [formType, read] : ShortForms()) {
        if (&formType() == &type && read(node, value, *this))
            return;
    }
    // Nothing clears a text, a link or a container, but is never a number.
    const bool canBeEmpty =
        type.Kind == ValueKind::String || (type.Kind >= ValueKind::Id && type.Kind != ValueKind::Record);
    if (node.IsNull() && canBeEmpty)
        return Reset(type, value);
    ReadKind(node, type, value);
}

void FieldReader::ReadKind(const YamlNode& node, const ValueType& type, void* value) {
    switch (type.Kind) {
    case ValueKind::Bool: *static_cast<bool*>(value) = node.AsBool(); return;
    case ValueKind::Float: *static_cast<float*>(value) = static_cast<float>(node.AsNumber()); return;
    case ValueKind::Double: *static_cast<double*>(value) = node.AsNumber(); return;
    case ValueKind::String: *static_cast<std::string*>(value) = node.AsText(); return;
    case ValueKind::DateTime: return ReadParsed<DateTime>(node, value, "a date such as 2030-01-31T12:00:00Z");
    case ValueKind::TimeSpan: return ReadTimeSpan(node, value);
    case ValueKind::Guid: return ReadParsed<Guid>(node, value, "a GUID");
    case ValueKind::Enum: return ReadEnum(node, type.As<EnumType>(), value);
    case ValueKind::Id: return ReadLink(node, type.As<IdType>(), value);
    case ValueKind::Optional:
        return ReadValue(node, type.As<OptionalType>().Inner, type.As<OptionalType>().Emplace(value));
    case ValueKind::List: return ReadList(node, type.As<ListType>(), value);
    case ValueKind::Map: return ReadMap(node, type.As<MapType>(), value);
    case ValueKind::Record: return ReadRecord(node, type.As<RecordType>().Class(), value);
    case ValueKind::Owned: return ReadOwned(node, type.As<OwnedType>(), value);
    case ValueKind::Reference:
        if (!_refer)
            throw ContentError(node.Where, "a reference cannot be stored here; the field must be a link");
        return _refer(node, type.As<ReferenceType>(), value);
    // The kinds not listed above are read as whole numbers, so a new kind of another sort needs
    // its own case.
    default: return ReadWholeNumber(node, type, value);
    }
}

void FieldReader::ReadLink(const YamlNode& node, const IdType& type, void* value) {
    const LinkInfo& link = type.Link;
    // An id that links to nothing is read as the plain value that it wraps.
    if (link.Kind == LinkKind::None)
        return ReadValue(node, type.Inner, type.InnerOf(value));
    const std::string target = link.Kind == LinkKind::Scene ? "" : link.TargetName();
    const char* kind = link.Kind == LinkKind::Scene ? "scene" : link.Kind == LinkKind::Config ? "config" : "asset";
    const ContentSource& found =
        _catalogue.Find(node, target.empty() ? kind : target, [&](const ContentSource& source) {
            return source.Kind == link.Kind && IsOfClass(source, target);
        });
    // Ids over integers store the target's number, others its path: a source with Id 7 is stored
    // as "7" or as its Path.
    const std::string stored =
        type.Inner.IsInteger() || type.Inner.Kind == ValueKind::Id ? std::to_string(found.Id) : found.Path;
    // An id may wrap another, which then holds the number.
    const IdType* innermost = &type;
    // Stepping down here keeps the number out of ReadLink, where an inner id with a link of its
    // own would look it up as a name.
    while (innermost->Inner.Kind == ValueKind::Id) {
        value = innermost->InnerOf(value);
        innermost = &innermost->Inner.As<IdType>();
    }
    ReadValue(YamlNode::Scalar(stored, node.Where), innermost->Inner, innermost->InnerOf(value));
}

void FieldReader::ReadList(const YamlNode& node, const ListType& type, void* list) {
    const std::span<const YamlNode> items = node.AsList();
    // Shrinking to nothing first drops the old elements, so an item that fails is left at its
    // default and not at an earlier value. Later items keep their indexes.
    type.Resize(list, 0);
    type.Resize(list, items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        _errors.Try(items[i].Where, [&] {
            // ReadValue would quietly empty the link for a null, so a required one is refused
            // first.
            if (items[i].IsNull() && IsRequiredLink(type.Element))
                throw ContentError(items[i].Where, "this link is required");
            type.Write(list, i, [&](void* element) { ReadValue(items[i], type.Element, element); });
        });
    }
}

void FieldReader::ReadMap(const YamlNode& node, const MapType& type, void* map) {
    type.Clear(map);
    for (const YamlNode& entry : node.AsMap()) {
        _errors.Try(entry.Where, [&] {
            // The key becomes a node with its own position and the entry's scope, so it can be of
            // any type that ReadValue handles.
            YamlNode keyNode = YamlNode::Scalar(entry.Key, entry.KeyWhere);
            keyNode.Scope = entry.Scope;
            const BoxedValue key(type.Key);
            ReadValue(keyNode, type.Key, key.Get());
            // Insert gets the parsed key and returns null if it is taken, so two spellings of one
            // key also clash. The first entry stays.
            void* value = type.Insert(map, key.Get());
            if (!value)
                throw ContentError(entry.KeyWhere, "'{}' is given twice", entry.Key);
            ReadValue(entry, type.Value, value);
        });
    }
}

void FieldReader::ReadOwned(const YamlNode& node, const OwnedType& type, void* value) {
    const ClassInfo& declared = type.Class();
    // A lone word names the class to create, with no fields set. For a positional class a scalar
    // is not taken as a class name.
    const bool isBareClass = node.IsScalar() && !declared.IsPositional;
    const YamlNode* name = isBareClass ? &node : node.Find("type");
    // Without "type" the declared class itself is created, which fails below if it is abstract.
    const ClassInfo& info = name ? FindClass(name->AsText(), name->Where, declared.Name) : declared;
    if (!info.Create)
        throw ContentError(node.Where, "'type' must say which kind of {} this is", declared.Name);
    const Ptr<Object> object = info.Create();
    YamlNode noFields;
    noFields.Where = node.Where;
    // The empty node still goes through ReadRecord, so a bare class name cannot skip required
    // fields.
    ReadRecord(isBareClass ? noFields : node, info, info.AddressOf(*object));
    // The field takes the object last, so it keeps its old value if reading throws.
    type.Set(value, object.Get());
}

} // namespace corvane
