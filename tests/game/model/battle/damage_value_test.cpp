/*
 * Pins down the arithmetic of damage values. Filters each see the same incoming damage and answer
 * with an amount to take off, whereas scalers run as a chain in which each gets the result of the
 * one before. Infinite damage has rules of its own, since no finite amount lessens it.
 */
#include "game/model/battle/combat/damage_value.h"

#include "game/model/battle/combat/body.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// Takes a fixed amount off every damage while it is active.
class FixedFilter final : public IDamageFilter {
public:
    FixedFilter(float amount, bool active = true) : _amount(amount), _active(active) {}

    bool Active() const override { return _active; }
    // Returns the amount to take off, not what is left.
    DamageFilterValue DamageFilter(const DamageValue&) override { return {_amount}; }

private:
    float _amount;
    bool _active;
};

TEST(DamageValues, FiltersAreAskedWithTheIncomingDamageAndOnlyAFullFactorStopsTheInfiniteOne) {
    const DamageValue hundred{DamageType::Special, 100};
    FixedFilter half(50);
    FixedFilter otherHalf(50);
    EXPECT_EQ(DamageUtils::ApplyFilters(hundred, {&half, &otherHalf}), (DamageValue{DamageType::Special, 0}))
        << "each takes 50 off the incoming 100, not half of what is left";

    FixedFilter inactive(100, false);
    EXPECT_EQ(DamageUtils::ApplyFilters(hundred, {&inactive}), hundred);
    // Zero and negative values come back unchanged: the filter of 50 neither lowers them further
    // nor lifts -5 to 0.
    EXPECT_EQ(DamageUtils::ApplyFilters({DamageType::Base, 0}, {&half}).Value, 0) << "nothing to filter";
    EXPECT_EQ(DamageUtils::ApplyFilters({DamageType::Base, -5}, {&half}).Value, -5);

    const DamageFilterItem all{DamageType::Base, 1};
    const DamageFilterItem most{DamageType::Base, 0.99f};
    // An item takes its share of the damage, here 0.99 of 10. For infinite damage any share above
    // zero would multiply out to infinity, so a share below 1 has to give 0 as a special case.
    EXPECT_FLOAT_EQ(DamageUtils::GetFilterValue({DamageType::Base, 10}, &most), 9.9f);
    EXPECT_TRUE(std::isinf(DamageUtils::GetFilterValue(DamageValue::Infinity, &all)));
    EXPECT_EQ(DamageUtils::GetFilterValue(DamageValue::Infinity, &most), 0);
    // A null item takes nothing off.
    EXPECT_EQ(DamageUtils::GetFilterValue(hundred, nullptr), 0);

    // Infinity minus infinity is not a number in floating point, yet a full take must leave
    // exactly 0.
    FixedFilter full(std::numeric_limits<float>::infinity());
    EXPECT_EQ(DamageUtils::ApplyFilters(DamageValue::Infinity, {&half}), DamageValue::Infinity)
        << "a finite take leaves the infinite damage as it is";
    EXPECT_EQ(DamageUtils::ApplyFilters(DamageValue::Infinity, {&half, &full}).Value, 0);
}

// Doubles every damage, and notes how often it was asked.
class Doubler final : public IDamageScaler {
public:
    DamageValue ScaleDamage(const DamageValue& damage, const Body&) const override {
        ++calls;
        return damage * 2;
    }
    mutable int calls = 0;
};

TEST(DamageValues, ScalersRunInOrderAndRemovingTakesOffTheLastCopy) {
    OutgoingDamageScaler scaler;
    Doubler twice;
    Doubler once;
    // The same scaler may be listed more than once and acts once per entry: 1 becomes 2, 4 and
    // then 8.
    scaler.AddItem(&twice);
    scaler.AddItem(&once);
    scaler.AddItem(&twice);
    const Ptr<Body> target = Make<Body>();
    EXPECT_EQ(scaler.ScaleOutgoingDamage({DamageType::Base, 1}, *target).Value, 8);

    // One entry goes per call, searched from the back, so twice, once, twice becomes twice, once.
    scaler.RemoveItem(&twice);
    ASSERT_EQ(scaler.Items().size(), 2u);
    EXPECT_EQ(scaler.Items()[0], &twice) << "the earlier copy stays";
    EXPECT_EQ(scaler.Items()[1], &once);
    scaler.RemoveItem(nullptr);
    EXPECT_EQ(scaler.Items().size(), 2u);
}

TEST(DamageValues, EqualityIsExactOnTheFloat) {
    // The second value is the very next float above 1, so a comparison with any tolerance would
    // call the two equal.
    EXPECT_NE((DamageValue{DamageType::Base, 1.0f}), (DamageValue{DamageType::Base, std::nextafter(1.0f, 2.0f)}));
    EXPECT_NE((DamageValue{DamageType::Base, 1}), (DamageValue{DamageType::Special, 1}));
    EXPECT_TRUE((DamageValue{DamageType::Base, 0}).IsEmpty());
    EXPECT_EQ((DamageValue{DamageType::Body, 2} + 1.5f), (DamageValue{DamageType::Body, 3.5f}));
}

} // namespace
} // namespace corvane
