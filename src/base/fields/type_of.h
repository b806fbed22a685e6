/*
 * Builds the run-time description of a C++ type when TypeOf is first called for it. TypeOf passes
 * a null pointer of the type to DescribeValue, whose overloads and branches choose the ValueKind
 * and fill in callbacks that work on a value through its address. Containers, optionals, ids and
 * enums refer to the descriptions of what they hold, so those are built first. The callbacks cast
 * from void pointers without a check, so a caller must pass the address of exactly the described
 * type.
 */
#pragma once

#include "base/date_time.h"
#include "base/fields/class_info.h"
#include "base/fields/describe.h"
#include "base/fields/math_fields.h"
#include "base/guid.h"
#include "base/ordered_map.h"

#include <bit>
#include <optional>
#include <vector>

namespace corvane {

// The description of a type that can stand in a field list:
//  - a bool, a number, a string, a date, a time span, a GUID or an enum;
//  - an id: a class with `static constexpr auto StoredAs() { return &ItemId::Value; }`, and for a link to content also
//    `static LinkInfo Link()`;
//  - an optional, a vector or an OrderedMap of these;
//  - a class with a Describe function, by value or owned through a Ptr;
//  - a Ref, or a Ptr to a class that has `static constexpr bool IsShared = true`.
template <class T>
const ValueType& TypeOf();

namespace detail {

void Inherit(ClassInfo& info, const ClassInfo& base, ptrdiff_t baseOffset);
FieldInfo& AddField(ClassInfo& info, std::string_view name, const ValueType& type, ptrdiff_t offset);

// Gives the number of bytes into T at which its B part begins: 0 if both are the same class, 16 if
// B lies behind 16 bytes of other bases. This relies on a data member pointer being a plain
// offset, as in the Itanium C++ ABI, where null is -1 and so offset 0 is converted like any other.
template <class T, class B>
ptrdiff_t BaseOffset() {
    // Converting a member pointer adds the base's offset, and does not compile for a virtual base.
    const char T::* first = std::bit_cast<char B::*>(ptrdiff_t{0});
    return std::bit_cast<ptrdiff_t>(first);
}

// A described type must be default constructible and copy assignable, or these callbacks do not
// compile.
template <class T>
constexpr ValueType Basics(ValueKind kind) {
    return {kind, []() -> void* { return new T(); }, [](void* value) { delete static_cast<T*>(value); },
            [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); }};
}

// Relies on ValueKind listing the integers by width from Int8 on, each signed one before its
// unsigned twin. For uint32_t, bit_width(4) is 3, so widthStep is 2 and the result is Int8 + 4 +
// 1, which is UInt32.
template <class T>
constexpr ValueKind IntegerKind() {
    constexpr int widthStep = std::bit_width(sizeof(T)) - 1;
    return static_cast<ValueKind>(static_cast<int>(ValueKind::Int8) + 2 * widthStep + std::is_unsigned_v<T>);
}

// An empty holder and one whose object is no longer alive both read as null.
template <class Holder>
Object* GetTarget(const void* value) {
    Life* life = static_cast<const Holder*>(value)->GetLife();
    return life && life->IsAlive() ? life->Target() : nullptr;
}

template <class Holder>
bool SetTarget(void* value, Object* object) {
    // A null object also casts to null, so the test below looks at both pointers: null clears the
    // holder, while an object of another class is refused before anything is assigned.
    auto* target = dynamic_cast<typename Holder::Target*>(object);
    if (object && !target)
        return false;
    *static_cast<Holder*>(value) = target;
    return true;
}

template <class Holder>
ReferenceType DescribeReference(bool isShared) {
    return {Basics<Holder>(ValueKind::Reference), typeid(typename Holder::Target), isShared, &GetTarget<Holder>,
            &SetTarget<Holder>};
}

// The order of the tests matters. A bool is integral too and would come out as UInt8, and a named
// enum would lose its names in the branch for all enums. The parameter only selects the overload
// and is not dereferenced.
template <class T>
auto DescribeValue(T*) {
    if constexpr (std::is_same_v<T, bool>) {
        return Basics<T>(ValueKind::Bool);
    } else if constexpr (std::is_integral_v<T>) {
        return Basics<T>(IntegerKind<T>());
    } else if constexpr (std::is_floating_point_v<T>) {
        return Basics<T>(std::is_same_v<T, float> ? ValueKind::Float : ValueKind::Double);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Basics<T>(ValueKind::String);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Basics<T>(ValueKind::DateTime);
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        return Basics<T>(ValueKind::TimeSpan);
    } else if constexpr (std::is_same_v<T, Guid>) {
        return Basics<T>(ValueKind::Guid);
    } else if constexpr (NamedEnum<T>) {
        return EnumType{Basics<T>(ValueKind::Enum), TypeOf<std::underlying_type_t<T>>(), &EnumInfoOf(T())};
    } else if constexpr (std::is_enum_v<T>) {
        return EnumType{Basics<T>(ValueKind::Enum), TypeOf<std::underlying_type_t<T>>(), nullptr};
    } else if constexpr (requires { T::StoredAs(); }) {
        using Inner = std::remove_cvref_t<decltype(std::declval<T&>().*T::StoredAs())>;
        // An id without Link() keeps the default, LinkKind::None.
        LinkInfo link;
        if constexpr (requires { T::Link(); })
            link = T::Link();
        return IdType{Basics<T>(ValueKind::Id), TypeOf<Inner>(),
                      [](void* value) -> void* { return &(static_cast<T*>(value)->*T::StoredAs()); }, link};
    } else {
        static_assert(
            requires { &T::Describe; } || requires(Fields<T>& f) { Describe(f); },
            "This type cannot stand in a field list: it has no Describe function");
        // Only the address of ClassOf is stored. Calling it here would make a record that lists a
        // vector of itself enter its own static initialization again.
        return RecordType{Basics<T>(ValueKind::Record), &ClassOf<T>};
    }
}

template <class T>
auto DescribeValue(Ref<T>*) {
    return DescribeReference<Ref<T>>(false);
}

template <class T>
auto DescribeValue(Ptr<T>*) {
    // For an incomplete class the test of IsShared would quietly come out false, so completeness
    // is checked first.
    static_assert(sizeof(T) > 0, "Include the header of the class that the field points to");
    // IsShared must exist and be true; a class that sets it to false is owned like one without it.
    if constexpr (requires { requires T::IsShared; }) {
        return DescribeReference<Ptr<T>>(true);
    } else {
        return OwnedType{Basics<Ptr<T>>(ValueKind::Owned), &ClassOf<T>, &GetTarget<Ptr<T>>, &SetTarget<Ptr<T>>};
    }
}

// Emplace puts a default value in place of a present one, so the caller has to fill in all of it.
template <class T>
auto DescribeValue(std::optional<T>*) {
    using Optional = std::optional<T>;
    return OptionalType{Basics<Optional>(ValueKind::Optional), TypeOf<T>(),
                        [](const void* value) -> const void* {
                            const auto& optional = *static_cast<const Optional*>(value);
                            return optional ? &*optional : nullptr;
                        },
                        [](void* value) -> void* { return &static_cast<Optional*>(value)->emplace(T()); },
                        [](void* value) { static_cast<Optional*>(value)->reset(); }};
}

// The index is not checked and must be below the size. Resizing can move the elements, so
// addresses taken earlier do not outlive it.
template <class T>
auto DescribeValue(std::vector<T>*) {
    using List = std::vector<T>;
    return ListType{Basics<List>(ValueKind::List),
                    TypeOf<T>(),
                    [](const void* list) { return static_cast<const List*>(list)->size(); },
                    [](void* list, size_t size) { static_cast<List*>(list)->resize(size); },
                    [](void* list, size_t index, void (*visit)(void*, void*), void* context, bool writes) {
                        List& elements = *static_cast<List*>(list);
                        if constexpr (std::is_same_v<T, bool>) {
                            // A std::vector<bool> packs its bits, so the visitor gets a local
                            // copy, which ends with the visit and is stored back only if `writes`
                            // is set.
                            bool element = elements[index];
                            visit(&element, context);
                            if (writes)
                                elements[index] = element;
                        } else {
                            // Here the visitor gets the element itself, so a change through the
                            // pointer lasts whatever `writes` says.
                            visit(&elements[index], context);
                        }
                    },
                    [](void* list) -> void* {
                        if constexpr (std::is_same_v<T, bool>)
                            return nullptr;
                        else
                            return static_cast<List*>(list)->data();
                    }};
}

template <class K, class V>
auto DescribeValue(OrderedMap<K, V>*) {
    using Map = OrderedMap<K, V>;
    return MapType{Basics<Map>(ValueKind::Map),
                   TypeOf<K>(),
                   TypeOf<V>(),
                   [](const void* map) { return static_cast<const Map*>(map)->size(); },
                   [](void* map) { static_cast<Map*>(map)->Clear(); },
                   [](const void* map, const MapType::Visitor& visit) {
                       for (const auto& [key, value] : *static_cast<const Map*>(map))
                           visit(&key, &value);
                   },
                   [](void* map, const void* key) -> void* {
                       Map& entries = *static_cast<Map*>(map);
                       const K& typedKey = *static_cast<const K*>(key);
                       // Contains is asked first because indexing alone would hand out the value
                       // of an existing entry. With a duplicate key the first entry stays as it
                       // is.
                       return entries.Contains(typedKey) ? nullptr : &entries[typedKey];
                   }};
}

} // namespace detail

template <class T>
const ValueType& TypeOf() {
    // `auto` keeps the derived type, such as ListType; a static of type ValueType would cut off
    // the part that As() casts to. As a local static it is built once, even if several threads
    // come first together.
    static const auto type = detail::DescribeValue(static_cast<T*>(nullptr));
    return type;
}

// The common ones are compiled once.
extern template const ValueType& TypeOf<bool>();
// Each type listed here needs its explicit instantiation in value_type.cpp, or the linker finds no
// definition.
extern template const ValueType& TypeOf<int32_t>();
extern template const ValueType& TypeOf<float>();
extern template const ValueType& TypeOf<std::string>();
extern template const ValueType& TypeOf<std::optional<std::string>>();
extern template const ValueType& TypeOf<std::vector<int32_t>>();
extern template const ValueType& TypeOf<std::vector<std::string>>();

} // namespace corvane
