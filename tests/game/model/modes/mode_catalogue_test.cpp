/*
 * Checks how mode configs are laid out as bytes and how the tournament and sweep modes settle
 * which ship the player flies. The layout tests write a config, compare its bytes with those of a
 * simpler related one or read it back, and keep null apart from empty. The behaviour tests build
 * mode data over a config, select a ship and start a battle: the tournament keeps its ship
 * afterwards, while the sweep uses it up.
 */
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/modes/bonus_ships_info_config.h"
#include "game/model/modes/carrier_mode.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/sweep_mode.h"
#include "game/model/modes/tournament_mode.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using ModeCatalogue = BalanceConfigs;

Ptr<ModePointConfig> CataloguePoint(int32_t number) {
    auto point = Make<ModePointConfig>();
    point->Number = number;
    return point;
}

// Makes a new ShipData on each call, so two calls with the id 3 give different objects for the
// same kind of ship.
Ptr<ShipData> Ship(uint32_t id) {
    return Make<ShipData>(ConfigBase::Create(ClassOf<ShipConfig>(), id, "").As<ShipConfig>(), false);
}

TEST_F(ModeCatalogue, ACarrierRecordIsTheSinglePointRecord) {
    CarrierModeConfig carrier;
    carrier.GameplayType = ModeGameplayType::Revenge;
    carrier.Point = CataloguePoint(1);
    carrier.Title = "mode_revenge_title";
    SinglePointMode single;
    single.GameplayType = ModeGameplayType::Revenge;
    single.Point = CataloguePoint(1);
    single.Title = "mode_revenge_title";
    // With equal bytes, a record written as either type can be read as the other, which the two
    // reads below do.
    const Bytes bytes = Write(carrier);
    EXPECT_EQ(bytes, Write(single));
    const Ptr<SinglePointMode> back = Read<SinglePointMode>(bytes);
    EXPECT_EQ(back->Title, "mode_revenge_title");
    EXPECT_EQ(Read<CarrierModeConfig>(bytes)->Point->Number, 1);
}

TEST_F(ModeCatalogue, CarrierOptionsKeepAbsentRecordsNullAndTheirBaseFieldsLast) {
    CarrierModePointOptionsConfig options;
    options.ChallengeMax = 4;
    options.ChallengeLimit = LimitConfigLink(ConfigId<LimitConfig>(77));
    const Bytes bare = Write(options);
    ModePointOptionsConfig base;
    base.ChallengeMax = 4;
    base.ChallengeLimit = options.ChallengeLimit;
    const Bytes baseBytes = Write(base);
    // Two false flags and a count of -1 (five bytes) lead; the base's link and maximum follow.
    ASSERT_EQ(bare.size(), baseBytes.size() + 7);
    // The size is asserted first, because stepping 7 bytes into the vector needs one at least that
    // long.
    EXPECT_TRUE(std::equal(baseBytes.begin(), baseBytes.end(), bare.begin() + 7));
    const Ptr<CarrierModePointOptionsConfig> back = Read<CarrierModePointOptionsConfig>(bare);
    EXPECT_FALSE(back->FindPrice);
    EXPECT_FALSE(back->Condition);
    EXPECT_FALSE(back->CarrierInfos);
    EXPECT_EQ(back->ChallengeMax, 4);
    EXPECT_EQ(back->ChallengeLimit.ConfigId(), 77u);
    EXPECT_EQ(Make<CarrierModePointOptionsConfig>()->ChallengeMax, -1);

    auto info = Make<CarrierModePointOptionsConfig::CarrierInfo>();
    info->GoldReward = 150;
    info->Complexity = MissionComplexity::Normal;
    // The null stands after a real element, so the list has to keep its length of 2 and the place
    // of the gap.
    options.CarrierInfos = std::vector<Ptr<CarrierModePointOptionsConfig::CarrierInfo>>{info, nullptr};
    const Ptr<CarrierModePointOptionsConfig> full = RoundTrip(options);
    ASSERT_TRUE(full->CarrierInfos);
    ASSERT_EQ(full->CarrierInfos->size(), 2u);
    EXPECT_EQ((*full->CarrierInfos)[0]->GoldReward, 150);
    EXPECT_FALSE((*full->CarrierInfos)[0]->FakeCarrierDescriptor);
    EXPECT_FALSE((*full->CarrierInfos)[1]) << "an absent element stays absent";
}

TEST_F(ModeCatalogue, BonusShipGroupsKeepAnEmptyShipListApartFromNone) {
    BonusShipsInfoConfig config;
    auto empty = Make<BonusShipsInfoConfig::BonusShipsInfo>();
    // The emplace makes a list that is present and empty, while the second group leaves its list
    // unset. The two must still differ after being written and read.
    empty->Ships.emplace();
    empty->PeekCount = 2;
    auto none = Make<BonusShipsInfoConfig::BonusShipsInfo>();
    none->OnlyPlayerShips = true;
    config.ShipsInfo = std::vector{empty, none};
    const Ptr<BonusShipsInfoConfig> back = RoundTrip(config);
    ASSERT_EQ(back->ShipsInfo->size(), 2u);
    const auto& first = *(*back->ShipsInfo)[0];
    const auto& second = *(*back->ShipsInfo)[1];
    ASSERT_TRUE(first.Ships);
    EXPECT_TRUE(first.Ships->empty());
    EXPECT_EQ(first.PeekCount, 2);
    EXPECT_FALSE(second.Ships);
    EXPECT_TRUE(second.OnlyPlayerShips);
}

