/*
 * Pins down the byte layout and the lookup rules of the game mode configs. The layout tests write
 * two nearly equal configs and compare the bytes on either side of the part that differs, which
 * catches a moved field even when reader and writer still agree with each other. They then read a
 * record back to see that null and empty lists stay distinct. The lookup tests fill configs in
 * memory and ask for points, options, rewards, prices, ranks and core levels. Offsets are counted
 * by hand, so adding or reordering a stored field changes the numbers here too.
 */
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/game_event_mode_config.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/story_mode.h"
#include "game/model/modes/team_up_mode_config.h"
#include "support/log_capture.h"

namespace corvane {
namespace {

Ptr<ModePointConfig> ModePoint(int16_t number) {
    auto point = Make<ModePointConfig>();
    point->Number = number;
    return point;
}

// The speed doubles as a tag that tells which option a lookup returned. MissionComplexity::None
// makes an option that matches whatever complexity is asked for.
Ptr<ModeComplexityOption> Option(MissionComplexity complexity, float speed) {
    auto option = Make<ModeComplexityOption>();
    option->Complexity = complexity;
    option->SpeedMultiplier = speed;
    return option;
}

using ModeConfigs = BalanceConfigs;

TEST_F(ModeConfigs, AStoryRecordIsTheMapRecordAndKeepsAbsentAndEmptyListsApart) {
    StoryModeConfig story;
    story.Points = std::vector{ModePoint(3)};
    story.Chapters.emplace();
    story.MaxPoint = 12;
    story.Title = "mode_story_title";
    MultiplyPointMode map;
    map.Points = std::vector{ModePoint(3)};
    map.Chapters.emplace();
    map.MaxPoint = 12;
    map.Title = "mode_story_title";
    const Bytes bytes = Write(story);
    EXPECT_EQ(bytes, Write(map)) << "the story adds no fields of its own";
    map.Chapters.reset();
    const Bytes withoutChapters = Write(map);
    // A count of 0 takes one byte and one of -1 five: the map's own Chapters lead, before every field of the base.
    ASSERT_EQ(withoutChapters.size(), bytes.size() + 4);
    // Skips the Chapters count, one byte here and five there, and compares the rest. The size
    // check above keeps the second range long enough.
    EXPECT_TRUE(std::equal(bytes.begin() + 1, bytes.end(), withoutChapters.begin() + 5));

    const Ptr<StoryModeConfig> back = Read<StoryModeConfig>(bytes);
    ASSERT_TRUE(back->Chapters);
    EXPECT_TRUE(back->Chapters->empty());
    EXPECT_FALSE(back->Modifiers) << "a count of -1 stays null";
    EXPECT_FALSE(back->Price);
    EXPECT_EQ(back->MaxPoint, 12);
    EXPECT_EQ(back->Title, "mode_story_title");
    // This value and the next two were not set above, so they show that the defaults survive the
    // trip through the bytes.
    EXPECT_TRUE(back->ChainPointsProgression);
    EXPECT_EQ(back->CoinsScoreMultiplier, 100);
    EXPECT_FLOAT_EQ(back->MissionCoopExitDelayOnDeath, 6.5f);
    EXPECT_EQ(Write(*back), bytes) << "and it writes back as it was read";
}

TEST_F(ModeConfigs, AModeStoresItsExitConfirmationTextsBeforeItsNotificationConfig) {
    MultiplyPointMode without;
    MultiplyPointMode with;
    with.ExitConfirmationText =
        PopupYesNoLocalizationData{.HeaderText = "exit_header", .QuestionText = "exit_question"};
    const Bytes absent = Write(without);
    const Bytes present = Write(with);
    // After the texts' flag the mode's defaults take 21 bytes: two absent lists of five and eleven empty links and
    // zeroes of one byte each.
    constexpr std::ptrdiff_t tail = 21;
    ASSERT_GT(std::ssize(absent), tail + 1);
    // The flag sits one byte before the tail: in a record of 100 bytes the tail starts at 79 and
    // the flag is at 78. The same index works for the longer record because nothing before the
    // flag differs.
    const std::ptrdiff_t at = std::ssize(absent) - tail - 1;
    EXPECT_EQ(absent[at], 0) << "no texts";
    EXPECT_EQ(present[at], 1);
    EXPECT_TRUE(std::equal(absent.begin(), absent.begin() + at, present.begin()));
    // Counting back from the end of each record steps over the texts that lengthen the second one.
    EXPECT_TRUE(std::equal(absent.end() - tail, absent.end(), present.end() - tail));

    EXPECT_FALSE(Read<MultiplyPointMode>(absent)->ExitConfirmationText);
    const Ptr<MultiplyPointMode> back = Read<MultiplyPointMode>(present);
    ASSERT_TRUE(back->ExitConfirmationText);
    EXPECT_EQ(back->ExitConfirmationText->HeaderText, "exit_header");
    EXPECT_EQ(back->ExitConfirmationText->QuestionText, "exit_question");
    EXPECT_EQ(Write(*back), present);
}

TEST_F(ModeConfigs, AnEventModeStoresItsEventBeforeTheMapAndMakesNoDataOfItsOwn) {
    GameEventModeConfig config;
    config.GameplayType = ModeGameplayType::Universal;
    const Bytes unbound = Write(config);
    EXPECT_EQ(Read<GameEventModeConfig>(unbound)->GameEvent.ConfigId(), 0u) << "an id of 0 names no event";
    config.GameEvent = ConfigId<AbstractGameEventConfig>(42);
    const Bytes bytes = Write(config);
    EXPECT_EQ(Read<GameEventModeConfig>(bytes)->GameEvent.ConfigId(), 42u);
    MultiplyPointMode map;
    map.GameplayType = ModeGameplayType::Universal;
    const Bytes mapBytes = Write(map);
    // Walking backwards lines the two records up at their ends, so the event's bytes at the front
    // of the longer one do not shift the comparison.
    EXPECT_TRUE(std::equal(mapBytes.rbegin(), mapBytes.rend(), bytes.rbegin())) << "the map's fields follow the event";

    LogCapture lines;
    EXPECT_FALSE(config.CreateModeData());
    EXPECT_EQ(lines.Count("Mode GameEventModeConfig("), 1);
    EXPECT_TRUE(lines.Has(":Universal) Not Supported"));
}

// The default MaxPoint does not shut out point 11; a bound of 10 then hides 11 but not 4. Number 5
// is within the bound but not in the list, and a null list gives null as well.
TEST(MultiplyPointMode, FindsTheFirstPointOfANumberWithinMaxPoint) {
    MultiplyPointMode map;
    const Ptr<ModePointConfig> first = ModePoint(11);
    map.Points = std::vector{ModePoint(4), first, ModePoint(11)};
    EXPECT_EQ(map.GetPoint(11), first) << "of two with one number, the first stored";
    map.MaxPoint = 10;
    EXPECT_FALSE(map.GetPoint(11)) << "a point beyond the bound does not exist";
    EXPECT_TRUE(map.GetPoint(4));
    EXPECT_FALSE(map.GetPoint(5));
    map.Points.reset();
    EXPECT_FALSE(map.GetPoint(4));

    SinglePointMode single;
    single.Point = ModePoint(1);
    EXPECT_EQ(single.GetPoint(42), single.Point) << "one point, whatever the number";
}

// The search goes in list order and stops at an option that shares a flag with the request or is
// marked None. Easy passes the Hard option and lands on the None one with speed 3, while Hard
// stops at the first with speed 2. Without a list the result is null.
TEST(MultiplyPointMode, TakesTheFirstComplexityOptionThatSharesAFlag) {
    MultiplyPointMode map;
    EXPECT_FALSE(map.GetComplexityOption(MissionComplexity::Hard));
    map.ComplexityOptions = std::vector{Option(MissionComplexity::Hard, 2), Option(MissionComplexity::None, 3)};
    EXPECT_FLOAT_EQ(map.GetComplexityOption(MissionComplexity::Hard)->SpeedMultiplier, 2);
    EXPECT_FLOAT_EQ(map.GetComplexityOption(MissionComplexity::Easy)->SpeedMultiplier, 3);
    // At the front the None option matches before the Hard one is reached, so it serves as a
    // fallback only when it stands behind the specific options.
    map.ComplexityOptions->insert(map.ComplexityOptions->begin(), Option(MissionComplexity::None, 5));
    EXPECT_FLOAT_EQ(map.GetComplexityOption(MissionComplexity::Hard)->SpeedMultiplier, 5)
        << "an option for every complexity hides the later ones";
}

// Defaults of the entries with the point's type come first, in stored order, then the point's own
// rewards. For the Boss point that is 1 and 2, then 3, then 2 and 4; the second 2 is dropped, and
// 9 stays out because its entry is for Common points.
TEST(MultiplyPointMode, JoinsTheDefaultMissionRewardsOfAPointTypeWithThePointsOwnOnce) {
    const auto link = [](uint32_t id) { return IMissionRewardObjectLinkSafe(ConfigId<IMissionRewardObject>(id)); };
    const auto entry = [&](ModePointType type, std::vector<IMissionRewardObjectLinkSafe> rewards) {
        auto reward = Make<MultiplyPointMode::DefaultMissionReward>();
        reward->PointType = type;
        reward->MissionRewards = std::move(rewards);
        return reward;
    };
    MultiplyPointMode map;
    map.DefaultMissionRewards =
        std::vector{entry(ModePointType::Boss, {link(1), link(2)}), entry(ModePointType::Common, {link(9)}),
                    entry(ModePointType::Boss, {link(3)})};
    const Ptr<ModePointConfig> boss = ModePoint(10);
    boss->PointType = ModePointType::Boss;
    boss->MissionRewards = std::vector{link(2), link(4)};
    std::vector<uint32_t> ids;
    for (const auto& reward : map.GetMissionRewards(*boss))
        ids.push_back(reward.ConfigId());
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 3, 4}));
}

