#include "game/carrier/carrier_mechanics_config.h"

#include "base/fields/fields.h"
#include "game/economy/rewards/reward_kinds.h"

namespace corvane {

void CarrierMechanicsConfig::CoreRewardGenerator::Describe(Fields<CoreRewardGenerator>& f) {
    f("MaxLevel", &CoreRewardGenerator::MaxLevel);
    f("MinLevel", &CoreRewardGenerator::MinLevel);
    f("Reward", &CoreRewardGenerator::Reward);
}

void CarrierMechanicsConfig::PlatformUIDeviceInfo::Describe(Fields<PlatformUIDeviceInfo>& f) {
    f("Icon", &PlatformUIDeviceInfo::Icon);
    f("Obstacles", &PlatformUIDeviceInfo::Obstacles);
}

void CarrierMechanicsConfig::TurretsInfo::Describe(Fields<TurretsInfo>& f) {
    f("Level", &TurretsInfo::Level);
    f("NoPrice", &TurretsInfo::NoPrice);
    f("Price", &TurretsInfo::Price);
    f("Turret", &TurretsInfo::Turret);
    f("UsedOnlyForBot", &TurretsInfo::UsedOnlyForBot);
    f("Weight", &TurretsInfo::Weight);
}

void CarrierMechanicsConfig::FakeCarrierPlayer::Describe(Fields<FakeCarrierPlayer>& f) {
    f("Carriers", &FakeCarrierPlayer::Carriers);
    f("CoreLevel", &FakeCarrierPlayer::CoreLevel);
}

void CarrierMechanicsConfig::Describe(Fields<CarrierMechanicsConfig>& f) {
    f.With(ConfigTypeId{2610});
    f("FakePlayers", &CarrierMechanicsConfig::FakePlayers);
    f("GeneratedRewards", &CarrierMechanicsConfig::GeneratedRewards);
    f("MaxStageCount", &CarrierMechanicsConfig::MaxStageCount);
    f("PlatformSellCurrency", &CarrierMechanicsConfig::PlatformSellCurrency);
    f("PlatformUiDevices", &CarrierMechanicsConfig::PlatformUiDevices);
    f("PlatformUpgradeInfo", &CarrierMechanicsConfig::PlatformUpgradeInfo);
    f("PlatformRecycleMaxCount", &CarrierMechanicsConfig::PlatformRecycleMaxCount);
    f("TurretsList", &CarrierMechanicsConfig::TurretsList);
    f("RewardGenerateMaxCount", &CarrierMechanicsConfig::RewardGenerateMaxCount);
    f("RewardGenerateTimeout", &CarrierMechanicsConfig::RewardGenerateTimeout);
}

Ptr<RewardLoot> CarrierMechanicsConfig::CurrentGeneratedReward(int32_t coreLevel) const {
    for (const Ptr<CoreRewardGenerator>& band : GeneratedRewards)
        if (band && band->MinLevel <= coreLevel && coreLevel < band->MaxLevel)
            return band->Reward.Load();
    return nullptr;
}

namespace {
const Registered<CarrierMechanicsConfig, CarrierMechanicsConfig::CoreRewardGenerator,
                 CarrierMechanicsConfig::PlatformUIDeviceInfo, CarrierMechanicsConfig::TurretsInfo, CarrierMechanicsConfig::FakeCarrierPlayer>
    registered;
}

} // namespace corvane
