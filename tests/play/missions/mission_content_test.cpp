/*
 * Loads the sample's compiled configs through a booted client and checks that missions, stages,
 * phases and backgrounds hold what play needs, then compiles a faulty set of stages and expects an
 * error for each fault. The first two tests boot a ClientDriver before they look a config up
 * through Sample. The last test runs without a client: it copies the assets into a TestContent,
 * overwrites the stages' file there and reads the compiler's errors. Many expected numbers mirror
 * the sample's content, so an edit of those configs has to be matched here.
 */
#include "engine/assets/asset_library.h"
#include "game/ground/app/loop/global.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/phases/phase_config.h"
#include "game/model/missions/ways_editor_config.h"
#include "game/model/modes/mode_config.h"
#include "support/client/client_driver.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

template <class T>
Ptr<T> Sample(std::string_view name) {
    // The name is the config's path, such as "missions/FirstContact". Callers assert the result or
    // dereference it at once, so a wrong name shows up at the call and not here.
    return ConfigId<T>(ConfigUtils::IdOf(name)).Load();
}

// The sample's missions and stages, as the client loads them from the compiled configs.
TEST(MissionContent, TheSampleMissionsAndTheirStagesLoad) {
    ClientDriver client;
    client.Boot();

    const Ptr<GameMissionConfig> first = Sample<GameMissionConfig>("missions/FirstContact");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetLevel(MissionComplexity::Hard), 6);
    // Every mission of a story point has options of its own for Normal and for each team-up tier, whose sets name every
    // story point but the raid: a missing one would fly with Hard's. Each tier's enemies stand between Normal's and
    // above Hard's, from bronze to gold.
    const auto* story =
        dynamic_cast<const MultiplyPointMode*>(MechanicConfig::Instance()->StoryModeConfig.Load().Get());
    // The cast gives null both when the story mode did not load and when it is of another type, so
    // this one assertion covers the two cases before Points is read.
    ASSERT_TRUE(story && story->Points);
    int flown = 0;
    for (const Ptr<ModePointConfig>& point : *story->Points) {
        // The raid's point has none of the options checked below, so it is passed over and is not
        // counted in flown.
        if (!point || point->PointType == ModePointType::Carrier)
            continue;
        const Ptr<GameMissionConfig> mission = point->Mission.Load();
        ASSERT_TRUE(mission) << "point " << point->Number;
        SCOPED_TRACE(mission->ShortName());
        ++flown;
        for (const MissionComplexity complexity : {MissionComplexity::Normal, MissionComplexity::TeamUpBronze,
                                                   MissionComplexity::TeamUpSilver, MissionComplexity::TeamUpGold}) {
            const GameMissionComplexityOption* option = mission->GetComplexityOption(complexity);
            ASSERT_TRUE(option) << static_cast<int>(complexity);
            // A lookup can answer with the option of another complexity, so a non-null result
            // alone does not prove that the mission has its own entry. The option's own Complexity
            // tells the two apart.
            EXPECT_EQ(option->Complexity, complexity) << "it flies with another's option";
            EXPECT_TRUE(option->AllowResurrect) << static_cast<int>(complexity);
        }
        // The order that holds is Normal < Bronze, Hard <= Silver < Gold. Bronze is compared with
        // Normal alone, so it may lie below Hard, and Silver may equal Hard.
        EXPECT_GT(mission->TeamUpBronzeLevel, mission->NormalLevel);
        EXPECT_GE(mission->TeamUpSilverLevel, mission->HardLevel);
        EXPECT_GT(mission->TeamUpGoldLevel, mission->TeamUpSilverLevel);
    }
    // Without this count the loop would pass on an empty list of points, or on one whose entries
    // are null. A new story mission raises the number.
    EXPECT_EQ(flown, 13);
    EXPECT_TRUE(first->GetMusic(MissionComplexity::Easy));

    const Ptr<MissionStageConfig> belt = first->StageConfig.Load();
    ASSERT_TRUE(belt);
    EXPECT_EQ(belt->Length, 168);
    ASSERT_TRUE(belt->Ships && belt->Objects);
    EXPECT_EQ(belt->Ships->size(), 111u);
    EXPECT_TRUE(std::ranges::any_of(
        *belt->Objects, [](const SpawnPrefabConfig& object) { return object.Layer == SpawnPointLayer::Ground; }));

    const Ptr<MissionStageConfig> gate = Sample<GameMissionConfig>("missions/CitadelGate")->StageConfig.Load();
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->TriggersBossVersus->size(), 1u);
    // The boss zone begins at 50 and spans 20, so it reaches to 70 on the stage.
    const TriggerBossFightConfig& boss = gate->TriggersBossFight->at(0);
    EXPECT_EQ(boss.Position(), 50);
    EXPECT_EQ(boss.ZoneSize, 20);
    EXPECT_EQ(boss.EnemyTags, (std::vector<std::string>{"dreadnought"}));
    EXPECT_TRUE(gate->TriggersCustomZone->at(0).ForceWaitForEndZone);
    EXPECT_EQ(gate->TriggersTutorialZone->size(), 1u);
    // The set folds repeated events together, so its size is the number of different kinds and not
    // the number of triggers.
    std::set<StageCustomEvent> kinds;
    for (const TriggerCustomEventConfig& event : *gate->TriggersCustomEvent)
        kinds.insert(event.Event);
    EXPECT_EQ(kinds.size(), 9u) << "every kind of custom event";
    // The whole list of tags is compared: a ship that waits for the dreadnought and for something
    // else as well is not counted.
    const auto waitsForTheBoss = [](const SpawnShipConfig& ship) {
        return ship.Data.WaitForTargetDeathTags() == std::vector<std::string>{"dreadnought"};
    };
    EXPECT_EQ(std::ranges::count_if(*gate->Ships, waitsForTheBoss), 2);
    // A spawned object takes its entry's scale, which is 0 when the entry leaves it out.
    for (const Ptr<MissionStageConfig>& stage : {belt, gate}) {
        for (const SpawnPrefabConfig& object : *stage->Objects)
            EXPECT_TRUE(object.Scale.x != 0 && object.Scale.y != 0 && object.Scale.z != 0)
                << "an object at " << object.Position.y << " would be spawned invisible";
    }

    EXPECT_TRUE(WaysEditorConfig::Instance()->Prefab);

    const Ptr<PhaseConfig> guns = Sample<PhaseConfig>("phases/PlatformGuns");
    ASSERT_TRUE(guns);
    EXPECT_EQ(guns->PhaseSteps, (std::vector<std::string>{"armed", "damaged", "exposed", "wrecked"}));

    const Ptr<StageBackgroundParamsConfig> sky = Sample<StageBackgroundParamsConfig>("stage_backgrounds/Belt");
    ASSERT_TRUE(sky);
    // Both colours are filled in by the call. The request is for TeamUpGold, and the colour
    // expected back is that of the Hard entry.
    Color back, front;
    sky->GetBorderColor(MissionComplexity::TeamUpGold, back, front);
    EXPECT_EQ(back, Color::Parse("#4A1A16")) << "the Hard entry serves every higher complexity";

    // The patrol's generated stage flies over a sky as the story's do, not over black.
    const Ptr<MissionStageConfig> patrol = Sample<MissionStageConfig>("patrol_stages/PatrolRun");
    ASSERT_TRUE(patrol);
    EXPECT_TRUE(patrol->BackgroundParams.Load());
}