// The index is clamped to the list: with three prices, -1 gives the first and 3 gives the last.
// While the list is null there is nothing to clamp to and Price throws.
TEST(PaidResurrectInfo, RepeatsItsLastPriceAndIsNeverOfferedWithBothBoosterFlags) {
    PaidResurrectInfo info;
    EXPECT_THROW(info.Price(0), StateError);
    info.PaidResurrectPrices.emplace();
    for (int32_t value : {10, 20, 30}) {
        auto price = Make<ShopItemConfigPrice>();
        price->Value = value;
        info.PaidResurrectPrices->push_back(price);
    }
    EXPECT_EQ(info.Price(-1)->Value, 10);
    EXPECT_EQ(info.Price(1)->Value, 20);
    EXPECT_EQ(info.Price(3)->Value, 30) << "the fourth costs the third price";
    EXPECT_TRUE(info.Check());
    info.CheckAttackBooster = true;
    EXPECT_TRUE(info.Check());
    info.ActiveAttackBooster = true;
    EXPECT_FALSE(info.Check());
}

// The rank table is read in both directions. Two ranks share Easy, so going from complexity to
// rank depends on row order and gives C, while B still leads back to Easy. A complexity without a
// row gives Rank::None.
TEST_F(ModeConfigs, TheManagerConfigKeepsAnAbsentModeListAndItsRankTableInOrder) {
    ModeManagerConfig config;
    config.ComplexityRanks =
        std::vector{ComplexityRankResolver{.Rank = Rank::C, .Complexity = MissionComplexity::Easy},
                    ComplexityRankResolver{.Rank = Rank::B, .Complexity = MissionComplexity::Easy}};
    const Ptr<ModeManagerConfig> back = RoundTrip(config);
    EXPECT_FALSE(back->Modes) << "an absent list is written with count -1 and stays absent";
    EXPECT_EQ(back->RankOf(MissionComplexity::Easy), Rank::C) << "the first row of a complexity";
    EXPECT_EQ(back->ComplexityOf(Rank::B), MissionComplexity::Easy);
    EXPECT_EQ(back->RankOf(MissionComplexity::Hard), Rank::None);
}

