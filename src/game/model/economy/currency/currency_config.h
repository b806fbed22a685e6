#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/conditions/base_condition.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/config_title.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/unislot_data.h"

#include <functional>

namespace corvane {

class LimiterConfig;

// Everything the player owns that is not an item. Its count lives on the server.
class CurrencyConfig final : public ConfigBase, public IConfigTitle, public IUnislotItem {
public:
    // Reads as this whatever the server says.
    static constexpr int32_t UnlimitedValue = 2147483647;

    bool Enabled = true;
    std::string Key;
    std::string Title;
    std::string Description;
    bool Unlimit = false;
    // Prices in it go to store billing.
    bool IsRealMoney = false;
    // No reward result is built for it.
    bool IsTechnical = false;
    ConfigLink<LimiterConfig> Limiter;
    SpriteLink Icon;
    corvane::Rank Rank = corvane::Rank::C;
    // One flying icon per unit, up to the minimum count.
    bool HonestFlyCount = false;
    // For a slot whose addition exceeds the limiter.
    SpriteLink LimitIcon;
    SpriteLink LimitBackground;
    std::string LimitDescription;
    int32_t MinThresholdCount = 0;
    int32_t MaxThresholdCount = 0;
    int32_t GigaThresholdCount = 0;
    float FlyIconScale = 0.5f;
    float FlyIconSpeed = 1000;
    // Its inline icon in rich text.
    int32_t TextIconId = 2;
    // While any of them is active, its slot carries the event mark.
    std::optional<std::vector<RuleConfigLink>> EventRules;

    const std::string& ConfigTitle() const override { return Title; }

    // The player's amount of it, with the event mark while one of its rules is active.
    Ptr<UnislotData> GetSlotData() const override;
    // An amount to add. With the limiter in use and the amount past its cap, the slot shows the limit's look and the
    // room that is left.
    Ptr<UnislotData> GetSlotDataAdd(int32_t addCount, bool useLimiter) const;
    // The content data of the laboratory's store popup, which a tech-point slot over the store's limit opens; the
    // laboratory's screens set it, since its presenter lives with them. Unset, the slot keeps the small info popup.
    static std::function<Ptr<Object>()>& LabStoreInfoData();

    static void Describe(Fields<CurrencyConfig>& f);
};

// Holds while the player has between MinCount and MaxCount of a currency, both included.
class CurrencyCondition final : public BaseCondition {
public:
    CurrencyConfigLink CurrencyConfig;
    int32_t MinCount = 0;
    int32_t MaxCount = 2147483647;
    bool Not = false;

    static void Describe(Fields<CurrencyCondition>& f);
};

class CurrencyManagerConfig final : public ManagerConfig<CurrencyManagerConfig> {
public:
    std::vector<CurrencyConfigLinkSafe> Currencies;
    CurrencyConfigLinkSafe FreeCurrency;
    CurrencyConfigLinkSafe EnergyCurrency;
    CurrencyConfigLinkSafe CrystalCurrency;
    CurrencyConfigLinkSafe CreditCurrency;
    CurrencyConfigLinkSafe HonorCurrency;
    CurrencyConfigLinkSafe MateExperience;
    CurrencyConfigLinkSafe MateFreeExperience;
    // The currency of real-money shop items.
    CurrencyConfigLinkSafe PurchaseCurrency;
    // The co-op help currency.
    CurrencyConfigLinkSafe SocialCurrency;
    CurrencyConfigLink OfferWallRewardCurrency;
    std::vector<CurrencyGeneratorAsyncBaseLinkSafe> CurrencyAsyncGenerators;
    // The currencies panel lists these first, then the advanced block.
    std::vector<CurrencyConfigLink> BasicCurrencies;
    std::vector<CurrencyConfigLink> AdvancedCurrencies;
    std::vector<ItemConfigLink> AdvancedItems;

    static void Describe(Fields<CurrencyManagerConfig>& f);
};

} // namespace corvane
