/*
 * Checks how raw item stats become the numbers on the player's screen. The first test runs a
 * table: each case sets one field of a fresh stats object, converts the object and reads the same
 * field back. The second makes sure that stats without such a number pass through unchanged.
 */
#include "game/model/economy/items/common_utility.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(StatDisplay, EachShownStatBecomesTheWholeNumberThatThePlayerReads) {
    struct Case {
        // A pointer to a member lets one loop set and read a different stat in each case.
        float SecureParamValues::* Field;
        float Value;
        bool IsMate;
        float Shown;
    };
    // Damage and rage start from different bases for ships and drones, so a value of 1 shows 44
    // damage on one and 11 on the other. Negative damage and hitpoints end at 0. Coins and points
    // are multiplied by 1000: 0.25 becomes 250.
    const Case cases[] = {
        {&SecureParamValues::DamageMultiplier, 1, false, 44}, // 134 / 3.077 = 43.55
        {&SecureParamValues::DamageMultiplier, 1, true, 11},  // 33 / 3.077 = 10.72
        {&SecureParamValues::DamageMultiplier, -1, false, 0},
        {&SecureParamValues::RageMultiplier, 1, false, 51}, // 134 / 2.631 = 50.93
        {&SecureParamValues::RageMultiplier, 1, true, 13},  // 33 / 2.631 = 12.54
        {&SecureParamValues::SpecialDamageMultiplier, 1, false, 165},
        {&SecureParamValues::SpecialFireRateMultiplier, 0, false, 0},
        {&SecureParamValues::SpecialFireRateMultiplier, 1, false, 610}, // (120 - 60 + 1) × 10
        {&SecureParamValues::SpecialFireRateMultiplier, 3, true, 910},  // (120 - 30 + 1) × 10
        {&SecureParamValues::CoinsMultiplier, 0.25f, false, 250},
        {&SecureParamValues::PointsMultiplier, 0.1f, false, 100},
        {&SecureParamValues::Hitpoints, 8000, false, 7000},
        {&SecureParamValues::Hitpoints, -3, false, 0},
        {&SecureParamValues::Hitpoints, 2.5f, false, 2}, // A half goes to the even one.
        {&SecureParamValues::Hitpoints, 3.5f, false, 4},
    };
    for (const Case& each : cases) {
        SecureParamValues stats;
        stats.*each.Field = each.Value;
        // Exact comparison works because the expected results are small whole numbers, which a
        // float holds exactly.
        EXPECT_EQ(CommonUtility::WrapParamValues(stats, each.IsMate).*each.Field, each.Shown)
            << "a value of " << each.Value << (each.IsMate ? " for a drone" : " for a ship");
    }
}

TEST(StatDisplay, TheStatsThatAreNotShownAsNumbersStayAsTheyAre) {
    SecureParamValues stats;
    // The values have fractions, so any rounding would show: 3.7 would turn into 4.
    stats.Shield = 3.7f;
    stats.HiddenHitpointsMultiplier = 0.4f;
    stats.HiddenDamageMultiplier = 0.6f;
    stats.FireRateMultiplier = 0.3f;
    stats.IncomingHitpointMultiplier = 1.2f;
    stats.BulletSpeedMultiplier = 2.5f;
    const SecureParamValues shown = CommonUtility::WrapParamValues(stats);
    for (float SecureParamValues::* kept :
         {&SecureParamValues::Shield, &SecureParamValues::HiddenHitpointsMultiplier,
          &SecureParamValues::HiddenDamageMultiplier, &SecureParamValues::FireRateMultiplier,
          &SecureParamValues::IncomingHitpointMultiplier, &SecureParamValues::BulletSpeedMultiplier})
        EXPECT_EQ(shown.*kept, stats.*kept);
}

} // namespace
} // namespace corvane
