/*
 * Builds background layers from spawners, scrolls them by ground distance with Shift, and checks
 * which objects are on show and how many the pools made. The fixture puts held assets and a pool
 * manager into AppController first, because a layer asks for its first object as soon as it is
 * active. Most tests drive a StageBackground3DController directly and read its spawned list
 * between shifts. The others go the longer way, from a StageBackgroundParamsConfig through
 * SetStage to the layers that StageBackground makes and scrolls. Extra speed changes only in
 * OnFixedUpdate, so those tests step it before they shift again.
 */
#include "game/model/missions/background/stage_background.h"

#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/pool_manager.h"
#include "game/ground/foundation/pools/pool_manager_config.h"
#include "game/ground/foundation/pools/prefab_pool.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/held_assets.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/missions/background/stage_background_3d_controller.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "support/log_watch.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A layer in view of the stage's camera, which shows the plane from (0, 0) to (100, 100), with its templates in
// memory: a rock 2 units square (id 1) and a speck without renderers (id 2).
class Backgrounds : public BalanceConfigs, public Stage {
protected:
    // Both services have to be set before a test activates a layer, since a spawner without a
    // delay takes an object from the pool at that moment.
    Backgrounds() {
        // As the sample's config has it: a layer gives its objects back itself.
        Eye->Node().SetTag(std::string(Camera::MainTag));
        const Ptr<PoolManagerConfig> pools = ResourceSystem::CreateSingleton<PoolManagerConfig>();
        // The field is reached by its reflected name, and In gives a bare address. The cast has to
        // name the field's real type, as the compiler cannot check it.
        const FieldInfo* settings = ClassOf<PoolManagerConfig>().FindField("Default");
        static_cast<PoolSettings*>(settings->In(ClassOf<PoolManagerConfig>().AddressOf(*pools)))
            ->CheckVisibilityChecker = false;
        AppController::Set(Service::Of<IAssetManager>(Assets));
        AppController::Set(Service::Of<IPoolManager>(Pools));
        Rock = Template("rock", true);
        Speck = Template("speck", false);
        Assets->Templates = {{1, Rock}, {2, Speck}};
    }
    // The body runs before the members are destroyed, so the controller goes while Assets and
    // Pools are still alive, and the next test sets up its own.
    ~Backgrounds() override { AppController::ReleaseInstance(); }

    // A drawn template gets a square of 2 units around its origin, so it reaches 1 unit to each
    // side of its position. That half is what the tests add when they work out the moment an
    // object leaves the view. An undrawn one has no such extent.
    Ref<SceneObject> Template(std::string name, bool drawn) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->SetActive(false);
        if (drawn)
            Square({}, 2, Color::White, object);
        return object;
    }

    // A layer with one spawner whose slots lie at these points, made once its spawner is set.
    Ref<StageBackground3DController> Layer(BackgroundSpawner spawner, std::vector<Vector3> slots = {{50, 50, 0}}) {
        const Ref<SceneObject> layer = SceneObject::Create("layer");
        // The layer stays inactive until its spawner is in the list; activated with an empty list,
        // it would have nothing to make a controller for.
        layer->SetActive(false);
        for (const Vector3 at : slots) {
            // The spawner is a copy owned by this call, so adding slots leaves the caller's one
            // alone. The slots are children of the layer, and each spawned object is later found
            // under its slot.
            spawner.Slots.push_back(SceneObject::Create("slot", layer));
            spawner.Slots.back()->SetPosition(at);
        }
        const Ref<StageBackground3DController> controller = layer->AddComponent<StageBackground3DController>();
        controller->Spawners().push_back(std::move(spawner));
        layer->SetActive(true);
        return controller;
    }

    // Fills the three parent fields by reflection and names each child after its field with a
    // small first letter, so Layers becomes "layers". It has to run before SetStage, which puts
    // the layers it makes under that object.
    static void SetStageParents(StageBackground& background, const Ref<SceneObject>& root) {
        for (const char* name : {"Background", "Layers", "Foreground"}) {
            std::string lower(name);
            lower[0] = static_cast<char>(std::tolower(lower[0]));
            const FieldInfo* field = ClassOf<StageBackground>().FindField(name);
            *static_cast<Ref<SceneObject>*>(field->In(ClassOf<StageBackground>().AddressOf(background))) =
                SceneObject::Create(lower, root);
        }
    }

    // Direction is left at its default, which moves objects down the y axis. Period is measured in
    // distance travelled at Speed, so with speed 1 and period 10 an object comes every 10 units of
    // ground.
    static BackgroundSpawner Spawner(std::vector<uint32_t> prefabs = {1}) {
        BackgroundSpawner spawner;
        for (const uint32_t id : prefabs)
            spawner.Prefabs.emplace_back(AssetId<SceneObject>(id));
        spawner.Speed = 1;
        spawner.Period = 10;
        return spawner;
    }

    // Returns the live list of the first spawner's controller, so a reference kept over a Shift
    // shows the changed list. With at, a layer that made no controller throws instead of being
    // read out of range.
    static const std::vector<StageBackground3DController::SpawnedObject>&
    Spawned(const Ref<StageBackground3DController>& layer) {
        return layer->Controllers().at(0).Spawned();
    }

    // Declared first, so it is destroyed after the members below it and still there while they go.
    LogWatch Logs;
    Ptr<HeldAssets> Assets = Make<HeldAssets>();
    Ptr<PoolManager> Pools = Make<PoolManager>();
    Ref<SceneObject> Rock;
    Ref<SceneObject> Speck;
};

