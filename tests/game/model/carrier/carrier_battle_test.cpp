/*
 * Plays raids on a two-stage carrier and checks its phases, shutdowns, timer, camera and effects.
 * The constructor makes the configs and the asset templates, StartCarrier builds a running carrier
 * from platform descriptors, and Fight brings a stage into battle in place of the animation. From
 * there kills drive the raid: the death of the devices required in the first phase opens the
 * second, and the death of those required in the second ends the platform. Changes to templates,
 * configs or the core level must come before StartCarrier, which builds from them. The timer
 * follows a clock that the tests move by hand, apart from the fixed steps.
 */
#include "engine/animation/animator.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/still_clock.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/carrier/carrier_effects.h"
#include "game/model/battle/effects/carrier/turret_effects.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_fixture.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/devices/field_devices.h"
#include "game/model/carrier/devices/hammer_slot.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "game/model/carrier/devices/simple_summoner.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/slots/obstacle_slot.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"

namespace corvane {
namespace {

// The ids join two places: a config's prefab link names the id, and Assets->Templates holds the
// model under it. They have to agree, or the platform or turret finds no model.
constexpr uint32_t PlatformAsset = 81;
constexpr uint32_t TurretAsset = 82;

// A raid on a carrier of two stages. Each platform has, in hierarchy order, a device killed when its first phase
// ends, a required reactor of the second phase and one turret slot whose turret is required in the first.
class CarrierBattleTest : public ShipFixture {
protected:
    CarrierBattleTest() {
        // Registered first, so whatever asks for the time later gets the clock that the tests
        // control.
        AppController::Set(Service::Of<ITimeManager>(Clock));
        ResourceSystem::CreateSingleton<CarrierMechanicsConfig>();
        ResourceSystem::CreateSingleton<SceneManagerConfig>();
        Data->State = GameplayState::Started;
        Gameplay->SetData(Data);
        // Switched off before anything is put under it, so the templates stay inactive and it is
        // their copies that come alive in a battle.
        Holder->SetActive(false);

        // Not required, so it does not hold the first phase open; it falls when that phase ends.
        KillDevice = Obstacle("Obstacles/Kill", [](ObstacleConfig& c) {
            c.EnableOnStage = 1;
            c.KillOnPlatformDie = true;
        });
        Reactor = Obstacle("Obstacles/Reactor", [](ObstacleConfig& c) {
            c.EnableOnStage = 2;
            c.Required = true;
        });
        // Required in the first phase, so that phase lasts as long as the platform's turret lives.
        TurretObstacle = Obstacle("Obstacles/Turret", [](ObstacleConfig& c) {
            c.EnableOnStage = 1;
            c.Required = true;
        });
        Turret = ResourceSystem::Create<TurretConfig>("Turrets/Gun");
        // 100 at level 0 and 10 more for each level, so 120 at level 2, before the platform's
        // stats add theirs.
        Turret->Hitpoints = TurretStatProgress{.Base = 100, .Rate = 10};
        Turret->Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(TurretAsset));
        Geometry = ResourceSystem::Create<PlatformConfig>("Platforms/Deck");
        Geometry->Prefab = SceneObjectLink(AssetId<SceneObject>(PlatformAsset));
        // The order is the link between configs and devices, as nothing else names the device a
        // config is for. Swapping the first two would give the reactor's settings to the kill
        // device.
        Geometry->Obstacles = std::vector<ObstacleConfigLink>{
            ObstacleConfigLink(KillDevice), ObstacleConfigLink(Reactor), ObstacleConfigLink(TurretObstacle)};
        Stats = ResourceSystem::Create<PlatformStatsConfig>("Platforms/DeckStats");
        Stats->BaseStats = TurretStats{.HitpointsAdd = 20};

        // The turret is an asset of its own, placed into the slot when the platform is built. It
        // brings an ObstacleSlot along, which is why a platform with two devices has three
        // obstacles.
        Assets->Templates[TurretAsset] = Device("turret", Holder);
        const Ref<SceneObject> platform = SceneObject::Create("platform", Holder);
        // The hammer sits on a child of the device, so tests look for it with
        // GetComponentInChildren.
        SceneObject::Create("hammer", Device("kill device", platform))->AddComponent<HammerSlot>();
        SceneObject::Create("hammer", Device("reactor", platform))->AddComponent<HammerSlot>();
        SceneObject::Create("turret slot", platform)->AddComponent<TurretSlot>();
        Assets->Templates[PlatformAsset] = platform;
    }

