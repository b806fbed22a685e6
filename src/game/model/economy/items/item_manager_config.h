#pragma once

#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/open_rule_data.h"
#include "game/model/economy/items/item_config.h"

namespace corvane {

class ShopItemConfig;

class ItemManagerConfig final : public ManagerConfig<ItemManagerConfig> {
public:
    // A ship or drone that a purchase of the shop item crafts.
    struct ItemCraftEntry {
        ItemConfigLinkSafe Item;
        ShopItemConfigLinkSafe ShopItem;

        static void Describe(Fields<ItemCraftEntry>& f);
    };

    // The item belongs to runs of that game event.
    struct GameEventItem {
        ItemConfigLinkSafe Item;
        AbstractGameEventConfigLinkSafe GameEvent;

        static void Describe(Fields<GameEventItem>& f);
    };

    // The player ships that the fleet is built from, and the drones.
    std::vector<ShipConfigLink> playerShips;
    std::vector<MateConfigLink> Mates;
    std::vector<std::optional<ItemCraftEntry>> ItemCraftList;
    std::optional<OpenRuleData> CraftPopupOpenRule;
    // The windows on which the craft popup's open rule is tested.
    std::vector<SceneObjectLinkSafe> CraftPopupCheckedWindows;
    // Items without a source whose source button shows the shop rather than "coming soon".
    std::vector<ItemConfigLinkSafe> NotSoonItems;
    std::vector<std::optional<GameEventItem>> GameEventItems;

    // Null for the invalid id and for an item that is not on the craft list.
    Ptr<ShopItemConfig> GetCraftItem(corvane::ConfigId<ItemConfig> item) const;

    static void Describe(Fields<ItemManagerConfig>& f);
};

} // namespace corvane