// The map config logs its type name and gameplay type and returns null, while the story config in
// the last line does return data.
TEST_F(ModeConfigs, AModeWithoutDataOfItsOwnSaysSoAndMakesNone) {
    LogCapture lines;
    MultiplyPointMode map;
    map.GameplayType = ModeGameplayType::Patrol;
    EXPECT_FALSE(map.CreateModeData());
    EXPECT_TRUE(lines.Has("Mode MultiplyPointMode(")) << "named by its type";
    EXPECT_TRUE(lines.Has(":Patrol) Not Supported"));
    EXPECT_TRUE(StoryModeConfig().CreateModeData());
}

// A point's level comes from the progress one below its number. Point 11 needs 10, where level 2
// starts, while point 10 needs 9 and stays at level 1. The number counts and not the neighbour in
// the list: point 21 needs 20, hence level 3, though the point stored before it is 11.
TEST_F(ModeConfigs, AStoryPointNeedsTheCoreLevelThatTheProgressBeforeItReaches) {
    auto story = Make<StoryModeConfig>();
    story->Points = std::vector{ModePoint(1), ModePoint(10), ModePoint(11), ModePoint(21)};
    const auto mode = Make<StoryModeData>(story);
    // Asks anew on each call, so later changes to the carrier table and to the story config show
    // in the results. The number has to be one of the points above, as the result is dereferenced.
    const auto need = [&](int32_t number) { return mode->UnlockCoreLevel(*mode->GetPointData(number)); };
    const Ptr<CarrierMechanicsConfig> carrier = ResourceSystem::CreateSingleton<CarrierMechanicsConfig>();
    EXPECT_EQ(need(1), 0) << "without a core-level table the mode's own level";
    carrier->CoreLevels.emplace();
    carrier->CoreLevels->push_back(std::nullopt); // Skipped.
    for (auto [level, progress] : {std::pair{1, 0}, {2, 10}, {3, 20}})
        carrier->CoreLevels->push_back(CoreLevel{.Level = static_cast<int16_t>(level), .MinProgress = progress});
    EXPECT_EQ(need(1), 1);
    EXPECT_EQ(need(10), 1);
    EXPECT_EQ(need(11), 2);
    EXPECT_EQ(need(21), 3);
    // The higher of the two levels wins: 5 against the 3 that point 21 reaches.
    story->UnlockCoreLevel = 5;
    EXPECT_EQ(need(21), 5) << "a mode's own level above every reached one holds for all its points";
    // The lowest row starts at progress 0, so -1 reaches none of them.
    EXPECT_FALSE(ArsenalUtility::GetCoreLevelByProgress(-1));
}

