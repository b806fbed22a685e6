#pragma once

#include "base/fields/enum_info.h"
#include "base/object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

class ClassInfo;

enum class ValueKind : uint8_t {
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    DateTime,
    TimeSpan,
    Guid,
    Enum,      // EnumType
    Id,        // IdType: a class that is stored as the one simple value inside it
    Optional,  // OptionalType: std::optional
    List,      // ListType: std::vector
    Map,       // MapType: OrderedMap
    Record,    // RecordType: a class with a field list, held by value
    Owned,     // OwnedType: a Ptr to a record that belongs to its holder, and may be of a derived class
    Reference, // ReferenceType: a Ref to anything, or a Ptr to something shared, such as an asset
};

// What a format needs to know of a field's type, with the operations that work on a value of it through its address.
// There is one instance for each type (see TypeOf), so two of them are compared by address.
struct ValueType {
    ValueKind Kind;
    void* (*New)();
    void (*Delete)(void* value);
    void (*Assign)(void* to, const void* from); // As by `=`, so an owned record is shared; CopyValue goes deep.

    // The description that belongs to Kind, as named in ValueKind.
    template <class T>
    const T& As() const {
        return static_cast<const T&>(*this);
    }

    bool IsInteger() const { return Kind >= ValueKind::Int8 && Kind <= ValueKind::UInt64; }
};

struct EnumType : ValueType {
    const ValueType& Underlying; // An integer at the same address.
    const EnumInfo* Names;       // Null for an enum without CORVANE_ENUM.
};

enum class LinkKind : uint8_t { None, Config, Asset, Scene };

// What an id stands for, so that authors can write a name and the content compiler can check it.
struct LinkInfo {
    LinkKind Kind = LinkKind::None;
    const std::type_info* TargetPointer = nullptr; // typeid(T*), which works while T is incomplete.
    bool Required = false;

    // The name of the class or interface linked to; empty when anything will do.
    std::string TargetName() const;
};

struct IdType : ValueType {
    const ValueType& Inner;
    void* (*InnerOf)(void* value);
    LinkInfo Link;

    const void* Read(const void* value) const { return InnerOf(const_cast<void*>(value)); }
};

struct OptionalType : ValueType {
    const ValueType& Inner;
    const void* (*Get)(const void* value); // Null when absent.
    void* (*Emplace)(void* value);
    void (*Reset)(void* value);
};

struct ListType : ValueType {
    const ValueType& Element;
    size_t (*Size)(const void* list);
    void (*Resize)(void* list, size_t size);
    // Elements are visited, not addressed, since those of a std::vector<bool> have no address.
    void (*VisitAt)(void* list, size_t index, void (*visit)(void* element, void* context), void* context, bool writes);
    void* (*Data)(void* list); // The elements side by side; null for bools.

    template <class F>
    void Read(const void* list, size_t index, F visit) const {
        VisitAt(const_cast<void*>(list), index, &Trampoline<F>, &visit, false);
    }
    template <class F>
    void Write(void* list, size_t index, F visit) const {
        VisitAt(list, index, &Trampoline<F>, &visit, true);
    }

private:
    template <class F>
    static void Trampoline(void* element, void* visit) {
        (*static_cast<F*>(visit))(element);
    }
};

struct MapType : ValueType {
    using Visitor = std::function<void(const void* key, const void* value)>;

    const ValueType& Key;
    const ValueType& Value;
    size_t (*Size)(const void* map);
    void (*Clear)(void* map);
    void (*ForEach)(const void* map, const Visitor& visit);
    void* (*Insert)(void* map, const void* key); // The new entry's value; null if the key is there already.
};

struct RecordType : ValueType {
    const ClassInfo& (*Class)();
};

struct OwnedType : ValueType {
    const ClassInfo& (*Class)(); // The declared class.
    Object* (*Get)(const void* value);
    bool (*Set)(void* value, Object* object); // False, with nothing changed, if the object is of another class.

    // The class of a record that this field holds: the declared one, or a registered one below it.
    const ClassInfo& ClassOf(const Object& record) const;
};

struct ReferenceType : ValueType {
    const std::type_info& Target;
    bool IsShared; // A Ptr.
    Object* (*Get)(const void* value);
    bool (*Set)(void* value, Object* object); // False, with nothing changed, if the object is of another class.
};

// A default value of a type that is known only at run time.
class BoxedValue {
public:
    explicit BoxedValue(const ValueType& type) : _type(type), _value(type.New()) {}
    BoxedValue(const BoxedValue&) = delete;
    BoxedValue& operator=(const BoxedValue&) = delete;
    ~BoxedValue() { _type.Delete(_value); }

    void* Get() const { return _value; }

private:
    const ValueType& _type;
    void* _value;
};

// An integer, a bool or an enum as 64 bits. Writing keeps the low bits.
int64_t ReadInteger(const ValueType& type, const void* value);
void WriteInteger(const ValueType& type, void* value, int64_t number);

// Sets a bool, a number, a string or an enum from its text. False if the text is no such value or does not fit.
bool ParseValue(const ValueType& type, void* value, std::string_view text);

// Gives the object that a copied reference is to point at.
using ReferenceMap = std::function<Object*(Object* original)>;

// Copies a value in depth: owned records are made anew, and references go through `remap` if there is one.
void CopyValue(const ValueType& type, void* to, const void* from, const ReferenceMap& remap = {});
void CopyFields(const ClassInfo& info, void* to, const void* from, const ReferenceMap& remap = {});

} // namespace corvane
