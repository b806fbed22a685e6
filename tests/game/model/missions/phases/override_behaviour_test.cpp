/*
 * Checks that a placement can replace the stats of parts inside a template that a CommonSpawner
 * creates. An override sits on the placement, names the spawner and a position, and gives its
 * stats to the part at that position in the spawned instance. Its work begins when it first runs,
 * which takes an active placement and one step of the world; the spawn may come before or after
 * that. Rotating parts, rails and summoners each have their own override, and the tests keep a
 * part at another position beside the target to show that it is left alone.
 */
#include "game/model/missions/phases/override_behaviour.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Sets a field by its reflected name. V must be exactly the field's type, as the value is written
// through a cast from a bare address. The assertion returns from this helper only, so after a
// wrong name the calling test goes on with the field unset.
template <class T, class V>
void SetField(T& object, std::string_view name, V value) {
    const FieldInfo* field = ClassOf<T>().FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->In(ClassOf<T>().AddressOf(object))) = std::move(value);
}

// Only the duration differs between the stats made here, so reading RotateTime is enough to tell
// which ones a part has.
Ptr<RotationStats> Turn(float seconds) {
    return Make<RotationStats>(seconds, 1.0f, 0.0f, 0.0f, true, Ease::Linear);
}

// A template with two rotating parts, at the first and the second position, placed by a spawner beside an override of
// the second.
class Overrides : public testing::Test {
protected:
    Overrides() {
        Template->SetActive(false);
        for (const auto position : {OverridePosition::First, OverridePosition::Second}) {
            // The parts are made in the order First, Second, and the tests rely on finding them at
            // the indices 0 and 1.
            const Ref<EndlessRotating> part = SceneObject::Create("part", Template)->AddComponent<EndlessRotating>();
            part->OverridePosition = position;
            part->Stats = {Turn(1), Turn(2)};
        }
        // The placement is switched off before the override is added, so that the override cannot
        // run until its position, spawner and stats are set. Each test then decides when it
        // starts.
        Placement->SetActive(false);
        Spawner->SetSlot(Template);
        Override = Placement->AddComponent<EndlessRotatingOverride>();
        Override->OverridePosition = OverridePosition::Second;
        SetField(*Override, "Spawner", Spawner);
        SetField(*Override, "Stats", Stats);
    }

    // Inactive parts are included because an instance of the inactive template may not have been
    // activated yet. It may be called only after a spawn, since it goes through the created
    // instance.
    std::vector<Ref<EndlessRotating>> Parts() const {
        return Spawner->Created()->GetComponentsInChildren<EndlessRotating>(Inactive::Include);
    }

    LogWatch Logs;
    // Members are made in this order, so the world is there before the scene objects, and
    // Placement exists when the spawner is added to it.
    World TheWorld;
    Ref<SceneObject> Template = SceneObject::Create("turret");
    Ref<SceneObject> Placement = SceneObject::Create("placement");
    Ref<CommonSpawner> Spawner = Placement->AddComponent<CommonSpawner>();
    Ref<EndlessRotatingOverride> Override;
    std::vector<Ptr<RotationStats>> Stats = {Turn(5), Turn(6)};
};

TEST_F(Overrides, ALaterSpawnTakesTheOverridesStatsAtThatMomentForItsPositionOnly) {
    Placement->SetActive(true);
    // This step lets the override run for the first time, while there is no instance yet. The
    // spawn that follows has to bring the stats to the new parts.
    TheWorld.Step(1 / 60.0f);
    Spawner->Spawn();
    Spawner->Created()->SetActive(true);
    const auto parts = Parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_FLOAT_EQ(parts[0]->StatStates()[0]->RotateTime(), 1) << "the first part keeps its own";
    // The pointers are compared, not the values behind them: the part has to hold the very stats
    // of the override.
    EXPECT_EQ(parts[1]->StatStates(), Stats) << "the second shares the override's array";
}

