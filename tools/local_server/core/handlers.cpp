/*
 * Maps the class of each request to the one function that applies it, for the whole process: Add
 * fills the map and refuses duplicates, Apply looks requests up.
 */
#include "local_server/core/handlers.h"

#include <typeindex>

namespace corvane {
namespace {

// Built on first use, so registrations made during static initialization find it ready in whatever
// order they run.
auto& Table() {
    static std::map<std::type_index, std::function<void(Turn&, const IRequest&, RequestResponse&)>> table;
    return table;
}

} // namespace

void Handlers::Add(const std::type_info& request, Erased handler) {
    if (!Table().emplace(request, std::move(handler)).second)
        throw KeyError(TypeName(request) + " has two handlers");
}

void Handlers::Apply(Turn& turn, const IRequest& request, RequestResponse& answer) {
    const auto found = Table().find(typeid(request));
    Require(found != Table().end(), "Unknown action");
    found->second(turn, request, answer);
}

} // namespace corvane
