/*
 * Binds the tuning values of icon flights to named fields, so that config data can supply them. A
 * static object registers the type, and Describe lists its fields under a config type id.
 */
#include "game/presentation/kit/rewards/fly_icon_manager_config.h"

#include "base/fields/fields.h"

namespace corvane {
namespace {

// Nothing refers to this object by name: constructing it during static initialization is what
// registers the type.
const Registered<FlyIconManagerConfig> registered;

} // namespace

void FlyIconManagerConfig::Describe(Fields<FlyIconManagerConfig>& f) {
    f.With(ConfigTypeId{2823});
    f("FlyIconEase", &FlyIconManagerConfig::FlyIconEase);
    f("FlyCurrencyRadiusMultiplier", &FlyIconManagerConfig::FlyCurrencyRadiusMultiplier);
    f("FlyCurrencyRadiusMax", &FlyIconManagerConfig::FlyCurrencyRadiusMax);
    f("MinCurrencyCount", &FlyIconManagerConfig::MinCurrencyCount);
    f("MidCurrencyCount", &FlyIconManagerConfig::MidCurrencyCount);
    f("MaxCurrencyCount", &FlyIconManagerConfig::MaxCurrencyCount);
    f("GigaCurrencyCount", &FlyIconManagerConfig::GigaCurrencyCount);
    f("FlyItemRadiusMultiplier", &FlyIconManagerConfig::FlyItemRadiusMultiplier);
    f("FlyItemRadiusMax", &FlyIconManagerConfig::FlyItemRadiusMax);
    f("FlyItemIconScale", &FlyIconManagerConfig::FlyItemIconScale);
    // Starts at 0 in the class but must be above 0, so the data has to supply it.
    f("FlyItemIconSpeed", &FlyIconManagerConfig::FlyItemIconSpeed);
    f("MinItemCount", &FlyIconManagerConfig::MinItemCount);
    f("MidItemCount", &FlyIconManagerConfig::MidItemCount);
    f("MaxItemCount", &FlyIconManagerConfig::MaxItemCount);
    f("GigaItemCount", &FlyIconManagerConfig::GigaItemCount);
    // By default these thresholds ascend 2, 16, 32, as do the battle-pass ones below, while the
    // item counts above ascend 1, 2, 4, 8.
    f("MinThresholdItemCount", &FlyIconManagerConfig::MinThresholdItemCount);
    f("MaxThresholdItemCount", &FlyIconManagerConfig::MaxThresholdItemCount);
    f("GigaThresholdItemCount", &FlyIconManagerConfig::GigaThresholdItemCount);
    f("MinThresholdBattlePassCount", &FlyIconManagerConfig::MinThresholdBattlePassCount);
    f("MaxThresholdBattlePassCount", &FlyIconManagerConfig::MaxThresholdBattlePassCount);
    f("GigaThresholdBattlePassCount", &FlyIconManagerConfig::GigaThresholdBattlePassCount);
}

} // namespace corvane
