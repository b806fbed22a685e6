/*
 * Follows boss zones and custom zones from opening to release. A zone covers a stretch of the
 * stage from its position to its position plus its size. While it is open, passing the end rewinds
 * the stage by that size and its entries run again, and once it finishes the stage jumps to the
 * end. Tests set up enemies and the zone before Begin(), shift into the zone, and then let frames
 * pass, because waits and hang reports go by frames and time.
 */
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/missions/stage_fixture.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "support/allocations.h"

namespace corvane {
namespace {

class StageZonesTest : public StageFixture {
protected:
    // emplace() starts a fresh list, so a second call replaces the earlier zone. The returned
    // reference lets a test adjust the zone, which has to happen before Begin().
    TriggerBossFightConfig& BossZone(float position, float size, std::vector<std::string> tags) {
        Script->TriggersBossFight.emplace().emplace_back();
        TriggerBossFightConfig& zone = Script->TriggersBossFight->back();
        zone.SetPosition(position);
        zone.ZoneSize = size;
        zone.EnemyTags = std::move(tags);
        zone.DisableBossMusic = true;
        return zone;
    }
    TriggerCustomZoneConfig& CustomZone(float position, float size) {
        Script->TriggersCustomZone.emplace().emplace_back();
        TriggerCustomZoneConfig& zone = Script->TriggersCustomZone->back();
        zone.SetPosition(position);
        zone.ZoneSize = size;
        // Keeps the zone from ending before its end entry is reached. Tests that want it to end
        // while the stage still stands at its start turn this off.
        zone.ForceWaitForEndZone = true;
        return zone;
    }
    // Frames of a tenth of a second at most, for the clocks of the zone and of the scrolling.
    void Frames(float seconds) {
        // The small threshold drops what float subtraction leaves over, which would otherwise
        // often add one more frame of almost no length.
        for (; seconds > 1e-4f; seconds -= 0.1f)
            Frame(std::min(seconds, 0.1f));
    }
    int Count(uint32_t id) const { return static_cast<int>(std::ranges::count(Fired, id)); }
};

TEST_F(StageZonesTest, ABossZoneFreezesTheStageLoopsItAndReleasesItWhenTheBossDies) {
    const Made boss = Enemy("boss");
    TriggerBossFightConfig& zone = BossZone(50, 20, {"boss"});
    zone.FreezeStage = true;
    AddMark(52, 1);
    AddMark(60, 2);
    AddMark(75, 3);
    Begin();

    Data->BackgroundSpeed->ResetMultiplier(0);
    Controller->Shift(50, 0);
    ASSERT_NE(Controller->CurrentZone(), nullptr);
    EXPECT_EQ(ZoneStarts, 1);
    Frames(0.2f);
    EXPECT_FLOAT_EQ(Data->BackgroundSpeed->Multiplier(), 0) << "the scrolling stops";

    // The zone runs from 50 to 70, so 50 + 22 = 72 passes its end and becomes 72 - 20 = 52. The
    // first pass ran the marks at 52 and 60, and the rewind runs 52 again. The mark at 75 lies
    // outside and waits.
    Controller->Shift(22, 0);
    EXPECT_FLOAT_EQ(Position(), 52) << "72 in an open zone rewinds by its size";
    EXPECT_EQ(Count(1), 2) << "the zone's entries up to 52 run again at once";
    EXPECT_EQ(Count(2), 1);
    EXPECT_EQ(Count(3), 0);

    // The death of the boss moves the stage from 52 to 70 at once. The mark at 60, due again after
    // the rewind, is therefore not run a second time.
    KillShip(boss);
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
    EXPECT_EQ(ZoneEnds, 1);
    EXPECT_FLOAT_EQ(Position(), 70) << "the rest of the zone is dropped";
    Frames(0.6f);
    EXPECT_FLOAT_EQ(Data->BackgroundSpeed->Multiplier(), 1) << "the scrolling comes back";
    Controller->Shift(10, 0);
    EXPECT_EQ(Count(2), 1);
    EXPECT_EQ(Count(3), 1);
}

// A tag is settled by the first death among its ships, so the zone does not need every tagged ship
// to die.
TEST_F(StageZonesTest, ABossZoneWithTwoTagsWaitsForOneDeathOfEach) {
    const Made first = Enemy("a");
    const Made second = Enemy("a");
    const Made other = Enemy("b");
    BossZone(10, 10, {"a", "b"});
    Begin();
    Controller->Shift(10, 0);
    KillShip(first);
    EXPECT_NE(Controller->CurrentZone(), nullptr);
    KillShip(other);
    EXPECT_EQ(Controller->CurrentZone(), nullptr) << "even while another ship of tag a lives";
    EXPECT_FALSE(second.Body->IsDead());
}

TEST_F(StageZonesTest, ABossZoneWithoutItsBossesEndsAtItsStartAndSkipsItsContent) {
    Logs.Expect("StageZoneBoss.OnCreate() no enemies with this tags");
    BossZone(10, 20, {"missing"});
    AddMark(15, 1);
    AddMark(35, 2);
    Begin();
    // The shift passes the start at 10 and the mark at 15 in one go. The zone finds no boss and
    // ends during that shift, and the mark inside it must be skipped. The one at 35 lies beyond
    // the end at 30 and still runs.
    Controller->Shift(16, 0);
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
    EXPECT_EQ(Count(1), 0) << "inside the finished zone";
    Controller->Shift(20, 0);
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(Count(2), 1);
}

TEST_F(StageZonesTest, ABossZoneWithoutTagsFailsTheMission) {
    // A zone with no tags at all gets its own error, distinct from tags that match no ship.
    Logs.Expect("StageZoneBoss.OnCreate() needs EnemyTags");
    BossZone(10, 20, {});
    Begin();
    Controller->Shift(11, 0);
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
}

TEST_F(StageZonesTest, ATimedBossZoneRunsOutAfterItsTime) {
    Enemy("boss");
    TriggerBossFightConfig& zone = BossZone(50, 20, {"boss"});
    zone.Time = 30;
    zone.FailAfterTimeLeft = true;
    Begin();
    Controller->Shift(51, 0);
    // This pointer does not own the zone, so the timer is read only after checking that the zone
    // is still open.
    const auto* boss = dynamic_cast<StageZoneBoss*>(Controller->CurrentZone());
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->IsTimeLimited);
    Frames(29.9f);
    ASSERT_NE(Controller->CurrentZone(), nullptr);
    EXPECT_NEAR(boss->Timer, 0.1f, 1e-3);
    Frames(0.2f);
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
    EXPECT_FLOAT_EQ(Position(), 70);
}

TEST_F(StageZonesTest, ATimedBossZoneEndsOnTheThirdFrameWithoutEnemies) {
    const Made boss = Enemy("boss");
    BossZone(10, 20, {"boss"}).Time = 100;
    Begin();
    Controller->Shift(11, 0);
    // This kill leaves the zone open, unlike KillShip in the other tests, so what ends it is the
    // count of frames without a living enemy. Its limit of 100 seconds is never near.
    boss.Body->Kill(DamageReason::Timeout);
    EXPECT_TRUE(Controller->LiveEnemies().empty());
    Frame();
    Frame();
    EXPECT_NE(Controller->CurrentZone(), nullptr);
    Frame();
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
}

TEST_F(StageZonesTest, ACustomZoneReplaysItsWaveWhileAnEnemyLives) {
    const Made enemy = Enemy("wave");
    const Made ground = Enemy("turret", BodyLayer::LowerEnemy);
    CustomZone(50, 20);
    AddMark(55, 1);
    Begin();
    Controller->Shift(50, 0);
    Frame();
    EXPECT_NE(Controller->CurrentZone(), nullptr) << "it cannot end before its end entry";
    // 72 rewinds to 52, and a further 5 reaches 57, past the mark at 55 for the second time. The
    // end has now been reached once, so from here on only the living enemy holds the zone.
    Controller->Shift(22, 0);
    EXPECT_FLOAT_EQ(Position(), 52);
    Controller->Shift(5, 0);
    EXPECT_EQ(Count(1), 2) << "the wave comes again";
    Frame();
    EXPECT_NE(Controller->CurrentZone(), nullptr);

    KillShip(enemy);
    Frame();
    EXPECT_EQ(Controller->CurrentZone(), nullptr) << "ground enemies do not hold it";
    EXPECT_FLOAT_EQ(Position(), 70);
    EXPECT_FALSE(ground.Body->IsDead());
}

TEST_F(StageZonesTest, IgnoredTagsNeverHoldACustomZoneAndGroundEnemiesOnlyWhenItWaitsForThem) {
    MechanicConfig::Instance()->IgnoreCustomZoneTags = {"decoy"};
    Enemy("decoy");
    Enemy("decoy", BodyLayer::LowerEnemy);
    const Made turret = Enemy("turret", BodyLayer::LowerEnemy);
    TriggerCustomZoneConfig& zone = CustomZone(10, 10);
    zone.ForceWaitForEndZone = false;
    zone.WaitForAllGroundObjectsDeath = true;
    Begin();
    Controller->Shift(10, 0);
    Frame();
    EXPECT_NE(Controller->CurrentZone(), nullptr) << "the turret holds it";
    // This check runs on every frame of an open zone, so it has to walk the enemies without
    // building a list.
    EXPECT_EQ(AllocationsOf([&] { Frame(); }), 0u) << "a held zone looks at its enemies without listing them";
    EXPECT_NE(Controller->CurrentZone(), nullptr);
    turret.Body->Kill(DamageReason::Damage);
    Frame();
    EXPECT_EQ(Controller->CurrentZone(), nullptr) << "decoys do not";
}

// Five frames of 0.2 seconds exceed the hung time of 0.5, so the report appears while the coin
// holds the zone. It lists what is left with its place.
TEST_F(StageZonesTest, AZoneThatWaitsForLootHoldsWhileAnyIsLeftInASoloBattle) {
    Logs.Expect("CUSTOM_ZONE_HUNG");
    Logs.Expect("Alive Collectables:\ncoin - (30, 40)");
    MechanicConfig::Instance()->CustomZoneHungTime = 0.5f;
    const Made enemy = Enemy("wave");
    const Ref<SceneObject> coin = SceneObject::Create("coin");
    coin->SetPosition({30, 40, 0});
    coin->AddComponent<CollectableDynamic>();
    TriggerCustomZoneConfig& zone = CustomZone(10, 10);
    zone.ForceWaitForEndZone = false;
    zone.WaitForAllEnemiesDeath = true;
    zone.WaitForAllCollectablesDeath = true;
    Begin();
    Controller->Shift(10, 0);
    KillShip(enemy);
    for (int i = 0; i < 5; ++i)
        Frame(0.2f);
    EXPECT_NE(Controller->CurrentZone(), nullptr) << "the coin holds it, and the hang report names it";

    coin->DestroyNow();
    // The free frames are counted from the moment the coin is gone, not from the death of the
    // enemy: two pass and the third ends the zone.
    Frame();
    Frame();
    EXPECT_NE(Controller->CurrentZone(), nullptr) << "with both waits it ends on the third free frame";
    Frame();
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
}

TEST_F(StageZonesTest, LootDoesNotHoldAZoneInACoopBattle) {
    Data->Coop = true;
    const Ref<SceneObject> coin = SceneObject::Create("coin");
    coin->AddComponent<CollectableDynamic>();
    TriggerCustomZoneConfig& zone = CustomZone(10, 10);
    zone.ForceWaitForEndZone = false;
    zone.WaitForAllCollectablesDeath = true;
    Begin();
    Controller->Shift(10, 0);
    Frame();
    ASSERT_NE(Controller->CurrentZone(), nullptr) << "opened";
    Frame();
    Frame();
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
    // The coin is still there when the zone ends, which shows that it was ignored and not
    // collected. The count is kept for the whole class, so the coin is destroyed to leave none
    // behind for other tests.
    EXPECT_EQ(Collectable::ActiveCollectableCount(), 1);
    coin->DestroyNow();
}

TEST_F(StageZonesTest, AnOpenZoneWithoutSizeHoldsTheStageOnItsEnd) {
    const Made enemy = Enemy("wave");
    CustomZone(50, 0);
    AddMark(80, 1);
    Begin();
    // Start and end share the place 50. Rewinding by zero would leave the target at 60 beyond the
    // end forever, so the stage is held at 50 and the mark at 80 is not reached.
    Controller->Shift(60, 0);
    EXPECT_FLOAT_EQ(Position(), 50);
    Controller->Shift(5, 0);
    EXPECT_FLOAT_EQ(Position(), 50) << "held, and tried again";
    EXPECT_TRUE(Fired.empty());

    KillShip(enemy);
    // No frame passes after the kill. The shift itself finds the zone free, closes it and goes on
    // from 50 to 81, past the mark.
    Controller->Shift(31, 0);
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
    EXPECT_EQ(Count(1), 1);
}

TEST_F(StageZonesTest, AZoneTooSmallToRewindTheStageHoldsItLikeOneWithoutSize) {
    // At 60 a float cannot be lowered by a millionth: replaying would never bring the target below the end entry.
    const Made enemy = Enemy("wave");
    // Between 32 and 64 neighbouring floats lie about 0.0000038 apart, so 60 - 0.000001 rounds
    // back to 60. The size is not zero, yet the rewind makes no progress.
    CustomZone(50, 1e-6f);
    Begin();
    Controller->Shift(60, 0);
    EXPECT_FLOAT_EQ(Position(), 50);
    Controller->Shift(5, 0);
    EXPECT_FLOAT_EQ(Position(), 50) << "held, and tried again";
    EXPECT_NE(Controller->CurrentZone(), nullptr);

    KillShip(enemy);
    Controller->Shift(5, 0);
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
}

TEST_F(StageZonesTest, AnUnlimitedCustomZoneKeepsLooping) {
    // No enemy is present and the end is passed repeatedly, so this flag alone keeps the zone
    // open.
    CustomZone(10, 10).UnlimitedZone = true;
    Begin();
    Controller->Shift(10, 0);
    for (int i = 0; i < 5; ++i) {
        Controller->Shift(15, 0);
        Frame();
    }
    EXPECT_NE(Controller->CurrentZone(), nullptr);
    EXPECT_LT(Position(), 20);
}

TEST_F(StageZonesTest, AHungCustomZoneReportsOnce) {
    Logs.Expect("CUSTOM_ZONE_HUNG");
    Logs.Expect("CantExit");
    MechanicConfig::Instance()->CustomZoneHungTime = 0.5f;
    CustomZone(10, 10);
    Begin();
    Controller->Shift(10, 0);
    // Three frames of 0.4 seconds make 1.2, more than twice the hung time of 0.5. A report that
    // repeated would show up here.
    for (int i = 0; i < 3; ++i)
        Frame(0.4f);
    EXPECT_NE(Controller->CurrentZone(), nullptr);
}

TEST_F(StageZonesTest, ACustomZoneOfACarrierRaidWritesNoHangReport) {
    auto carrier = Make<ModePointConfig>();
    carrier->PointType = ModePointType::Carrier;
    GameplayOptions options;
    options.Point = Make<ModePointData>(nullptr, carrier);
    // The old context is kept aside and disposed only after the new one is installed and started,
    // so Gameplay never points at a disposed context.
    const Ptr<GameplayContext> previous = std::exchange(
        Context, Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                    static_cast<IGameplayQuestSystem*>(StandIns.Get()))}));
    Gameplay->SetContext(Context);
    Context->Start();
    previous->Dispose();

    MechanicConfig::Instance()->CustomZoneHungTime = 0.5f;
    CustomZone(10, 10);
    Begin();
    Controller->Shift(10, 0);
    for (int i = 0; i < 3; ++i)
        Frame(0.4f);
    EXPECT_NE(Controller->CurrentZone(), nullptr) << "still open, and no error was logged";
}