// The map gets the same points and title, which makes its record the expected ending of the
// team-up record. MasterRewards is empty while HelperRewards is null, and the block list holds a
// null before a real block.
TEST_F(ModeConfigs, ATeamUpRecordLeadsWithItsOwnFieldsAndKeepsAbsentPartsAbsent) {
    TeamUpModeConfig teamUp;
    teamUp.Points = std::vector{ModePoint(1), ModePoint(2), ModePoint(3)};
    teamUp.Title = "mode_team_up_title";
    teamUp.MasterRewards.emplace();
    auto unconditional = Make<TeamUpComplexityMod>();
    unconditional->Complexity = MissionComplexity::TeamUpGold;
    unconditional->Modificator = 2;
    teamUp.ComplexityModificators = std::vector{unconditional};
    auto block = Make<BlockParameters>();
    block->UnlockInfo = Make<UnlockInfo>();
    block->UnlockInfo->PointNum = 3;
    teamUp.BlocksParameters = std::vector<Ptr<BlockParameters>>{nullptr, block};
    teamUp.AllowedPointTypes = std::vector{ModePointType::Boss};
    MultiplyPointMode map;
    map.Points = teamUp.Points;
    map.Title = teamUp.Title;

    const Bytes bytes = Write(teamUp);
    const Bytes base = Write(map);
    ASSERT_GT(bytes.size(), base.size());
    // Starts as many bytes before the end as the map record is long; the assertion above keeps
    // that start inside the team-up record.
    EXPECT_TRUE(std::equal(base.begin(), base.end(), bytes.end() - static_cast<std::ptrdiff_t>(base.size())))
        << "the map's fields, and the mode's after them, come last";

    const Ptr<TeamUpModeConfig> back = Read<TeamUpModeConfig>(bytes);
    EXPECT_FALSE(back->HelperRewards) << "a count of -1 stays null";
    ASSERT_TRUE(back->MasterRewards);
    EXPECT_TRUE(back->MasterRewards->empty());
    EXPECT_FALSE(back->Modes);
    ASSERT_EQ(back->BlocksParameters->size(), 2u);
    EXPECT_FALSE((*back->BlocksParameters)[0]) << "an absent element stays null";
    EXPECT_FALSE((*back->BlocksParameters)[1]->ModePointCondition);
    EXPECT_EQ((*back->BlocksParameters)[1]->UnlockInfo->PointNum, 3);
    ASSERT_EQ(back->ComplexityModificators->size(), 1u);
    EXPECT_FALSE((*back->ComplexityModificators)[0]->Condition);
    EXPECT_EQ(back->LevelModificator(MissionComplexity::TeamUpGold), 2) << "an entry without a condition holds";
    EXPECT_EQ(back->LevelModificator(MissionComplexity::TeamUpSilver), 0);
    EXPECT_EQ(back->AllowedPointTypes, std::vector{ModePointType::Boss});
    EXPECT_EQ(back->Points->size(), 3u);
    EXPECT_EQ(Write(*back), bytes);
}

