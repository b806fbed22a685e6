/*
 * Checks mission stage configs in two ways: as records that are written and read back, and through
 * the values their entries derive from their fields. The records pass through the reflected class
 * description, so a round trip shows which lists are absent, empty or filled, and bytes written by
 * hand pin the layout where entries do or do not carry a presence flag. The other tests fill
 * entries directly and ask them for trigger positions, death tags, weighted backgrounds, mode
 * filters and carrier descriptors.
 */
#include "base/math/random.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/missions/mission_stage_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Sends a stage through its stored form into a fresh config. The bytes are held in a local, so
// they stay alive for as long as the reader uses them.
MissionStageConfig ReadBack(const MissionStageConfig& stage) {
    FastBufferWriter writer;
    WriteRecord(writer, ClassOf<MissionStageConfig>(), &stage);
    MissionStageConfig read;
    const Bytes stored = writer.ToArray();
    FastBufferReader reader(stored);
    ReadRecord(reader, ClassOf<MissionStageConfig>(), &read);
    return read;
}

TEST(StageScript, AbsentListsStayAbsentUntilCheckedAndEmptyOnesStayEmpty) {
    MissionStageConfig stage;
    stage.Length = 300;
    // Emplacing without a value makes a list that is present but empty, unlike Ships, which is
    // left unset. The two must remain distinct after reading.
    stage.Objects.emplace();
    stage.PreloadPrefabs.emplace();
    MissionStageConfig read = ReadBack(stage);
    EXPECT_FALSE(read.Ships) << "a count of -1";
    ASSERT_TRUE(read.Objects) << "a count of 0";
    EXPECT_TRUE(read.Objects->empty());
    EXPECT_TRUE(read.EnableParallax);

    // Fills in the lists named below if they are absent. Way points and background stats are not
    // among them, so code that uses those must still check for their presence.
    read.CheckArrays();
    EXPECT_TRUE(read.ShipPrefabs && read.ObjectPrefabs && read.Ships && read.TriggersCustomEvent &&
                read.TriggersBossVersus && read.TriggersBossFight && read.TriggersCustomZone &&
                read.TriggersTutorialZone);
    EXPECT_FALSE(read.WayPoints);
    EXPECT_FALSE(read.BackgroundStats);
    EXPECT_TRUE(read.PreloadPrefabs);
}