TEST_F(StageZonesTest, HitsOnEnemiesKeepACustomZoneFromCountingAsHung) {
    MechanicConfig::Instance()->CustomZoneHungTime = 0.5f;
    CustomZone(10, 10);
    Begin();
    Controller->Shift(10, 0);
    // Together the frames last 1.6 seconds, well over the hung time, but each hit restarts the
    // clock and no gap exceeds 0.4 seconds.
    for (int i = 0; i < 4; ++i) {
        Gameplay->EnemyDamageEvent(DamageValue{DamageType::Base, 5}, true);
        Frame(0.4f);
    }
    EXPECT_NE(Controller->CurrentZone(), nullptr);
    // Without hits, the report comes after the hung time.
    Logs.Expect("CUSTOM_ZONE_HUNG");
    for (int i = 0; i < 3; ++i)
        Frame(0.4f);
}

TEST_F(StageZonesTest, ZonesAreClearedWithTheController) {
    const Made boss = Enemy("boss");
    BossZone(10, 10, {"boss"}).FreezeStage = true;
    Data->BackgroundSpeed->ResetMultiplier(0);
    Begin();
    Controller->Shift(10, 0);
    Frames(0.2f);
    ASSERT_FLOAT_EQ(Data->BackgroundSpeed->Multiplier(), 0);
    Object timer;
    int told = 0;
    StageZoneBoss::ZoneFinishEvent.Add(&timer, [&told](StageZoneBoss&) { ++told; });
    // Destroying the controller has to undo what the open zone did to shared state: the scrolling
    // speed returns and the finish event is raised for its listeners. The boss dies afterwards,
    // and by then no zone may react to it.
    Controller->Node().DestroyNow();
    Controller = nullptr;
    Frames(0.6f);
    EXPECT_FLOAT_EQ(Data->BackgroundSpeed->Multiplier(), 1) << "the frozen stage is let go";
    EXPECT_EQ(told, 1) << "the timer display stops showing the zone";
    KillShip(boss);
    EXPECT_EQ(ZoneEnds, 0) << "cleared, not finished";
}

