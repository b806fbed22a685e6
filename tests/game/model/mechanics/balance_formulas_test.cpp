/*
 * Checks the balance arithmetic against results worked out by hand: upgrade prices, stats by rank
 * and level, ship power, rage, coins, co-op scaling, distance and help rewards. The
 * BalanceFormulas fixture fills a small stat table in its constructor, and its tests read that
 * table through CalcValues or change further fields of Mechanics() before calling a formula. The
 * cases written with plain TEST run without the fixture and pass their inputs as arguments.
 * Settings have to be in place before the call under test, since the expected numbers depend on
 * them.
 */
#include "balance_configs.h"
#include "game/ground/connection/data/model/carrier_records.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_currency_for_help.h"
#include "game/model/mechanics/stats/magic.h"
#include "support/log_capture.h"

namespace corvane {
namespace {

using Magic::CalcValues;

// googletest constructs the fixture anew for each TEST_F, and the constructor assigns StatParams
// as a whole, so these tests start from the same three rows whatever ran before.
class BalanceFormulas : public BalanceConfigs {
protected:
    // Fields left out of a row keep their defaults. The expected values below are computed from
    // these numbers, so changing a base, a slope or a rank here means reworking them.
    BalanceFormulas() {
        // A small stat table whose numbers are easy to follow by hand.
        Mechanics().StatParams = {
            {.Group = StatGroup::ShipEnemy,
             .Base = {.Hitpoints = 1000, .DamageMultiplier = 5},
             .ValuesPerLevel = {.Hitpoints = 10, .DamageMultiplier = 0.1f},
             .StatBonuses = Ranks({Rank::C, Rank::S, Rank::SS})},
            {.Group = StatGroup::DeviceShield, .ValuesPerLevel = {.Hitpoints = 1}, .StatBonuses = Ranks({Rank::C})},
            {.Group = StatGroup::ShipPlayer,
             .Base = {.Hitpoints = 100, .Shield = 7, .DamageMultiplier = 2},
             .ValuesPerLevel = {.Hitpoints = 10, .Shield = 1, .DamageMultiplier = 2},
             .StatBonuses = std::vector<StatParamRank>{{.Rank = Rank::B,
                                                        .StatBonusConfig = {.StatBonus = 4, .MaxLevel = 40},
                                                        .Values = {.Hitpoints = 50}}}},
        };
    }

