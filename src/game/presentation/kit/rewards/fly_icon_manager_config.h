#pragma once

#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// How the icons of gains fly: their ease, scatter, counts and the item icons' look.
class FlyIconManagerConfig final : public ManagerConfig<FlyIconManagerConfig> {
public:
    // An ease number, as tweens store them.
    int32_t FlyIconEase = 0;
    float FlyCurrencyRadiusMultiplier = 0;
    float FlyCurrencyRadiusMax = 0;
    int32_t MinCurrencyCount = 4;
    int32_t MidCurrencyCount = 7;
    int32_t MaxCurrencyCount = 11;
    int32_t GigaCurrencyCount = 20;
    float FlyItemRadiusMultiplier = 0;
    float FlyItemRadiusMax = 0;
    float FlyItemIconScale = 0;
    // Must be above 0.
    float FlyItemIconSpeed = 0;
    int32_t MinItemCount = 1;
    int32_t MidItemCount = 2;
    int32_t MaxItemCount = 4;
    int32_t GigaItemCount = 8;
    int32_t MinThresholdItemCount = 2;
    int32_t MaxThresholdItemCount = 16;
    int32_t GigaThresholdItemCount = 32;
    int32_t MinThresholdBattlePassCount = 2;
    int32_t MaxThresholdBattlePassCount = 16;
    int32_t GigaThresholdBattlePassCount = 32;

    static void Describe(Fields<FlyIconManagerConfig>& f);
};

} // namespace corvane