TEST_F(Backgrounds, ObjectsComeEveryPeriodMoveAlongAndGoBackToThePoolOnceOutOfView) {
    BackgroundSpawner spawner = Spawner();
    spawner.Speed = 2;
    spawner.Period = 40; // 20 units of ground
    const Ref<StageBackground3DController> layer = Layer(spawner);
    ASSERT_EQ(Spawned(layer).size(), 1u) << "without a delay the first comes at once";
    // Held by a reference of its own, because the list drops the object at the end while its state
    // in the pool is still to be checked.
    const Ref<SceneObject> first = Spawned(layer)[0].Object;
    EXPECT_EQ(first->Parent(), layer->Spawners()[0].Slots[0].Get());
    EXPECT_NEAR(first->Position().y, 50, 1e-4);

    layer->Shift(4);
    EXPECT_NEAR(first->Position().y, 42, 1e-4) << "the speed times the ground distance";
    EXPECT_EQ(Spawned(layer).size(), 1u);
    // The ground is now 4 + 16 = 20 units, which at speed 2 is 40 units of travel, exactly one
    // period. The first object stands at 50 - 40 = 10 and the second begins at its slot.
    layer->Shift(16);
    ASSERT_EQ(Spawned(layer).size(), 2u) << "a period of 20 units of ground, times the speed";
    layer->Shift(5);
    EXPECT_NEAR(first->Position().y, 0, 1e-4);
    EXPECT_EQ(Spawned(layer).size(), 2u) << "half of it is still in view";
    // This adds 1.5 units of travel, which puts the first at -1.5 and its top edge at -0.5, below
    // the view. The second is only 11.5 units from its slot, so no third is due.
    layer->Shift(0.75f);
    ASSERT_EQ(Spawned(layer).size(), 1u) << "the first has left through the bottom, the second stays";
    EXPECT_FALSE(first->IsActiveInHierarchy()) << "back in the pool";
    EXPECT_NE(Spawned(layer)[0].Object, first);
}

// Each draw may pick either template: both have room for all that can be in view at once, made with the layer, so
// that however the draws fall no object is made in play.
TEST_F(Backgrounds, EachTemplateHasRoomForAllThatCanBeInViewAtOnce) {
    BackgroundSpawner spawner = Spawner({1, 2});
    spawner.Period = 10;
    // Counts what the pool of one template has made so far. A template without a pool counts as 0,
    // so room that was not made shows as a failed expectation.
    const auto made = [&](const Ref<SceneObject>& prefab) {
        for (const Ptr<PrefabPool>& each : Pools->BackgroundsPool()->PrefabPools())
            if (each->Prefab() == prefab)
                return each->TotalCount();
        return 0;
    };
    // From 95 to the bottom edge, and the rock's half: 96 units, one object every 10, and the one made before a
    // leaver goes.
    const Ref<StageBackground3DController> layer = Layer(spawner, {{50, 95, 0}});
    // 96 units at one object every 10 round up to 10, and the extra one makes 11. The speck has no
    // half to add, but its 95 units also round up to 10, so both templates end at the same number.
    EXPECT_EQ(made(Rock), 11);
    EXPECT_EQ(made(Speck), 11);
    size_t most = 0;
    // 2000 units bring about 200 draws between the two templates, enough for uneven runs of one of
    // them, which is when too small a pool would have to make more.
    for (int i = 0; i < 2000; ++i) {
        layer->Shift(1);
        most = std::max(most, Spawned(layer).size());
    }
    EXPECT_EQ(made(Rock), 11) << "no rock made in play";
    EXPECT_EQ(made(Speck), 11) << "no speck made in play";
    // Guards the two checks above: if few objects had come, the pools would have stayed at 11
    // without being put to use.
    EXPECT_GE(most, 9u) << "the view was full";
}

