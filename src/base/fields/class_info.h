#pragma once

#include "base/fields/value_type.h"

#include <any>
#include <optional>
#include <vector>

namespace corvane {

// Marks that one format or tool puts on a field or a class, such as a JSON key or a type id. Each is a small struct.
class Attributes {
public:
    template <class A>
    void Add(A attribute) {
        _values.emplace_back(std::move(attribute));
    }

    template <class A>
    const A* Find() const {
        for (const std::any& value : _values)
            if (const A* attribute = std::any_cast<A>(&value))
                return attribute;
        return nullptr;
    }

private:
    std::vector<std::any> _values;
};

// Marks a class whose authors may leave its strict links empty: each one is filled by the feature that reads it.
struct LinksMayBeEmpty {};

// One line of a field list.
struct FieldInfo {
    std::string_view Name;
    const ValueType* Type;
    ptrdiff_t Offset; // From the start of the class whose ClassInfo lists it.
    bool IsRequired = false;
    Attributes Marks;

    void* In(void* object) const { return static_cast<std::byte*>(object) + Offset; }
    const void* In(const void* object) const { return static_cast<const std::byte*>(object) + Offset; }

    // Content must give this field a value.
    FieldInfo& Required() {
        IsRequired = true;
        return *this;
    }
    template <class A>
    FieldInfo& With(A attribute) {
        Marks.Add(std::move(attribute));
        return *this;
    }
};

// A method that content can call by name: from a button, a clip's event or a broadcast.
struct MethodInfo {
    std::string_view Name;
    const ValueType* Parameter; // Null if it takes none.
    std::function<void(Object& target, const void* argument)> Invoke;

    // Calls it with the argument read from text; an empty text gives the default value.
    void InvokeWithText(Object& target, std::string_view argument) const;
};

// A class's field list as data. Every format, the cloner and the animator walk this, so none of them is instantiated
// for each class. Build one with a Describe function (see fields.h).
class ClassInfo {
public:
    std::string Name;
    const std::type_info* Type = nullptr;
    const ClassInfo* Base = nullptr;
    ptrdiff_t BaseOffset = 0;

    // The base classes' fields come first; the last OwnFieldCount are the class's own.
    std::vector<FieldInfo> Fields;
    size_t OwnFieldCount = 0;
    std::vector<MethodInfo> Methods; // Those of the base classes too.
    Attributes Marks;                // Not inherited.

    // Authors may write the fields as a list, in order: [x, y].
    bool IsPositional = false;

    // Null for a class that is abstract, or no Object, or needs arguments.
    Ptr<Object> (*Create)() = nullptr;

    // The address that the fields' offsets count from. `object` must be of this class.
    void* AddressOf(Object& object) const { return reinterpret_cast<std::byte*>(&object) - ObjectOffset; }
    const void* AddressOf(const Object& object) const { return AddressOf(const_cast<Object&>(object)); }
    ptrdiff_t ObjectOffset = 0;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    // The same class, or one below it by way of Base.
    bool IsA(const ClassInfo& other) const;

    // The same class, or one derived from the class or interface of this name, whether that has a field list or not.
    bool IsA(std::string_view name) const;
};

// A field inside a class or the records that it holds by value, found by a path such as "Color.a". Curves write
// numbers, bools and enums through it.
class FieldPath {
public:
    static std::optional<FieldPath> Find(const ClassInfo& info, std::string_view path);

    const ValueType& Type() const { return *_type; }
    void* In(void* object) const { return static_cast<std::byte*>(object) + _offset; }

    bool IsNumeric() const;
    float Get(const void* object) const;
    void Set(void* object, float value) const;

private:
    const ValueType* _type = nullptr;
    ptrdiff_t _offset = 0;
};

// The classes that can be made by name, or met behind a pointer to their base. See Registered in fields.h.
namespace Classes {

using Getter = const ClassInfo& (*)();

void Register(const std::type_info& type, Getter getter);

const ClassInfo* Find(std::string_view name);
const ClassInfo* Find(const std::type_info& type);

// The list of the object's own class. Throws if that class is not registered.
const ClassInfo& Of(const Object& object);

// Every registered class, by name.
std::vector<const ClassInfo*> All();

} // namespace Classes

} // namespace corvane