    Ptr<ObstacleConfig> Obstacle(const std::string& name, const std::function<void(ObstacleConfig&)>& setup) {
        const Ptr<ObstacleConfig> config = ResourceSystem::Create<ObstacleConfig>(name);
        setup(*config);
        return config;
    }

    // A body with an obstacle; 100 hit points.
    Ref<SceneObject> Device(const std::string& name, const Ref<SceneObject>& parent) {
        // Made under the given parent from the start; for the templates that parent is inactive,
        // so the body does not take part in the battle.
        const Made made = Spawn({.Name = name, .Parent = parent});
        made.Node->AddComponent<ObstacleSlot>();
        return made.Node;
    }

    // Takes the geometry and the turrets as plain ids, so a test can also name something that does
    // not exist. The index is the stage that the platform is meant for.
    PlatformDescriptor Platform(int16_t index, uint32_t geometry, std::vector<ResourceId> turrets) const {
        PlatformDescriptor platform;
        platform.Geometry = ResourceId(geometry);
        platform.Stats = Stats->ToResourceId();
        platform.Turrets = std::move(turrets);
        platform.Index = index;
        return platform;
    }

    // Both platforms share geometry, turret and stats, so a difference between them comes from
    // what the test changes afterwards.
    std::vector<PlatformDescriptor> TwoPlatforms() const {
        return {Platform(0, Geometry->ConfigId(), {Turret->ToResourceId()}),
                Platform(1, Geometry->ConfigId(), {Turret->ToResourceId()})};
    }

    // Starts the carrier on the raided carrier's descriptor, with two stage slots and 60 s a stage.
    Ref<CarrierBehaviour> StartCarrier(std::optional<std::vector<PlatformDescriptor>> platforms) {
        GameplayOptions options;
        // No value leaves the options without a carrier, while an empty list gives a carrier
        // without platforms. The bad carrier test uses both.
        if (platforms) {
            CarrierDescriptor carrier;
            carrier.Platforms = std::move(*platforms);
            carrier.CoreLevel = CoreLevel;
            options.Carrier = carrier;
        }
        // The old context is closed before a new one takes its place. The new one must be set and
        // started before the carrier's node is switched on, because the carrier is built from the
        // descriptor in its options.
        Context->Dispose();
        Context = Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                     static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        Gameplay->SetContext(Context);
        Context->Start();

        const Ref<SceneObject> node = SceneObject::Create("carrier");
        // Off while the slots and private fields are filled in. Active from the start, the
        // components would wake with no slots, no animator and no stage time.
        node->SetActive(false);
        std::vector<Ref<PlatformSlot>> slots;
        for (int32_t i = 0; i < 2; ++i) {
            const Ref<PlatformSlot> slot =
                SceneObject::Create("stage " + std::to_string(i), node)->AddComponent<PlatformSlot>();
            // Descriptors refer to this number: with slots 0 and 1, a platform for stage 7 has
            // nowhere to go.
            SetField(*slot, "_slotIndex", i);
            slots.push_back(slot);
        }
        const Ref<CarrierBehaviour> carrier = node->AddComponent<CarrierBehaviour>();
        SetField(*carrier, "_carrierAnimator", node->AddComponent<Animator>());
        SetField(*carrier, "_slots", slots);
        SetField(*carrier, "_platformTime", int32_t{60});
        // The distance of the camera's zoom, which the camera test finds again as base + 10.
        SetField(*carrier, "_customz", 10.0f);
        node->SetActive(true);
        Steps();
        return carrier;
    }

    // The local player's ship, alive.
    Ref<Ship> Player() {
        const Ref<Ship> ship = MakeShip({{}}, "player");
        Live(ship, BodyLayer::LocalPlayer);
        Data->PlayerShip = ship;
        return ship;
    }

    // How the battle ended, as it stood when the battle stopped.
    struct EndState : Object {
        // Stays None until the battle stops, so a raid that never ended fails the check of its
        // state.
        GameplayState State = GameplayState::None;
        std::vector<PlatformInfo> Platforms;
    };
    using Ended = Ptr<EndState>;
    Ended Watch() {
        const Ended ended = Make<EndState>();
        // The state and the platform data are copied inside the event, so later changes to the
        // battle's data do not reach the result. The raw pointer holds no reference: the caller
        // keeps the returned object for as long as the event may come.
        Gameplay->MissionFinishEvent.Add(ended, [this, raw = ended.Get()] {
            raw->State = Data->State;
            raw->Platforms = Data->PlatformData;
        });
        return ended;
    }

