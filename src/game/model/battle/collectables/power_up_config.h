#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {

// A power-up that the player may buy before a battle: it switches a battle modifier on. Modes and tournament leagues
// offer them, and the start requests carry the ids of those bought.
class PowerUpConfig final : public ConfigBase {
public:
    ComplexityModifierConfigLinkSafe Modifier;
    Ptr<ShopItemConfigPrice> Price;

    static void Describe(Fields<PowerUpConfig>& f);
};

} // namespace corvane
