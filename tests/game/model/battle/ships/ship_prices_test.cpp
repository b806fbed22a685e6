/*
 * Checks the two shop rules for a ship that can be bought through an offer or at its buy-now
 * price: how large the offer's discount is, and which of the two items sets the price. Item builds
 * shop items that carry just a price, and both tests run a table of offer and buy-now pairs, with
 * null for a missing one. Both rules turn on the currency, which a price names by id.
 */
#include "base/fields/fields.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The numbers are arbitrary ids; the tests rely only on their being different.
constexpr uint32_t Crystals = 7;
constexpr uint32_t Coins = 8;

Ptr<ShopItemConfig> Item(uint32_t currency, int32_t value) {
    const auto item = Make<ShopItemConfig>();
    item->Price = Make<ShopItemConfigPrice>();
    item->Price->CurrencyConfig = ConfigId<CurrencyConfig>(currency);
    item->Price->Value = value;
    return item;
}

TEST(ShipPrices, TheOfferDiscountIsAWholePercentOfTheBuyNowPriceInTheSameCurrency) {
    struct Case {
        Ptr<ShopItemConfig> Offer, BuyNow;
        int32_t Percent;
    };
    // The discount is the saving times 100 over the buy-now price, cut to a whole number: 300 x
    // 100 / 1000 = 30, and 2 x 100 / 3 = 66.67 becomes 66. In the last row 1999999999 x 100 /
    // 2000000000 is just short of 100 and so gives 99.
    const Case cases[] = {
        {Item(Crystals, 700), Item(Crystals, 1000), 30},
        {Item(Coins, 700), Item(Crystals, 1000), 0}, // The offer is in another currency.
        {Item(Crystals, 700), nullptr, 0},           // No buy-now item.
        {nullptr, Item(Crystals, 1000), 0},          // No offer.
        {Item(Crystals, 700), Item(Crystals, 0), 0}, // A free buy-now price divides by nothing.
        {Item(Crystals, 1), Item(Crystals, 3), 66},  // Truncated.
        {Item(Crystals, 0), Item(Crystals, 2000000000), 100},
        {Item(Crystals, 1), Item(Crystals, 2000000000), 99}, // 100 times the difference needs 64 bits.
    };
    // A null item prints as -1, a price that no row uses.
    for (const Case& c : cases)
        EXPECT_EQ(ShipUtility::GetOfferDiscount(c.Offer.Get(), c.BuyNow.Get()), c.Percent)
            << (c.Offer ? c.Offer->Price->Value : -1) << " of " << (c.BuyNow ? c.BuyNow->Price->Value : -1);
}

TEST(ShipPrices, TheShipPriceIsTheOfferOrTheBuyNowItemInTheAskedCurrency) {
    // GetShipPrice takes the asked currency as a config object, while the items hold only an id,
    // so the config is created under the same id.
    const Ptr<CurrencyConfig> crystals =
        ConfigBase::Create(ClassOf<CurrencyConfig>(), Crystals, "currencies/Crystals").As<CurrencyConfig>();
    const Ptr<ShopItemConfig> offerInCrystals = Item(Crystals, 700);
    const Ptr<ShopItemConfig> offerInCoins = Item(Coins, 7000);
    const Ptr<ShopItemConfig> buyNowInCrystals = Item(Crystals, 1000);
    const Ptr<ShopItemConfig> buyNowInCoins = Item(Coins, 10000);
    const auto offerStore = Make<OfferStoreConfig>();
    struct Case {
        Ptr<ShopItemConfig> Offer, BuyNow;
        bool AllowOffer;
        Ptr<ShopItemConfig> Price;
        bool FromOffer;
    };
    // An offer counts only when it is allowed and in the asked currency. Failing that, the buy-now
    // item is tried under the same currency rule, and null comes out when neither fits.
    const Case cases[] = {
        {offerInCrystals, buyNowInCrystals, true, offerInCrystals, true},
        {offerInCrystals, buyNowInCrystals, false, buyNowInCrystals, false},
        {offerInCoins, buyNowInCrystals, true, buyNowInCrystals, false},
        {offerInCoins, buyNowInCoins, true, nullptr, false}, // Neither is in crystals.
        {nullptr, buyNowInCoins, true, nullptr, false},
        {nullptr, nullptr, true, nullptr, false},
    };
    for (const Case& c : cases) {
        // The fresh object matches neither expected result, so a call that left the store
        // untouched would fail, also in the rows that find no price.
        Ptr<OfferStoreConfig> store = Make<OfferStoreConfig>(); // Overwritten by every call.
        EXPECT_EQ(ShipUtility::GetShipPrice(c.Offer, offerStore, c.BuyNow, crystals, c.AllowOffer, store), c.Price);
        EXPECT_EQ(store, c.FromOffer ? offerStore : nullptr);
    }
}

} // namespace
} // namespace corvane
