/*
 * Collects an object's needs by letting its Declare fill a fresh Dependencies, keeps the
 * requirements unique in the order they were first named, and raises the error for a missing
 * dependency.
 */
#include "game/ground/app/container/container.h"

#include "base/format.h"

#include <algorithm>

namespace corvane {

void IContainer::ThrowNotFound(ServiceType type, std::string_view target) {
    throw NullError(Args("Dependency {0} of {1} not found", type, target));
}

Dependencies Dependencies::Of(Object& object) {
    Dependencies needs;
    if (auto* dependent = dynamic_cast<IDependent*>(&object))
        dependent->Declare(needs);
    return needs;
}

void Dependencies::AddRequirement(ServiceType type) {
    if (std::ranges::find(_requirements, type) == _requirements.end())
        _requirements.push_back(type);
}

} // namespace corvane
