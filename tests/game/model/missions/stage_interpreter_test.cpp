/*
 * Checks how a stage script becomes a list of entries ordered by place, and how scrolling runs
 * them. Tests that move the stage fill Script first and call Begin(), then advance through Shift,
 * OnUpdate, Sync or the interpreter's SetPosition. What happened is read from state the fixture
 * shares: Fired collects the ids of marks that ran, EnemyIds counts the ids given to ships, and
 * LevelReads rises when a ship is really spawned. Placement, the entry filter and the fog choice
 * are asked of the controller directly.
 */
#include "engine/graphics/graphics.h"
#include "game/model/battle/visuals/fog_config.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/model/missions/stage_fixture.h"

namespace corvane {
namespace {

using Command = StageInterpreter::CommandType;

class StageInterpreterTest : public StageFixture {};

// With the default trigger and no offset the entry is due once the stage position reaches y, so
// ShipAt(20) runs at 20.
SpawnShipConfig ShipAt(float y, SpawnPointScreenTrigger trigger = SpawnPointScreenTrigger::OnEnter, float offset = 0) {
    SpawnShipConfig ship;
    ship.Data.Position = {10, y, 0};
    ship.Data.Trigger = trigger;
    ship.Data.TriggerOffset = offset;
    return ship;
}

TEST_F(StageInterpreterTest, TheLengthEndsAMarginAfterTheLastEntryUnlessTheScriptBoundsIt) {
    struct Case {
        float Length;
        bool Force;
        float Expected;
    };
    // The last ship stands at 100 and the margin is 14.222222. A script length of 500 therefore
    // gives way to 114.222222, while 110 is shorter and cuts the stage. Forcing the length takes
    // 500 as it is.
    for (const Case& c : {Case{500, false, 114.222222f}, Case{110, false, 110}, Case{500, true, 500}}) {
        Script->Length = c.Length;
        Script->ForceLength = c.Force;
        Script->Ships = {ShipAt(20), ShipAt(100)};
        // Begin() is repeated for each case because the length comes from the script as it stands
        // at that moment.
        Begin();
        EXPECT_FLOAT_EQ(Controller->Interpreter()->Length(), c.Expected) << c.Length << " " << c.Force;
    }
}

TEST_F(StageInterpreterTest, AZoneGivesAStartAndAnEndEntryAmongTheOthers) {
    // One zone yields two entries: the start at its position 50 and the end at 50 + 20 = 70.
    Script->TriggersBossFight.emplace(1);
    (*Script->TriggersBossFight)[0].SetPosition(50);
    (*Script->TriggersBossFight)[0].ZoneSize = 20;
    Script->Objects = {
        SpawnPrefabConfig{.Position = {0, 10, 0}, .Trigger = SpawnPointScreenTrigger::OnExit, .TriggerOffset = 2}};
    Begin();
    const StageInterpreter::Iterator& commands = Controller->Interpreter()->Commands();
    ASSERT_EQ(commands.Count(), 3u);
    // The exit entry is due at 40.444445, which is its y of 10 plus its offset of 2 plus
    // 28.444445, twice the margin kept after a stage's last entry. That puts it before the zone
    // although it is added to the script later.
    EXPECT_FLOAT_EQ(commands[0].Key, 40.444445f);
    EXPECT_EQ(commands[0].Value.Type, Command::SpawnObject);
    EXPECT_EQ(commands[1].Value.Type, Command::TriggerBossZone);
    EXPECT_FLOAT_EQ(commands[2].Key, 70);
    EXPECT_EQ(commands[2].Value.Type, Command::TriggerBossZoneEnd);
}

// An unstable sort often leaves short lists in order by luck, so only a long run of equal keys
// shows that ties really keep the script order.
TEST_F(StageInterpreterTest, EntriesRunOnceInPlaceOrderAndEqualPlacesKeepTheScriptOrderInLongLists) {
    // More than sixteen entries with one key, among others: every client must run them alike.
    for (uint32_t id = 1; id <= 20; ++id)
        AddMark(30, id);
    AddMark(10, 100);
    AddMark(45, 101);
    Begin();
    Controller->Shift(20, 0);
    EXPECT_EQ(Fired, (std::vector<uint32_t>{100}));
    Controller->Shift(20, 0);
    std::vector<uint32_t> expected{100};
    for (uint32_t id = 1; id <= 20; ++id)
        expected.push_back(id);
    EXPECT_EQ(Fired, expected);
    // The stage stands at 40 here. Neither a shift of zero nor a step back to 39 may run the
    // entries at 30 again, and moving on to 50 then runs only the one at 45.
    Controller->Shift(0, 0);
    Controller->Interpreter()->SetPosition(39);
    EXPECT_EQ(Fired.size(), 21u) << "nothing runs twice, nor backwards";
    Controller->Interpreter()->SetPosition(50);
    EXPECT_EQ(Fired.back(), 101u);
}

TEST_F(StageInterpreterTest, ThePositionIsClampedToTheStage) {
    Script->Ships = {ShipAt(100)};
    Begin();
    Controller->Interpreter()->SetPosition(-5);
    EXPECT_FLOAT_EQ(Position(), 0);
    // A target beyond the end stops at the length, 100 + 14.222222, and standing there is what
    // counts as ended.
    Controller->Interpreter()->SetPosition(1000);
    EXPECT_FLOAT_EQ(Position(), 114.222222f);
    EXPECT_TRUE(Controller->Interpreter()->IsEnded());
}

// Ids are how Sync tells which ships still live. If a rejected entry took one, every later ship
// would be numbered differently.
TEST_F(StageInterpreterTest, ShipEntriesPassTheFilterBeforeTheyTakeAnId) {
    Script->ShipPrefabs = {SceneObjectLink(AssetId<SceneObject>(77))};
    SpawnShipConfig hardOnly = ShipAt(10);
    hardOnly.Data.Complexity = static_cast<int32_t>(MissionComplexity::Hard);
    SpawnShipConfig coopOnly = ShipAt(10);
    coopOnly.Data.CoopCondition = MissionCoopType::Coop;
    SpawnShipConfig any = ShipAt(10);
    Script->Ships = {hardOnly, coopOnly, any};
    Begin();
    Controller->Shift(20, 0);
    EXPECT_EQ(EnemyIds, 1u) << "only the entry for every battle spawns";
}

TEST_F(StageInterpreterTest, ASyncSpawnsOnlyThePartnersLiveShipsButNumbersThemAll) {
    Script->ShipPrefabs = {SceneObjectLink(AssetId<SceneObject>(77))};
    Script->Ships = {ShipAt(10), ShipAt(20), ShipAt(30), ShipAt(60)};
    Begin();
    // The ships at 10, 20 and 30 lie before position 40 and take ids 1, 2 and 3. Only id 2 is
    // listed as alive, so just the ship at 20 is spawned. The layers take their own positions, 40
    // and 50, independently of each other.
    Controller->Sync(
        {.LayersGroundPosition = 40, .LayersPlayerPosition = 50, .AliveEnemyIds = {2}, .InterpreterPosition = 40});
    EXPECT_FLOAT_EQ(Position(), 40);
    EXPECT_EQ(EnemyIds, 3u) << "every entry on the way takes its id";
    EXPECT_EQ(LevelReads, 1) << "only the second ship is spawned";
    EXPECT_FLOAT_EQ(Ground->LocalPosition().y, -40);
    EXPECT_FLOAT_EQ(Player->LocalPosition().y, -50);

    Controller->Shift(20, 0);
    EXPECT_EQ(EnemyIds, 4u);
    EXPECT_EQ(LevelReads, 2) << "after the sync every ship spawns again";
}

TEST_F(StageInterpreterTest, TheEntryFilterTakesModesPassesCoopAndComplexity) {
    Begin();
    using C = MissionComplexity;
    // Joins the tiers into one bit mask. A mask of zero sets no limit, as the second case shows.
    const auto flags = [](std::initializer_list<C> list) {
        int32_t value = 0;
        for (const C c : list)
            value |= static_cast<int32_t>(c);
        return value;
    };
    struct Case {
        C Battle;
        bool Challenge;
        int32_t Flags;
        bool Expected;
    };
    // Outside a challenge TeamUpBronze is checked as Hard, so its own bit does not let it in.
    // Brutal fails against a Hard mask because the tier's own bit must be set, not merely a lower
    // one.
    const Case cases[] = {
        {C::Hard, false, flags({C::Easy, C::Normal}), false},
        {C::Hard, false, 0, true},
        {C::Normal, false, flags({C::Easy, C::Normal}), true},
        {C::TeamUpBronze, false, flags({C::Hard}), true},
        {C::TeamUpBronze, false, flags({C::TeamUpBronze}), false},
        {C::TeamUpBronze, true, flags({C::Hard}), false}, // a challenge keeps its tier
        {C::TeamUpBronze, true, flags({C::TeamUpBronze}), true},
        {C::Brutal, false, flags({C::Hard}), false},
        {C::Brutal, false, flags({C::Brutal}), true},
    };
    for (const Case& c : cases) {
        BattleComplexity = c.Battle;
        ChallengeMode = c.Challenge;
        EXPECT_EQ(Controller->CheckComplexity(c.Flags, MissionPass::AnyPass, MissionCoopType::All, std::nullopt),
                  c.Expected)
            << static_cast<int32_t>(c.Battle) << " " << c.Flags;
    }
    BattleComplexity = C::Normal;
    IsFirstPass = true;
    EXPECT_FALSE(Controller->CheckComplexity(0, MissionPass::NotFirstPass, MissionCoopType::All, std::nullopt));
    EXPECT_TRUE(Controller->CheckComplexity(0, MissionPass::FirstPass, MissionCoopType::All, std::nullopt));
    IsFirstPass = false;
    EXPECT_FALSE(Controller->CheckComplexity(0, MissionPass::FirstPass, MissionCoopType::All, std::nullopt));
    IsCoop = true;
    EXPECT_FALSE(Controller->CheckComplexity(0, MissionPass::AnyPass, MissionCoopType::Single, std::nullopt));
    EXPECT_TRUE(Controller->CheckComplexity(0, MissionPass::AnyPass, MissionCoopType::Coop, std::nullopt));
    // An absent list means no limit on modes, while a present but empty one matches nothing. The
    // two must not be merged.
    const std::vector<ConfigId<ModeConfig>> none;
    EXPECT_FALSE(Controller->CheckComplexity(0, MissionPass::AnyPass, MissionCoopType::All, none))
        << "an empty mode list passes in no mode";
    EXPECT_TRUE(Controller->CheckComplexity(0, MissionPass::AnyPass, MissionCoopType::All,
                                            std::vector<ConfigId<ModeConfig>>{ConfigId<ModeConfig>(3)}));
}

TEST_F(StageInterpreterTest, ACustomEventWithAnEmptyModeListIsNotHeard) {
    TriggerCustomEventConfig event = Mark(10, 5);
    event.CheckModes = true;
    // emplace() makes the list present yet empty, which together with CheckModes silences the
    // event even though the stage passes its place at 10.
    event.Modes.emplace();
    Script->TriggersCustomEvent = {event};
    Listen(5);
    Begin();
    Controller->Shift(20, 0);
    EXPECT_TRUE(Fired.empty());
}

TEST_F(StageInterpreterTest, EntriesArePlacedFromTheTopEdgeOrByTheirOffset) {
    Begin();
    const SpawnPrefabConfig enter{.Position = {7, 0, 3}};
    // The second argument moves the two triggers in opposite directions: an enter entry lands at
    // 100 + 0.5, an exit entry at its offset less that amount, 3 - 0.5 = 2.5.
    EXPECT_EQ(Controller->GetSpawnPosition(enter, 0.5f), Vector3(7, 100.5f, 3)) << "0.5 above the top edge";
    const SpawnPrefabConfig exit{.Trigger = SpawnPointScreenTrigger::OnExit, .TriggerOffset = 3};
    EXPECT_FLOAT_EQ(Controller->GetSpawnPosition(exit, 0.5f).y, 2.5f);
}

TEST_F(StageInterpreterTest, AtTheDefaultSpeedsAnEntryAt16IsDueAfterTenSecondsAndTheStageEndsAfter71) {
    AddMark(16, 1);
    AddMark(100, 2);
    Script->Length = 500;
    Begin();
    // Sixteen units in ten seconds is 1.6 units a second, so the end at 114.222222 comes after
    // about 71.4 seconds. Two frames of slack absorb rounding, and the cap of 10000 frames keeps a
    // stalled stage from looping forever.
    const float frame = 1 / 60.0f;
    int frames = 0;
    while (Fired.empty() && frames < 10000) {
        Controller->OnUpdate(frame * Data->BaseSpeed());
        ++frames;
    }
    EXPECT_NEAR(frames * frame, 10, 2 * frame);
    while (!Controller->Interpreter()->IsEnded() && frames < 10000) {
        Controller->OnUpdate(frame * Data->BaseSpeed());
        ++frames;
    }
    EXPECT_FLOAT_EQ(Position(), 114.222222f);
    EXPECT_NEAR(frames * frame, 71.4f, 2 * frame);
}

TEST_F(StageInterpreterTest, AShiftMovesTheLayersByTheirShares) {
    Begin();
    // Shifts add up for each layer separately, 3 + 1 for the ground and 5 + 1 for the player. The
    // nodes move down, hence the negative y, while the reported positions stay positive.
    Controller->Shift(3, 5);
    Controller->Shift(1, 1);
    EXPECT_FLOAT_EQ(Ground->LocalPosition().y, -4);
    EXPECT_FLOAT_EQ(Player->LocalPosition().y, -6);
    EXPECT_FLOAT_EQ(Controller->GroundPosition(), 4);
    EXPECT_FLOAT_EQ(Controller->PlayerPosition(), 6);
}

TEST_F(StageInterpreterTest, TheStagesFogWinsUnlessItPrefersTheBackgroundsAndTheBackgroundSetsTheColours) {
    auto background = Make<StageBackgroundParamsConfig>();
    background->FogConfig = FogConfigLink(ConfigId<FogConfig>(2));
    background->AmbientColor = Color(0.25f, 0.5f, 0.75f, 1);
    Controller->SetData(*this, background);
    EXPECT_EQ(Controller->GetFog(), background->FogConfig) << "the background's, when the stage has none";
    Script->FogConfig = FogConfigLink(ConfigId<FogConfig>(1));
    EXPECT_EQ(Controller->GetFog(), Script->FogConfig);
    Script->UseFogFromBackgroundParams = true;
    EXPECT_EQ(Controller->GetFog(), background->FogConfig);

    // The config has to exist under id 2 before activation, since the background holds only a link
    // to it.
    const Ptr<FogConfig> fog = ResourceSystem::Create<FogConfig>("Fog/Background", 2);
    fog->Start = 10;
    fog->End = 30;
    Controller->SetActive(true);
    EXPECT_EQ(Graphics::Get().AmbientColor, background->AmbientColor);
    // The first two parts are 1 / (30 - 10) = 0.05 and -10 / (30 - 10) = -0.5, which map the start
    // of the fog to 0 and its end to 1.
    EXPECT_EQ(Graphics::Get().Globals.GetVector("_FogLUTParams"), Vector4(0.05f, -0.5f, 0, 0));
    Controller->SetActive(false);
    EXPECT_FALSE(Controller->Node().IsActive());
}

} // namespace
} // namespace corvane