    // Builds rank entries that carry a level limit but no StatBonus and no Values, so a row made
    // with it adds nothing of its own for the rank. Any rank effect then seen in a result comes
    // from the formula.
    static std::vector<StatParamRank> Ranks(std::initializer_list<Rank> ranks) {
        std::vector<StatParamRank> entries;
        for (Rank rank : ranks)
            entries.push_back({.Rank = rank, .StatBonusConfig = {.MaxLevel = 300}});
        return entries;
    }
};

// Credits are the base value brought to a whole hundred, and crystals are the base value divided
// by 952 and rounded. At level 10, 1238.27 gives 1200 credits, and 1238.27 / 952 = 1.30 gives 1
// crystal. The base itself is held between 0 and 40000.
TEST(BalancePrices, FollowTheBaseCurveToTheHundredAndTheCrystal) {
    const struct {
        int32_t Level;
        float Base;
        int32_t Credits, Crystals;
    } cases[] = {
        {1, 0, 0, 0},           // The curve is below 0 there.
        {2, 103.1066f, 100, 0}, // A new ship's first step is cheap.
        {10, 1238.2661f, 1200, 1},
        {100, 25713.39f, 25700, 27},
        {130, 40000, 40000, 42}, // Held at the cap from here on.
        {500, 40000, 40000, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Level);
        EXPECT_NEAR(Magic::GetBasePriceValueByLevel(c.Level), c.Base, 0.01f);
        EXPECT_EQ(Magic::GetShipUpgradeCreditPriceByLevel(c.Level), c.Credits);
        EXPECT_EQ(Magic::GetShipUpgradeCrystalPriceByLevel(c.Level), c.Crystals);
    }
}

TEST_F(BalanceFormulas, UpgradePricesNameTheirCurrencyAndTheCrystalDiscountTag) {
    const auto coins = ResourceSystem::Create<CurrencyConfig>("Coins");
    const auto crystals = ResourceSystem::Create<CurrencyConfig>("Crystals");
    // The price functions take no currency argument, so the two links have to be set on this
    // singleton before a price is asked for.
    const auto currencies = ResourceSystem::CreateSingleton<CurrencyManagerConfig>();
    currencies->CreditCurrency = coins;
    currencies->CrystalCurrency = crystals;
    Mechanics().DiscountForShipUpgradeByCrystalTag = TagConfigLink(ConfigId<TagConfig>(31));

    // Level 10 costs the same 1200 as in the price table above; this call adds the currency and
    // leaves the discount tags empty.
    const ItemUpgradePrice credits = Magic::GetShipUpgradeCreditPrice(Rank::S, 10);
    EXPECT_EQ(credits.Value, 1200);
    EXPECT_EQ(credits.Currency, coins);
    EXPECT_TRUE(credits.DiscountTags.empty());

    // Levels 11 and 12: 1407.24 / 952 and 1581.53 / 952 round to 1 and 2.
    const ItemUpgradePrice two = Magic::GetShipUpgradeCrystalPrice(10, 2);
    EXPECT_EQ(two.Value, 3);
    EXPECT_EQ(two.Currency, crystals);
    ASSERT_EQ(two.DiscountTags.size(), 1u);
    EXPECT_EQ(two.DiscountTags[0].ConfigId(), 31u);

    // Buying no levels sums nothing and costs 0, yet the discount tag is still attached, so a tag
    // doesn't imply a price above zero.
    const ItemUpgradePrice none = Magic::GetShipUpgradeCrystalPrice(10, 0);
    EXPECT_EQ(none.Value, 0);
    EXPECT_EQ(none.DiscountTags.size(), 1u);
}

TEST_F(BalanceFormulas, EnemiesAreSoftenedEarlyAndStrengthenedByAtLeastAFifteenthFromLevel102) {
    const struct {
        int32_t Level;
        Rank Rank;
        float Hitpoints, Damage;
    } cases[] = {
        // Level 20: no shift below 100; 1000 + 10 * 19, times 0.75, times 5 for S.
        {20, Rank::S, 1190 * 0.75f * 5, 5 + 0.1f * 19},
        // Level 3: times 0.02 * 3 + 0.03.
        {3, Rank::C, 1020 * 0.09f * 0.25f, 5.2f},
        // Level 101: shift 0.95; no factor; times 0.25.
        {101, Rank::C, (1000 + 10 * 100.95f) * 0.25f, 5 + 0.1f * 100.95f},
        // Level 102: shift 1.9; the factor steps up to 1.15, then 0.25 for C.
        {102, Rank::C, (1000 + 10 * 102.9f) * 1.15f * 0.25f, (5 + 0.1f * 102.9f) * 1.15f},
        // Level 110 is still at 1.15, with shift 9.5; level 121 is where SS doubles its hit points.
        {110, Rank::C, (1000 + 10 * 118.5f) * 1.15f * 0.25f, (5 + 0.1f * 118.5f) * 1.15f},
        {121, Rank::SS, (1000 + 10 * 139.95f) * 1.15f * 22, (5 + 0.1f * 139.95f) * 1.15f},
        // Level 400 climbs past it: 1 + 0.00068 * 299; shift 0.95 * 100 + 4.525 * 100.
        {400, Rank::C, (1000 + 10 * 946.5f) * 1.20332f * 0.25f, (5 + 0.1f * 946.5f) * 1.20332f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Level);
        // The extra shift is 0 and the weights are Zero, which leaves only the table row, the
        // level and the rank to shape the result.
        const SecureParamValues values = CalcValues(StatGroup::ShipEnemy, c.Rank, c.Level, 0, SecureParamValues::Zero);
        // The tolerance is relative because the expected hit points run from about 23 at level 3
        // to about 60,700 at level 121; one fixed margin would be too loose for the first or too
        // tight for float at the last.
        EXPECT_NEAR(values.Hitpoints, c.Hitpoints, c.Hitpoints * 1e-5f);
        EXPECT_NEAR(values.DamageMultiplier, c.Damage, c.Damage * 1e-5f);
        // The row sets no fire rate, and an enemy ship still comes out at 1. The device in the
        // next test comes out at 0.
        EXPECT_EQ(values.FireRateMultiplier, 1);
    }
}

TEST_F(BalanceFormulas, DevicesBendTheirLevelShiftEveryFourLevels) {
    // The first slope covers levels up to 4, the second the next four and the third whatever
    // remains. The row has no base and gains 1 hit point per level, so the result is the effective
    // level itself: 9 + 18 + 0.5 = 27.5.
    Mechanics().StatAddCoeffPlayer1 = 1;
    Mechanics().StatAddCoeffPlayer100 = 2;
    Mechanics().StatAddCoeffPlayer200 = 3;
    // 1 * 4 + 2 * 4 + 3 * (10 - 8) = 18, on top of level 10's own 9 and the 0.5 asked for.
    const SecureParamValues values = CalcValues(StatGroup::DeviceShield, Rank::C, 10, 0.5f, SecureParamValues::Zero);
    EXPECT_FLOAT_EQ(values.Hitpoints, 27.5f);
    EXPECT_EQ(values.FireRateMultiplier, 0);
}

// A StatBonus of 4 is worth four levels of growth, shared among the weighted stats in proportion
// to their weights. With no weight at all nothing is handed out, and hit points stay at 100 + 50 =
// 150.
TEST_F(BalanceFormulas, TheRankBonusSpreadsOverTheWeightedStatsButNeverTheShield) {
    const auto at = [](const SecureParamValues& weight) {
        return CalcValues(StatGroup::ShipPlayer, Rank::B, 1, 0, weight);
    };
    // Level 1 with the default player slopes: no shift, so base + rank values.
    SecureParamValues weight;
    EXPECT_EQ(at(weight).Hitpoints, 150);
    // A weight on the shield alone counts as no weight: neither the shield nor the hit points
    // move.
    weight.Shield = 5;
    EXPECT_EQ(at(weight).Hitpoints, 150);
    EXPECT_EQ(at(weight).Shield, 7);

    // Four levels' worth split evenly between hit points and damage: 10 * 4 / 2 and 2 * 4 / 2.
    weight.Hitpoints = 1;
    weight.DamageMultiplier = 1;
    // The shield still weighs 5 here and must stay out of the total as well. Counted in, it would
    // cut the hit point share to 1/7 and give about 155.7 instead of 170.
    const SecureParamValues values = at(weight);
    EXPECT_EQ(values.Hitpoints, 170);
    EXPECT_EQ(values.DamageMultiplier, 6);
    EXPECT_EQ(values.Shield, 7);
}

TEST_F(BalanceFormulas, AMissingRowStopsTheComputation) {
    EXPECT_THROW(
        {
            try {
                CalcValues(StatGroup::MateG4, Rank::C, 1, 0, SecureParamValues::Zero);
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(), "Incorrect group or rank type");
                // EXPECT_THROW checks only the type, so the message is compared in the handler.
                // The exception must then go on, or the outer check would see none and fail.
                throw;
            }
        },
        Error);
    // This group has a row, but its only rank is B, so a missing rank fails just as a missing
    // group does.
    EXPECT_THROW(CalcValues(StatGroup::ShipPlayer, Rank::C, 1, 0, SecureParamValues::Zero), Error);
    EXPECT_THROW(MechanicConfig::GetParamValuesBase(StatGroup::MateG4), Error);
}

// Levels may be fractional, as 2.5 shows. Level 0 and a group that is not a technology both give
// Zero, where CalcValues throws for a group it can't find.
TEST(BalanceTechnologies, GrowInTheirOwnStatFromLevelOne) {
    EXPECT_FLOAT_EQ(Magic::CalcTechnologyValues(StatGroup::DamageTech, 5).DamageMultiplier, 1.08171f);
    EXPECT_FLOAT_EQ(Magic::CalcTechnologyValues(StatGroup::DefenceTech, 1).Hitpoints, 82.727f);
    EXPECT_FLOAT_EQ(Magic::CalcTechnologyValues(StatGroup::SpecialTech, 2.5f).SpecialDamageMultiplier, 0.678720f);
    EXPECT_EQ(Magic::CalcTechnologyValues(StatGroup::DefenceTech, 0), SecureParamValues::Zero);
    EXPECT_EQ(Magic::CalcTechnologyValues(StatGroup::ShipPlayer, 5), SecureParamValues::Zero);
}

// The special weapon is worth 33 here, the difference between 612 and 579. A fire rate of 0 drops
// that whole term even though its damage is still 1.
TEST(BalancePower, RatesShipsAndLeavesOutASpecialWeaponThatNeverFires) {
    SecureParamValues ship;
    ship.Hitpoints = 4660;
    ship.DamageMultiplier = 1;
    ship.SpecialDamageMultiplier = 1;
    ship.SpecialFireRateMultiplier = 1;
    EXPECT_FLOAT_EQ(Magic::GetPlayerShipPower(ship, 0), 612);
    EXPECT_FLOAT_EQ(Magic::GetPlayerShipBasePower(ship), 612);
    // Two drones of damage 1.5 add 3 * 33.
    EXPECT_FLOAT_EQ(Magic::GetPlayerShipPower(ship, 3), 711);

    ship.SpecialFireRateMultiplier = 0;
    EXPECT_FLOAT_EQ(Magic::GetPlayerShipPower(ship, 0), 579);
    EXPECT_FLOAT_EQ(Magic::GetPlayerShipBasePower(ship), 579);
    // A ship with all stats at zero still rates 445, the same figure at which the co-op factor
    // below stops applying.
    EXPECT_EQ(Magic::GetPlayerShipBasePower(SecureParamValues::Zero), 445);
}

// With a coefficient of 0.5 the result is 1.5 times the missing share of hit points: half missing
// gives 0.75, all missing 1.5. A maximum of 0 returns 0 before it can become a divisor.
TEST(BalanceRage, GrowsAsHitpointsFallAndIsNoneWithoutAny) {
    EXPECT_FLOAT_EQ(Magic::CalcRageMultiplier(0.5f, 50, 100), 0.75f);
    EXPECT_EQ(Magic::CalcRageMultiplier(0.5f, 100, 100), 0);
    EXPECT_FLOAT_EQ(Magic::CalcRageMultiplier(0.5f, 0, 100), 1.5f);
    EXPECT_EQ(Magic::CalcRageMultiplier(0.5f, 0, 0), 0);
    EXPECT_EQ(Magic::CalcRageMultiplier(0.5f, 10, 0), 0);
}

TEST(BalanceCoins, FollowTwoCurvesThatMeetAt9314Coins) {
    // The capture has to exist before the conversions run, because the last check looks for the
    // line logged for 9314 coins.
    const LogCapture log;
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 12}, {10, 31}, {100, 109}, {9314, 1859}, {9315, 1860}};
    for (const auto& [coins, currency] : cases)
        EXPECT_EQ(Magic::CoinsToCurrency(coins), currency) << coins;
    EXPECT_TRUE(log.Has("Coins Collected:9314"));
}

