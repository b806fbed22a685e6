#pragma once

#include "base/date_time.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// A limit that stands for another one while premium or a VIP level is active.
struct LimitOverride {
    LimitConfigLink Base;
    LimitConfigLink Overridden;

    static void Describe(Fields<LimitOverride>& f);
};

class OverrideCurrency final : public Object {
public:
    int32_t Count = 0;
    CurrencyConfigLinkSafe Currency;

    static void Describe(Fields<OverrideCurrency>& f);
};

enum class PremiumFeatureGroup : int32_t { Verdium, Overdrive };
CORVANE_ENUM(PremiumFeatureGroup, Verdium, Overdrive)

enum class PremiumStatus : int32_t { None, Premium1, Premium2 };
CORVANE_ENUM(PremiumStatus, None, Premium1, Premium2)

// A line of the premium offer.
struct PremiumFeature {
    SpriteLink Icon;
    std::string Title;    // A text key.
    bool Special = false; // Highlighted when the offer highlights.
    PremiumFeatureGroup Group = PremiumFeatureGroup::Verdium;

    static void Describe(Fields<PremiumFeature>& f);
};

class VipLevelConfig final : public Object {
public:
    std::string Title;
    std::optional<std::vector<std::string>> Values;
    std::optional<std::vector<std::string>> PremiumFeatures;
    int32_t Experience = 0;
    int32_t Level = 0;
    std::optional<std::vector<IRewardObjectLink>> Rewards;
    std::optional<std::vector<LimitOverride>> LimitsOverride;

    static void Describe(Fields<VipLevelConfig>& f);
};

// The premium subscription and the VIP levels. The player's premium state comes from the profile.
class PremiumManagerConfig final : public ManagerConfig<PremiumManagerConfig> {
public:
    std::vector<Ptr<VipLevelConfig>> VipLevels; // In rising order of level.
    ShopItemConfigLinkSafe PremiumSubscription;
    std::vector<LimitOverride> PremiumLimitsOverride;
    bool GlobalVipLock = false;
    std::vector<PremiumFeature> PremiumFeatures;
    std::vector<Ptr<OverrideCurrency>> Currencies;
    LimitConfigLink PremiumLimitConfig; // The offer reads the mechanic config's one.
    // While at least this much premium is left it shows as active and is not sold. Seconds.
    float PremiumLimitTimeForBuy = 0;

    TimeSpan GetPremiumLimitTimeForBuy() const;
    // Null for a level that the list lacks.
    Ptr<VipLevelConfig> GetVipConfig(int32_t level) const;
    // The level of the last entry, which is the highest: with levels 0 to 2 this is 2, not 3.
    int32_t VipCount() const;

    static void Describe(Fields<PremiumManagerConfig>& f);
};

} // namespace corvane
