#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/app/container/service.h"

#include <vector>

namespace corvane {

template <class T>
class LazyProvider;

// Hands out the services of a run by the exact type that they are registered under.
class IContainer {
public:
    // Makes an instant; null for a type that is none.
    using InstantFactory = Service (*)();

    virtual ~IContainer() = default;

    // Rises whenever services are dropped.
    virtual int Version() const = 0;

    template <class T>
    void Add(const Ptr<T>& instance) {
        AddService(Service::Of(instance));
    }
    void Add(Service service) { AddService(std::move(service)); }

    // Throws if there is none.
    template <class T>
    Ref<T> Get(std::string_view target = {}) {
        Ref<T> found = GetOptional<T>();
        if (!found)
            ThrowNotFound(ServiceType::Of<T>(), target);
        return found;
    }

    template <class T>
    Ref<T> GetOptional() {
        InstantFactory factory = nullptr;
        if constexpr (std::derived_from<T, IInstant> && !std::is_abstract_v<T>)
            factory = [] { return Service::Of(Make<T>()); };
        const Service* service = Resolve(ServiceType::Of<T>(), factory);
        return service ? service->As<T>() : nullptr;
    }

    // Never makes an instant.
    template <class T>
    Ref<T> TryGet() {
        const Service* service = Resolve(ServiceType::Of<T>(), nullptr);
        return service ? service->As<T>() : nullptr;
    }

    template <class T>
    LazyProvider<T> GetProvider() const {
        return {};
    }

    virtual void Release() = 0;
    virtual void ReleaseScene() = 0;

protected:
    virtual void AddService(Service service) = 0;
    virtual const Service* Resolve(ServiceType type, InstantFactory factory) = 0;

private:
    [[noreturn]] static void ThrowNotFound(ServiceType type, std::string_view target);
};

// What one object needs of the container, as its Declare states it.
class Dependencies {
public:
    struct Field {
        ServiceType Type;
        std::string_view Name;
        bool IsInstant;
        std::function<void(IContainer& container, std::string_view target)> Fill;
        std::function<void(const Service& service)> FillIfEmpty;
        std::function<void()> Clear;
    };

    // Empty for an object that is no IDependent.
    static Dependencies Of(Object& object);

    // Managers that must be ready first. They need only be declared.
    template <class... T>
    void Require() {
        (AddRequirement(ServiceType::Of<T>()), ...);
    }

    // A field that is filled before any Init runs and emptied at release. A manager in it is required as well.
    template <class T>
    void Inject(Ref<T>& field, std::string_view name) {
        if constexpr (std::derived_from<T, IManager>)
            Require<T>();
        _fields.push_back(
            {ServiceType::Of<T>(), name, std::derived_from<T, IInstant>,
             [&field](IContainer& container, std::string_view target) { field = container.Get<T>(target); },
             [&field](const Service& service) { field = field ? field : service.As<T>(); },
             [&field] { field = nullptr; }});
    }

    const std::vector<ServiceType>& Requirements() const { return _requirements; }
    const std::vector<Field>& InjectedFields() const { return _fields; }

private:
    void AddRequirement(ServiceType type);

    std::vector<ServiceType> _requirements;
    std::vector<Field> _fields;
};

} // namespace corvane
