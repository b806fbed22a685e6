#pragma once

#include "base/fields/class_info.h"
#include "base/fields/type_of.h"

#include <bit>

namespace corvane {

// Writes the field list of T. A class states its list once, in its source file:
//
//     void Gun::Describe(Fields<Gun>& f) {
//         f.Base<Weapon>();
//         f("FireRate", &Gun::_fireRate);
//         f("Muzzle", &Gun::_muzzle).Required();
//         f.Method("Fire", &Gun::Fire);
//     }
//     const Registered<Gun> registered;
//
// Its header needs only `static void Describe(Fields<Gun>& f);` and base/fields/describe.h. A class that adds nothing
// to its base needs no Describe of its own.
template <class T>
class Fields {
public:
    explicit Fields(ClassInfo& info) : _info(info) {}

    // Takes over the fields and methods of a base class. It comes before the class's own.
    template <class B>
    void Base() {
        static_assert(std::derived_from<T, B>);
        detail::Inherit(_info, ClassOf<B>(), detail::BaseOffset<T, B>());
    }

    template <class M, class C>
    FieldInfo& operator()(std::string_view name, M C::* member) {
        // A pointer to a data member is its offset.
        const ptrdiff_t offset = detail::BaseOffset<T, C>() + std::bit_cast<ptrdiff_t>(member);
        return detail::AddField(_info, name, TypeOf<M>(), offset);
    }

    // Lists the fields of a record that is held by value as if they were the class's own.
    template <class M, class C>
    void Inline(M C::* member) {
        const ptrdiff_t offset = detail::BaseOffset<T, C>() + std::bit_cast<ptrdiff_t>(member);
        for (const FieldInfo& field : ClassOf<M>().Fields)
            detail::AddField(_info, field.Name, *field.Type, offset + field.Offset);
    }

    template <class R, class C>
    void Method(std::string_view name, R (C::*method)()) {
        _info.Methods.push_back({name, nullptr, [method](Object& target, const void*) {
                                     static_cast<void>((static_cast<T&>(target).*method)());
                                 }});
    }

    template <class R, class C, class A>
    void Method(std::string_view name, R (C::*method)(A)) {
        using Parameter = std::remove_cvref_t<A>;
        _info.Methods.push_back({name, &TypeOf<Parameter>(), [method](Object& target, const void* argument) {
                                     const auto& value = *static_cast<const Parameter*>(argument);
                                     static_cast<void>((static_cast<T&>(target).*method)(value));
                                 }});
    }

    // Marks the class itself.
    template <class A>
    void With(A attribute) {
        _info.Marks.Add(std::move(attribute));
    }

    // Lets authors write the fields as a list.
    void Positional() { _info.IsPositional = true; }

private:
    ClassInfo& _info;
};

namespace detail {

template <class B>
B* DescribedBy(void (*)(Fields<B>&));

template <class T>
ClassInfo BuildClass() {
    ClassInfo info;
    info.Name = TypeName(typeid(T));
    info.Type = &typeid(T);
    if constexpr (std::derived_from<T, Object>) {
        info.ObjectOffset = BaseOffset<T, Object>();
        if constexpr (std::is_default_constructible_v<T>)
            info.Create = []() -> Ptr<Object> { return Make<T>(); };
    }

    Fields<T> fields(info);
    if constexpr (requires { T::Describe(fields); }) {
        T::Describe(fields);
    } else if constexpr (requires { Describe(fields); }) {
        Describe(fields);
    } else if constexpr (requires { DescribedBy(&T::Describe); }) {
        fields.template Base<std::remove_pointer_t<decltype(DescribedBy(&T::Describe))>>();
    }

    // A family of classes can add what it derives from each member's type, as components do with their hooks.
    if constexpr (requires { T::template Annotate<T>(info); })
        T::template Annotate<T>(info);
    return info;
}

} // namespace detail

template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo info = detail::BuildClass<T>();
    return info;
}

// Makes classes known by name, so that content can make them and formats can find their lists behind a base pointer.
// One constant of this type stands in the classes' own source file.
template <class... T>
struct Registered {
    Registered() { (Classes::Register(typeid(T), &ClassOf<T>), ...); }
};

} // namespace corvane
