#pragma once

#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// How far and how often a player's offset from UTC may change, in seconds.
class LocalTimeConfig final : public ManagerConfig<LocalTimeConfig> {
public:
    float ChangeCooldown = 3600;
    float MinOffset = -43200;
    float MaxOffset = 46800;
    float MaxRandomOffset = 0;

    static void Describe(Fields<LocalTimeConfig>& f);
};

} // namespace corvane
