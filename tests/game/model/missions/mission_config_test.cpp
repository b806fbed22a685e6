/*
 * Checks how a mission picks its option, level and music for a complexity, how the mission is
 * stored and read back, and how complexities turn into numbers, ranks and each other. The
 * complexity values are single bits, but the rules differ: options are found by the exact value,
 * levels and music by testing bits, and whatever finds no match has its own fallback. The tables
 * therefore mix plain values with combined and undefined ones.
 */
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_complexity_helper.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using enum MissionComplexity;

// The goal serves as a mark that tells which option a lookup returned; the fields not named here
// keep their defaults.
GameMissionComplexityOption Option(MissionComplexity complexity, int32_t goal) {
    return {.Complexity = complexity, .KillingGoal = goal};
}

// The sample's shape: options for Easy and Hard only.
GameMissionConfig EasyAndHard() {
    GameMissionConfig mission;
    mission.ComplexityOptions.emplace();
    // Both the list and each element may be absent. This empty first element has to be passed over
    // by lookups and kept in its place by the stored form.
    mission.ComplexityOptions->push_back(std::nullopt);
    mission.ComplexityOptions->push_back(Option(Easy, 10));
    mission.ComplexityOptions->push_back(Option(Hard, 30));
    return mission;
}

TEST(GameMission, AComplexityWithoutAnOptionOfItsOwnPlaysWithHardsButHardFallsBackToNothing) {
    const GameMissionConfig mission = EasyAndHard();
    const std::pair<MissionComplexity, int32_t> cases[] = {{Easy, 10}, {Hard, 30},   {Normal, 30},
                                                           {None, 30}, {Brutal, 30}, {TeamUpGold, 30}};
    for (const auto& [complexity, goal] : cases) {
        // A null result means that no option applies, so the assertion has to come before the goal
        // is read.
        const GameMissionComplexityOption* option = mission.GetComplexityOption(complexity);
        ASSERT_NE(option, nullptr) << ToString(complexity);
        EXPECT_EQ(option->KillingGoal, goal) << ToString(complexity);
    }

    GameMissionConfig easyOnly;
    // Only Hard serves as the fallback. Asked for Normal, the lookup tries Normal, then Hard, and
    // gives null, although an Easy option is there.
    easyOnly.ComplexityOptions = {{Option(Easy, 10)}};
    EXPECT_EQ(easyOnly.GetComplexityOption(Hard), nullptr);
    EXPECT_EQ(easyOnly.GetComplexityOption(Normal), nullptr);
    EXPECT_EQ(GameMissionConfig().GetComplexityOption(Easy), nullptr) << "no list at all";
}

TEST(GameMission, LevelAndMusicGoByTheHardThenTheNormalBitAndElseTakeEasys) {
    GameMissionConfig mission;
    mission.EasyLevel = 1;
    mission.NormalLevel = 2;
    mission.HardLevel = 3;
    // Each music id is 10 plus the level of the same complexity, so one expected number per case
    // checks both lookups.
    mission.EasyMusic = AssetId<SoundEventsChain>(11);
    mission.NormalMusic = AssetId<SoundEventsChain>(12);
    mission.HardMusic = AssetId<SoundEventsChain>(13);
    // Hard is 4 and Normal is 2. The value 6 has both bits and takes Hard's level 3, 3 has the
    // Normal and Easy bits and takes 2, and Brutal, which is 64, has neither and ends with Easy's
    // 1.
    const std::pair<MissionComplexity, int32_t> cases[] = {{None, 1},
                                                           {Easy, 1},
                                                           {Normal, 2},
                                                           {Hard, 3},
                                                           {Brutal, 1},
                                                           // Or-combinations are read bit by bit.
                                                           {static_cast<MissionComplexity>(6), 3},
                                                           {static_cast<MissionComplexity>(3), 2}};
    for (const auto& [complexity, level] : cases) {
        EXPECT_EQ(mission.GetLevel(complexity), level) << static_cast<int>(complexity);
        EXPECT_EQ(mission.GetMusic(complexity).ConfigId(), static_cast<uint32_t>(10 + level));
    }
}

TEST(GameMission, AnOptionThatIsNotAboveZeroLeavesTheSpeedAlone) {
    // Zero and negative values count as not set and give 1, which changes nothing when multiplied;
    // 1.5 is used as it stands.
    for (const auto& [given, used] : {std::pair{0.0f, 1.0f}, {-2.0f, 1.0f}, {1.5f, 1.5f}}) {
        const GameMissionComplexityOption option{.SpeedMultiplier = given};
        EXPECT_EQ(option.EffectiveSpeedMultiplier(), used);
    }
}

