/*
 * Checks how the base config of this event mode answers questions about a point, and how the
 * records built on it are stored. The first test fills ComplexityTable through the Row helper and
 * asks for complexity and level offset by point number and progress. The second writes an event
 * record and a base record with equal shared values, compares the ends of their bytes, then reads
 * the event back and writes it again. The last asks the base record for mode data and looks for
 * the logged refusal.
 */
#include "game/model/mechanics/balance_configs.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/universal_event/universal_event_mode_config.h"
#include "support/log_capture.h"

namespace corvane {
namespace {

using Config = BaseUniversalEventModeConfig;

// An empty range list leaves StageLevelOffsetTable unset rather than present and empty, so points
// 2 and 3 in the first test have no table to search.
Ptr<Config::ComplexityInfo> Row(int32_t number, MissionComplexity complexity,
                                std::vector<std::tuple<int16_t, int16_t, int32_t>> ranges = {}) {
    auto row = Make<Config::ComplexityInfo>();
    row->Number = number;
    row->Complexity = complexity;
    if (!ranges.empty()) {
        row->StageLevelOffsetTable.emplace();
        for (const auto& [min, max, offset] : ranges) {
            auto range = Make<Config::StageLevelOffsetInfo>();
            range->MinProgress = min;
            range->MaxProgress = max;
            range->StageLevelOffset = offset;
            row->StageLevelOffsetTable->push_back(range);
        }
    }
    return row;
}

using UniversalEventConfigs = BalanceConfigs;

TEST(UniversalEventConfig, FliesEachPointAtItsFirstRowAndShiftsItsLevelByTheFirstRangeThatHoldsTheProgress) {
    Config config;
    // The table is built so that a wrong match shows in the number. Progress 9 lies in both ranges
    // of point 1 and must give -2 from the first, while progress 10 lies only in the second and
    // gives 3. Progress 21 lies in neither, and the answer 0 shows that the second row for point
    // 1, which would give 7, is not consulted.
    config.ComplexityTable = std::vector{Row(1, MissionComplexity::Easy, {{0, 9, -2}, {5, 20, 3}}),
                                         Row(1, MissionComplexity::Normal, {{0, 99, 7}}),
                                         Row(2, MissionComplexity::Normal), Row(3, MissionComplexity::Hard, {})};
    EXPECT_EQ(config.GetPointComplexity(1), MissionComplexity::Easy) << "the first of two rows for one number";
    EXPECT_EQ(config.GetPointComplexity(2), MissionComplexity::Normal);
    EXPECT_EQ(config.GetPointComplexity(9), MissionComplexity::Hard) << "a point without a row";

    struct Case {
        int16_t Point;
        int32_t Progress;
        int32_t Offset;
    };
    // Both bounds belong to a range, as progress 0, 9 and 20 show. A row without ranges (points 2
    // and 3) and a point without a row (4) give no shift.
    for (const Case& c : {Case{1, 0, -2}, Case{1, 9, -2}, Case{1, 10, 3}, Case{1, 20, 3}, Case{1, 21, 0}, Case{2, 5, 0},
                          Case{3, 5, 0}, Case{4, 5, 0}})
        EXPECT_EQ(config.GetStageLevelOffset(c.Point, c.Progress), c.Offset)
            << "point " << c.Point << " at progress " << c.Progress;
    EXPECT_EQ(Config().GetPointComplexity(1), MissionComplexity::Hard) << "no table at all";
}

TEST_F(UniversalEventConfigs, StoreTheirOwnFieldsBeforeTheSharedOnesAndReadBackWhatTheyWrote) {
    UniversalEventModeConfig event;
    event.ComplexityTable = std::vector{Row(2, MissionComplexity::Normal, {{-3, 12, -1}})};
    event.ComplexityPointTypes = std::vector{ModePointType::Boss, ModePointType::MiniBoss};
    event.GameEvent = ConfigId<AbstractGameEventConfig>(42);
    event.GameplayType = ModeGameplayType::Universal;
    Config shared;
    // Each shared field must hold the same value in both records, or the comparison of the closing
    // bytes below fails.
    shared.ComplexityTable = event.ComplexityTable;
    shared.ComplexityPointTypes = event.ComplexityPointTypes;
    shared.GameEvent = event.GameEvent;
    shared.GameplayType = event.GameplayType;

    event.TutorialMode = ConfigId<UniversalEventTutorialModeConfig>(7);
    event.ResetPrices.emplace().push_back(nullptr);
    event.SourcePointsModes = std::vector<ModeConfigLinkSafe>{ModeConfigLinkSafe(ConfigId<ModeConfig>(11))};
    auto drawn = Make<UniversalEventModeConfig::GeneratePointInfo>();
    drawn->Number = 3;
    auto modifiers = Make<UniversalEventModeConfig::ConditionalModifiers>();
    modifiers->Condition = Make<Condition>();
    modifiers->Modifiers = std::vector{ComplexityModifierConfigLinkSafe(ConfigId<ComplexityModifierBaseConfig>(5))};
    drawn->Modifiers = std::vector{modifiers};
    drawn->AllowedPointTypes.emplace();
    event.GeneratePointsParams = std::vector{drawn, Ptr<UniversalEventModeConfig::GeneratePointInfo>()};

    const Bytes own = Write(event);
    const Bytes base = Write(shared);
    ASSERT_GT(own.size(), base.size());
    // The reverse iterators line both records up at their last byte and compare base.size() bytes,
    // which is why the size check comes first and ends the test on failure.
    EXPECT_TRUE(std::equal(base.rbegin(), base.rend(), own.rbegin())) << "the shared fields close the record";

    const Ptr<UniversalEventModeConfig> back = Read<UniversalEventModeConfig>(own);
    EXPECT_EQ(back->TutorialMode.ConfigId(), 7u);
    EXPECT_FALSE(back->BonusShipRewards) << "a count of -1 stays null";
    ASSERT_TRUE(back->ResetPrices);
    ASSERT_EQ(back->ResetPrices->size(), 1u);
    EXPECT_FALSE(back->ResetPrices->front()) << "an element whose flag is false";
    ASSERT_EQ(back->GeneratePointsParams->size(), 2u);
    const auto& point = *back->GeneratePointsParams->front();
    EXPECT_EQ(point.Number, 3);
    EXPECT_TRUE(point.Modifiers->front()->Condition);
    EXPECT_EQ(point.Modifiers->front()->Modifiers->front().ConfigId(), 5u);
    EXPECT_TRUE(point.AllowedPointTypes && point.AllowedPointTypes->empty()) << "empty is not absent";
    EXPECT_FALSE(back->GeneratePointsParams->back());
    EXPECT_EQ(back->GetStageLevelOffset(2, -3), -1) << "a negative range and offset survive";
    EXPECT_EQ(back->ComplexityPointTypes, event.ComplexityPointTypes);
    EXPECT_EQ(back->GameEvent.ConfigId(), 42u);
    // Writing the copy again also covers the fields with no check of their own here, such as
    // SourcePointsModes.
    EXPECT_EQ(Write(*back), own);

    UniversalEventTutorialModeConfig tutorial;
    tutorial.ComplexityTable = shared.ComplexityTable;
    tutorial.ComplexityPointTypes = shared.ComplexityPointTypes;
    tutorial.GameEvent = shared.GameEvent;
    tutorial.GameplayType = shared.GameplayType;
    tutorial.MainMode = ConfigId<UniversalEventModeConfig>(9);
    const Bytes tutorialBytes = Write(tutorial);
    EXPECT_EQ(tutorialBytes.size(), base.size() + 1) << "one byte of its main mode before the shared fields";
    EXPECT_EQ(Read<UniversalEventTutorialModeConfig>(tutorialBytes)->MainMode.ConfigId(), 9u);
}

TEST_F(UniversalEventConfigs, TheSharedRecordListedAsAModeMakesNoData) {
    Config shared;
    shared.GameplayType = ModeGameplayType::Universal;
    // The capture has to exist before the call whose message it collects. The two checks leave
    // open what is printed between the bracket and the colon.
    LogCapture lines;
    EXPECT_FALSE(shared.CreateModeData());
    EXPECT_TRUE(lines.Has("BaseUniversalEventModeConfig("));
    EXPECT_TRUE(lines.Has(":Universal) Not Supported"));
}

} // namespace
} // namespace corvane
