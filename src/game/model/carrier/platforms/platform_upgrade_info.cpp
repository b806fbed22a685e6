/*
 * Finds the price row of a rank and derives the highest energy level from the lengths of the price
 * lists. Both read PriceItemTable and skip its empty rows; the Describe functions name the members
 * for the field system.
 */
#include "game/model/carrier/platforms/platform_upgrade_info.h"

#include "base/fields/fields.h"
#include "game/ground/connection/protocol/record.h"

#include <algorithm>
#include <cstdint>

namespace corvane {

// The result points into PriceItemTable, so it is good only while the table is unchanged. Callers
// must expect null for a rank without a row.
const PlatformPriceItem* PlatformUpgradeInfo::FindPrice(corvane::Rank rank) const {
    for (const std::optional<PlatformPriceItem>& item : OrEmpty(PriceItemTable))
        if (item && item->Rank == rank)
            return &*item;
    return nullptr;
}

// A level counts only if each row has a price for it: lists of 5 and 3 prices give 3, and a row
// without a list gives 0.
int32_t PlatformUpgradeInfo::MaxEnergyLevel() const {
    std::optional<size_t> shortest;
    for (const std::optional<PlatformPriceItem>& item : OrEmpty(PriceItemTable))
        if (item)
            shortest = std::min(shortest.value_or(SIZE_MAX), OrEmpty(item->UpgradePrices).size());
    return static_cast<int32_t>(shortest.value_or(0));
}

void PlatformDamageMultiplierBuyRank::Describe(Fields<PlatformDamageMultiplierBuyRank>& f) {
    f("Rank", &PlatformDamageMultiplierBuyRank::Rank);
    f("DamageMullByLevel", &PlatformDamageMultiplierBuyRank::DamageMullByLevel);
}

void PlatformPriceItem::Describe(Fields<PlatformPriceItem>& f) {
    f("Rank", &PlatformPriceItem::Rank);
    f("SellPrice", &PlatformPriceItem::SellPrice);
    f("UpgradePrices", &PlatformPriceItem::UpgradePrices);
}

void PlatformUpgradeInfo::Describe(Fields<PlatformUpgradeInfo>& f) {
    f("EnergyByLevel", &PlatformUpgradeInfo::EnergyByLevel);
    f("DamageMullByLevel", &PlatformUpgradeInfo::DamageMullByLevel);
    f("PriceItemTable", &PlatformUpgradeInfo::PriceItemTable);
    f("UpgradeCurrency", &PlatformUpgradeInfo::UpgradeCurrency);
}

namespace {
const Registered<PlatformDamageMultiplierBuyRank, PlatformPriceItem, PlatformUpgradeInfo> registered;
}

} // namespace corvane
