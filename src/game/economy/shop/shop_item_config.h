#pragma once

#include "base/log.h"
#include "game/content/configs/config_base.h"

namespace corvane {

// Something that can be bought.
class ShopItemConfig : public ConfigBase {
public:
    // Null if the price names no currency.
    Ptr<ConfigBase> PriceCurrency() const {
        NotBuilt("a shop item's price");
        return nullptr;
    }
};

} // namespace corvane
