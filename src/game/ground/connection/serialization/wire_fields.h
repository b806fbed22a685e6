#pragma once

#include "base/fields/fields.h"
#include "game/ground/connection/serialization/json_view.h"

// What the source file of a message or a record needs: the marks for its field list, and its registration.
// See "Adding a request" in docs/protocol.md.
namespace corvane {

// ---- Marks on a field. JsonMode, in json_view.h, is one too.

// Where the plain JSON form keeps the field, if not under its name with a small first letter. Dots lead into objects.
struct JsonKey {
    std::string_view Path;
};

// The plain JSON form leaves the field out, or the record's own ReadJson and WriteJson see to it.
struct GeneratedOnly {};

// The name that gives the field its place in the generated forms, if not its own.
struct SortedAs {
    std::string_view Name;
};

// The text for logs leaves the field out.
struct NotInText {};

// ---- A mark on a class.

// The record's text for logs, in place of "(Class){ name=value, ... }". `$Name` stands for a field; an array shows as
// its elements joined by commas.
struct TextForm {
    std::string_view Template;
    std::string_view AbsentArray = "";
};

// ---- Registration.

// The beginnings of the names by which the generated forms tag a class.
namespace WireScope {
inline constexpr std::string_view Requests = "Game.Server.Request.";
inline constexpr std::string_view Responses = "Game.Server.Response.";
inline constexpr std::string_view Events = "Game.Server.Response.Events.";
inline constexpr std::string_view Data = "Game.Server.Data.";
inline constexpr std::string_view InServerData = "Game.Server.Data.ServerData+";
inline constexpr std::string_view Bases = "Core.Server.Response.";
} // namespace WireScope

inline constexpr uint32_t NoTypeId = 0;

// One row of WireTypes; see Wire.
struct WireType {
    const std::type_info* Type;
    Classes::Getter Class;
    uint32_t TypeId;
    std::string_view Name; // Within its scope. If empty, the class's own, with `+` between nested classes.
    std::string_view Kind; // The "_class" text that picks it in the plain JSON form, where a base is declared.

    void (*ReadJson)(void* record, JsonView json) = nullptr;
    void (*WriteJson)(const void* record, JsonBuilder json) = nullptr;
    std::string (*DebugText)(const void* record) = nullptr;

    WireType Named(std::string_view name) && { return Name = name, *this; }
    WireType OfKind(std::string_view kind) && { return Kind = kind, *this; }
};

// The row of a class. An irregular class has some of these members, of which the first two run after its listed fields:
//
//     void ReadJson(JsonView json);
//     void WriteJson(JsonBuilder json) const;
//     std::string DebugText() const;
template <class T>
WireType Wire(uint32_t typeId) {
    WireType row{&typeid(T), &ClassOf<T>, typeId};
    if constexpr (requires { &T::ReadJson; })
        row.ReadJson = [](void* record, JsonView json) { static_cast<T*>(record)->ReadJson(json); };
    if constexpr (requires { &T::WriteJson; })
        row.WriteJson = [](const void* record, JsonBuilder json) { static_cast<const T*>(record)->WriteJson(json); };
    if constexpr (requires { &T::DebugText; })
        row.DebugText = [](const void* record) { return static_cast<const T*>(record)->DebugText(); };
    return row;
}

// Makes classes known to the serializers. One constant of this type ends the source file of their field lists, and has
// a row for every message and every record in it.
class WireTypes {
public:
    template <class... Rows>
    WireTypes(std::string_view scope, const Rows&... rows) {
        (Add(scope, rows), ...);
    }

private:
    static void Add(std::string_view scope, const WireType& row);
};

} // namespace corvane
