/*
 * Builds patrol stages from small configs made in memory and checks what the generator makes of
 * them, then how the patrol config picks a league, stage and rewards. The fixture's helpers chain
 * from ships to groups, presets, waves and pools, and a stage config joins the pools with a map of
 * wave types. Generation takes that stage and a seed: each step of the map draws a wave from the
 * pool of its type and places the wave's presets behind the previous wave. Configs refer to one
 * another by id, so a config has to be created before something can link to it.
 */
#include "game/model/battle/ships/ship_config.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/modes/patrol/generated_patrol_stage.h"
#include "game/model/modes/patrol/patrol_mode_config.h"

namespace corvane {
namespace {

// A stage assembled from configs made here: waves of a type tell apart by their ShipCount, which every group ship
// of theirs carries as its WaveSize.
class PatrolStages : public BalanceConfigs {
protected:
    // Creating the config through ResourceSystem gives it an id under which links can find it
    // again. Objects built with Make in the helpers below are handed over by pointer instead.
    template <class T>
    Ptr<T> Config(std::string name) {
        return ResourceSystem::Create<T>(std::move(name));
    }

    // The prefab id serves as the ship's mark: tests read it back from a stage's template list to
    // see which ship was drawn.
    Ptr<ShipConfig> Ship(std::string name, uint32_t prefab) {
        auto ship = Config<ShipConfig>(std::move(name));
        ship->ShipPrefab = SceneObjectLink(AssetId<SceneObject>(prefab));
        return ship;
    }

    Ptr<ShipGroupConfig> Group(std::string name, std::vector<Ptr<ShipConfig>> ships, int32_t score) {
        auto group = Config<ShipGroupConfig>(std::move(name));
        group->Links.emplace();
        for (const Ptr<ShipConfig>& ship : ships)
            group->Links->push_back(ShipConfigLinkSafe(ConfigId<ShipConfig>(ship)));
        group->Score = score;
        return group;
    }

    // EndPoint sets how far on the next wave begins, here 100 along y, and the spawn point is
    // relative to the wave's own start. With the defaults, the second wave of a stage spawns at
    // 100 + 10 = 110. An empty preset list is stored as present but empty.
    Ptr<WaveConfig> Wave(std::string name, int32_t shipCount, std::vector<Ptr<RiftPresetConfig>> presets,
                         Vector3 point = {0, 10, 0}) {
        auto wave = Config<WaveConfig>(std::move(name));
        wave->ShipCount = shipCount;
        wave->EndPoint = {0, 100, 0};
        auto spawn = Make<WavePoint>();
        spawn->Point = point;
        spawn->Presets.emplace();
        for (const Ptr<RiftPresetConfig>& preset : presets)
            spawn->Presets->push_back(RiftPresetConfigLink(ConfigId<RiftPresetConfig>(preset)));
        wave->Points = std::vector{spawn};
        return wave;
    }

    // One group ship at the point's base.
    Ptr<RiftPresetConfig> GroupPreset(std::string name, const Ptr<ShipGroupConfig>& group, int32_t levelOffset = 0) {
        // The preset's level offset is added to the one of the wave setting, so an offset of 2
        // here and 3 there gives the ship 5.
        auto preset = Config<RiftPresetConfig>(std::move(name));
        preset->Groups = std::vector{ShipGroupConfigLinkSafe(ConfigId<ShipGroupConfig>(group))};
        SpawnShipConfig entry;
        entry.LevelOffset = levelOffset;
        preset->GroupConfigs = std::vector{entry};
        return preset;
    }

    static Ptr<WaveSettings> Setting(WaveType type, int32_t levelOffset = 0) {
        auto settings = Make<WaveSettings>();
        settings->Type = type;
        settings->LevelOffset = levelOffset;
        return settings;
    }

    // Configs is set even when no waves are passed, so such a pool exists but is empty, which
    // differs from having no pool of the type.
    static WavesByType Pool(WaveType type, std::vector<Ptr<WaveConfig>> waves) {
        WavesByType pool{.WaveType = type, .Configs = std::vector<WaveConfigLinkSafe>()};
        for (const Ptr<WaveConfig>& wave : waves)
            pool.Configs->push_back(WaveConfigLinkSafe(ConfigId<WaveConfig>(wave)));
        return pool;
    }

