#include "game/ground/app/container/service.h"

#include <set>

namespace corvane {

ServiceType::ServiceType(const std::type_info& pointerType) {
    // By name, since a pointer to an incomplete type has a type_info of its own in each source file.
    static auto& names = *new std::set<std::string>();
    std::string name = TypeName(pointerType);
    name.pop_back();
    _name = &*names.insert(std::move(name)).first;
}

} // namespace corvane
