/*
 * Registers the stored fields of amulets and their modifier lists, and picks the price of a
 * modifier reroll from the number of modifiers chosen.
 */
#include "game/model/economy/amulets/amulet_config.h"

#include "base/fields/fields.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/modes/complexity_modifier_config.h"

#include <algorithm>

namespace corvane {

void ModifierListEntry::Describe(Fields<ModifierListEntry>& f) {
    f("Modifier", &ModifierListEntry::Modifier);
    f("Weight", &ModifierListEntry::Weight);
}

void ModifierList::Describe(Fields<ModifierList>& f) {
    f("Items", &ModifierList::Items);
}

void AmuletConfig::Describe(Fields<AmuletConfig>& f) {
    f.With(ConfigTypeId{2788});
    f("Ships", &AmuletConfig::Ships);
    f("Modifiers", &AmuletConfig::Modifiers);
    f("ShipRerollPrice", &AmuletConfig::ShipRerollPrice);
    f("ModifierRerollPrices", &AmuletConfig::ModifierRerollPrices);
    f("RouletteMoving", &AmuletConfig::RouletteMoving);
    f("Rank", &AmuletConfig::Rank);
    f("CraftPresenter", &AmuletConfig::CraftPresenter);
}

Ptr<ShopItemConfigPrice> AmuletConfig::ModifierRerollPrice(size_t chosen) const {
    // A missing price list is treated as an empty one.
    const std::vector<Ptr<ShopItemConfigPrice>>& prices = OrEmpty(ModifierRerollPrices);
    // Both tests must come before the subtractions below, which are unsigned and would wrap around
    // at zero.
    if (chosen == 0 || prices.empty())
        return nullptr;
    // With three prices, one chosen modifier takes the first, three take the third, and five still
    // take the third.
    return prices[std::min(chosen - 1, prices.size() - 1)];
}

const Registered<AmuletConfig> registered;

} // namespace corvane
