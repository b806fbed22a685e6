#pragma once

#include "base/format.h"

#include <compare>
#include <cstdint>
#include <functional>

namespace corvane {

// Names a config record of any class in what the client and the game server exchange.
struct ResourceId {
    uint32_t Id = 0;

    static const ResourceId Invalid;
    static constexpr auto StoredAs() { return &ResourceId::Id; }

    constexpr ResourceId() = default;
    constexpr explicit ResourceId(uint32_t id) : Id(id) {}

    constexpr bool Valid() const { return Id != 0; }
    constexpr explicit operator uint32_t() const { return Id; }
    auto operator<=>(const ResourceId&) const = default;
    std::string ToString() const { return Args("(ResourceId){{ Id={0} }}", Id); }
};

inline constexpr ResourceId ResourceId::Invalid{};

} // namespace corvane

template <>
struct std::hash<corvane::ResourceId> {
    size_t operator()(corvane::ResourceId id) const { return id.Id; }
};