    static Ref<ObstacleSlot> ObstacleNamed(const Ref<PlatformSlot>& slot, std::string_view name) {
        // Empty entries are passed over and the first match wins. Without a match the result is
        // null, so a test that is not sure of the device asserts it before use.
        for (const Ref<ObstacleSlot>& obstacle : slot->Obstacles())
            if (obstacle && obstacle->Node().Name() == name)
                return obstacle;
        return nullptr;
    }

    // Through the stage's transition, as the carrier's animation does it.
    static void Fight(const Ref<CarrierBehaviour>& carrier, int32_t stage) {
        // Stages count from 0 but the finished transition from 1, hence stage + 1: stage 0 ends
        // with transition 1. The stage is picked before its transition starts, and the timer is
        // set before it runs.
        carrier->NextStage(stage);
        carrier->StartTransition();
        carrier->ActionFinishTransition(stage + 1);
        carrier->ActionSetTimer(1);
        carrier->ActionStartTimer();
    }

    // Copied into the descriptor by StartCarrier, so a change after that has no effect on the
    // carrier.
    int32_t CoreLevel = 2;
    Ptr<StillClock> Clock = Make<StillClock>(DateTime(2030, 3, 6, 12, 0, 0));
    Ptr<GameplayData> Data = Make<GameplayData>();
    Ref<SceneObject> Holder = SceneObject::Create("raid templates");
    Ptr<ObstacleConfig> KillDevice;
    Ptr<ObstacleConfig> Reactor;
    Ptr<ObstacleConfig> TurretObstacle;
    Ptr<TurretConfig> Turret;
    Ptr<PlatformConfig> Geometry;
    Ptr<PlatformStatsConfig> Stats;
};

TEST_F(CarrierBattleTest, ThePlatformIsBuiltWithItsTurretAndItsDevicesMatchedByHierarchyOrder) {
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    const Ref<PlatformSlot> slot = carrier->Slots()[0];
    ASSERT_TRUE(slot->Platform());
    ASSERT_EQ(slot->Turrets().size(), 1u);
    const Ref<TurretSlot> turret = slot->Turrets()[0];
    ASSERT_TRUE(turret->TurretBody());
    EXPECT_EQ(turret->Config, Turret);
    EXPECT_EQ(turret->Level, 2) << "the raided carrier's core level";
    // Base 100 and two levels of 10 make 120, and the stats add 20: 140 in all.
    EXPECT_FLOAT_EQ(turret->TurretBody()->HitpointsMax(), 120 + 20) << "with the platform's base stats";
    EXPECT_TRUE(turret->Weapon()->Paused()) << "silent until the stage begins";

    ASSERT_EQ(slot->Obstacles().size(), 3u);
    EXPECT_EQ(slot->Obstacles()[0]->Config(), KillDevice);
    EXPECT_EQ(slot->Obstacles()[1]->Config(), Reactor);
    EXPECT_EQ(slot->Obstacles()[2]->Config(), TurretObstacle) << "the turret's obstacle comes last";

    // There is an entry for each stage as soon as the carrier is built, before any stage has been
    // picked.
    ASSERT_EQ(Data->PlatformData.size(), 2u);
    EXPECT_EQ(Data->PlatformData[1].PlatformIndex, 1);
    EXPECT_EQ(Data->PlatformData[1].TurretCount, 1);
    EXPECT_EQ(Data->PlatformData[1].PickIndex, PlatformInfo::NotReached);
    EXPECT_FALSE(Data->PlatformData[1].Locked);

    // A call uses up its number, so two calls in a row give neighbours and not the same id twice.
    const uint64_t id = carrier->NextEnemyId();
    EXPECT_EQ(carrier->NextEnemyId(), id + 1);
}

TEST_F(CarrierBattleTest, TheReactorCanBeHitOnlyOnceTheTurretsAreDeadAndTheLastPlatformEndsTheRaid) {
    Player();
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    const Ref<PlatformSlot> first = carrier->Slots()[0];
    Fight(carrier, 0);
    const Ref<ObstacleSlot> reactor = ObstacleNamed(first, "reactor");
    const Ref<ObstacleSlot> killed = ObstacleNamed(first, "kill device");
    ASSERT_TRUE(reactor && killed);
    // The reactor is already there in the first phase but cannot be targeted, so it cannot be
    // destroyed ahead of the turret.
    EXPECT_EQ(first->StagePhase(), 1);
    EXPECT_FALSE(reactor->Body()->IsTargetable);
    EXPECT_TRUE(killed->Body()->IsTargetable);
    EXPECT_FALSE(first->Turrets()[0]->Weapon()->Paused());

    // No step runs between this kill and the checks: the new phase, the reactor's release and the
    // death of the kill device all happen within the call.
    first->Turrets()[0]->TurretBody()->Kill(DamageReason::Damage);
    EXPECT_EQ(first->StagePhase(), 2);
    EXPECT_TRUE(reactor->Body()->IsTargetable);
    EXPECT_TRUE(killed->Dead()) << "killed with the first phase";
    EXPECT_FALSE(first->Dead());

    Clock->Now += TimeSpan::FromSeconds(40);
    reactor->Body()->Kill(DamageReason::Damage);
    EXPECT_TRUE(first->Dead());
    EXPECT_EQ(carrier->CompletedStages(), 1);
    // The timer stands still between stages. 40 of the 60 s are used, so 20 are left, and the 5 s
    // that follow must not count. Were they counted, the next stage would start with 75 s instead
    // of 80.
    carrier->ActionPauseTimer();
    Clock->Now += TimeSpan::FromSeconds(5);

    Fight(carrier, 1);
    EXPECT_EQ(carrier->TimeLeft(), 20 + 60) << "the next stage gets what was left and its own time, not the choice's";
    const Ref<PlatformSlot> second = carrier->Slots()[1];
    second->Turrets()[0]->TurretBody()->Kill(DamageReason::Damage);
    // Registered before the last kill, since the end of the battle is announced once and a later
    // listener would miss it.
    const Ended ended = Watch();
    ObstacleNamed(second, "reactor")->Body()->Kill(DamageReason::Damage);
    Steps(2);
    ASSERT_EQ(ended->State, GameplayState::Completed);
    ASSERT_EQ(ended->Platforms.size(), 2u);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ended->Platforms[i].PickIndex, i) << "picked in that order";
        EXPECT_TRUE(ended->Platforms[i].Completed) << i;
        EXPECT_TRUE(ended->Platforms[i].Passed) << i;
    }
}

