/*
 * Describes by name the fields of the item manager's config and of its two row types, registers
 * the config type, and finds the shop item whose purchase crafts a given item.
 */
#include "game/model/economy/items/item_manager_config.h"

#include "base/fields/fields.h"
#include "game/model/economy/shop/shop_item_config.h"

namespace corvane {

void ItemManagerConfig::ItemCraftEntry::Describe(Fields<ItemCraftEntry>& f) {
    f("Item", &ItemCraftEntry::Item);
    f("ShopItem", &ItemCraftEntry::ShopItem);
}

void ItemManagerConfig::GameEventItem::Describe(Fields<GameEventItem>& f) {
    f("Item", &GameEventItem::Item);
    f("GameEvent", &GameEventItem::GameEvent);
}

Ptr<ShopItemConfig> ItemManagerConfig::GetCraftItem(corvane::ConfigId<ItemConfig> item) const {
    if (!item.Valid())
        return nullptr;
    // An empty row is passed over. The first row that names the item ends the search, whatever its
    // shop link loads, so a second row for the same item has no effect.
    for (const std::optional<ItemCraftEntry>& entry : ItemCraftList)
        if (entry && entry->Item == item)
            return entry->ShopItem.Load();
    return nullptr;
}

void ItemManagerConfig::Describe(Fields<ItemManagerConfig>& f) {
    f.With(ConfigTypeId{1259});
    f("playerShips", &ItemManagerConfig::playerShips);
    f("Mates", &ItemManagerConfig::Mates);
    f("ItemCraftList", &ItemManagerConfig::ItemCraftList);
    f("CraftPopupOpenRule", &ItemManagerConfig::CraftPopupOpenRule);
    f("CraftPopupCheckedWindows", &ItemManagerConfig::CraftPopupCheckedWindows);
    f("NotSoonItems", &ItemManagerConfig::NotSoonItems);
    f("GameEventItems", &ItemManagerConfig::GameEventItems);
}

namespace {
const Registered<ItemManagerConfig> registered;
}

} // namespace corvane