// The player's ship with a bonus holder, and a bonus that does nothing but be held.
class StageBonusTest : public StageZonesTest {
protected:
    StageBonusTest() {
        const Made made =
            Spawn({.Name = "player", .Layer = BodyLayer::LocalPlayer, .Before = [](SceneObject& node, Body&) {
                       node.AddComponent<EffectHolder>();
                       node.AddComponent<BonusHolder>();
                       node.AddComponent<Ship>()->OnPrepare();
                   }});
        // Zones and events find the ship that receives a bonus through the battle data, so it must
        // be set before the stage gives one.
        Data->PlayerShip = made.Node->GetComponent<Ship>();
        Holder = made.Node->GetComponent<BonusHolder>();
    }

    // The link refers to the bonus by its config id through the general config type, and the
    // event's kind decides whether that bonus is given or taken.
    TriggerCustomEventConfig BonusEvent(float position, StageCustomEvent kind) const {
        TriggerCustomEventConfig event;
        event.SetPosition(position);
        event.Event = kind;
        event.ConfigBaseLink = ConfigBaseLink(ConfigId<ConfigBase>(Shield->ConfigId()));
        return event;
    }

    Ptr<BonusConfig> Shield = ResourceSystem::Create<BonusConfig>("Bonuses/StageShield", 901);
    Ref<BonusHolder> Holder;
};