// The battle's loading runs the preload of the stage's backgrounds, and their layers are made as play begins: each
// template already has its room for all that can be in view at once when the layer comes, so that the frame in which
// play begins makes none of them.
TEST_F(Backgrounds, TheLoadingGivesEachTemplateItsRoomBeforeTheLayerIsMade) {
    const Ref<SceneObject> layerTemplate = Template("clouds", false);
    BackgroundSpawner spawner = Spawner({1, 2});
    spawner.Slots = {SceneObject::Create("slot", layerTemplate)};
    spawner.Slots[0]->SetPosition({50, 95, 0});
    layerTemplate->AddComponent<StageBackground3DController>()->Spawners().push_back(spawner);
    Assets->Templates[3] = layerTemplate;
    const Ptr<StageBackgroundParamsConfig> config = ResourceSystem::Create<StageBackgroundParamsConfig>("Veil");
    config->Layers = {{SceneObjectLinkSafe(AssetId<SceneObject>(3))}};
    const auto made = [&](const Ref<SceneObject>& prefab) {
        for (const Ptr<PrefabPool>& each : Pools->BackgroundsPool()->PrefabPools())
            if (each->Prefab() == prefab)
                return each->TotalCount();
        return 0;
    };

    // The counts are read between the preload and SetStage. Read only afterwards they would prove
    // nothing, since a layer that comes without a preload also makes the room itself, as the test
    // before this one shows.
    ASSERT_TRUE(RunToEnd(config->PreloadEnumerator()));
    EXPECT_EQ(made(Rock), 11) << "the rock's room, as the battle loads";
    EXPECT_EQ(made(Speck), 11) << "the speck's room, as the battle loads";

    const Ref<SceneObject> root = SceneObject::Create("background");
    const Ref<StageBackground> background = root->AddComponent<StageBackground>();
    SetStageParents(*background, root);
    background->SetStage(config);
    ASSERT_EQ(background->LayersControllers().size(), 1u);
    // The fixture's templates are kept inactive; a stored one is active.
    background->LayersControllers()[0]->Node().SetActive(true);
    EXPECT_EQ(made(Rock), 11) << "no rock made as play begins";
    EXPECT_EQ(made(Speck), 11) << "no speck made as play begins";
}

TEST_F(Backgrounds, TwoLeaversInOneShiftBothGoAndTheRestMoveOnce) {
    BackgroundSpawner spawner = Spawner();
    spawner.Direction = {1, 0, 0};
    spawner.Period = 1;
    const Ref<StageBackground3DController> layer = Layer(spawner, {{80, 50, 0}});
    for (int i = 0; i < 5; ++i)
        layer->Shift(1);
    ASSERT_EQ(Spawned(layer).size(), 6u) << "at 85, 84, 83, 82, 81 and 80";

    // With a period of 1 the long shift below would bring newcomers, and the positions left would
    // no longer be those of the six alone.
    layer->Spawners()[0].CanSpawn = false;
    // The six move to 103, 102, 101, 100, 99 and 98. The rock's left edge is 1 unit behind its
    // position: from 102 it is at 101, past the view's 100, while from 101 it is exactly on the
    // edge and still counts as in view.
    layer->Shift(18);
    std::vector<float> xs;
    for (const auto& spawned : Spawned(layer))
        xs.push_back(spawned.Object->Position().x);
    // Sorted so that the check does not depend on the order in which the list is kept once objects
    // are taken out.
    std::ranges::sort(xs);
    // Whole numbers this small are exact in a float, so no tolerance is needed. An object passed
    // over when a neighbour was removed would still stand at its old place, and one moved twice
    // would be 18 too far.
    EXPECT_EQ(xs, (std::vector<float>{98, 99, 100, 101})) << "the two past the right edge went; a box on it stays";
}