// The currency of a complexity reward is scaled only while its alternative condition holds; an absent condition does
// not hold here, unlike elsewhere.
TEST(ModePointComplexityReward, ScalesItsCurrencyWhileItsConditionHoldsAndRoundsHalvesToEven) {
    // The rows tell rounding modes apart: 5 times 1.5 is 7.5 and gives 8, which rules out cutting
    // off, and 2.5 gives 2 in both rows that reach it, where rounding halves up would give 3. With
    // a false or absent condition a count of 5 stays 5.
    struct Row {
        std::optional<bool> Holds; // None: no condition.
        float Mod;
        int32_t Count;
        int32_t Shown;
    };
    for (const Row& row : {Row{true, 1.5f, 5, 8}, Row{true, 2.5f, 1, 2}, Row{true, 0.5f, 5, 2}, Row{false, 1.5f, 5, 5},
                           Row{std::nullopt, 1.5f, 5, 5}}) {
        ModePointComplexityReward reward;
        reward.CurrencyRewardsAlternativeMod = row.Mod;
        // ForceResultValue fixes the outcome, so the row needs no game state. For a row without a
        // value the condition pointer stays null.
        if (row.Holds) {
            reward.CurrencyRewardsAlternativeCondition = Make<Condition>();
            reward.CurrencyRewardsAlternativeCondition->ForceResultValue = *row.Holds;
        }
        EXPECT_EQ(reward.ScaledCount(row.Count), row.Shown) << row.Count << " times " << row.Mod;
    }
}

TEST_F(ModeConfigs, AModifierLeadsWithItsOwnFieldsAndStoresItsSlotAbilitiesAfterItsLifeRelays) {
    MateExperienceComplexityModifierConfig modifier;
    modifier.Multiplier = 1.5f;
    modifier.Title = "modifier_title";
    const Bytes absent = Write(modifier);
    auto entry = Make<ReplaceSlotAbilitiesInfo>();
    entry->SlotType = ItemSlotType::Mate;
    entry->Kind = SlotKind::Right;
    entry->AbilityType = AbilityType::Passive;
    entry->Ability = AbilityConfigLink(ConfigId<AbilityConfig>(77));
    modifier.ReplaceSlotAbilities = std::vector<Ptr<ReplaceSlotAbilitiesInfo>>{entry, nullptr};
    const Bytes listed = Write(modifier);

    // The multiplier's four bytes, three absent lists of five bytes each and the absent life relay's flag come first;
    // the absent list of slot abilities takes the next five, and the title and the fields after it follow.
    constexpr std::ptrdiff_t at = 4 + 3 * 5 + 1;
    // The absent list's own five bytes are taken off as well: the list starts at byte 20, so the
    // fields behind it start at byte 25 of the shorter record. Both tails are counted from the end
    // because the filled list is longer.
    const auto after = static_cast<std::ptrdiff_t>(absent.size()) - at - 5;
    ASSERT_GT(listed.size(), absent.size());
    EXPECT_TRUE(std::equal(absent.begin(), absent.begin() + at, listed.begin()));
    EXPECT_TRUE(std::equal(absent.end() - after, absent.end(), listed.end() - after));

    const auto back = Read<MateExperienceComplexityModifierConfig>(listed);
    ASSERT_TRUE(back->ReplaceSlotAbilities);
    ASSERT_EQ(back->ReplaceSlotAbilities->size(), 2u);
    EXPECT_FALSE((*back->ReplaceSlotAbilities)[1]) << "an absent element stays null";
    const ReplaceSlotAbilitiesInfo& read = *(*back->ReplaceSlotAbilities)[0];
    EXPECT_EQ(read.SlotType, ItemSlotType::Mate);
    EXPECT_EQ(read.Kind, SlotKind::Right);
    EXPECT_EQ(read.AbilityType, AbilityType::Passive);
    EXPECT_EQ(read.Ability.ConfigId(), 77u);
    EXPECT_FLOAT_EQ(back->Multiplier, 1.5f);
    EXPECT_EQ(back->Title, "modifier_title");
    EXPECT_EQ(Write(*back), listed);
}

} // namespace
} // namespace corvane
