/*
 * Lists the fields of the carrier core's level steps and reward bands, and finds the reward loot
 * for a given core level by walking the bands.
 */
#include "game/carrier/carrier_mechanics_config.h"

#include "base/fields/fields.h"
#include "game/economy/rewards/reward_kinds.h"

namespace corvane {

void CarrierMechanicsConfig::CoreRewardGenerator::Describe(Fields<CoreRewardGenerator>& f) {
    f("MaxLevel", &CoreRewardGenerator::MaxLevel);
    f("MinLevel", &CoreRewardGenerator::MinLevel);
    f("Reward", &CoreRewardGenerator::Reward);
}

void CarrierMechanicsConfig::CoreLevel::Describe(Fields<CoreLevel>& f) {
    f("Level", &CoreLevel::Level);
    f("MinProgress", &CoreLevel::MinProgress);
}

void CarrierMechanicsConfig::Describe(Fields<CarrierMechanicsConfig>& f) {
    f.With(ConfigTypeId{2610});
    f("CoreLevels", &CarrierMechanicsConfig::CoreLevels);
    f("GeneratedRewards", &CarrierMechanicsConfig::GeneratedRewards);
    f("RewardGenerateMaxCount", &CarrierMechanicsConfig::RewardGenerateMaxCount);
    f("RewardGenerateTimeout", &CarrierMechanicsConfig::RewardGenerateTimeout);
}

// The first band in stored order that holds the level wins, and null bands are passed over.
// MinLevel is included and MaxLevel is not, so bands can meet: with 1 to 5 and 5 to 10, level 5
// falls in the second.
Ptr<RewardLoot> CarrierMechanicsConfig::CurrentGeneratedReward(int32_t coreLevel) const {
    for (const Ptr<CoreRewardGenerator>& band : GeneratedRewards)
        if (band && band->MinLevel <= coreLevel && coreLevel < band->MaxLevel)
            return band->Reward.Load();
    return nullptr;
}

namespace {
const Registered<CarrierMechanicsConfig, CarrierMechanicsConfig::CoreRewardGenerator> registered;
}

} // namespace corvane