TEST(ChallengePointParam, SpansAtMostFourRanksNeverBelowC) {
    // The span is four ranks, counted down from ComplexityTo: SS, S, A and B for SS. From B or A
    // four ranks would pass below C, so the span stops there and is shorter.
    const std::vector<std::pair<Rank, Rank>> table = {{Rank::C, Rank::C}, {Rank::B, Rank::C},  {Rank::A, Rank::C},
                                                      {Rank::S, Rank::C}, {Rank::SS, Rank::B}, {Rank::X, Rank::S}};
    for (const auto& [to, min] : table) {
        ChallengesModeConfig::ChallengePointParam param;
        param.ComplexityTo = to;
        EXPECT_EQ(param.MinRank(), min) << corvane::ToString(to);
        EXPECT_EQ(param.MaxRank(), to);
    }
}

TEST_F(ModeCatalogue, ATournamentStoresItsBoosterPriceFirstAndFliesTheChosenShip) {
    TournamentModeConfig config;
    config.Point = CataloguePoint(1);
    const Bytes unpriced = Write(config);
    EXPECT_FALSE(Read<TournamentModeConfig>(unpriced)->ResurrectBoosterPrice);
    // A tournament without a price is a single-point record behind one flag byte, so its tail can
    // be checked against a plain record of the same point.
    SinglePointMode single;
    single.Point = CataloguePoint(1);
    const Bytes singleBytes = Write(single);
    EXPECT_TRUE(std::equal(singleBytes.begin(), singleBytes.end(), unpriced.begin() + 1)) << "one false flag leads";
    config.ResurrectBoosterPrice = Make<ShopItemConfigPrice>();
    config.ResurrectBoosterPrice->Value = 10;
    EXPECT_EQ(RoundTrip(config)->ResurrectBoosterPrice->Value, 10);

    const auto mode = Make<TournamentModeData>(Make<TournamentModeConfig>(config));
    EXPECT_TRUE(mode->GeneratedPeriod().IsActive());
    // The period is active with nothing remaining, so a remaining time of zero must not be read as
    // a period that has ended.
    EXPECT_EQ(mode->GeneratedPeriod().Remaining(), TimeSpan::Zero);
    const Ptr<ModePointData> point = mode->NextPoint();
    EXPECT_FALSE(mode->GetPlayerShipData(point.Get(), MissionComplexity::Easy)) << "no fleet, no choice";
    mode->SelectedShip = Ship(3);
    EXPECT_EQ(mode->GetPlayerShipData(point.Get(), MissionComplexity::Easy), mode->SelectedShip);
    // Starting a battle leaves SelectedShip alone, and the point handed out next gets the same
    // ship.
    mode->StartGameplay();
    EXPECT_EQ(mode->GetPlayerShipData(mode->NextPoint().Get(), MissionComplexity::Easy), mode->SelectedShip)
        << "kept across battles";
}

TEST_F(ModeCatalogue, ASweepFliesEachShipOnceAndKnowsAShipByItsKind) {
    SweepModeConfig config;
    // Both optional parts are unset in the config and must come back as null.
    EXPECT_FALSE(RoundTrip(config)->ShipRandomRules) << "a count of -1 stays null";
    EXPECT_FALSE(RoundTrip(config)->EnableCondition);
    const auto sweep = Make<SweepModeData>(Make<SweepModeConfig>(config));
    EXPECT_TRUE(sweep->CheckEnabled()) << "a sweep without a condition is open";
    EXPECT_FALSE(sweep->SelectedShipData());

    const Ptr<ShipData> first = Ship(3);
    sweep->SelectShip(first);
    EXPECT_EQ(sweep->SelectedShipData(), first);
    // Starting the battle marks the selected ship as used and takes it out of the selection.
    sweep->StartGameplay();
    EXPECT_TRUE(sweep->IsShipUsed(*first));
    // Use is remembered by the kind of ship. Comparing ShipData pointers would miss this one,
    // since Ship makes a new object.
    EXPECT_TRUE(sweep->IsShipUsed(*Ship(3))) << "another data of the same ship";
    EXPECT_FALSE(sweep->IsShipUsed(*Ship(4)));
    EXPECT_FALSE(sweep->SelectedShipData()) << "without a fleet there is no ship left to move on to";

    // The refusal is silent: the call returns as usual and the selection stays empty, so a caller
    // has to look at SelectedShipData to learn the outcome.
    sweep->SelectShip(Ship(3));
    EXPECT_FALSE(sweep->SelectedShipData()) << "a used ship is not selected";
    const Ptr<ShipData> second = Ship(4);
    // A ship of another kind can still be selected after the refusal. The point may be null below,
    // since the answer comes from the selection.
    sweep->SelectShip(second);
    EXPECT_EQ(sweep->GetPlayerShipData(nullptr, MissionComplexity::Easy), second);
}

} // namespace
} // namespace corvane
