#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"

namespace corvane {

// The records of a kind that the configs hold in one folder, such as the records of `limits.yaml`, in the order of
// their ids. The server needs every limit and counter, and no config lists them.
template <class T>
std::vector<Ptr<T>> ConfigsIn(std::string_view folder) {
    std::vector<Ptr<T>> records;
    if (!ResourceSystem::Configs())
        return records;
    const std::string prefix = std::string(ConfigUtils::EditorConfigsAssetPathWs) + std::string(folder) + "/";
    for (const uint32_t id : ResourceSystem::Configs()->Resolver().IdsUnder(prefix))
        if (Ptr<T> record = ResourceSystem::Load<T>(id))
            records.push_back(std::move(record));
    return records;
}

} // namespace corvane
