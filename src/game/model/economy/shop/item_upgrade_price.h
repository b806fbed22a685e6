#pragma once

#include "game/ground/content/configs/config_links.h"

#include <vector>

namespace corvane {

class CurrencyConfig;

// What the next step of an upgrade costs, worked out by a formula rather than stated in a config.
struct ItemUpgradePrice {
    int32_t Value = 0;
    Ptr<CurrencyConfig> Currency;
    // Their discounts apply to it.
    std::vector<TagConfigLink> DiscountTags;
};

} // namespace corvane
