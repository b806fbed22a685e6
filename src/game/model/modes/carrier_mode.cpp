/*
 * Ties the carrier raid mode to the config system and to its running data. The config creates a
 * CarrierModeData that points back at it, while the options config describes the carriers on offer
 * and what they earn. The Registered objects at the end announce these types along with their base
 * types.
 */
#include "game/model/modes/carrier_mode.h"

#include "base/fields/fields.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

void CarrierModeConfig::Describe(Fields<CarrierModeConfig>& f) {
    f.With(ConfigTypeId{4122});
    f.Base<SinglePointMode>();
}

Ptr<IModeData> CarrierModeConfig::CreateModeData() {
    return Make<CarrierModeData>(Ptr<CarrierModeConfig>(this));
}

// The period is made here and not taken as an argument, so a caller cannot put the raid on a
// schedule.
CarrierModeData::CarrierModeData(Ptr<CarrierModeConfig> config)
    : SingleMissionModeData<CarrierModeConfig>(std::move(config), Make<InfinityGeneratedPeriod>()) {}

void CarrierModePointOptionsConfig::CarrierInfo::Describe(Fields<CarrierInfo>& f) {
    f("FakeCarrierDescriptor", &CarrierInfo::FakeCarrierDescriptor);
    f("GoldReward", &CarrierInfo::GoldReward);
    f("TechPointsReward", &CarrierInfo::TechPointsReward);
    f("Complexity", &CarrierInfo::Complexity);
    f("CoreLevel", &CarrierInfo::CoreLevel);
}

void CarrierModePointOptionsConfig::Describe(Fields<CarrierModePointOptionsConfig>& f) {
    f.With(ConfigTypeId{4123});
    f.Base<ModePointOptionsConfig>();
    f("FindPrice", &CarrierModePointOptionsConfig::FindPrice);
    f("Condition", &CarrierModePointOptionsConfig::Condition);
    f("CarrierInfos", &CarrierModePointOptionsConfig::CarrierInfos);
}

const Registered<ModeConfig, CarrierModeConfig> registeredMode;
// CarrierInfo is registered beside its owner, since CarrierInfos holds pointers to it.
const Registered<ModePointOptionsConfig, CarrierModePointOptionsConfig, CarrierModePointOptionsConfig::CarrierInfo>
    registeredOptions;

} // namespace corvane