// A stage's flat background is made as its play begins, from its config alone. Its loading reads the template, so that
// what a battle's loading reaches holds the sky that the stage draws, and a scene that lets go of what it does not
// reach keeps it.
TEST(MissionContent, AStagesBackgroundsAsTheyLoadReachTheSkyThatTheStageDraws) {
    ClientDriver client;
    client.Boot();
    AssetLibrary& library = AssetLibrary::Current();
    const Ptr<Object> owner = Make<Object>();
    const struct {
        const char* Record;
        const char* Sky;
    } stages[] = {
        {"stage_backgrounds/Shoal", "common/backgrounds/sky_stars.svg"},
        {"stage_backgrounds/Citadel", "common/backgrounds/sky_stars_sparse.svg"},
    };
    for (const auto& [record, sky] : stages) {
        const Ptr<StageBackgroundParamsConfig> config = Sample<StageBackgroundParamsConfig>(record);
        ASSERT_TRUE(config) << record;
        // The noting starts just before the preload and is taken once the preload has ended, so
        // that the pages looked at below come from this record's loading and not from the boot or
        // from the record before it.
        library.NoteAsked();
        bool loaded = false;
        // The preload runs over several frames and reports through the callback, which writes to a
        // local variable. The wait below therefore has to stay in the same scope as the flag.
        Global::Recursive(config->PreloadEnumerator(), {owner.Get(), [&] { loaded = true; }});
        client.WaitUntil([&] { return loaded; });
        const std::vector<Ptr<Texture>> reached = library.PagesOf(library.TakeAsked());
        EXPECT_TRUE(std::ranges::any_of(reached, [&](const Ptr<Texture>& page) { return page->Path().ends_with(sky); }))
            << record << " does not reach " << sky;
    }
}

