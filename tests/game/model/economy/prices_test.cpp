/*
 * Builds prices in memory and checks how a shop price is stored, what a copy for several units
 * carries over, and what amount is left after discounts. The storage test compares the start of
 * the written record with bytes written by hand, then reads the whole record back. The discount
 * test makes its configs with a small helper and passes them to ApplyDiscounts in the Owned and
 * Global lists of a context. Amounts are integers, so the expected values depend on where each
 * step truncates.
 */
#include "base/fields/fields.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/shop/discount_config.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/model/economy/shop/shop_item_config_price.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The stream holds a price's own fields before those of the base price, and an offer's discount list is only its
// presence flags.
TEST(Prices, AShopPriceIsStoredWithItsOwnFieldsFirstAndReadsBackWhole) {
    ShopItemConfigPrice price;
    price.StoreOnly = true;
    // The three slots start null and are filled through a reference, so each gets its own object
    // and is stored with a presence flag of true.
    price.DiscountItems.emplace(3, nullptr);
    for (Ptr<DiscountData>& item : *price.DiscountItems)
        item = Make<DiscountData>();
    price.DiscountValue = 25;
    price.OriginalGoogleItemId = "crystals_small";
    price.Value = 299;
    price.CurrencyConfig = ConfigId<CurrencyConfig>(9u);

    FastBufferWriter writer;
    WriteRecord(writer, ClassOf<ShopItemConfigPrice>(), &price);
    const Bytes stored = writer.ToArray();
    FastBufferWriter expected;
    // StoreOnly, the list's count, its three flags and then DiscountValue: this sequence is the
    // stored order, so moving one of these fields in the record breaks the comparison.
    expected.WriteBool(true);
    expected.WriteCount(3);
    for (int i = 0; i < 3; ++i)
        expected.WriteBool(true);
    expected.WriteInt32(25);
    const Bytes prefix = expected.ToArray();
    // Checked first because the range taken below would run past the end of a shorter record.
    ASSERT_GE(stored.size(), prefix.size());
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<ptrdiff_t>(prefix.size())), prefix);

    ShopItemConfigPrice read;
    FastBufferReader reader(stored);
    ReadRecord(reader, ClassOf<ShopItemConfigPrice>(), &read);
    EXPECT_TRUE(read.StoreOnly);
    ASSERT_TRUE(read.DiscountItems);
    EXPECT_EQ(read.DiscountItems->size(), 3u);
    EXPECT_EQ(read.OriginalGoogleItemId, "crystals_small");
    EXPECT_EQ(read.Value, 299);
    EXPECT_EQ(read.CurrencyConfig.ConfigId(), 9u);
    ASSERT_TRUE(read.FreeLimitCondition) << "the default condition, which names no limit";
    EXPECT_FALSE(read.FreeLimitCondition->LimitConfig);
}

TEST(Prices, ACopyOfSeveralUnitsMultipliesTheValueAndKeepsWhatFindsItsDiscounts) {
    ShopItemConfigPrice price;
    EXPECT_FALSE(price.HasPrice());
    EXPECT_FALSE(ShopItemConfigPrice::Free()->HasPrice());
    price.Value = 40;
    price.ItemConfig = ConfigId<ItemConfig>(4u);
    price.DiscountTags = {ConfigId<TagConfig>(7u)};
    price.OriginalGoogleItemId = "pack";
    price.DiscountValue = 30;
    price.IsPromoteInAppPurchase = true;
    EXPECT_TRUE(price.HasPrice());

    const ShopItemConfigPrice three(price, 3);
    EXPECT_EQ(three.Value, 120);
    EXPECT_EQ(three.DiscountTags, price.DiscountTags);
    EXPECT_EQ(three.FreeLimitCondition, price.FreeLimitCondition);
    EXPECT_EQ(three.OriginalGoogleItemId, "pack");
    EXPECT_EQ(three.DiscountValue, 0) << "an offer's own fields are not copied";
    EXPECT_FALSE(three.IsPromoteInAppPurchase);
    // Five times half of INT32_MAX is about two and a half times what an int32_t holds, so the
    // product has to stop at the limit instead of wrapping.
    price.Value = INT32_MAX / 2;
    EXPECT_EQ(ShopItemConfigPrice(price, 5).Value, INT32_MAX) << "saturates";

    ItemUpgradePrice upgrade{.Value = 10, .DiscountTags = {ConfigId<TagConfig>(7u)}};
    ItemUpgradePrice copy = upgrade;
    // Clearing the copy's tags must leave the one tag of the original, so the two prices may not
    // share a list.
    copy.DiscountTags.clear();
    EXPECT_EQ(upgrade.DiscountTags.size(), 1u);
}

