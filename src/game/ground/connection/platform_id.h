/*
 * Holds a 32-bit platform number in a type of its own, with explicit conversions, ordering, a hash
 * and a text for logs.
 */
#pragma once

#include "base/format.h"

#include <compare>
#include <cstdint>
#include <functional>

namespace corvane {

// Names one carrier platform that the player owns. 0 is a platform like any other.
struct PlatformId {
    int32_t Id = 0;

    static const PlatformId Invalid;
    static constexpr auto StoredAs() { return &PlatformId::Id; }

    constexpr PlatformId() = default;
    constexpr explicit PlatformId(int32_t id) : Id(id) {}

    // Only -1 fails. A default-constructed id is 0 and passes, so an id that was never set cannot
    // be told from platform 0.
    constexpr bool Valid() const { return Id != -1; }
    constexpr explicit operator int32_t() const { return Id; }
    auto operator<=>(const PlatformId&) const = default;
    std::string ToString() const { return Args("(PlatformId){{ Id={0} }}", Id); }
};

inline constexpr PlatformId PlatformId::Invalid{-1};

} // namespace corvane

template <>
struct std::hash<corvane::PlatformId> {
    size_t operator()(corvane::PlatformId id) const { return static_cast<size_t>(id.Id); }
};
