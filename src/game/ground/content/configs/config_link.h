#pragma once

#include "game/ground/content/configs/resource_system.h"

namespace corvane {

// The id of a record of class T, as a plain value: the key of a map, or a field on the wire. T need only be declared
// until something is loaded.
template <class T>
struct ConfigId {
    uint32_t Id = 0;

    static const ConfigId Invalid;
    static constexpr auto StoredAs() { return &ConfigId::Id; }
    static LinkInfo Link() { return {LinkKind::Config, &typeid(T*)}; }

    constexpr ConfigId() = default;
    constexpr explicit ConfigId(uint32_t id) : Id(id) {}
    constexpr explicit ConfigId(ResourceId id) : Id(id.Id) {}

    template <detail::PointsTo<T> U>
    ConfigId(const Ptr<U>& record) : Id(record ? Owner(record).Lock().template As<ConfigBase>()->ConfigId() : 0) {}

    template <detail::PointsTo<T> U>
    constexpr ConfigId(ConfigId<U> other) : Id(other.Id) {}

    constexpr bool Valid() const { return Id != 0; }
    constexpr explicit operator ResourceId() const { return ResourceId(Id); }
    auto operator<=>(const ConfigId&) const = default;
    std::string ToString() const { return std::to_string(Id); }

    // Null if the record is missing.
    Ptr<T> Load() const { return ResourceSystem::Load<T>(Id); }
};

template <class T>
inline constexpr ConfigId<T> ConfigId<T>::Invalid{};

// What every link is, to a record or to an asset: an id, of which 0 means none.
class ObjectLinkBase {
public:
    static constexpr auto StoredAs() { return &ObjectLinkBase::_id; }

    uint32_t ConfigId() const { return _id; }
    void Initialize(uint32_t id) { _id = id; }

    // Whether it names anything, not whether that exists.
    explicit operator bool() const { return _id != 0; }
    bool operator==(const ObjectLinkBase&) const = default;
    std::string ToString() const { return _id == 0 ? "(null)" : ResourceSystem::NameOf(_id); }

protected:
    explicit ObjectLinkBase(uint32_t id = 0) : _id(id) {}

    uint32_t _id;
};

// A reference from one record to another. It holds only the id, and asks the database at each use.
template <class T>
class ConfigLinkAbstract : public ObjectLinkBase {
public:
    ConfigLinkAbstract() = default;
    ConfigLinkAbstract(corvane::ConfigId<T> id) : ObjectLinkBase(id.Id) {}
    template <detail::PointsTo<T> U>
    ConfigLinkAbstract(const Ptr<U>& record) : ConfigLinkAbstract(corvane::ConfigId<T>(record)) {}

    corvane::ConfigId<T> Id() const { return corvane::ConfigId<T>(_id); }
    operator corvane::ConfigId<T>() const { return Id(); }
    operator ResourceId() const { return ResourceId(_id); }

    // Null if the record is missing, also for a strict link.
    Ptr<T> Load() const { return Id().Load(); }

    bool operator==(const ConfigLinkAbstract& other) const { return _id == other._id; }
    bool operator==(corvane::ConfigId<T> id) const { return _id == id.Id; }
    bool operator==(ResourceId id) const { return _id == id.Id; }
    template <detail::PointsTo<T> U>
    bool operator==(const Ptr<U>& record) const {
        return *this == corvane::ConfigId<T>(record);
    }
};

// A link that must lead somewhere. The content compiler refuses to leave one unset.
template <class T>
class ConfigLinkSafe : public ConfigLinkAbstract<T> {
public:
    using ConfigLinkAbstract<T>::ConfigLinkAbstract;
    static LinkInfo Link() { return {LinkKind::Config, &typeid(T*), true}; }

    // Throws if the record is missing.
    Ptr<T> Config() const {
        Ptr<T> record = this->Load();
        if (!record)
            throw NullError("Config not found " + this->ToString());
        return record;
    }
    Ptr<T> operator->() const { return Config(); }
};

// A link that may be empty.
template <class T>
class ConfigLink : public ConfigLinkAbstract<T> {
public:
    using ConfigLinkAbstract<T>::ConfigLinkAbstract;
    ConfigLink() = default;
    ConfigLink(const ConfigLinkSafe<T>& strict) : ConfigLinkAbstract<T>(strict.Id()) {}

    static const ConfigLink Empty;
    static LinkInfo Link() { return corvane::ConfigId<T>::Link(); }

    Ptr<T> Config() const { return this->Load(); }
    Ptr<T> operator->() const { return Config(); }

    // The strict link to the same record; nothing if this one is empty.
    std::optional<ConfigLinkSafe<T>> TrySafe() const {
        return *this ? std::optional(ConfigLinkSafe<T>(this->Id())) : std::nullopt;
    }
};

template <class T>
inline const ConfigLink<T> ConfigLink<T>::Empty{};

} // namespace corvane

template <class T>
struct std::hash<corvane::ConfigId<T>> {
    size_t operator()(corvane::ConfigId<T> id) const { return id.Id; }
};

template <std::derived_from<corvane::ObjectLinkBase> Link>
struct std::hash<Link> {
    size_t operator()(const Link& link) const { return link.ConfigId(); }
};