TEST_F(CarrierBattleTest, AHoldReachesOnlyTheHammersOfObstaclesOfTheCurrentPhase) {
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    Fight(carrier, 0);
    const Ref<PlatformSlot> slot = carrier->Slots()[0];
    const Ref<HammerSlot> current = ObstacleNamed(slot, "kill device")->Node().GetComponentInChildren<HammerSlot>();
    const Ref<HammerSlot> later = ObstacleNamed(slot, "reactor")->Node().GetComponentInChildren<HammerSlot>();
    ASSERT_TRUE(current && later);
    // The stage is in its first phase, to which the kill device belongs. The reactor belongs to
    // the second, so the hold must pass it by.
    slot->HoldObstacles(true, true);
    EXPECT_TRUE(current->IsDamaged());
    EXPECT_FALSE(later->IsDamaged()) << "the reactor's hammer stays as its phase left it";
    slot->HoldObstacles(false, false);
    EXPECT_FALSE(current->IsDamaged());
}

// A platform's shutdown and its end, as the shutdown effect brings them: the summoner of the phase being fought is
// paused and resumed, and the one of a later phase stays paused as its switched-off obstacle left it.
TEST_F(CarrierBattleTest, TheEndOfAShutdownLeavesTheSummonersOfALaterPhasePaused) {
    const Ref<SceneObject> platform = Assets->Templates[PlatformAsset];
    // Added to the template before the carrier is built, so the platform's copy contains them.
    SceneObject::Create("summoner", platform->Find("kill device"))->AddComponent<SimpleSummoner>();
    SceneObject::Create("summoner", platform->Find("reactor"))->AddComponent<SimpleSummoner>();
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    Fight(carrier, 0);
    const Ref<PlatformSlot> slot = carrier->Slots()[0];
    const Ref<SimpleSummoner> current =
        ObstacleNamed(slot, "kill device")->Node().GetComponentInChildren<SimpleSummoner>();
    const Ref<SimpleSummoner> later = ObstacleNamed(slot, "reactor")->Node().GetComponentInChildren<SimpleSummoner>();
    ASSERT_TRUE(current && later);
    // The starting point that the loop relies on: the first phase's summoner works, while the
    // second phase's is already paused for a reason of its own.
    ASSERT_FALSE(current->Paused());
    ASSERT_TRUE(later->Paused());
    for (const bool hold : {true, false}) {
        slot->HoldObstacles(hold, true);
        // Comes after the hold, both when the shutdown starts and when it ends. The second round
        // must resume the current summoner alone; resuming the later one too would let it summon
        // before its phase.
        slot->PauseDevices(hold);
        EXPECT_EQ(current->Paused(), hold);
        EXPECT_TRUE(later->Paused()) << (hold ? "during" : "after") << " the shutdown";
    }
}