    // The stage is passed straight to the generator and needs no id. Tests that reach a stage
    // through a link create it with Config.
    static Ptr<RiftStageConfig> Stage(std::vector<Ptr<WaveSettings>> map, std::vector<WavesByType> pools) {
        auto stage = Make<RiftStageConfig>();
        stage->WaveMap = std::move(map);
        stage->Waves = std::move(pools);
        return stage;
    }

    // Gives one number per ship entry, in stage order. With one group ship to a wave, that is also
    // the order of the waves.
    static std::vector<int32_t> WaveSizes(const GeneratedPatrolStage& stage) {
        std::vector<int32_t> sizes;
        for (const SpawnShipConfig& ship : stage.Ships)
            sizes.push_back(ship.WaveSize);
        return sizes;
    }
};

// Three Normal waves draw from a pool of two, so the sizes run 10, 20, 10 or 20, 10, 20 and the
// ship counts come to 43 or 53. The sixteen seeds have to produce both orders, so a shuffle that
// ignores the seed fails at the end.
TEST_F(PatrolStages, TypesCycleThroughTheirShuffledPoolsTheSameWayForOneSeed) {
    const auto scouts = Group("Scouts", {Ship("Raider", 501), Ship("Brute", 502)}, 15);
    const auto preset = GroupPreset("Pair", scouts);
    const auto a = Wave("A", 10, {preset}), b = Wave("B", 20, {preset});
    const auto start = Wave("Start", 1, {preset}), end = Wave("End", 2, {preset});
    const Ptr<RiftStageConfig> config =
        Stage({Setting(WaveType::Starting), Setting(WaveType::Normal), Setting(WaveType::Normal),
               Setting(WaveType::Normal), Setting(WaveType::Ending)},
              {Pool(WaveType::Starting, {start}), Pool(WaveType::Normal, {a, b}), Pool(WaveType::Ending, {end})});

    std::set<std::vector<int32_t>> orders;
    for (uint32_t seed = 0; seed < 16; ++seed) {
        const GeneratedPatrolStage stage(*config, seed);
        const std::vector<int32_t> sizes = WaveSizes(stage);
        ASSERT_EQ(sizes.size(), 5u);
        EXPECT_EQ(sizes.front(), 1);
        EXPECT_EQ(sizes.back(), 2);
        EXPECT_NE(sizes[1], sizes[2]) << "the two Normal configs come in turn";
        EXPECT_EQ(sizes[1], sizes[3]) << "and the third Normal wave starts the pool again";
        EXPECT_EQ(stage.ShipCount, 1 + sizes[1] + sizes[2] + sizes[3] + 2);
        orders.insert(sizes);

        const GeneratedPatrolStage again(*config, seed);
        EXPECT_EQ(WaveSizes(again), sizes);
        ASSERT_EQ(again.Ships.size(), stage.Ships.size());
        // PrefabId is an index into the stage's template list, so equal indices mean equal ships
        // only together with the comparison of the lists below.
        for (size_t i = 0; i < stage.Ships.size(); ++i)
            EXPECT_EQ(again.Ships[i].Data.PrefabId, stage.Ships[i].Data.PrefabId) << "the same ships, one by one";
        EXPECT_EQ(again.ShipPrefabs, stage.ShipPrefabs);
    }
    EXPECT_EQ(orders.size(), 2u) << "the seed decides which Normal config leads";
}

TEST_F(PatrolStages, PresetsArePlacedAtTheirPointWithTheirTemplatesListedOnce) {
    const auto flagship = Group("Flagship", {Ship("Warden", 601)}, 120);
    auto fixed = Config<RiftPresetConfig>("Fixed");
    // The second link is empty. It adds no template to the stage, whose list ends up with two
    // entries although three different links go in.
    fixed->ShipPrefabs = std::vector{SceneObjectLink(AssetId<SceneObject>(700)), SceneObjectLink()};
    fixed->ObjectPrefabs = std::vector{SceneObjectLink(AssetId<SceneObject>(800))};
    SpawnShipConfig ship;
    ship.Data.Position = {1, 5, 0};
    ship.Data.PrefabId = 0;
    ship.Score = 7;
    ship.WaveId = 9;
    ship.WaveSize = 4;
    ship.LevelOffset = 1;
    SpawnShipConfig unnamed;
    unnamed.Data.PrefabId = 1; // An empty template keeps its index.
    fixed->Ships = std::vector{ship, unnamed};
    SpawnPrefabConfig rock;
    rock.Position = {-2, 3, 0};
    fixed->Objects = std::vector{rock};
    TriggerCustomZoneConfig zone;
    zone.SetPosition(10);
    zone.ZoneSize = 5;
    fixed->TriggersCustomZone = std::vector{zone};
    auto alsoFixed = Config<RiftPresetConfig>("AlsoFixed");
    alsoFixed->ShipPrefabs = fixed->ShipPrefabs;
    alsoFixed->Ships = std::vector{ship};

    // The point lies beyond this wave's EndPoint of 100, so the middle wave still starts at 100
    // and spawns behind it in the list but lower in y: 100 + 10 + 5 = 115 against 150 + 5 = 155.
    const auto opening = Wave("Opening", 3, {fixed}, {0, 150, 0});
    const auto middle = Wave("Middle", 1, {alsoFixed});
    const auto boss = Wave("Boss", 6, {GroupPreset("Arrival", flagship, 2)});
    const Ptr<RiftStageConfig> config =
        Stage({Setting(WaveType::Starting), Setting(WaveType::Normal), Setting(WaveType::Ending, 3)},
              {Pool(WaveType::Starting, {opening}), Pool(WaveType::Normal, {middle}), Pool(WaveType::Ending, {boss})});
    const GeneratedPatrolStage stage(*config, 42);

    // The opening's point lies at y 150; the middle wave starts 100 on, its point 10 further; the boss 100 on again.
    ASSERT_EQ(stage.Ships.size(), 4u);
    const SpawnShipConfig& first = stage.Ships[0];
    EXPECT_EQ(first.Data.Position, (Vector3{1, 155, 0}));
    EXPECT_EQ(first.Score, 7) << "a fixed ship keeps what its preset says";
    EXPECT_EQ(first.WaveId, 9);
    EXPECT_EQ(first.WaveSize, 4);
    EXPECT_EQ(first.LevelOffset, 1);
    EXPECT_EQ(stage.Ships[1].Data.PrefabId, 1);
    EXPECT_EQ(stage.Ships[2].Data.Position, (Vector3{1, 115, 0}));
    EXPECT_EQ(stage.Ships[2].Data.PrefabId, first.Data.PrefabId) << "one entry for a template used twice";

    const SpawnShipConfig& warden = stage.Ships[3];
    // A group ship takes its wave's place in the map, counted from 1, and the wave's ShipCount as
    // its size, whereas the fixed ship above keeps its 9 and 4.
    EXPECT_EQ(warden.WaveId, 3);
    EXPECT_EQ(warden.WaveSize, 6);
    EXPECT_EQ(warden.Score, 120);
    EXPECT_EQ(warden.LevelOffset, 2 + 3);
    EXPECT_EQ(warden.Data.Position, (Vector3{0, 210, 0}));
    ASSERT_EQ(stage.ShipPrefabs.size(), 2u);
    EXPECT_EQ(stage.ShipPrefabs[warden.Data.PrefabId].Id().Id, 601u);

    ASSERT_EQ(stage.Objects.size(), 1u);
    EXPECT_EQ(stage.Objects[0].Position, (Vector3{-2, 153, 0}));
    EXPECT_EQ(stage.ObjectPrefabs.size(), 1u);
    ASSERT_EQ(stage.CustomZones.size(), 1u);
    // The zone moves with its spawn point like the ships and objects do: 150 + 10. Its size is
    // left as it was.
    EXPECT_EQ(stage.CustomZones[0].Position(), 160);
    EXPECT_EQ(stage.CustomZones[0].ZoneSize, 5);
    EXPECT_EQ(stage.ShipCount, 3 + 1 + 6) << "the waves' counts, not the entries";
}

// The ship is drawn once for a group and reused for the whole stage, so three waves with the same
// group share one template. With a draw for each wave, eight hulls would soon put a second
// template in the list. The later check needs at least two different hulls over eight seeds.
TEST_F(PatrolStages, AGroupBringsOneShipWhereverItAppearsInAStage) {
    std::vector<Ptr<ShipConfig>> hulls;
    for (uint32_t i = 0; i < 8; ++i)
        hulls.push_back(Ship(Args("Hull{0}", i), 900 + i));
    const auto mixed = Group("Mixed", hulls, 5);
    const auto preset = GroupPreset("One", mixed);
    const auto wave = Wave("W", 1, {preset});
    const Ptr<RiftStageConfig> config =
        Stage({Setting(WaveType::Normal), Setting(WaveType::Normal), Setting(WaveType::Normal)},
              {Pool(WaveType::Normal, {wave})});
    std::set<uint32_t> drawn;
    for (uint32_t seed = 0; seed < 8; ++seed) {
        const GeneratedPatrolStage stage(*config, seed);
        ASSERT_EQ(stage.ShipPrefabs.size(), 1u) << "seed " << seed;
        drawn.insert(stage.ShipPrefabs[0].Id().Id);
    }
    EXPECT_GT(drawn.size(), 1u) << "other seeds draw other ships";
}

// The wave map drives the generation: a pool holding a wave of 4 ships adds nothing when no step
// asks for its type.
TEST_F(PatrolStages, AnEmptyWaveMapGivesAnEmptyStage) {
    const auto wave = Wave("W", 4, {GroupPreset("P", Group("G", {Ship("S", 1)}, 1))});
    const GeneratedPatrolStage stage(*Stage({}, {Pool(WaveType::Normal, {wave})}), 3);
    EXPECT_TRUE(stage.Ships.empty());
    EXPECT_TRUE(stage.ShipPrefabs.empty());
    EXPECT_EQ(stage.ShipCount, 0);
}

// Each case breaks one link in the chain from pool to template and must throw, so a faulty config
// does not yield a partial stage.
TEST_F(PatrolStages, ConfigFaultsStopTheGeneration) {
    const auto group = Group("G", {Ship("S", 1)}, 1);
    const auto good = Wave("Good", 1, {GroupPreset("P", group)});
    auto noPresets = Wave("NoPresets", 1, {});
    // Has a ship entry, but its ShipPrefabs list is left null.
    auto entriesWithoutTemplates = Config<RiftPresetConfig>("Bare");
    entriesWithoutTemplates->Ships = std::vector{SpawnShipConfig()};
    auto outside = Config<RiftPresetConfig>("Outside");
    outside->ObjectPrefabs = std::vector{SceneObjectLink(AssetId<SceneObject>(5))};
    // The list has one template, so 0 is the highest valid index and 1 lies just outside.
    SpawnPrefabConfig far;
    far.PrefabId = 1;
    outside->Objects = std::vector{far};
    auto emptyGroup = Config<ShipGroupConfig>("Empty");
    emptyGroup->Links.emplace();
    // The empty preset list is replaced below by a link to an id under which this test creates no
    // preset.
    auto missingPreset = Wave("Missing", 1, {});
    missingPreset->Points->front()->Presets = std::vector{RiftPresetConfigLink(ConfigId<RiftPresetConfig>(12345u))};

    // The map asks for one Normal wave, so the pools passed in decide the outcome.
    const auto normal = [](std::vector<WavesByType> pools) {
        return Stage({Setting(WaveType::Normal)}, std::move(pools));
    };
    const struct {
        const char* fault;
        Ptr<RiftStageConfig> config;
    } cases[] = {
        {"no pool of the type", normal({Pool(WaveType::Ending, {good})})},
        {"two pools of one type", normal({Pool(WaveType::Normal, {good}), Pool(WaveType::Normal, {good})})},
        {"an empty pool", normal({Pool(WaveType::Normal, {})})},
        {"a point without presets", normal({Pool(WaveType::Normal, {noPresets})})},
        {"a missing preset", normal({Pool(WaveType::Normal, {missingPreset})})},
        {"entries without templates", normal({Pool(WaveType::Normal, {Wave("B", 1, {entriesWithoutTemplates})})})},
        {"a template outside its list", normal({Pool(WaveType::Normal, {Wave("O", 1, {outside})})})},
        {"a group without ships", normal({Pool(WaveType::Normal, {Wave("E", 1, {GroupPreset("EP", emptyGroup)})})})},
    };
    // Accepts an exception of any type; the fault text names the case that failed to throw.
    for (const auto& [fault, config] : cases)
        EXPECT_ANY_THROW(GeneratedPatrolStage(*config, 1)) << fault;
}

// The first two times are 21 hours apart on one UTC day and share a seed. The other three calls
// change one argument each, so a seed that ignored the day, the point or the league would fail.
TEST_F(PatrolStages, TheSeedFollowsTheDayOfTheRunThePointAndTheLeague) {
    const DateTime morning(2030, 3, 6, 1, 0, 0, DateTimeKind::Utc), evening(2030, 3, 6, 22, 0, 0, DateTimeKind::Utc);
    const DateTime nextDay(2030, 3, 7, 1, 0, 0, DateTimeKind::Utc);
    const uint32_t seed = GeneratedPatrolStage::Seed(2, PatrolLeagueType::Silver, morning);
    EXPECT_EQ(GeneratedPatrolStage::Seed(2, PatrolLeagueType::Silver, evening), seed);
    EXPECT_NE(GeneratedPatrolStage::Seed(2, PatrolLeagueType::Silver, nextDay), seed);
    EXPECT_NE(GeneratedPatrolStage::Seed(3, PatrolLeagueType::Silver, morning), seed);
    EXPECT_NE(GeneratedPatrolStage::Seed(2, PatrolLeagueType::Gold, morning), seed);
}

// The patrol config: its leagues and the stage of a point in a league.
using PatrolModeConfigs = PatrolStages;

// With no entries LeagueInfo is empty and not null. MissionRewards is left unset for the tests to
// fill.
Ptr<PatrolLeague> League(PatrolLeagueType type, std::vector<std::pair<Rank, int32_t>> entries) {
    auto league = Make<PatrolLeague>();
    league->CurrentLeague = type;
    league->LeagueInfo.emplace();
    for (const auto& [rank, core] : entries) {
        auto info = Make<PatrolLeagueInfo>();
        info->Rank = rank;
        info->MinCoreLevel = core;
        league->LeagueInfo->push_back(info);
    }
    return league;
}

TEST_F(PatrolModeConfigs, LeaguesAndListsReadBackAsTheyWereWritten) {
    PatrolModeConfig mode;
    mode.Missions.emplace();
    mode.VictoryScore = 500;
    mode.BonusMultiplier = 0.25f;
    mode.ScoreSettings = std::vector{PatrolScoreSetting{.Multiplier = 2, .Threshold = 300}};
    mode.DisableModeDescription = PopupYesNoLocalizationData{.HeaderText = "patrol_closed"};
    const Ptr<PatrolModeConfig> back = RoundTrip(mode);
    EXPECT_FALSE(back->Leagues) << "a null list stays null";
    ASSERT_TRUE(back->Missions);
    EXPECT_TRUE(back->Missions->empty()) << "and an empty one empty";
    EXPECT_EQ(back->VictoryScore, 500);
    EXPECT_FLOAT_EQ(back->BonusMultiplier, 0.25f);
    ASSERT_TRUE(back->ScoreSettings);
    EXPECT_EQ(back->ScoreSettings->at(0).Threshold, 300);
    ASSERT_TRUE(back->DisableModeDescription);
    EXPECT_EQ(back->DisableModeDescription->HeaderText, "patrol_closed");
    // Comparing the bytes also covers stored fields that the checks above do not name.
    EXPECT_EQ(Write(*back), Write(mode));
}

// The first mission of point 1 lists Bronze alone. Asking for Silver therefore gives null,
// although the second mission of that point has a Silver stage, and Bronze gives the first stage
// and not the second.
TEST_F(PatrolModeConfigs, APointsStageAndRewardsAreThoseOfItsFirstEntryForTheLeague) {
    PatrolModeConfig mode;
    const auto first = Config<RiftStageConfig>("First"), second = Config<RiftStageConfig>("Second");
    const auto mission = [](int32_t point, std::vector<std::pair<PatrolLeagueType, uint32_t>> stages) {
        auto entry = Make<PatrolMission>();
        entry->PointNumber = point;
        entry->LeagueStages.emplace();
        for (const auto& [league, stage] : stages) {
            auto item = Make<LeagueStages>();
            item->LeagueType = league;
            item->RiftStageConfigLink = RiftStageConfigLink(ConfigId<RiftStageConfig>(stage));
            entry->LeagueStages->push_back(item);
        }
        return entry;
    };
    mode.Missions = std::vector{
        mission(1, {{PatrolLeagueType::Bronze, first->ConfigId()}}),
        mission(1, {{PatrolLeagueType::Bronze, second->ConfigId()}, {PatrolLeagueType::Silver, second->ConfigId()}}),
        mission(2, {{PatrolLeagueType::Bronze, 999u}})};
    EXPECT_EQ(mode.GetRiftConfig(1, PatrolLeagueType::Bronze), first);
    EXPECT_FALSE(mode.GetRiftConfig(1, PatrolLeagueType::Silver)) << "only the first mission of a point counts";
    EXPECT_FALSE(mode.GetRiftConfig(3, PatrolLeagueType::Bronze));
    // A missing mission or league gives null, but an entry whose id resolves to no config throws.
    EXPECT_THROW(mode.GetRiftConfig(2, PatrolLeagueType::Bronze), NullError) << "a link to nothing";

    auto bronze = League(PatrolLeagueType::Bronze, {});
    auto reward = Make<LeagueMissionReward>();
    reward->PointNumber = 1;
    bronze->MissionRewards = std::vector{reward};
    mode.Leagues = std::vector{bronze, League(PatrolLeagueType::Silver, {})};
    EXPECT_EQ(mode.GetRewards(1, PatrolLeagueType::Bronze), reward);
    EXPECT_FALSE(mode.GetRewards(1, PatrolLeagueType::Silver)) << "a league without mission rewards";
    // No Gold league is in the list, which ends in null just as the missing reward list of Silver
    // does.
    EXPECT_FALSE(mode.GetRewards(1, PatrolLeagueType::Gold));
}

// An entry admits a player whose rank and core level both reach its minimum, and one such entry is
// enough. Rank C at core 6 fails Silver's B entry but passes its C entry. Rank A at core 3 misses
// Gold by one level and falls to Silver. Rank S at core 4 meets all three leagues and gets Gold,
// which is also the first in the list.
TEST_F(PatrolModeConfigs, ALeagueAdmitsThePlayerThroughAnyOfItsEntries) {
    PatrolModeConfig mode;
    mode.Leagues = std::vector{League(PatrolLeagueType::Gold, {{Rank::A, 4}}),
                               League(PatrolLeagueType::Silver, {{Rank::B, 2}, {Rank::C, 6}}),
                               League(PatrolLeagueType::Bronze, {{Rank::C, 0}})};
    const struct {
        Rank rank;
        int32_t core;
        PatrolLeagueType league;
    } cases[] = {
        {Rank::C, 0, PatrolLeagueType::Bronze}, {Rank::B, 1, PatrolLeagueType::Bronze},
        {Rank::B, 2, PatrolLeagueType::Silver}, {Rank::C, 6, PatrolLeagueType::Silver},
        {Rank::A, 3, PatrolLeagueType::Silver}, {Rank::S, 4, PatrolLeagueType::Gold},
    };
    for (const auto& [rank, core, league] : cases)
        EXPECT_EQ(mode.LeagueFor(rank, core), league) << ToString(rank) << " at core " << core;
}

} // namespace
} // namespace corvane
