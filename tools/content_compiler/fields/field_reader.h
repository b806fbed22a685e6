#pragma once

#include "base/fields/class_info.h"
#include "content_compiler/content_catalogue.h"

namespace corvane {

// Fills any object from YAML by its field list. A fault costs only the value that it is in, so one run tells them all.
class FieldReader {
public:
    // Points a Ref or a shared Ptr at what the node names, or throws.
    using Refer = std::function<void(const YamlNode& name, const ReferenceType& type, void* value)>;

    // Without `refer`, references are errors; links are always resolved through the catalogue.
    FieldReader(const ContentCatalogue& catalogue, const YamlNames& constants, ContentErrors& errors, Refer refer = {})
        : _catalogue(catalogue), _constants(constants), _errors(errors), _refer(std::move(refer)) {}

    // The registered class of this name, which must be a `base` and not abstract.
    static const ClassInfo& FindClass(std::string_view name, SourceLine where, std::string_view base);

    // `$names` must have been filled in. The key "type" is the caller's business.
    void ReadObject(const YamlNode& node, Object& object);
    void ReadRecord(const YamlNode& node, const ClassInfo& info, void* record);
    void ReadValue(const YamlNode& node, const ValueType& type, void* value);

    const YamlNames& Constants() const { return _constants; }

private:
    void ReadByName(const YamlNode& node, const ClassInfo& info, void* record);
    void ReadByPosition(const YamlNode& node, const ClassInfo& info, void* record);
    void CheckRequired(const FieldInfo& field, const YamlNode* given, const ClassInfo& info, SourceLine where);
    void ReadField(const YamlNode& node, const FieldInfo& field, void* record);
    void ReadKind(const YamlNode& node, const ValueType& type, void* value);
    void ReadLink(const YamlNode& node, const IdType& type, void* value);
    void ReadList(const YamlNode& node, const ListType& type, void* list);
    void ReadMap(const YamlNode& node, const MapType& type, void* map);
    void ReadOwned(const YamlNode& node, const OwnedType& type, void* value);

    const ContentCatalogue& _catalogue;
    const YamlNames& _constants;
    ContentErrors& _errors;
    Refer _refer;
};

// The fields of a file that holds one record: its constants filled in, laid over those of the file that it `extends`.
YamlNode ExpandRecord(const ContentSource& source, const ContentCatalogue& catalogue, const YamlNames& constants,
                      ContentErrors& errors);

// A shorter way to write the values of one type, such as "#38D6FF" for a colour. It is asked first, and returns false
// to leave the node to the field list. A constant of this type registers it.
struct YamlShortForm {
    using Read = bool (*)(const YamlNode& node, void* value, FieldReader& reader);

    YamlShortForm(const ValueType& (*type)(), Read read);
};

// Finds the faults of a record that its field list cannot know of, such as a name that leads nowhere. It runs once the
// record has been read from a map. A constant of this type registers it.
struct YamlCheck {
    using Check = void (*)(const YamlNode& node, const void* record, ContentErrors& errors);

    YamlCheck(const std::type_info& type, Check check);
};

} // namespace corvane