TEST_F(Overrides, AnInstanceThatIsAlreadyThereTakesThemWhenTheOverrideFirstRuns) {
    Spawner->Spawn();
    // Shows that the spawn alone changes nothing while the placement is inactive, so the match at
    // the end comes from the override's first run.
    EXPECT_NE(Parts()[1]->StatStates(), Stats);
    Placement->SetActive(true);
    TheWorld.Step(1 / 60.0f);
    EXPECT_EQ(Parts()[1]->StatStates(), Stats);
}

TEST_F(Overrides, WithoutAnInstanceNothingHappens) {
    Placement->SetActive(true);
    // The override runs with no instance to work on, and must neither fail nor make the spawner
    // create one.
    TheWorld.Step(1 / 60.0f);
    EXPECT_FALSE(Spawner->Created());
}

// On the override's own object, as an author works: copy the device's stats, change one, then change the device's
// defaults.
TEST_F(Overrides, ResettingTheDefaultsKeepsWhatTheAuthorChanged) {
    const Ref<EndlessRotating> device = SceneObject::Create("device", Placement)->AddComponent<EndlessRotating>();
    // The device has to stand at the override's position, as that is how the override finds the
    // stats to copy.
    device->OverridePosition = OverridePosition::Second;
    device->Stats = {Turn(1), Turn(2)};
    Placement->SetActive(true);
    Override->ResetOverload();
    ASSERT_EQ(Override->Stats().size(), 2u);
    EXPECT_NE(Override->Stats()[0], device->Stats[0]) << "copies";
    // The copies are separate objects, so the change to 9 does not reach the device, whose first
    // stats still turn in 1 second.
    Override->Stats()[0]->SetRotateTime(9);

    device->Stats = {Turn(3), Turn(4)};
    // The second copy still has the 2 seconds it was copied with, so it counts as untouched and
    // takes the new 4. The first has 9 in place of its 1 and keeps it, although the device now
    // says 3.
    Override->ResetDefault();
    EXPECT_FLOAT_EQ(Override->Stats()[0]->RotateTime(), 9) << "changed by the author";
    EXPECT_FLOAT_EQ(Override->Stats()[1]->RotateTime(), 4) << "still the old default";
}

// The numbers are indices into the rail's registry of points, and each point gets one value of 1
// beside it.
Ptr<RailSlotPathStats> Path(std::vector<int32_t> points) {
    return Make<RailSlotPathStats>(std::vector<float>(points.size(), 1.0f), true, false, 1.0f, 0.0f, std::move(points));
}

// Two rails of one template, each with one point of its own; the placement's override of the second adds a point and
// a path through both.
TEST(PathOverrides, TheRailAtItsPositionTakesThePlacementsPointsBeforeItsPaths) {
    LogWatch logs;
    World world;
    const Ref<SceneObject> turret = SceneObject::Create("turret");
    turret->SetActive(false);
    // Both rails share this one point, so index 0 means the same object in each, and a difference
    // between them can come only from the override.
    const Ref<SceneObject> own = SceneObject::Create("own point");
    for (const auto position : {OverridePosition::First, OverridePosition::Second}) {
        const Ref<RailSlot> rail = SceneObject::Create("rail", turret)->AddComponent<RailSlot>();
        SetField(*rail, "OverridePosition", position);
        SetField(*rail, "PointRegistry", std::vector<Ref<SceneObject>>{own});
        SetField(*rail, "PathStateStats", std::vector<Ptr<RailSlotPathStats>>{Path({0})});
    }
    const Ref<SceneObject> placement = SceneObject::Create("placement");
    placement->SetActive(false);
    const Ref<CommonSpawner> spawner = placement->AddComponent<CommonSpawner>();
    spawner->SetSlot(turret);
    const Ref<PathOverride> override = placement->AddComponent<PathOverride>();
    override->OverridePosition = OverridePosition::Second;
    const Ref<SceneObject> added = SceneObject::Create("placement point");
    // Index 1 exists only once the placement's point has been added behind the rail's own. If the
    // rail took the paths first, its registry would have one entry and the path would point past
    // its end.
    const std::vector<Ptr<RailSlotPathStats>> stats = {Path({0, 1})};
    SetField(*override, "Spawner", spawner);
    SetField(*override, "Stats", stats);
    SetField(*override, "RegistryOverride", std::vector<Ref<SceneObject>>{added});
    placement->SetActive(true);
    world.Step(1 / 60.0f);

    spawner->Spawn();
    const auto rails = spawner->Created()->GetComponentsInChildren<RailSlot>(Inactive::Include);
    ASSERT_EQ(rails.size(), 2u);
    EXPECT_EQ(rails[0]->PointRegistry().size(), 1u) << "the first rail keeps its own";
    EXPECT_EQ(rails[1]->StatStates(), stats);
    // Index 0 leads to the rail's own point and index 1 to the added one, so the registry was
    // extended and not replaced.
    EXPECT_EQ(rails[1]->Path(), (std::vector<Ref<SceneObject>>{own, added})) << "laid through the added point too";
}

