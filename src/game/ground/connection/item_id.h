/*
 * Wraps an item's number in a type of its own, with explicit conversions both ways, so that it
 * can't be mixed up with other integers.
 */
#pragma once

#include "base/format.h"

#include <compare>
#include <cstdint>
#include <functional>

namespace corvane {

// Names one item instance in the player's inventory.
struct ItemId {
    // A default id is 0, which differs from Invalid, whose value is -1.
    int64_t Id = 0;

    static constexpr int32_t InvalidId = -1;
    static const ItemId Invalid;
    static constexpr auto StoredAs() { return &ItemId::Id; }

    constexpr ItemId() = default;
    constexpr explicit ItemId(int64_t id) : Id(id) {}

    constexpr explicit operator int64_t() const { return Id; }
    auto operator<=>(const ItemId&) const = default;
    std::string ToString() const { return Args("(ItemId){{ Id={0} }}", Id); }
};

inline constexpr ItemId ItemId::Invalid{InvalidId};

} // namespace corvane

template <>
struct std::hash<corvane::ItemId> {
    size_t operator()(corvane::ItemId id) const { return static_cast<size_t>(id.Id); }
};