// The default tag 7 is the one the discount table's price carries; a discount made with another
// tag, such as 8, does not match it.
Ptr<DiscountConfig> Discount(int32_t percent, bool global, bool premium = false, uint32_t tag = 7) {
    auto discount = Make<DiscountConfig>();
    discount->Discount = percent;
    discount->Global = global;
    discount->Premium = premium;
    discount->DiscountTag = ConfigId<TagConfig>(tag);
    return discount;
}

TEST(Prices, DiscountsApplyOwnedBeforeGlobalAndPremiumLastTruncatingEachTime) {
    EXPECT_EQ(Discount(15, true)->GetPriceValue(100), 85);
    // The price that remains is truncated, not the discount: 84.15 becomes 84, while cutting the
    // discount of 14.85 to 14 would leave 85.
    EXPECT_EQ(Discount(15, true)->GetPriceValue(99), 84);
    EXPECT_EQ(Discount(10, true)->GetPriceValue(15), 13);

    const std::vector<TagConfigLink> tags = {ConfigId<TagConfig>(7u)};
    const auto coupon = Discount(10, false), sale = Discount(20, true), premiumSale = Discount(50, true, true);
    const auto firstOf15 = Discount(15, false), secondOf15 = Discount(15, false),
               elsewhere = Discount(90, true, false, 8);
    const auto closed = Discount(40, true);
    // Holds, set in the loop below, answers with this condition's Check(), so the 40 percent are
    // passed over and the 20 percent sale alone turns 100 into 80.
    closed->Condition = Make<Condition>();
    closed->Condition->ForceResultValue = false;
    struct Case {
        const char* Name;
        DiscountContext Context;
        int32_t Value, Expected;
    };
    // With everything applied 100 goes to 90 by the coupon, 72 by the sale and 36 by the premium
    // sale. Two coupons of 15 percent give 85 because one of them counts. A discount also has to
    // stand in the list that agrees with its Global flag: the coupon under Global and the sale
    // under Owned both leave 100.
    const Case cases[] = {
        {"coupon then global", {.Owned = {coupon}, .Global = {sale}}, 100, 72},
        {"and premium", {.Owned = {coupon}, .Global = {sale, premiumSale}, .Premium = true}, 100, 36},
        {"premium kinds need premium", {.Owned = {coupon}, .Global = {sale, premiumSale}}, 100, 72},
        {"two equal coupons: the first", {.Owned = {firstOf15, secondOf15}}, 100, 85},
        {"a coupon not held is none", {.Global = {coupon}}, 100, 100},
        {"another tag", {.Global = {elsewhere}}, 100, 100},
        {"a global one not listed", {.Owned = {sale}}, 100, 100},
        {"a closed condition", {.Global = {closed, sale}}, 100, 80},
        {"three crates", {.Owned = {coupon}}, 120, 108},
    };
    for (const Case& c : cases) {
        // The table's entries are const and leave Holds unset, so each case completes its own
        // copy.
        DiscountContext context = c.Context;
        context.Holds = [](const Condition& condition) { return condition.Check(); };
        EXPECT_EQ(ApplyDiscounts(tags, c.Value, context), c.Expected) << c.Name;
    }
    // A price without tags matches no discount, so even a held coupon leaves 100.
    EXPECT_EQ(ApplyDiscounts({}, 100, {.Owned = {coupon}}), 100);
}

} // namespace
} // namespace corvane
