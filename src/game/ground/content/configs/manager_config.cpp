/*
 * Lists the manager configs loaded on each thread, so that Release can clear the instance pointers
 * of that thread.
 */
#include "game/ground/content/configs/manager_config.h"

namespace corvane {
namespace {

thread_local std::vector<Ptr<AbstractManagerConfig>> loaded;

} // namespace

void AbstractManagerConfig::Release() {
    // The list is emptied before the loop, so a config registered during it would join a fresh
    // list.
    for (const Ptr<AbstractManagerConfig>& config : std::exchange(loaded, {}))
        config->DoRelease();
}

void AbstractManagerConfig::Register(Ptr<AbstractManagerConfig> config) {
    loaded.push_back(std::move(config));
}

void AbstractManagerConfig::ThrowNotFound(const std::type_info& type) {
    throw NullError(Args("ManagerConfig<{0}> not found", TypeName(type)));
}

} // namespace corvane