TEST_F(Backgrounds, ASpawnerWithoutADirectionKeepsEverythingAndOneWithoutAPeriodNeedsMovement) {
    BackgroundSpawner spawner = Spawner({2});
    spawner.Direction = {};
    spawner.Period = 0;
    const Ref<StageBackground3DController> layer = Layer(spawner);
    EXPECT_EQ(Spawned(layer).size(), 1u);
    layer->Shift(0);
    layer->Shift(0);
    EXPECT_EQ(Spawned(layer).size(), 1u) << "a stage that stands still makes nothing";
    // However long the shift, a spawner without a period makes one object for it: 1 from the start
    // and 1 from each of the two long shifts give 3, where the shifts by 0 gave none.
    layer->Shift(1000);
    layer->Shift(1000);
    EXPECT_EQ(Spawned(layer).size(), 3u) << "one a moving shift, and none ever leave";
}

TEST_F(Backgrounds, APlayOnceSpawnerMakesOneMoreOnlyAfterBeingSwitchedOffAndOn) {
    BackgroundSpawner spawner = Spawner();
    spawner.PlayOnce = true;
    spawner.Direction = {};
    spawner.Period = 1;
    const Ref<StageBackground3DController> layer = Layer(spawner);
    // Five periods pass in this shift, yet the one object made on activation stays the only one.
    layer->Shift(5);
    EXPECT_EQ(Spawned(layer).size(), 1u);
    layer->Spawners()[0].CanSpawn = false;
    // The switch stays off over a whole shift, so that the controller meets it in that state
    // before it is on again. The two shifts after that cover ten periods and still bring a single
    // object.
    layer->Shift(5);
    layer->Spawners()[0].CanSpawn = true;
    layer->Shift(5);
    layer->Shift(5);
    EXPECT_EQ(Spawned(layer).size(), 2u);
}

TEST_F(Backgrounds, ADelayPostponesTheFirstAndOneSlotIsAlwaysPicked) {
    BackgroundSpawner spawner = Spawner();
    spawner.Delay = 3;
    spawner.Period = 1;
    spawner.Direction = {};
    const Ref<StageBackground3DController> layer = Layer(spawner);
    EXPECT_TRUE(Spawned(layer).empty());
    // The first object is due at 3 + 1 = 4 units. This shift stops at 3.5, and the next half unit
    // reaches it; from then on each unit brings one more, so five shifts make 6.
    layer->Shift(3.5f);
    EXPECT_TRUE(Spawned(layer).empty()) << "the delay and one period";
    layer->Shift(0.5f);
    EXPECT_EQ(Spawned(layer).size(), 1u);
    for (int i = 0; i < 5; ++i)
        layer->Shift(1);
    EXPECT_EQ(Spawned(layer).size(), 6u);
    // With one slot the only possible index is 0, so the slot used last has to be allowed again.
    EXPECT_EQ(layer->Controllers()[0].LastRandom(), 0);
}

TEST_F(Backgrounds, ExtraSpeedEasesInOverFixedSteps) {
    BackgroundSpawner spawner = Spawner();
    spawner.TransitionSpeed = 2;
    const Ref<StageBackground3DController> layer = Layer(spawner);
    layer->AddSpeed(4);
    // The factor grows by the step times TransitionSpeed: 0.25 * 2 = 0.5, and half of the 4 asked
    // for is 2. The next step would take it to 2.5, but it is held at 1.
    layer->OnFixedUpdate(0.25f);
    EXPECT_FLOAT_EQ(layer->Spawners()[0].AdditionalSpeed(), 2);
    layer->OnFixedUpdate(1);
    EXPECT_FLOAT_EQ(layer->Spawners()[0].AdditionalSpeed(), 4) << "the factor stops at 1";
    const Ref<SceneObject> first = Spawned(layer)[0].Object;
    // The fixed steps changed only the speed, and the object still stands at 50. One unit of
    // ground at 1 + 4 then takes it to 45.
    layer->Shift(1);
    EXPECT_NEAR(first->Position().y, 45, 1e-4) << "the speed and the extra";
}