// Way points carry a presence flag for each element, spawn entries none: a ship entry is its object entry's fields
// and then its own.
TEST(StageScript, EntriesAreStoredWithOrWithoutPresenceFlagsByTheirKind) {
    MissionStageConfig stage;
    SpawnShipConfig ship;
    ship.Data.Position = {1, 16, 0};
    ship.Data.PrefabId = 2;
    ship.Data.CustomData = {{{.Command = SpawnPointCustomCommand::WaitForTargetDeath, .Params = "boss"}}};
    ship.Tag = "boss";
    ship.ShipSpawnType = SpawnShipConfig::ShipType::Friend;
    ship.WaveSize = 3;
    stage.Ships = {{ship}};
    stage.WayPoints = {{WayPointConfig{.Offset = 2, .Position = {0, 5}, .Number = 1, .NextNumbers = {{2, 3}}}}};
    TriggerBossFightConfig boss;
    boss.SetPosition(50);
    boss.ZoneSize = 20;
    boss.EnemyTags = {{"boss"}};
    stage.TriggersBossFight = {{boss}};

    const MissionStageConfig read = ReadBack(stage);
    ASSERT_TRUE(read.Ships && read.Ships->size() == 1);
    const SpawnShipConfig& back = read.Ships->at(0);
    EXPECT_EQ(back.Data.Position.y, 16);
    EXPECT_EQ(back.Data.PrefabId, 2);
    EXPECT_EQ(back.Data.CustomData->at(0).Params, "boss");
    EXPECT_EQ(back.Tag, "boss");
    EXPECT_EQ(back.ShipSpawnType, SpawnShipConfig::ShipType::Friend);
    EXPECT_EQ(back.WaveSize, 3);
    ASSERT_TRUE(read.WayPoints);
    // The trigger position is the point's y plus its offset, 5 + 2 = 7, while the spline position
    // is y alone.
    EXPECT_EQ(read.WayPoints->at(0).TriggerPosition(), 7);
    EXPECT_EQ(read.WayPoints->at(0).SplinePosition(), 5);
    EXPECT_EQ(read.WayPoints->at(0).NextNumbers, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(read.TriggersBossFight->at(0).Position(), 50);
    // Never set in this test: the default of a new config is stored and read back like any other
    // value.
    EXPECT_EQ(read.TriggersBossFight->at(0).FreezeTransitionTimeOut, 0.5f);

    // Written by hand: the ship's list count, then the object entry's first field with no flag before it.
    FastBufferWriter expected;
    expected.WriteCount(1);
    for (const float axis : {1.0f, 16.0f, 0.0f})
        expected.WriteSingle(axis);
    const Bytes head = expected.ToArray();
    FastBufferWriter whole;
    WriteRecord(whole, ClassOf<MissionStageConfig>(), &stage);
    const Bytes stored = whole.ToArray();
    // The head is looked for anywhere in the record, so the fields written before the ships do not
    // matter. A flag between the count and the position would break the match.
    EXPECT_NE(std::search(stored.begin(), stored.end(), head.begin(), head.end()), stored.end());

    // An absent way point reads back as an empty one.
    FastBufferWriter points;
    points.WriteCount(2);
    // The absent element consists of its flag alone. The present one follows with offset 1,
    // position (4, 4), number 9 and an absent list of next numbers.
    points.WriteBool(false);
    points.WriteBool(true);
    points.WriteSingle(1);
    for (int i = 0; i < 2; ++i)
        points.WriteSingle(4);
    points.WriteInt32(9);
    points.WriteCount(std::nullopt);
    std::optional<std::vector<WayPointConfig>> list;
    const Bytes pointBytes = points.ToArray();
    FastBufferReader reader(pointBytes);
    ReadValue(reader, TypeOf<std::optional<std::vector<WayPointConfig>>>(), &list);
    ASSERT_TRUE(list && list->size() == 2);
    // The absent point keeps its place in the list, so the indices of later points do not shift.
    EXPECT_EQ(list->at(0).Number, 0);
    EXPECT_EQ(list->at(1).Number, 9);
    EXPECT_EQ(list->at(1).TriggerPosition(), 5);
}

TEST(StageScript, AnEntryOnExitFiresAScreenLater) {
    SpawnPrefabConfig entry;
    entry.Position.y = 10;
    entry.TriggerOffset = 2;
    EXPECT_EQ(entry.GetTriggerPosition(), 12);
    // The same entry at 10 + 2 = 12 now fires 28.444445 further on.
    entry.Trigger = SpawnPointScreenTrigger::OnExit;
    EXPECT_FLOAT_EQ(entry.GetTriggerPosition(), 40.444445f);
}

TEST(StageScript, TargetDeathTagsArePartedTrimmedAndTheLastNamingOneWins) {
    using Tags = std::optional<std::vector<std::string>>;
    const auto tagsOf = [](std::vector<SpawnPointCustomData> data) {
        SpawnPrefabConfig entry;
        entry.CustomData = std::move(data);
        return entry.WaitForTargetDeathTags();
    };
    constexpr auto Wait = SpawnPointCustomCommand::WaitForTargetDeath;
    // The text is parted at commas and semicolons, empty parts are dropped, and the rest are
    // trimmed, in that order. So ", ;" keeps the part made of one space, which is trimmed to an
    // empty tag, while ";," has no parts left and gives no list. In the last case the third
    // command names nothing and leaves "beta" from the second in force.
    const std::pair<std::vector<SpawnPointCustomData>, Tags> cases[] = {
        {{{Wait, "alpha; beta, gamma"}}, Tags({"alpha", "beta", "gamma"})},
        {{{Wait, ", ;"}}, Tags({""})},
        {{{Wait, ";,"}}, std::nullopt},
        {{{Wait, ""}}, std::nullopt},
        {{{Wait, std::nullopt}}, std::nullopt},
        {{{SpawnPointCustomCommand::NextPathCheckpoints, "alpha"}}, std::nullopt},
        {{{Wait, "alpha"}, {Wait, "beta"}, {Wait, ";"}}, Tags({"beta"})},
    };
    for (const auto& [data, tags] : cases)
        EXPECT_EQ(tagsOf(data), tags) << testing::PrintToString(data.front().Params);
    // An entry without custom data gives no list either.
    EXPECT_EQ(SpawnPrefabConfig().WaitForTargetDeathTags(), std::nullopt);
}

TEST(StageScript, BackgroundsAreDrawnByWeightFromStatsWhoseConditionHolds) {
    MissionStageConfig stage;
    EXPECT_FALSE(stage.BackgroundAt(0)) << "no stats";
    const auto item = [](uint32_t id, int32_t weight) {
        return BackgroundStatItem{.Background = ConfigId<StageBackgroundParamsConfig>(id), .Weight = weight};
    };
    const auto holds = [](bool value) {
        auto condition = Make<Condition>();
        condition->ForceResultValue = value;
        return condition;
    };
    stage.BackgroundStats.emplace();
    // Without a condition a stat never takes part, whatever it holds.
    stage.BackgroundStats->push_back({.Condition = nullptr, .Items = {{item(9, 100)}}});
    // Were this stat counted, its weight of 100 would take the draws that belong to the items
    // below.
    stage.BackgroundStats->push_back({.Condition = holds(false), .Items = {{item(6, 100)}}});
    // Weights of zero or less count as nothing, so this stat adds just 1 to the total, and item 8
    // does not lower it.
    stage.BackgroundStats->push_back({.Condition = holds(true), .Items = {{item(7, 0), item(1, 1), item(8, -3)}}});
    stage.BackgroundStats->push_back({.Condition = holds(true), .Items = {{item(2, 3)}}});
    // The counted weights are 1 and 3. Draw 0 falls to item 1, draws 1 to 3 to item 2, and draw 4
    // lies past the total and gives the empty id.
    const std::pair<int64_t, uint32_t> draws[] = {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 0}};
    for (const auto& [draw, id] : draws)
        EXPECT_EQ(stage.BackgroundAt(draw).ConfigId(), id) << draw;

    // Item 1 holds one part in four, so about 100 of 400 draws are expected. The fixed seed makes
    // the count repeat from run to run.
    Random random(5);
    int first = 0;
    for (int i = 0; i < 400; ++i)
        first += stage.GetRandomBackground(random).ConfigId() == 1;
    EXPECT_GT(first, 60);
    EXPECT_LT(first, 140);

    // Leaves the stat without a condition and the one whose condition fails, so the total weight
    // is zero.
    stage.BackgroundStats->erase(stage.BackgroundStats->begin() + 2, stage.BackgroundStats->end());
    EXPECT_FALSE(stage.GetRandomBackground(random)) << "nothing left to draw from";
}

