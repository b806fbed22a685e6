/*
 * Gathers managers under their registered type, keeps adding required ones that a given table can
 * make, and fills the empty injected fields of objects from the result. Both the requirements and
 * the fields come from what each object's Declare states.
 */
#include "game/ground/app/container/app_module.h"

#include "base/log.h"

namespace corvane {

void AppModule::AddManager(Service manager) {
    if (!manager.Instance().Is<IManager>())
        throw ArgumentError(Args("{0} is not a manager", manager.Type()));
    _managers.Add(manager.Type(), manager);
}

void AppModule::CollectManagers(std::span<const Slot> slots) {
    for (const Slot& slot : slots) {
        if (!slot.Manager)
            Log::Warning("Manager field {0} is empty!", slot.Name);
        else if (slot.Manager->Instance().Is<IManager>())
            AddManager(*slot.Manager);
    }
}

void AppModule::AddDependencies(const Implementations& implementations) {
    // The -1 forces a first pass, and a pass that adds nothing ends the loop. If A needs B and B
    // needs C, the count goes 1, 2, 3, and a third pass finds nothing new.
    for (int before = -1; before != _managers.Count();) {
        before = _managers.Count();
        // GetRequired returns a set of its own, so adding to _managers here does not disturb the
        // walk.
        for (const ServiceType& type : GetRequired()) {
            if (const auto* create = implementations.Find(type); create && !_managers.Contains(type))
                AddManager((*create)());
        }
    }
}

void AppModule::ApplyManagers(Object& instance) const {
    const Dependencies needs = Dependencies::Of(instance);
    for (const Dependencies::Field& field : needs.InjectedFields()) {
        if (const Service* manager = _managers.Find(field.Type))
            field.FillIfEmpty(*manager);
    }
}

OrderedSet<ServiceType> AppModule::GetRequired() const {
    OrderedSet<ServiceType> required;
    for (const auto& [type, manager] : _managers) {
        const Dependencies needs = Dependencies::Of(*manager.Instance());
        for (const ServiceType requirement : needs.Requirements())
            required.Add(requirement);
    }
    return required;
}

} // namespace corvane