TEST_F(Backgrounds, BorderColoursComeFromTheHighestEntryUpToTheBattlesComplexity) {
    MechanicConfig& mechanics = *ResourceSystem::CreateSingleton<MechanicConfig>();
    mechanics.BorderBackColor = Color(0.1f, 0.1f, 0.1f, 1);
    mechanics.BorderFrontColor = Color(0.2f, 0.2f, 0.2f, 1);
    StageBackgroundParamsConfig config;
    const Color easy(1, 0, 0, 1), hard(0, 0, 1, 1), later(0, 1, 0, 1);
    // The absent entry has to be passed over. Two entries share Hard, so that a tie shows: the
    // earlier one wins, and the green of the later one never appears.
    config.BorderColors = {{std::nullopt, BorderColor{MissionComplexity::Easy, easy, easy},
                            BorderColor{MissionComplexity::Hard, hard, hard},
                            BorderColor{MissionComplexity::Hard, later, later}}};
    const struct {
        MissionComplexity Battle;
        Color Back;
        Color Front;
    } table[] = {{MissionComplexity::Normal, easy, easy},
                 {MissionComplexity::Hard, hard, hard},
                 {MissionComplexity::TeamUpBronze, hard, hard},
                 {MissionComplexity::None, mechanics.BorderBackColor, mechanics.BorderFrontColor}};
    for (const auto& row : table) {
        Color back, front;
        config.GetBorderColor(row.Battle, back, front);
        EXPECT_EQ(back, row.Back) << static_cast<int>(row.Battle);
        EXPECT_EQ(front, row.Front) << static_cast<int>(row.Battle);
    }
}

// A stage with no flat background: the layers scroll, the extra speed eases in and out, and a new position shows only
// with the next shift.
TEST_F(Backgrounds, TheStageBackgroundBuildsItsLayersAndScrollsThem) {
    const Ref<SceneObject> layerTemplate = Template("clouds", false);
    BackgroundSpawner spawner = Spawner();
    // Without a direction no object ever leaves, so the spawned count only grows and shows how far
    // the layer was shifted.
    spawner.Direction = {};
    spawner.Slots = {SceneObject::Create("slot", layerTemplate)};
    layerTemplate->AddComponent<StageBackground3DController>()->Spawners().push_back(spawner);
    Assets->Templates[3] = layerTemplate;
    const Ptr<StageBackgroundParamsConfig> config = ResourceSystem::Create<StageBackgroundParamsConfig>("Belt");
    config->BackgroundSpeed = 0.5f;
    config->Layers = {{SceneObjectLinkSafe(AssetId<SceneObject>(3))}};

    const Ref<SceneObject> root = SceneObject::Create("background");
    const Ref<StageBackground> background = root->AddComponent<StageBackground>();
    SetStageParents(*background, root);
    background->SetStage(config);
    EXPECT_FALSE(background->BackgroundController());
    ASSERT_EQ(background->LayersControllers().size(), 1u);
    const Ref<StageBackground3DController> layer = background->LayersControllers()[0];
    EXPECT_EQ(layer->Node().Parent()->Name(), "layers");
    // The fixture's templates are kept inactive; a stored one is active.
    layer->Node().SetActive(true);

    background->Shift(10);
    EXPECT_FLOAT_EQ(background->GroundPosition(), 5);
    // The ground moved 10 * 0.5 = 5, but the layer gets the full 10: at speed 1 its spawner needs
    // the whole period of 10 units to bring the second object.
    EXPECT_EQ(layer->Controllers()[0].Spawned().size(), 2u) << "the layer shifted with it";

    background->AddSpeed(3);
    // The extra speed is handed on to the layer's spawners as a target, and their current speed
    // follows only with the fixed steps.
    EXPECT_FLOAT_EQ(layer->Spawners()[0].AdditionalTargetSpeed(), 3);
    // A step of 0.25 covers half of the way to the target: from 0 to 1.5 of 3. AddSpeed(-3) adds
    // to that target and brings it back to 0, so the next step halves 1.5 to 0.75.
    background->OnFixedUpdate(0.25f);
    EXPECT_FLOAT_EQ(background->AdditionalSpeed(), 1.5f);
    background->AddSpeed(-3);
    background->OnFixedUpdate(0.25f);
    EXPECT_FLOAT_EQ(background->AdditionalSpeed(), 0.75f);
    background->Shift(2);
    // The base speed of 0.5 and the 0.75 still left make 1.25 for each unit of the shift, so the
    // ground goes from 5 to 7.5.
    EXPECT_FLOAT_EQ(background->GroundPosition(), 5 + 1.25f * 2);

    background->SetPosition(100);
    EXPECT_FLOAT_EQ(background->GroundPosition(), 100);
}

} // namespace
} // namespace corvane
