#pragma once

#include "game/ground/connection/serialization/wire_class.h"

namespace corvane {

// The generated form as JSON: each field under its own name with a small first letter, in the generated order, and a
// "$type" in every record that could be of several classes. Reading also finds a field that a server has nested under
// "response" or "data", and a class that it names only by "request", "event" or "_class".
class GeneratedJsonForm {
public:
    explicit GeneratedJsonForm(bool useTypeId) : _useTypeId(useTypeId) {}

    // A record of the class that `json` names, which must be `declared` or below it unless that is null.
    Ptr<Object> ReadTagged(JsonView json, const WireClass* declared) const;
    Ptr<Object> Read(JsonView json, const WireClass& type) const;
    // A request of the class that its "request" names, found where its other fields are found: UnknownRequest if that
    // names none.
    Ptr<Object> ReadRequest(JsonView json) const;

    void WriteTagged(JsonBuilder json, const Object& record) const;
    void Write(JsonBuilder json, const Object& record) const;

private:
    const WireClass* FindType(JsonView json, const WireClass* declared) const;
    void ReadFields(JsonView json, const WireClass& type, void* record) const;
    void ReadValue(JsonView json, const ValueType& type, void* value) const;
    void ReadList(JsonView json, const ListType& type, void* list) const;
    void WriteFields(JsonBuilder json, const WireClass& type, const void* record) const;
    void WriteValue(JsonBuilder json, const ValueType& type, const void* value) const;
    void WriteList(JsonBuilder json, const ListType& type, const void* list) const;

    bool _useTypeId; // Tags are type ids, not names.
};

} // namespace corvane