// What a platform summons while its stage is fought takes that platform's hit points, not those of the platform last
// built: the second platform here is much stronger.
TEST_F(CarrierBattleTest, AConsumerMadeDuringAStageTakesTheHitPointsOfThePlatformFought) {
    const Ptr<PlatformStatsConfig> strong = ResourceSystem::Create<PlatformStatsConfig>("Platforms/StrongStats");
    strong->BaseStats = TurretStats{.HitpointsAdd = 50};
    std::vector<PlatformDescriptor> platforms = TwoPlatforms();
    // The second platform is built last and adds 50, the first adds 20. If the values of the
    // platform built last were used, the summoned body would get 50.
    platforms[1].Stats = strong->ToResourceId();
    const Ref<CarrierBehaviour> carrier = StartCarrier(platforms);
    Fight(carrier, 0);
    const Ref<SceneObject> summon = SceneObject::Create("summon");
    // Off until the consumer has its body and multiplier, because it sets the hit points when it
    // wakes.
    summon->SetActive(false);
    const Ref<Body> body = summon->AddComponent<Body>();
    const Ref<HitPointsConsumer> consumer = summon->AddComponent<HitPointsConsumer>();
    SetField(*consumer, "Body", body);
    // With a multiplier of 1 the platform's 20 arrive unchanged.
    SetField(*consumer, "PointsMultipler", 1.0f);
    SetField(*consumer, "SpawnEventEnabled", true);
    summon->SetActive(true);
    EXPECT_FLOAT_EQ(body->HitpointsMax(), 20) << "the first platform's, whose stage is fought";
}

// A hammer that the next phase switches on during a shutdown is held with the rest of the platform until the shutdown
// ends, and the end of the shutdown leaves no hammer marked as in one.
TEST_F(CarrierBattleTest, AHammerSwitchedOnDuringAShutdownWaitsForItsEnd) {
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    Fight(carrier, 0);
    const Ref<PlatformSlot> slot = carrier->Slots()[0];
    const Ref<HammerSlot> later = ObstacleNamed(slot, "reactor")->Node().GetComponentInChildren<HammerSlot>();
    ASSERT_TRUE(later);
    ASSERT_TRUE(later->Paused()) << "its phase has not come";
    // At this moment the hold does not reach the reactor's hammer, whose phase has not come. The
    // hammer must pick the hold up when the next phase switches it on.
    slot->HoldObstacles(true, true);
    // Opens the second phase in the middle of the shutdown.
    slot->Turrets()[0]->TurretBody()->Kill(DamageReason::Damage);
    ASSERT_EQ(slot->StagePhase(), 2);
    EXPECT_TRUE(later->Paused()) << "switched on during the shutdown";
    EXPECT_TRUE(later->IsDamaged());

    // By now the phase no longer pauses the hammer, so the end of the hold must be enough to set
    // it going.
    slot->HoldObstacles(false, true);
    EXPECT_FALSE(later->Paused());
    EXPECT_FALSE(later->IsDamaged()) << "no shutdown is in force";
}

TEST_F(CarrierBattleTest, TheTimerFailsTheRaidAtZeroCountingWholeSeconds) {
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    Fight(carrier, 0);
    // 59.9 s of the 60 are gone. The remaining 0.1 s shows as 1, because parts of a second are
    // rounded up, and a tick at this point must not end the raid.
    Clock->Now += TimeSpan::FromMilliseconds(59900);
    EXPECT_EQ(carrier->TimeLeft(), 1);
    Clock->TickEvent();
    EXPECT_EQ(Data->State, GameplayState::Started);
    // The full 60 s are reached, so the time shows 0 and the next tick fails the raid.
    Clock->Now += TimeSpan::FromMilliseconds(100);
    EXPECT_EQ(carrier->TimeLeft(), 0);
    const Ended ended = Watch();
    Clock->TickEvent();
    Steps(2);
    EXPECT_EQ(ended->State, GameplayState::Failed);
}

