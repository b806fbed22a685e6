#pragma once

#include "game/ground/content/configs/resource_system.h"

namespace corvane {

// The class that a caller wants an asset to be, with its type erased.
struct AssetClass {
    const std::type_info* Type;
    bool (*Fits)(const Ptr<Object>& asset);

    template <class T>
    static AssetClass Of() {
        return {&typeid(T), [](const Ptr<Object>& asset) { return asset.Is<T>(); }};
    }

    std::string ToString() const { return TypeName(*Type); }
};

// The id of an asset of class T, as a plain value.
template <class T>
struct AssetId {
    uint32_t Id = 0;

    static const AssetId Invalid;
    static constexpr auto StoredAs() { return &AssetId::Id; }
    static LinkInfo Link() { return {LinkKind::Asset, &typeid(T*)}; }

    constexpr AssetId() = default;
    constexpr explicit AssetId(uint32_t id) : Id(id) {}

    constexpr bool Valid() const { return Id != 0; }
    auto operator<=>(const AssetId&) const = default;
    std::string ToString() const { return ResourceSystem::NameOf(Id); }
};

template <class T>
inline constexpr AssetId<T> AssetId<T>::Invalid{};

} // namespace corvane

template <class T>
struct std::hash<corvane::AssetId<T>> {
    size_t operator()(corvane::AssetId<T> id) const { return id.Id; }
};
