/*
 * Holds a 64-bit number in a type of its own, which compares, hashes and prints like the number
 * but converts to and from it only explicitly.
 */
#pragma once

#include "base/format.h"

#include <compare>
#include <cstdint>
#include <functional>

namespace corvane {

// Names one mail.
struct MailId {
    int64_t Id = 0;

    static const MailId Invalid;
    static constexpr auto StoredAs() { return &MailId::Id; }

    constexpr MailId() = default;
    constexpr explicit MailId(int64_t id) : Id(id) {}

    constexpr explicit operator int64_t() const { return Id; }
    auto operator<=>(const MailId&) const = default;
    std::string ToString() const { return ToText(Id); }
};

// A default-constructed id holds 0 and so does not equal this one.
inline constexpr MailId MailId::Invalid{-1};

} // namespace corvane

template <>
struct std::hash<corvane::MailId> {
    size_t operator()(corvane::MailId id) const { return static_cast<size_t>(id.Id); }
};
