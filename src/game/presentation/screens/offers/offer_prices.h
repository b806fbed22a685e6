#pragma once

#include "base/object.h"

#include <string>

namespace corvane {

class ShopItemConfig;

// The prices of an offer's product as its windows write them. A real-money product has the store's text; a product
// sold for a currency of the game is written as the shop will charge it, with the currency's inline icon, since the
// store knows no price for it.
namespace OfferPrices {

std::string Price(const Ptr<ShopItemConfig>& item);
// What the product cost before a discount of `discount` percent; empty without a discount.
std::string OldPrice(const Ptr<ShopItemConfig>& item, int32_t discount);
bool IsRealMoney(const ShopItemConfig& item);
// A value of a currency of the game with the currency's inline icon.
std::string InCurrency(uint32_t currency, int64_t value);

} // namespace OfferPrices
} // namespace corvane
