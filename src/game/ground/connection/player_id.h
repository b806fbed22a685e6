#pragma once

#include "base/format.h"
#include "game/ground/content/assets/asset_links.h"

#include <compare>
#include <cstdint>
#include <functional>

namespace corvane {

// Names a player: a real one, or one that the client generates from the number.
struct PlayerId {
    int32_t Id = 0;

    static const PlayerId Invalid;
    static constexpr auto StoredAs() { return &PlayerId::Id; }

    constexpr PlayerId() = default;
    constexpr explicit PlayerId(int32_t id) : Id(id) {}

    constexpr bool IsReal() const { return Id > 0; }
    constexpr bool IsFake() const { return Id < -2; }
    constexpr explicit operator int32_t() const { return Id; }
    auto operator<=>(const PlayerId&) const = default;
    std::string ToString() const { return ToText(Id); }
};

inline constexpr PlayerId PlayerId::Invalid{};

// The picture that a player has chosen; `Default` if none.
struct AvatarId {
    int32_t Id = 0;

    static const AvatarId Default;
    static constexpr auto StoredAs() { return &AvatarId::Id; }

    constexpr AvatarId() = default;
    constexpr explicit AvatarId(int32_t id) : Id(id) {}

    // From the social config, which the social side defines.
    SpriteLink Icon() const;
    static AvatarId Random();

    constexpr explicit operator int32_t() const { return Id; }
    auto operator<=>(const AvatarId&) const = default;
    std::string ToString() const { return Args("(Avatar){{Id={0}}}", Id); }
};

inline constexpr AvatarId AvatarId::Default{};

// The flag that a player has chosen; `Default` if none.
struct CountryId {
    int32_t Id = 0;

    static const CountryId Default;
    static constexpr auto StoredAs() { return &CountryId::Id; }

    constexpr CountryId() = default;
    constexpr explicit CountryId(int32_t id) : Id(id) {}

    SpriteLink Icon() const;
    static CountryId Random();

    constexpr explicit operator int32_t() const { return Id; }
    auto operator<=>(const CountryId&) const = default;
    std::string ToString() const { return Args("(Country){{Id={0}}}", Id); }
};

inline constexpr CountryId CountryId::Default{};

} // namespace corvane

template <>
struct std::hash<corvane::PlayerId> {
    size_t operator()(corvane::PlayerId id) const { return static_cast<size_t>(id.Id); }
};
