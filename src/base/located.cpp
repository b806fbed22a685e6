/*
 * Names an object through a cast across to ILocated, else by its run-time class.
 */
#include "base/located.h"

namespace corvane {

std::string LocationOf(const Object* object) {
    if (!object)
        return {};
    const auto* located = dynamic_cast<const ILocated*>(object);
    return located ? located->Location() : TypeName(typeid(*object));
}

} // namespace corvane
