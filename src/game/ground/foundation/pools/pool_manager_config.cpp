/*
 * Maps the pool settings to their stored field names and picks the settings for a pool name.
 */
#include "game/ground/foundation/pools/pool_manager_config.h"

#include "game/ground/content/configs/record_stream.h"

namespace corvane {

void PoolSettings::Describe(Fields<PoolSettings>& f) {
    f("CheckVisibilityChecker", &PoolSettings::CheckVisibilityChecker);
    f("AssertSpawn", &PoolSettings::AssertSpawn);
}

void PoolManagerConfig::PoolSettingsNode::Describe(Fields<PoolSettingsNode>& f) {
    f.With(StoredWithPresence{});
    f("PoolName", &PoolSettingsNode::PoolName).Required();
    f("Settings", &PoolSettingsNode::Settings);
}

void PoolManagerConfig::Describe(Fields<PoolManagerConfig>& f) {
    f.With(ConfigTypeId{1006});
    f("Default", &PoolManagerConfig::_default);
    f("Pools", &PoolManagerConfig::_pools);
}

const Registered<PoolManagerConfig> registered;

PoolSettings PoolManagerConfig::operator[](std::string_view poolName) const {
    // The first entry with the name wins and replaces the defaults as a whole: if _default has
    // AssertSpawn off and the entry has it on, the result is on.
    const auto own = std::ranges::find(_pools, poolName, &PoolSettingsNode::PoolName);
    return own == _pools.end() ? _default : own->Settings;
}

} // namespace corvane
