#pragma once

#include "base/ordered_map.h"
#include "game/ground/app/container/container.h"

#include <optional>
#include <span>

namespace corvane {

// The managers that one start of the container initialises. Their order breaks ties among requirements, and shutdown
// runs against it.
class AppModule {
public:
    // A named place for a manager, which may still be empty.
    struct Slot {
        std::string_view Name;
        std::optional<Service> Manager;
    };

    using Implementations = OrderedMap<ServiceType, Service (*)()>;

    const OrderedMap<ServiceType, Service>& Managers() const { return _managers; }

    // Throws if the type has a manager already.
    void AddManager(Service manager);
    template <class T>
    void AddManager(const Ptr<T>& manager) {
        AddManager(Service::Of(manager));
    }

    void CollectManagers(std::span<const Slot> slots);

    // Adds what the managers require and the module lacks, and so on, as far as `implementations` knows how.
    void AddDependencies(const Implementations& implementations);

    // Fills those injected fields of the object that are empty and name one of these managers.
    void ApplyManagers(Object& instance) const;

    // What any of the managers requires.
    OrderedSet<ServiceType> GetRequired() const;

private:
    OrderedMap<ServiceType, Service> _managers;
};

} // namespace corvane
