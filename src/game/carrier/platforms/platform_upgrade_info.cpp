/*
 * Binds the members of three platform upgrade records to field names, one Describe for each
 * record, and lists the records in a single static object. The names are spelled as string
 * literals apart from the members, so renaming a member leaves its field name as it was.
 */
#include "game/carrier/platforms/platform_upgrade_info.h"

#include "base/fields/fields.h"

namespace corvane {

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
