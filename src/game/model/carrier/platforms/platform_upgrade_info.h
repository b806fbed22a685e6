#pragma once

#include "base/fields/describe.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>
#include <vector>

namespace corvane {

// How much damage an energy level adds to the turrets of a platform of one rank.
struct PlatformDamageMultiplierBuyRank {
    corvane::Rank Rank = corvane::Rank::C;
    float DamageMullByLevel = 0;

    static void Describe(Fields<PlatformDamageMultiplierBuyRank>& f);
};

// What a platform of one rank sells for, and what each energy level costs: UpgradePrices[k] raises it from k to k + 1.
struct PlatformPriceItem {
    corvane::Rank Rank = corvane::Rank::C;
    int32_t SellPrice = 0;
    std::optional<std::vector<int32_t>> UpgradePrices;

    static void Describe(Fields<PlatformPriceItem>& f);
};

// The energy levels of platforms: what a level adds and what it costs, by platform rank.
struct PlatformUpgradeInfo {
    int32_t EnergyByLevel = 0;
    std::optional<std::vector<std::optional<PlatformDamageMultiplierBuyRank>>> DamageMullByLevel;
    std::optional<std::vector<std::optional<PlatformPriceItem>>> PriceItemTable;
    CurrencyConfigLinkSafe UpgradeCurrency;

    // The first row of the rank, or null.
    const PlatformPriceItem* FindPrice(corvane::Rank rank) const;
    // The shortest price list over the table: the highest energy level. 0 without rows.
    int32_t MaxEnergyLevel() const;

    static void Describe(Fields<PlatformUpgradeInfo>& f);
};

} // namespace corvane