// A summoner placed through a spawner takes the placement's summons, and keeps them when its device slot then hands it
// the device's config; its fire modes still come from the config.
TEST(SummonerOverrides, ThePlacementsStatsOutliveTheConfigThatTheSlotHandsOut) {
    LogWatch logs;
    World world;
    const Ref<SceneObject> bay = SceneObject::Create("bay");
    bay->SetActive(false);
    for (const auto position : {OverridePosition::First, OverridePosition::Second})
        SceneObject::Create("summoner", bay)->AddComponent<SimpleSummoner>()->SetOverridePosition(position);
    const Ref<SceneObject> placement = SceneObject::Create("placement");
    placement->SetActive(false);
    const Ref<CommonSpawner> spawner = placement->AddComponent<CommonSpawner>();
    spawner->SetSlot(bay);
    const Ref<SimpleSummonerOverride> override = placement->AddComponent<SimpleSummonerOverride>();
    override->OverridePosition = OverridePosition::Second;
    // The reload of 7 differs from the config's 3 below, so the source of a summoner's stats can
    // be told from it.
    const std::vector<Ptr<SummonerStats>> stats = {Make<SummonerStats>(SummonTemplates(), true, 7.0f)};
    SetField(*override, "Spawner", spawner);
    SetField(*override, "Stats", stats);
    placement->SetActive(true);
    world.Step(1 / 60.0f);
    // The spawn comes before Init, so the override's stats are already in place when the config
    // arrives. That order is the point of the test: Init must not write over them.
    spawner->Spawn();
    spawner->Created()->SetActive(true);

    const Ptr<SummonerDeviceConfig> config = Make<SummonerDeviceConfig>();
    config->Stats = std::vector{Make<SummonerStats>(SummonTemplates(), false, 3.0f)};
    config->FireModes = std::vector<std::optional<TurretFireMode>>{TurretFireMode{.StartDelay = 2}};
    const auto summoners = spawner->Created()->GetComponentsInChildren<SimpleSummoner>(Inactive::Include);
    ASSERT_EQ(summoners.size(), 2u);
    // Both summoners get the same config. The first has no override and takes the stats from it,
    // while the second keeps those of the placement.
    for (const Ref<SimpleSummoner>& summoner : summoners)
        summoner->Init(config);
    EXPECT_FLOAT_EQ(summoners[0]->CurrentStats()->SpawnReload(), 3) << "the first keeps the config's";
    EXPECT_EQ(summoners[1]->StatStates(), stats);
    // The override covers the summons only: the second summoner still takes its start delay of 2
    // from the config's fire mode.
    EXPECT_FLOAT_EQ(summoners[1]->Delay(), 2) << "the config's fire mode";
}

} // namespace
} // namespace corvane
