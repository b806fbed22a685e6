/*
 * Ties the enumerators of an enum to their names. CORVANE_ENUM or CORVANE_FLAGS defines an
 * EnumInfoOf overload that builds one EnumInfo on the first call and returns the same one from
 * then on. The templates ToString and ParseEnum find that overload through the enum's type,
 * convert to or from int64_t and leave the rest to EnumInfo. An enum without such an overload does
 * not satisfy NamedEnum, so they do not accept it.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvane {

// The names of an enum's values, for authoring and for texts.
class EnumInfo {
public:
    struct Entry {
        // A view into the list of names, so that text has to live as long as the EnumInfo. The
        // macros pass a string literal.
        std::string_view Name;
        int64_t Value;
    };

    // `names` holds the names of `values`, parted by commas.
    template <class E>
    EnumInfo(std::string_view name, bool isFlags, std::string_view names, std::initializer_list<E> values)
        : _name(name), _isFlags(isFlags) {
        // Names and values are paired by position, so both lists need the same order and length.
        for (const E value : values)
            AddNext(names, static_cast<int64_t>(value));
    }

    std::string_view Name() const { return _name; }
    bool IsFlags() const { return _isFlags; }
    const std::vector<Entry>& Entries() const { return _entries; }

    // The value's name; for flags the names joined by ", "; the number if it has no name.
    std::string ToString(int64_t value) const;

    // The reverse of ToString.
    std::optional<int64_t> Parse(std::string_view text) const;

private:
    void AddNext(std::string_view& names, int64_t value);

    std::string_view _name;
    bool _isFlags;
    // The order counts, because ToString takes entries as they come. With the values 1, 2, 3 and 4
    // in that order, 7 is written as the names of 1, 2 and 4; with 3 in front, as those of 3 and
    // 4.
    std::vector<Entry> _entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumInfoOf(value); };

template <NamedEnum E>
std::string ToString(E value) {
    return EnumInfoOf(value).ToString(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    const std::optional<int64_t> value = EnumInfoOf(E()).Parse(text);
    // Parse accepts a number that belongs to no entry, so the result may be a value without an
    // enumerator.
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Whether every bit of `flag` is set in `value`.
template <NamedEnum E>
constexpr bool HasFlag(E value, E flag) {
    // If the flag has several bits, all of them must be set, and a flag of 0 gives true for every
    // value. The enum needs an & operator, which CORVANE_FLAGS defines.
    return (value & flag) == flag;
}

} // namespace corvane

// The text of the names and the list of values come from the same arguments, which keeps them in
// step. The using enum line lets those arguments be bare enumerator names.
#define CORVANE_ENUM_NAMES(Type, isFlags, ...)                                                                         \
    [[maybe_unused]] inline const ::corvane::EnumInfo& EnumInfoOf(Type) {                                              \
        using enum Type;                                                                                               \
        static const ::corvane::EnumInfo info(#Type, isFlags, #__VA_ARGS__, {__VA_ARGS__});                            \
        return info;                                                                                                   \
    }

// Gives an enum its names. It stands in the enum's namespace: CORVANE_ENUM(Body::Layer, Default, NormalEnemy)
#define CORVANE_ENUM(Type, ...) CORVANE_ENUM_NAMES(Type, false, __VA_ARGS__)

// The same for an enum of bits, which also gets the bit operators.
#define CORVANE_FLAGS(Type, ...)                                                                                       \
    CORVANE_ENUM_NAMES(Type, true, __VA_ARGS__)                                                                        \
    [[maybe_unused]] constexpr Type operator|(Type a, Type b) {                                                        \
        return Type(int64_t(a) | int64_t(b));                                                                          \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Type operator&(Type a, Type b) {                                                        \
        return Type(int64_t(a) & int64_t(b));                                                                          \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Type operator~(Type a) {                                                                \
        return Type(~int64_t(a));                                                                                      \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Type& operator|=(Type& a, Type b) {                                                     \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Type& operator&=(Type& a, Type b) {                                                     \
        return a = a & b;                                                                                              \
    }