// The stream is the record's fields in order, and each element of the option list has its presence flag.
TEST(GameMission, StoredFormKeepsFieldOrderAndAbsentOptions) {
    GameMissionConfig mission = EasyAndHard();
    mission.Title = "mission_title";
    mission.EasyLevel = 4;
    mission.StageConfig = ConfigId<MissionStageConfig>(77u);
    mission.PlayerResurectBonuses = {{ConfigId<BonusConfig>(5u)}};

    FastBufferWriter writer;
    WriteRecord(writer, ClassOf<GameMissionConfig>(), &mission);
    FastBufferWriter head;
    // Writes by hand what the start of the record should be. EasyLevel is the first of six numbers
    // after the title, the other five are still 0, and the link to the stage config is stored as
    // its bare id.
    head.WriteString("mission_title");
    for (const int32_t level : {4, 0, 0, 0, 0, 0})
        head.WriteInt32(level);
    head.WriteInt32(77);
    const Bytes prefix = head.ToArray();
    const Bytes stored = writer.ToArray();
    ASSERT_GE(stored.size(), prefix.size());
    // Only the start is compared byte by byte; the fields behind it are checked by reading the
    // record back.
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<ptrdiff_t>(prefix.size())), prefix);

    GameMissionConfig read;
    FastBufferReader reader(stored);
    ReadRecord(reader, ClassOf<GameMissionConfig>(), &read);
    ASSERT_TRUE(read.ComplexityOptions);
    ASSERT_EQ(read.ComplexityOptions->size(), 3u);
    // The absent element keeps its index, so Hard is still at 2. Without a presence flag the
    // reader would take the bytes of the next option for this one, and all that follows would be
    // out of step.
    EXPECT_FALSE(read.ComplexityOptions->at(0));
    EXPECT_EQ(read.ComplexityOptions->at(2)->Complexity, Hard);
    EXPECT_TRUE(read.ComplexityOptions->at(2)->AllowResurrect) << "the defaults that are not zero";
    // A list that was never set comes back absent and not as an empty one.
    EXPECT_FALSE(read.PlayerBonuses);
    ASSERT_TRUE(read.PlayerResurectBonuses);
    EXPECT_EQ(read.PlayerResurectBonuses->at(0).ConfigId(), 5u);
    EXPECT_EQ(read.StageConfig.ConfigId(), 77u);
}

TEST(MissionComplexityHelper, ConversionsOfTheEightValues) {
    // Only a number that is exactly one of the defined values converts. Combined bits such as 3
    // and 7, an unused bit such as 128, and -1 all give None, unlike the level lookup, which reads
    // combinations bit by bit.
    const std::pair<int32_t, MissionComplexity> ints[] = {
        {0, None},        {1, Easy},    {2, Normal}, {4, Hard}, {8, TeamUpBronze}, {16, TeamUpSilver},
        {32, TeamUpGold}, {64, Brutal}, {3, None},   {7, None}, {128, None},       {-1, None}};
    for (const auto& [value, complexity] : ints)
        EXPECT_EQ(MissionComplexityHelper::IntToComplexity(value), complexity) << value;

    // The columns are the complexity, its place in the UI, whether it is a team-up, and the one
    // that follows. The places count 0 to 6 and are not the stored bits; Brutal has none and gives
    // 0. The next complexity climbs from None to Hard and stays there for everything else. The
    // last row fixes the results for a number that is not one of the values.
    const std::tuple<MissionComplexity, int32_t, bool, MissionComplexity> table[] = {
        {None, 0, false, Easy},
        {Easy, 1, false, Normal},
        {Normal, 2, false, Hard},
        {Hard, 3, false, Hard},
        {TeamUpBronze, 4, true, Hard},
        {TeamUpSilver, 5, true, Hard},
        {TeamUpGold, 6, true, Hard},
        {Brutal, 0, false, Hard},
        {static_cast<MissionComplexity>(-5), 0, true, Hard}};
    for (const auto& [complexity, ui, teamUp, next] : table) {
        SCOPED_TRACE(static_cast<int>(complexity));
        EXPECT_EQ(MissionComplexityHelper::IntFromComplexityUI(complexity), ui);
        EXPECT_EQ(MissionComplexityHelper::IsTeamUp(complexity), teamUp);
        EXPECT_EQ(MissionComplexityHelper::NextComplexity(complexity), next);
    }
    // The plain conversion gives the stored number, here 64, where the UI conversion above gives 0
    // for the same complexity.
    EXPECT_EQ(MissionComplexityHelper::IntFromComplexity(Brutal), 64);
}

TEST(MissionComplexityHelper, RanksAndComplexitiesTakeTheFirstMatchingRow) {
    // Rank B stands in two rows and Normal in two, so each direction has a duplicate to decide. B
    // finds Normal before Hard, and Normal finds B before A. A rank or complexity in no row, or an
    // absent list, gives None.
    const MissionComplexityHelper::Ranks ranks =
        std::vector<ComplexityRankResolver>{{.Rank = Rank::C, .Complexity = Easy},
                                            {.Rank = Rank::B, .Complexity = Normal},
                                            {.Rank = Rank::A, .Complexity = Normal},
                                            {.Rank = Rank::B, .Complexity = Hard}};
    EXPECT_EQ(MissionComplexityHelper::GetComplexityForRank(ranks, Rank::B), Normal);
    EXPECT_EQ(MissionComplexityHelper::GetComplexityForRank(ranks, Rank::S), None);
    EXPECT_EQ(MissionComplexityHelper::GetRankForComplexity(ranks, Normal), Rank::B);
    EXPECT_EQ(MissionComplexityHelper::GetRankForComplexity(ranks, TeamUpGold), Rank::None);
    EXPECT_EQ(MissionComplexityHelper::GetRankForComplexity(std::nullopt, Easy), Rank::None);
}

} // namespace
} // namespace corvane