// The local ship's power above 445 is the divisor. For 2445 that is 2000, and 7294.63 / 2000 =
// 3.6473. A local ship below the floor would make it negative, so 1 is used instead.
TEST(BalanceCoop, NormalisesOnlyAboveTheFloorOfPower) {
    EXPECT_NEAR(Magic::GetCoopNormalizationK(1445, 2445), 3.6473f, 1e-4f);
    // A local ship at the floor divides by 1.
    EXPECT_NEAR(Magic::GetCoopNormalizationK(1445, 300), 7294.63f, 0.01f);
    // A partner at or below 445 has nothing above the floor to scale by and gets the neutral
    // factor 1.
    for (const float partner : {445.0f, 444.0f, 0.0f, -100.0f})
        EXPECT_EQ(Magic::GetCoopNormalizationK(partner, 2445), 1) << partner;
}

TEST_F(BalanceFormulas, DistanceIsInKilometres) {
    // Nothing in this test has set UnitToKilometer yet, so this result shows a starting factor of
    // 0.5.
    EXPECT_EQ(Magic::UnitToDistance(10), 5);
    Mechanics().UnitToKilometer = 0.25f;
    EXPECT_EQ(Magic::UnitToDistance(10), 2.5f);
}

TEST_F(BalanceFormulas, HelpingPaysLessTheFurtherAheadTheHelperIs) {
    RewardCurrencyForHelp reward;
    reward.Coefficients = {{.A1 = 100, .A2 = 10, .Bottom = 20}, {.A1 = 200, .A2 = 10, .Bottom = 40}};
    ModePointConfig point;
    point.Number = 23;
    server_data::CarrierMissionInfo raid;
    // The lambda captures by reference, so later edits to reward, point and raid take effect in
    // the next call.
    const auto paid = [&](int32_t rating, MissionComplexity complexity = MissionComplexity::Easy) {
        raid.CarrierOwnerRating = rating;
        return Magic::GetRewardCurrencyForHelp(reward, &point, complexity, &raid);
    };
    // The pay is A1 less A2 for each step, never under Bottom: 100 - 10 * 3 = 70. A rating of 300
    // is 28 steps ahead, which would give -180, so Bottom's 20 is paid.
    EXPECT_EQ(paid(57), 70);  // 5 - 2 steps of ten.
    EXPECT_EQ(paid(300), 20); // Held at the bottom.
    EXPECT_EQ(paid(10), 100); // Behind the point: no steps.
    // None is paid from the same row as Easy, while Normal takes the second row: 200 - 30 = 170.
    EXPECT_EQ(paid(57, MissionComplexity::None), 70);
    EXPECT_EQ(paid(57, MissionComplexity::Normal), 170);
    EXPECT_EQ(paid(57, MissionComplexity::Hard), 0); // No row for it.
    EXPECT_EQ(paid(57, MissionComplexity::Brutal), 0);

    point.HelpCompareIndex = 50;
    // Once set, HelpCompareIndex replaces Number in the comparison. A rating of 57 and an index of
    // 50 share the same ten, so no step is taken off.
    EXPECT_EQ(paid(57), 100);

    // While the event holds its coefficient applies, and halves round away from zero.
    reward.HelpRevardEventCondition = Make<Condition>();
    reward.HelpRevardEventCondition->ForceResultValue = true;
    reward.HelpRevardEventCoefficient = 1.25f;
    reward.Coefficients[0] = {.A1 = 22, .A2 = 0, .Bottom = 0};
    EXPECT_EQ(paid(57), 28); // 27.5
    reward.HelpRevardEventCoefficient = -3;
    // A negative coefficient would turn 22 into -66; the reward is held at 0 instead.
    EXPECT_EQ(paid(57), 0);
    reward.HelpRevardEventCondition->ForceResultValue = false;
    // The coefficient is still -3 here, but it is ignored once the condition fails.
    EXPECT_EQ(paid(57), 22);
}

TEST_F(BalanceFormulas, HelpingOutsideARaidMeasuresFromTheStoryAndWithoutAPointFromZero) {
    RewardCurrencyForHelp reward;
    reward.Coefficients = {{.A1 = 100, .A2 = 10, .Bottom = 20}};
    // No story mode is linked: the rating is 0.
    EXPECT_EQ(Magic::GetRewardCurrencyForHelp(reward, nullptr, MissionComplexity::Easy, nullptr), 100);

    const auto story = ResourceSystem::Create<MultiplyPointMode>("Story");
    story->Points.emplace();
    for (const int16_t number : {1, 2, 35}) {
        story->Points->push_back(Make<ModePointConfig>());
        story->Points->back()->Number = number;
    }
    Mechanics().StoryModeConfig = story;
    // Of the three points only number 35 reaches a full ten, so a result of 70, three steps below
    // 100, shows that it supplies the rating. The null point counts as 0.
    EXPECT_EQ(Magic::GetRewardCurrencyForHelp(reward, nullptr, MissionComplexity::Easy, nullptr), 70);
}

} // namespace
} // namespace corvane
