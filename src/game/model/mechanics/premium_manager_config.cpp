/*
 * Ties the fields of the premium and VIP records to their names and answers small lookups over the
 * VIP list. The lookups go by each entry's own level, not by its place in the list.
 */
#include "game/model/mechanics/premium_manager_config.h"

#include "base/fields/fields.h"

namespace corvane {

void LimitOverride::Describe(Fields<LimitOverride>& f) {
    f("Base", &LimitOverride::Base);
    f("Overridden", &LimitOverride::Overridden);
}

void OverrideCurrency::Describe(Fields<OverrideCurrency>& f) {
    f("Count", &OverrideCurrency::Count);
    f("Currency", &OverrideCurrency::Currency);
}

void PremiumFeature::Describe(Fields<PremiumFeature>& f) {
    f("Icon", &PremiumFeature::Icon);
    f("Title", &PremiumFeature::Title);
    f("Special", &PremiumFeature::Special);
    f("Group", &PremiumFeature::Group);
}

void VipLevelConfig::Describe(Fields<VipLevelConfig>& f) {
    f("Title", &VipLevelConfig::Title);
    f("Values", &VipLevelConfig::Values);
    f("PremiumFeatures", &VipLevelConfig::PremiumFeatures);
    f("Experience", &VipLevelConfig::Experience);
    f("Level", &VipLevelConfig::Level);
    f("Rewards", &VipLevelConfig::Rewards);
    f("LimitsOverride", &VipLevelConfig::LimitsOverride);
}

void PremiumManagerConfig::Describe(Fields<PremiumManagerConfig>& f) {
    f.With(ConfigTypeId{1150});
    f.With(LinksMayBeEmpty{}); // The shop item of premium comes with the shop.
    f("VipLevels", &PremiumManagerConfig::VipLevels);
    f("PremiumSubscription", &PremiumManagerConfig::PremiumSubscription);
    f("PremiumLimitsOverride", &PremiumManagerConfig::PremiumLimitsOverride);
    f("GlobalVipLock", &PremiumManagerConfig::GlobalVipLock);
    f("PremiumFeatures", &PremiumManagerConfig::PremiumFeatures);
    f("Currencies", &PremiumManagerConfig::Currencies);
    f("PremiumLimitConfig", &PremiumManagerConfig::PremiumLimitConfig);
    f("PremiumLimitTimeForBuy", &PremiumManagerConfig::PremiumLimitTimeForBuy);
}

TimeSpan PremiumManagerConfig::GetPremiumLimitTimeForBuy() const {
    // The config holds plain seconds: 86400 becomes a span of one day.
    return TimeSpan::FromSeconds(PremiumLimitTimeForBuy);
}

// Walks the list in order and skips null entries; if two entries share a level, the first wins.
Ptr<VipLevelConfig> PremiumManagerConfig::GetVipConfig(int32_t level) const {
    for (const Ptr<VipLevelConfig>& vip : VipLevels) {
        if (vip && vip->Level == level)
            return vip;
    }
    return nullptr;
}

int32_t PremiumManagerConfig::VipCount() const {
    // Relies on the last entry having the highest level. An empty list or a null last entry gives
    // 0, the same answer as a list that ends at level 0.
    return VipLevels.empty() || !VipLevels.back() ? 0 : VipLevels.back()->Level;
}

namespace {
// Constructed at program start for its side effect, so nothing refers to it by name. It lists the
// classes; the plain structs LimitOverride and PremiumFeature, held by value, are not in it.
const Registered<OverrideCurrency, VipLevelConfig, PremiumManagerConfig> registered;
}

} // namespace corvane