TEST_F(CarrierBattleTest, ABadCarrierIsLoggedAndGivesPlatformsThatCanBeFinished) {
    Logs.Expect("Unknown platform");
    Logs.Expect("Unknown turret");
    Logs.Allow("Can't read file");
    Logs.Allow("Can't load data");
    Logs.Allow("Empty obstacle config");
    Logs.Expect("The carrier has no stage 7");
    // Stage 0: a turret id that names nothing and one slot too many; stage 1: a geometry that names nothing; a stage
    // that the carrier does not have.
    std::vector<PlatformDescriptor> platforms{
        Platform(0, Geometry->ConfigId(), {ResourceId(99999), Turret->ToResourceId()}), Platform(1, 88888, {}),
        Platform(7, Geometry->ConfigId(), {})};
    Player();
    const Ref<CarrierBehaviour> carrier = StartCarrier(platforms);
    // A stage whose geometry cannot be found counts as dead and locked from the start, so the raid
    // does not wait for it.
    EXPECT_TRUE(carrier->Slots()[1]->Dead());
    EXPECT_TRUE(Data->PlatformData[1].Locked);
    const Ref<PlatformSlot> first = carrier->Slots()[0];
    EXPECT_FALSE(first->Dead());
    Fight(carrier, 0);
    // With no living turret, nothing required is left in the first phase, and the stage begins in
    // the second.
    EXPECT_EQ(first->StagePhase(), 2) << "no turret holds the first phase";
    const Ended ended = Watch();
    // The other stage is dead already, so this reactor is the last thing between the player and
    // the end of the raid.
    ObstacleNamed(first, "reactor")->Body()->Kill(DamageReason::Damage);
    Steps(2);
    EXPECT_EQ(ended->State, GameplayState::Completed) << "the raid can be finished";

    for (auto bad :
         {std::optional<std::vector<PlatformDescriptor>>(), std::optional(std::vector<PlatformDescriptor>{})}) {
        // The raid above left the state at Completed, so it is set back before another carrier
        // starts.
        Data->State = GameplayState::Started;
        const Ref<CarrierBehaviour> empty = StartCarrier(bad);
        EXPECT_TRUE(empty->Slots()[0]->Dead() && empty->Slots()[1]->Dead()) << "an empty carrier";
        empty->NextStage(0);
        EXPECT_EQ(empty->CurrentStage(), 0) << "a dead stage cannot be picked";
    }
}

// A carrier from outside with levels below the range: its turrets still stand until hit and fall when killed.
TEST_F(CarrierBattleTest, ALevelBelowTheRangeStillGivesTurretsThatCanBeBroughtDown) {
    Logs.Expect("below the range");
    Player();
    // Without a lower limit, 100 + 10 * -1000 would give a turret -9900 hit points.
    CoreLevel = -1000;
    std::vector<PlatformDescriptor> platforms = TwoPlatforms();
    for (PlatformDescriptor& platform : platforms)
        platform.Level = platform.EnergyLevel = -1;
    const Ref<CarrierBehaviour> carrier = StartCarrier(platforms);
    Fight(carrier, 0);
    const Ref<PlatformSlot> first = carrier->Slots()[0];
    const Ref<Body> turret = first->Turrets()[0]->TurretBody();
    // Level 0 leaves the base of 100, and the platform adds its 20.
    EXPECT_FLOAT_EQ(turret->HitpointsMax(), 100 + 20) << "taken as level 0";
    turret->Kill(DamageReason::Damage);
    // The kill has to count like any other: it ends the first phase.
    EXPECT_EQ(first->StagePhase(), 2);
}

TEST_F(CarrierBattleTest, ThePlayersWeaponsAreHeldOnceBetweenStagesHoweverOftenTheCarrierResets) {
    const Ref<Ship> ship = Player();
    const Ref<SlotPoint> mount = ship->Node().GetComponentInChildren<SlotPoint>();
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    EXPECT_GT(mount->PauseCounter(mount->Type), 0) << "held at the neutral position";
    // The way to the stage passes more points at which the carrier may hold the weapons. The
    // finished transition must still bring the counter to 0; a second hold left over would keep
    // the ship from firing on the stage.
    carrier->ActionStartFlyAway();
    carrier->NextStage(0);
    carrier->StartTransition();
    carrier->ActionFinishTransition(1);
    EXPECT_EQ(mount->PauseCounter(mount->Type), 0) << "the ship fires on the stage";
}

