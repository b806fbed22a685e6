/*
 * Binds the members of the store configs to the field names they are read by, and answers the
 * lookups that the store data makes on them. Each derived type first takes over its parent's
 * fields through f.Base, so a StoreConfig also carries those of LimitedStoreConfig and
 * AbstractStoreConfig. The two concrete configs add a type id and are registered at the end.
 */
#include "game/model/economy/stores/store_config.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "game/ground/connection/protocol/record.h"

namespace corvane {

bool AbstractStoreConfig::IsOpen() const {
    // Enabled is tested first, so a disabled store evaluates neither condition.
    return Enabled && (!Condition || Condition->Check()) && (!ShowCondition || ShowCondition->Check());
}

void AbstractStoreConfig::Describe(Fields<AbstractStoreConfig>& f) {
    f("Title", &AbstractStoreConfig::Title);
    f("Condition", &AbstractStoreConfig::Condition);
    f("ShowCondition", &AbstractStoreConfig::ShowCondition);
    f("ShopCurrencyShow", &AbstractStoreConfig::ShopCurrencyShow);
    f("CountGenerateLimitConfig", &AbstractStoreConfig::CountGenerateLimitConfig);
    f("GenerateConditions", &AbstractStoreConfig::GenerateConditions);
    f("Enabled", &AbstractStoreConfig::Enabled);
    f("Tags", &AbstractStoreConfig::Tags);
}

void LimitedStoreConfig::Describe(Fields<LimitedStoreConfig>& f) {
    f.Base<AbstractStoreConfig>();
    f("ResetLimitConfig", &LimitedStoreConfig::ResetLimitConfig);
}

void AbstractStoreItemInfo::Describe(Fields<AbstractStoreItemInfo>& f) {
    f("Condition", &AbstractStoreItemInfo::Condition);
    f("Item", &AbstractStoreItemInfo::Item);
    f("CheckShopItemCondition", &AbstractStoreItemInfo::CheckShopItemCondition);
}

void StoreItemInfo::Describe(Fields<StoreItemInfo>& f) {
    f.Base<AbstractStoreItemInfo>();
    f("Weight", &StoreItemInfo::Weight);
}

void StoreBlockInfo::Describe(Fields<StoreBlockInfo>& f) {
    f("Items", &StoreBlockInfo::Items);
    f("Max", &StoreBlockInfo::Max);
}

void StorePackInfo::Describe(Fields<StorePackInfo>& f) {
    f("BaseItem", &StorePackInfo::BaseItem);
    f("AlternativeItem", &StorePackInfo::AlternativeItem);
    f("Icon", &StorePackInfo::Icon);
}

std::string StoreConfig::NotifyKey() const {
    // The config id keeps stores apart. StoreData uses this key both for the badge and for the
    // time last seen, so a new format would forget both.
    return Args("StoreNotify_{0}", ConfigId());
}

const StorePackInfo* StoreConfig::GetPack(corvane::ConfigId<ShopItemConfig> itemConfig) const {
    // The first pack with that base item wins, and empty entries are skipped. The result points
    // into Packs, so it must not outlive this config or a change to the list.
    for (const std::optional<StorePackInfo>& pack : OrEmpty(Packs))
        if (pack && pack->BaseItem == itemConfig)
            return &*pack;
    return nullptr;
}

int32_t StoreConfig::MaxUsageOf(corvane::ConfigId<ShopItemConfig> itemConfig) const {
    // The first override wins over the general limit: with MaxUsageCount 3 and an override of 5,
    // that item gets 5 and the others 3.
    for (const StoreItemUsageInfo& entry : MaxUsageOverrides)
        if (entry.Item == itemConfig)
            return entry.Max;
    return MaxUsageCount;
}

void StoreConfig::Describe(Fields<StoreConfig>& f) {
    f.With(ConfigTypeId{2801});
    f.Base<LimitedStoreConfig>();
    f("Blocks", &StoreConfig::Blocks);
    f("ResetPriceLimitConfig", &StoreConfig::ResetPriceLimitConfig);
    f("ResetPrices", &StoreConfig::ResetPrices);
    f("MaxUsageCount", &StoreConfig::MaxUsageCount);
    f("MaxUsageOverrides", &StoreConfig::MaxUsageOverrides);
    f("PriceMultiplier", &StoreConfig::PriceMultiplier);
    f("Packs", &StoreConfig::Packs);
    f("PackMultiplier", &StoreConfig::PackMultiplier);
}

void AutoResetShopConfig::Describe(Fields<AutoResetShopConfig>& f) {
    f.With(ConfigTypeId{2802});
    f.Base<AbstractStoreConfig>();
    f("Blocks", &AutoResetShopConfig::Blocks);
    f("UpdatePrice", &AutoResetShopConfig::UpdatePrice);
}

namespace {
// Constructed for its effect at static initialisation; the abstract bases are left out.
const Registered<StoreConfig, AutoResetShopConfig> registered;
}

} // namespace corvane