TEST(StageScript, ZonesStartWithTheirAuthoringDefaults) {
    TriggerBossFightConfig boss;
    boss.FreezeTransitionTimeIn = 3;
    boss.Reset();
    EXPECT_EQ(boss.FreezeTransitionTimeIn, 0.1f);
    EXPECT_EQ(boss.FreezeTransitionTimeOut, 0.5f);
    TriggerCustomZoneConfig zone;
    // Set to the opposite of its default first; otherwise a Reset that did nothing would pass.
    zone.WaitForAllEnemiesDeath = false;
    zone.Reset();
    EXPECT_TRUE(zone.WaitForAllEnemiesDeath);

    TriggerCustomEventConfig event;
    // Even with the check switched on, an absent list means no filter. An empty list is a filter
    // that matches nothing, so callers must not treat the two alike.
    event.CheckModes = true;
    EXPECT_EQ(event.FilterModes(), std::nullopt) << "no list is no filter";
    event.Modes.emplace();
    ASSERT_TRUE(event.FilterModes());
    EXPECT_TRUE(event.FilterModes()->empty()) << "an empty list lets no mode through";
}

TEST(StageScript, AMissionsCarrierBecomesADescriptorOnlyWithPlatforms) {
    MissionCarrierConfig carrier;
    EXPECT_FALSE(carrier.CreateDescriptor());
    carrier.TurretsLevel = 4;
    MissionPlatformConfig platform;
    platform.Geometry = ConfigId<PlatformConfig>(3u);
    platform.Stats = ConfigId<PlatformStatsConfig>(5u);
    // The empty link in the middle must become an empty id and not be dropped, or the third turret
    // would move into the second place.
    platform.Turrets = {{ConfigId<TurretConfig>(8u), TurretConfigLink(), ConfigId<TurretConfig>(9u)}};
    // The second platform has no turret list. Its descriptor still gets one, present and empty.
    carrier.Platforms = {{platform, MissionPlatformConfig()}};
    const std::optional<CarrierDescriptor> descriptor = carrier.CreateDescriptor();
    ASSERT_TRUE(descriptor);
    // The descriptor's core level is taken from the carrier's turret level.
    EXPECT_EQ(descriptor->CoreLevel, 4);
    ASSERT_EQ(descriptor->Platforms->size(), 2u);
    const PlatformDescriptor& first = descriptor->Platforms->at(0);
    EXPECT_EQ(first.Geometry, ResourceId(3));
    EXPECT_EQ(first.Stats, ResourceId(5));
    EXPECT_EQ(first.Turrets, (std::vector<ResourceId>{ResourceId(8), ResourceId(), ResourceId(9)}));
    EXPECT_TRUE(descriptor->Platforms->at(1).Turrets->empty());
}

} // namespace
} // namespace corvane
