#pragma once

#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

class ItemData;

// A discount on the prices that carry its tag. A coupon is an item the player owns; a global discount applies to
// everybody while the shop's config lists it. A premium one applies only under premium, after the others.
class DiscountConfig final : public ItemConfig {
public:
    bool Enabled = true;
    TagConfigLink DiscountTag;
    // The percent taken off.
    int32_t Discount = 0;
    // Absent holds.
    Ptr<corvane::Condition> Condition;
    bool Global = true;
    bool Premium = false;

    // The percent of the price that remains.
    int32_t Value() const { return 100 - Discount; }
    // Truncated toward zero: 99 at 15 percent is 84.
    int32_t GetPriceValue(int32_t value) const;

    static void Describe(Fields<DiscountConfig>& f);
};

// What the discounts of a price see of the player: the configs of the coupons it owns (a count of at least 1), the
// shop's global discounts, its premium status and whether a discount's condition holds.
struct DiscountContext {
    std::vector<Ptr<DiscountConfig>> Owned;
    std::vector<Ptr<DiscountConfig>> Global;
    bool Premium = false;
    std::function<bool(const corvane::Condition&)> Holds;
};

// The price after the best owned plain discount, the best owned premium one, the best global plain one and the best
// global premium one, in that order, each truncating. Premium kinds count only under premium; among equals the first
// wins. Client and server both price by it.
int32_t ApplyDiscounts(const std::vector<TagConfigLink>& tags, int32_t value, const DiscountContext& context);

// An owned coupon and its config. Stored, it holds nothing.
class DiscountData final : public Object {
public:
    Ptr<ItemData> Item;
    Ptr<DiscountConfig> Config;

    DiscountData() = default;
    explicit DiscountData(Ptr<ItemData> item);

    static void Describe(Fields<DiscountData>& f);
};

} // namespace corvane