TEST_F(CarrierBattleTest, TheCameraZoomsBetweenTwoFixedDepths) {
    const Ref<SceneObject> eye(&GameCamera::GameplayCamera()->Node());
    // Read before the carrier exists, because building it already starts a zoom.
    const float base = eye->Position().z;
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    // Building goes to the neutral position; a platform falls in its first phase during that zoom, then the next
    // neutral position is reached twice over.
    carrier->StorageStage(true);
    carrier->StorageStage(false);
    carrier->StorageStage(false);
    // Finishes the running zoom at once, so the depth read next is its target and not a point on
    // the way.
    Tweens::CompleteAll(Owner(eye));
    // Both depths are fixed, so the repeated call still ends at base + 10. A zoom measured from
    // wherever the camera stands would have drifted further with each call.
    EXPECT_FLOAT_EQ(eye->Position().z, base + 10);
    carrier->StorageStage(true);
    Tweens::CompleteAll(Owner(eye));
    EXPECT_FLOAT_EQ(eye->Position().z, base);
}

TEST_F(CarrierBattleTest, AWeaponControlGunOfALaterPhaseStaysSilentWhenItsStageBegins) {
    const Ptr<GunDeviceConfig> gun = ResourceSystem::Create<GunDeviceConfig>("Obstacles/Gun");
    gun->EnableOnStage = 2;
    gun->WeaponControl = true;
    gun->Required = true;
    // Config and device are both appended before the carrier is built, so the entries ahead of
    // them keep their places in the matching by order.
    Geometry->Obstacles->push_back(ObstacleConfigLink(gun));
    const Made device = Spawn({.Name = "gun device", .Parent = Assets->Templates[PlatformAsset]});
    SceneObject::Create("mount", device.Node)->AddComponent<SlotPoint>();
    device.Node->AddComponent<GunDeviceSlot>();
    Player();
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    const Ref<PlatformSlot> first = carrier->Slots()[0];
    Fight(carrier, 0);
    const Ref<ObstacleSlot> obstacle = ObstacleNamed(first, "gun device");
    ASSERT_TRUE(obstacle);
    // Inactive nodes are included, so the mount is found even while its device is switched off.
    const Ref<SlotPoint> mount = obstacle->Node().GetComponentInChildren<SlotPoint>(Inactive::Include);
    ASSERT_TRUE(mount);
    // Exactly one hold: the stage's start neither released the gun nor held it a second time. With
    // two, the single release by the second phase would leave the gun silent.
    EXPECT_EQ(mount->PauseCounter(mount->Type), 1) << "the stage's start leaves a gun of its second phase held";

    first->Turrets()[0]->TurretBody()->Kill(DamageReason::Damage);
    ASSERT_EQ(first->StagePhase(), 2);
    EXPECT_EQ(mount->PauseCounter(mount->Type), 0) << "its phase releases it";
}

// The turrets' start effects live while the delegate does; at its limit it takes them back and gives the stop
// effects to the holder that took the start effects.
TEST_F(CarrierBattleTest, ATurretsDelegateLendsItsStartEffectsAndLeavesItsStopEffects) {
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    const Ref<PlatformSlot> slot = carrier->Slots()[0];
    ASSERT_EQ(slot->Turrets().size(), 1u);
    const Ref<TurretSlot> turret = slot->Turrets()[0];
    // No holder exists below the slot yet, so the effects counted later are on the one added here.
    ASSERT_FALSE(turret->Node().GetComponentInChildren<EffectHolder>(Inactive::Include));
    // Below the turret slot, not on it: the stop effects go there as well.
    const Ref<EffectHolder> turretHolder =
        SceneObject::Create("gunner", Ref<SceneObject>(&turret->Node()))->AddComponent<EffectHolder>();
    const Ref<EffectHolder> platformHolder = slot->Node().AddComponent<EffectHolder>();
    // Persistent effects do not run out by themselves, so when a start effect disappears it is the
    // delegate that took it back.
    const auto persistent = [](const std::string& name, uint32_t id) {
        const auto config = ResourceSystem::Create<CarrierTimeLimitEffectConfig>(name, id);
        config->Params.Type = EffectType::Persistent;
        return config;
    };
    const auto onStart = persistent("Effects/TurretStart", 9101);
    const auto onStop = persistent("Effects/TurretStop", 9102);
    const auto delegate = ResourceSystem::Create<TurretsDelegateEffectConfig>("Effects/TurretsDelegate", 9103);
    delegate->Params.Type = EffectType::TimeLimited;
    delegate->Params.Limit = 1;
    delegate->OnStartEffects = std::vector<EffectConfigLink>{onStart};
    delegate->OnStopEffects = std::vector<EffectConfigLink>{onStop};
    // Matches effects by the address of their config, so two configs with equal settings still
    // count apart.
    const auto count = [&turretHolder](const Ptr<EffectConfig>& config) {
        return std::ranges::count_if(turretHolder->Effects(), [&config](const Ptr<IEffect>& effect) {
            return &effect->Config() == config.Get();
        });
    };

    // The delegate goes to the platform's holder, while its start effects appear on the turret's.
    const Ptr<IEffect> lent = platformHolder->Add(delegate, SlotKind::None, false);
    EXPECT_EQ(count(onStart), 1);
    EXPECT_EQ(count(onStop), 0);
    // 1.2 s is 60 steps of 0.02 s, safely past the limit of 1 s.
    Steps(static_cast<int>(std::lround(1.2f / Time::FixedDelta)));
    EXPECT_TRUE(std::ranges::find(platformHolder->Effects(), lent) == platformHolder->Effects().end())
        << "gone at its limit, though added without automatic removal";
    EXPECT_EQ(count(onStart), 0);
    EXPECT_EQ(count(onStop), 1);
}

