#pragma once

#include "base/object.h"

#include <string>

namespace corvane {

class IStoreItem;
class ShopItemConfig;
class ShopItemConfigPrice;

// The price line of one purchase button, made afresh at every redraw and owned by what shows it. A price button
// reads it as follows: an available item shows its price, with "x{Count}" before it from a count of 1; an item that
// is not available shows NotAvailableText, or the store's purchased label when that is empty. The button invites a
// purchase when CanBuy and takes presses only when CurrencyEnough too. An empty Warning or LimitText leaves the text
// that the button had.
struct PriceItemData final : Object {
    // Discounts and free limits already applied: what the player pays.
    Ptr<ShopItemConfigPrice> Price;
    std::string Warning;          // A key, shown when the inactive button is pressed.
    std::string LimitText;        // For the plate: a key or a ready text, such as the purchases left.
    std::string NotAvailableText; // A key.
    bool CanBuy = false;
    bool Available = false;
    bool CurrencyEnough = false;
    int32_t Count = 0;
};

// The price lines of the store tiles and the purchase test that they share.
namespace StorePrices {

// Whether the shop item may be bought now, with the key that tells why not. A store item that is no longer available
// names its purchased warning; else a failing condition or a reached reward limit names theirs.
bool CanBuy(const ShopItemConfig& itemConfig, const IStoreItem* storeItem, std::string& warning);
// A store tile's line: its grown price with discounts, the purchases left on the plate.
Ptr<PriceItemData> PriceOf(const IStoreItem& storeItem);
// `count` units of a shop item bought without a store; `ignoreCurrency` counts the player as able to pay.
Ptr<PriceItemData> PriceOf(const ShopItemConfig& itemConfig, int32_t count, bool ignoreCurrency);

} // namespace StorePrices
} // namespace corvane
