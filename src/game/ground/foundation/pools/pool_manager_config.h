#pragma once

#include "game/ground/content/configs/manager_config.h"

namespace corvane {

struct PoolSettings {
    // Instances that have no visibility item get the default one, and so go back once they leave the screen.
    bool CheckVisibilityChecker = true;
    bool AssertSpawn = true;

    static void Describe(Fields<PoolSettings>& f);
};

class PoolManagerConfig final : public ManagerConfig<PoolManagerConfig> {
public:
    struct PoolSettingsNode {
        std::string PoolName;
        PoolSettings Settings;

        static void Describe(Fields<PoolSettingsNode>& f);
    };

    static void Describe(Fields<PoolManagerConfig>& f);

    // The pool's own settings, or else the default ones.
    PoolSettings operator[](std::string_view poolName) const;

private:
    PoolSettings _default;
    std::vector<PoolSettingsNode> _pools;
};

} // namespace corvane
