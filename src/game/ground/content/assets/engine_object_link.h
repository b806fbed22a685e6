#pragma once

#include "engine/scene/instantiate.h"
#include "game/ground/app/loop/future.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

// How a loaded T is held: an asset is shared, while a template and its components belong to their bundle.
template <class T>
using Loaded = std::conditional_t<std::derived_from<T, Component> || std::same_as<T, SceneObject>, Ref<T>, Ptr<T>>;

namespace detail {

// Through the run's asset manager. A component is found on the template with that id.
Ptr<Object> LoadLinked(uint32_t id, AssetClass type, bool isComponent);
Routine LoadLinked(ObjectLinkBase link, AssetClass type, bool isComponent, bool isStrict,
                   Callback<void(Ptr<Object>)> done);
[[noreturn]] void ThrowObjectNotFound(const ObjectLinkBase& link);

} // namespace detail

// Null if the asset is missing.
template <class T>
Loaded<T> Load(AssetId<T> assetId) {
    return detail::LoadLinked(assetId.Id, AssetClass::Of<T>(), std::derived_from<T, Component>).template As<T>();
}

// A reference from a record or a component to an asset or a template. It holds only the id and loads nothing until it
// is used. T need only be declared until then.
template <class T, bool IsStrict>
class EngineObjectLinkAbstract : public ObjectLinkBase {
public:
    static LinkInfo Link() { return {LinkKind::Asset, &typeid(T*), IsStrict}; }

    EngineObjectLinkAbstract() = default;
    EngineObjectLinkAbstract(AssetId<T> id) : ObjectLinkBase(id.Id) {}

    AssetId<T> Id() const { return AssetId<T>(_id); }
    operator AssetId<T>() const { return Id(); }
    // Empty if the asset database does not know the id.
    std::string Path() const { return ResourceSystem::Exists(_id) ? ToString() : ""; }

    // If the asset is missing, a strict link throws and a plain one gives null.
    auto Config() const {
        Loaded<T> object = corvane::Load(Id());
        if (IsStrict && !object)
            detail::ThrowObjectNotFound(*this);
        return object;
    }
    auto operator->() const { return Config(); }

    // So that a later use finds it ready.
    void Preload() const { corvane::Load(Id()); }

    // Over frames. The future is completed in every case, before a strict link throws.
    template <class Result>
    Routine Load(Ptr<Future<Result>> future) const {
        return detail::LoadLinked(*this, AssetClass::Of<T>(), std::derived_from<T, Component>, IsStrict,
                                  {Owner::None(), [future](Ptr<Object> object) { future->Complete(object.As<T>()); }});
    }

    // A live copy of the template; null for a plain link that leads nowhere.
    Ref<T> Instantiate(Ref<SceneObject> parent = nullptr, Keep keep = Keep::LocalPlacement) const {
        const Ref<T> original = Config();
        return original ? corvane::Instantiate(original, parent, keep) : nullptr;
    }
};

// The content compiler refuses to leave one unset.
template <class T>
class EngineObjectLinkSafe : public EngineObjectLinkAbstract<T, true> {
public:
    using EngineObjectLinkAbstract<T, true>::EngineObjectLinkAbstract;
};

template <class T>
class EngineObjectLink : public EngineObjectLinkAbstract<T, false> {
public:
    using EngineObjectLinkAbstract<T, false>::EngineObjectLinkAbstract;
    EngineObjectLink() = default;
    EngineObjectLink(const EngineObjectLinkSafe<T>& strict) : EngineObjectLink(strict.Id()) {}

    static const EngineObjectLink Empty;

    // The strict link to the same asset; nothing if this one is empty.
    std::optional<EngineObjectLinkSafe<T>> TrySafe() const {
        return *this ? std::optional(EngineObjectLinkSafe<T>(this->Id())) : std::nullopt;
    }
};

template <class T>
inline const EngineObjectLink<T> EngineObjectLink<T>::Empty{};

// A scene, by its path.
class SceneLink {
public:
    static constexpr auto StoredAs() { return &SceneLink::_path; }
    static LinkInfo Link() { return {LinkKind::Scene}; }

    SceneLink() = default;
    explicit SceneLink(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    bool operator==(const SceneLink&) const = default;

private:
    std::string _path;
};

} // namespace corvane