// A turrets' shutdown hides the weapon mounts of the platform, those already hidden too, and shows them all at its end.
TEST_F(CarrierBattleTest, ATurretShutdownHidesOnlyTheWeaponMountsAndShowsThemAllAgain) {
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    const Ref<PlatformSlot> slot = carrier->Slots()[0];
    ASSERT_TRUE(slot->Platform());
    ASSERT_FALSE(slot->Turrets().empty());
    // The mounts are put on the finished platform, so they exist before the shutdown begins,
    // whether shown or hidden.
    const auto mount = [&slot](SlotPointType type, bool active) {
        const Ref<SceneObject> node = SceneObject::Create("mount", slot->Platform());
        node->AddComponent<SlotPoint>()->Type = type;
        node->SetActive(active);
        return node;
    };
    const Ref<SceneObject> base = mount(SlotPointType::BaseWeapon, true);
    const Ref<SceneObject> hidden = mount(SlotPointType::AdvancedWeapon, false);
    const Ref<SceneObject> drone = mount(SlotPointType::Drone, true);
    const Ref<EffectHolder> holder = slot->Node().AddComponent<EffectHolder>();
    const auto config = ResourceSystem::Create<TurretShutdownEffectConfig>("Effects/TurretShutdown", 9104);
    // Without a time limit the shutdown lasts until the test removes it, and no steps are needed
    // in between.
    config->Params.Type = EffectType::Persistent;

    const Ptr<IEffect> shutdown = holder->Add(config, SlotKind::None, false);
    EXPECT_FALSE(base->IsActive());
    EXPECT_FALSE(hidden->IsActive());
    EXPECT_TRUE(drone->IsActive()) << "not a weapon mount";
    holder->Remove(shutdown);
    EXPECT_TRUE(base->IsActive());
    EXPECT_TRUE(hidden->IsActive()) << "shown again though it was hidden before";
    EXPECT_TRUE(drone->IsActive());
}

// The carrier's lowering acts on the first neutral position that comes with a carrier, and only on that one.
TEST_F(CarrierBattleTest, TheCarriersStateDownLowersTheTurretsOnceAtTheFirstNeutralPosition) {
    const Ref<CarrierBehaviour> carrier = StartCarrier(TwoPlatforms());
    const Ref<CarrierWeaponBehaviour> weapon = carrier->Slots()[0]->Turrets()[0]->Weapon();
    ASSERT_TRUE(weapon);
    // The offset is compared with its value before the effect, so the test does not depend on
    // where a weapon starts.
    const int32_t before = weapon->StateOffset();
    const Ref<EffectHolder> holder = SceneObject::Create("effects")->AddComponent<EffectHolder>();
    const auto config = ResourceSystem::Create<CarrierStateDownEffectConfig>("Effects/CarrierDown", 9105);
    config->Params.Type = EffectType::Persistent;
    config->DebuffState = 2;
    // This holder stands apart from the carrier: the effect learns of the carrier from the neutral
    // position shown through Gameplay.
    holder->Add(config, SlotKind::None, false);

    // A position without a carrier must not use up the effect's single turn.
    Gameplay->ShowNeutralCarrierPosition(nullptr);
    EXPECT_EQ(weapon->StateOffset(), before) << "no carrier: it waits for the next one";
    Gameplay->ShowNeutralCarrierPosition(carrier);
    // Lower by the DebuffState of 2. Applied again at the next call, it would be lower by 4.
    EXPECT_EQ(weapon->StateOffset(), before - 2);
    Gameplay->ShowNeutralCarrierPosition(carrier);
    EXPECT_EQ(weapon->StateOffset(), before - 2) << "once";
}

} // namespace
} // namespace corvane
