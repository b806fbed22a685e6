#pragma once

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

// A line of a field list with its marks worked out, so that reading a message looks nothing up.
struct WireField {
    const FieldInfo* Info;
    std::string Key;  // In the generated JSON form and in texts: the name with a small first letter.
    std::string Path; // In the plain JSON form.
    JsonMode Mode;

    const ValueType& Type() const { return *Info->Type; }
};

// All that the serializers know of one class, and the registry of these. The registry is built at its first use from
// the rows of every WireTypes, and is only read afterwards, so any thread may use it.
class WireClass {
public:
    WireClass(std::string_view scope, const WireType& row);

    // Each throws StateError for a class that is not registered.
    static const WireClass& Of(const std::type_info& type);
    static const WireClass& Of(const ClassInfo& info);
    static const WireClass& Of(const Object& record) { return Of(typeid(record)); }

    // Each gives null if there is no such class.
    static const WireClass* FindByName(std::string_view fullName);
    static const WireClass* FindById(int64_t typeId);
    static const WireClass* FindResponse(std::string_view shortName); // Among the answers and events.
    static const WireClass* FindRequest(std::string_view action);
    // Among the classes below this one. The first letter may be in either case.
    const WireClass* FindKind(std::string_view kind) const;

    static const std::vector<const WireClass*>& All();

    // Whether the plain JSON form tells the classes below this one apart by "_class".
    bool HasKinds() const { return !_kinds.empty(); }

    // A new record for a place that is declared to hold `declared`, or anything if that is null. Throws FormatError
    // if this class does not belong there or cannot be made, since a peer has named it.
    Ptr<Object> Create(const WireClass* declared = nullptr) const;

    const WireType Row;
    const ClassInfo& Info;
    std::string FullName;  // "Game.Server.Response.LoginResponse+Data"
    std::string ShortName; // "Data"

    // Both have the fields of the bases first. A class's own are as listed in the one, and sorted by name in the other.
    std::vector<WireField> PlainFields;
    std::vector<WireField> GeneratedFields;

private:
    friend class WireRegistry;

    std::vector<const WireClass*> _kinds;
};

// "DailyBonus" gives "dailyBonus".
std::string LowerFirst(std::string_view name);

} // namespace corvane