TEST_F(StageBonusTest, CustomEventsGiveAndTakeTheirBonus) {
    Script->TriggersCustomEvent = {BonusEvent(10, StageCustomEvent::ApplyBonus),
                                   BonusEvent(20, StageCustomEvent::RemoveBonus),
                                   BonusEvent(30, StageCustomEvent::RemoveBonus)};
    Begin();
    Controller->Shift(10, 0);
    EXPECT_EQ(Holder->Bonuses().size(), 1u);
    Controller->Shift(10, 0);
    EXPECT_TRUE(Holder->Bonuses().empty());
    Controller->Shift(10, 0);
    EXPECT_TRUE(Holder->Bonuses().empty()) << "removing a bonus the ship lacks does nothing";
}

TEST_F(StageBonusTest, ThePlayerHoldsACustomZonesBonusUntilTheLastEnemyDies) {
    const Made enemy = Enemy("wave");
    CustomZone(50, 20).Bonus = BonusConfigLink(ConfigId<BonusConfig>(Shield->ConfigId()));
    Begin();
    Controller->Shift(50, 0);
    EXPECT_EQ(Holder->Bonuses().size(), 1u);
    // The stage loops from 72 back to 52. The count stays at one, so looping neither removes the
    // bonus nor adds another.
    Controller->Shift(22, 0);
    Frame();
    EXPECT_EQ(Holder->Bonuses().size(), 1u) << "while the zone loops";
    KillShip(enemy);
    Frame();
    EXPECT_EQ(Controller->CurrentZone(), nullptr);
    EXPECT_TRUE(Holder->Bonuses().empty());
}

} // namespace
} // namespace corvane