// One stage with each fault; the compiler points at the line of each.
TEST(MissionContent, StagesThatCouldNotBePlayedAreRefused) {
    // The copied assets keep the rest of the content whole, so that the faults written over
    // mission_stages.yaml are what the compiler has to complain about.
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    content.Write("configs/mission_stages.yaml", R"(type: MissionStageConfig
records:
  OuterBelt: {Length: 100}
  CitadelGate: {Length: 100}
  Driftline: {Length: 100}
  EmberReach: {Length: 100}
  Instant: {Length: 0}
  WrongTemplates:
    Length: 100
    ShipPrefabs: [scout]
    ObjectPrefabs: [asteroid]
    Ships: [{Data: {PrefabId: 1}}, {Data: {PrefabId: 0}}]
    Objects: [{PrefabId: -1}]
  Zones:
    Length: 100
    TriggersBossFight: [{Position: 10, ZoneSize: 5}]
    TriggersCustomZone: [{Position: 20, ZoneSize: -1}, {Position: 90, ZoneSize: 20}]
    TriggersTutorialZone: [{Position: 95, ZoneSize: 5}]
  Reefwatch: {Length: 100}
  BeaconShoals: {Length: 100}
  Holdfast: {Length: 100}
  GlassNarrows: {Length: 100}
  WardensKeep: {Length: 100}
  Ashfall: {Length: 100}
  CinderLine: {Length: 100}
  EmberWake: {Length: 100}
  AshGate: {Length: 100}
  HarrowsRing: {Length: 100}
  CarrierRaid: {Length: 100}
)");
    const std::vector<std::string> lines = content.Compile().Errors;
    // The errors are joined into one text, so the checks below do not depend on the order in which
    // the compiler reports them.
    const std::string errors = testing::PrintToString(lines);
    using testing::HasSubstr;
    // The rows are counted from "type:", which directly follows the opening of the raw string:
    // "records:" is row 2 and Instant is row 7. A record added above a faulty one shifts the rows
    // expected here.
    EXPECT_THAT(errors, HasSubstr("mission_stages.yaml:7: a stage's Length must be above 0"));
    // Numbering starts at 0. With one template in ShipPrefabs, PrefabId 0 is accepted and PrefabId
    // 1 is already outside.
    EXPECT_THAT(errors, HasSubstr("mission_stages.yaml:12: PrefabId 1 is outside ShipPrefabs, which has 1 templates"));
    EXPECT_THAT(errors, HasSubstr("mission_stages.yaml:13: PrefabId -1 is outside ObjectPrefabs"));
    EXPECT_THAT(errors, HasSubstr("mission_stages.yaml:16: a boss zone needs EnemyTags"));
    EXPECT_THAT(errors, HasSubstr("mission_stages.yaml:17: a zone's ZoneSize cannot be negative"));
    // The custom zone at 90 with a size of 20 ends at 110 and is refused, while the tutorial zone
    // at 95 with a size of 5 ends at exactly 100 and passes.
    EXPECT_THAT(errors, HasSubstr("the zone ends at 110, beyond the stage's Length of 100"));
    EXPECT_THAT(errors, Not(HasSubstr("the zone ends at 100,"))) << "a zone may end at the stage's end";
    // Six faults were matched above, so a seventh error would mean that one of the plain records,
    // or a config that refers to them, is refused as well.
    EXPECT_EQ(lines.size(), 6u) << errors;
}

} // namespace
} // namespace corvane
