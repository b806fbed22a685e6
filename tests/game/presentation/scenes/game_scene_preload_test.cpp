/*
 * Checks what GameScene prepares before a fight: scaled paths, pooled ships with their effects,
 * pooled carrier turrets and the pool sizes that summoners need. Except for the summoners, the
 * tests install a HeldAssets as the asset manager and register objects under plain numbers, which
 * links with the same AssetId then resolve to. Where pools matter, a PoolManager is installed as a
 * service too. PrespawnShip and PreloadCarrier are driven to completion by RunToEnd before the
 * copies in the prefab pools are counted.
 */
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/foundation/pools/pool_manager.h"
#include "game/ground/foundation/pools/pool_manager_config.h"
#include "game/ground/foundation/pools/prefab_pool.h"
#include "game/model/battle/ai/chaser_ai.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/ai/pilot_ai.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/fx/effect_player.h"
#include "game/model/battle/held_assets.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/missions/spawn_configs.h"
#include "game/presentation/scenes/game_scene.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class GameScenePreloadTest : public BattleFixture {};

// Registers a switched-off node carrying an AI component of type T, so that a link to AssetId `id`
// finds it. Ids must be distinct, since a second template under the same id replaces the first.
template <class T>
void AITemplate(HeldAssets& assets, uint32_t id) {
    const Ref<SceneObject> node = SceneObject::Create("ai " + std::to_string(id));
    node->SetActive(false);
    node->AddComponent<T>();
    assets.Templates[id] = node;
}

TEST_F(GameScenePreloadTest, ASpawnsOwnPathIsScaledBeforeTheFight) {
    const Ptr<HeldAssets> assets = Make<HeldAssets>();
    const Ptr<PathConfig> path = Make<PathConfig>();
    assets->Objects[41] = path;
    AppController::Set(Service::Of<IAssetManager>(assets));
    SpawnShipConfig entry;
    // This call is the control: path 41 is among the assets but not linked, so it must stay
    // uncached. Only then does the true result after the second call show that the entry's own
    // link caused the caching.
    GameScene::PreloadShipSpawnConfig(entry);
    EXPECT_FALSE(PathConfig::IsCached(*path)) << "an entry without a path of its own";

    entry.CustomPathConfig = PathConfigLink(AssetId<PathConfig>(41));
    GameScene::PreloadShipSpawnConfig(entry);
    EXPECT_TRUE(PathConfig::IsCached(*path));
}

// A ship that roams with no way out stays until it dies, and keeps its room in the pools for the rest of the stage;
// one that flies its way out, or whose spawn sets a fly-out, counts only while its screen of the stage lasts.
TEST_F(GameScenePreloadTest, AShipStaysUntilKilledWhenItsAIRoamsAndItsSpawnSetsNoFlyOut) {
    const Ptr<HeldAssets> assets = Make<HeldAssets>();
    AppController::Set(Service::Of<IAssetManager>(assets));
    AITemplate<RandomAI>(*assets, 51);
    AITemplate<ChaserAI>(*assets, 52);
    AITemplate<PilotAI>(*assets, 53);
    const Ref<SceneObject> hull = SceneObject::Create("hull");
    struct Case {
        uint32_t AI;
        float FlyOutTime;
        bool Stays;
    };
    // AI 51 roams and stays, but the same AI with a fly-out time of 5 does not. AI 53 finds its
    // own way out. An AI of 0 leaves the link unset, and the bare hull carries no AI component
    // either, so the answer is false.
    const Case cases[] = {{51, 0, true}, {52, 0, true}, {53, 0, false}, {51, 5, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SpawnShipConfig entry;
        if (c.AI)
            entry.CustomAI = AIBaseLink(AssetId<AIBase>(c.AI));
        entry.FlyOutTime = c.FlyOutTime;
        EXPECT_EQ(GameScene::StaysUntilKilled(entry, *hull), c.Stays) << "AI " << c.AI << ", fly-out " << c.FlyOutTime;
    }
}

// An enemy's template with an effect player on a switched-off part: its effects are pooled with the ship.
TEST_F(GameScenePreloadTest, APrespawnedShipBringsTheEffectsOfItsHiddenPartsToo) {
    const Ptr<PoolManagerConfig> config = ResourceSystem::CreateSingleton<PoolManagerConfig>();
    // The setting is reached by reflection, and the cast requires the field named Default to hold
    // a PoolSettings by value. It is changed before the PoolManager is made, so that no pool is
    // built under the other value.
    const FieldInfo* settings = ClassOf<PoolManagerConfig>().FindField("Default");
    static_cast<PoolSettings*>(settings->In(ClassOf<PoolManagerConfig>().AddressOf(*config)))->CheckVisibilityChecker =
        false;
    const Ptr<HeldAssets> assets = Make<HeldAssets>();
    const Ptr<PoolManager> pools = Make<PoolManager>();
    AppController::Set(Service::Of<IAssetManager>(assets));
    AppController::Set(Service::Of<IPoolManager>(pools));
    // The two templates are tied together by number only: flash is asset 1, which the engine's
    // slot links to, and the ship is asset 2, which the prespawn asks for. Ship and engine are
    // both inactive, so a search limited to active parts would miss the effect player.
    const Ref<SceneObject> flash = SceneObject::Create("flash");
    flash->SetActive(false);
    assets->Templates[1] = flash;
    const Ref<SceneObject> ship = SceneObject::Create("ship");
    ship->SetActive(false);
    const Ref<SceneObject> engine = SceneObject::Create("engine", ship);
    engine->SetActive(false);
    EffectSlot slot;
    slot._event = "Burn";
    slot._effectLink = SceneObjectLinkSafe(AssetId<SceneObject>(1));
    engine->AddComponent<EffectPlayer>()->EffectSlots() = {slot};
    assets->Templates[2] = ship;

    ASSERT_TRUE(
        RunToEnd(GameScene::PrespawnShip(SceneObjectLinkSafe(AssetId<SceneObject>(2)), 3, pools->EnemyShipsPool())));
    // Counts the copies made from one prefab within a pool. A prefab without a prefab pool gives
    // 0, so a skipped preload fails the comparison below with a readable number.
    const auto total = [](const Ref<SpawnPool>& pool, const Ref<SceneObject>& prefab) {
        for (const Ptr<PrefabPool>& each : pool->PrefabPools())
            if (each->Prefab() == prefab)
                return each->TotalCount();
        return 0;
    };
    // Three ships with one effect slot each call for 3 x 1 = 3 flashes, so both totals are 3.
    EXPECT_EQ(total(pools->EnemyShipsPool(), ship), 3);
    EXPECT_EQ(total(pools->FxPool(), flash), 3);
}

// A raid pools its turrets over the whole carrier before the fight, so that building the platforms takes them from
// the pool; a turret id that names nothing is passed over.
TEST_F(GameScenePreloadTest, ARaidPoolsEveryTurretOfTheCarrier) {
    ResourceSystem::CreateSingleton<PoolManagerConfig>();
    const Ptr<HeldAssets> assets = Make<HeldAssets>();
    const Ptr<PoolManager> pools = Make<PoolManager>();
    AppController::Set(Service::Of<IAssetManager>(assets));
    AppController::Set(Service::Of<IPoolManager>(pools));
    const Ref<SceneObject> turretTemplate = SceneObject::Create("turret");
    turretTemplate->SetActive(false);
    assets->Templates[5] = turretTemplate;
    // The config is created through ResourceSystem because the platforms name their turrets by
    // ResourceId, which has to lead back to this object.
    const Ptr<TurretConfig> turret = ResourceSystem::Create<TurretConfig>("Turrets/Bolt");
    turret->Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(5));

    GameplayOptions options;
    CarrierDescriptor carrier;
    PlatformDescriptor first;
    // The first platform names the turret twice with an empty id in between, the second names it
    // once, so 2 + 1 = 3 copies are due in one pool. The empty id adds nothing and must not end
    // the walk before the id behind it.
    first.Turrets = std::vector<ResourceId>{turret->ToResourceId(), ResourceId(), turret->ToResourceId()};
    PlatformDescriptor second;
    second.Index = 1;
    second.Turrets = std::vector<ResourceId>{turret->ToResourceId()};
    carrier.Platforms = std::vector<PlatformDescriptor>{first, second};
    options.Carrier = carrier;
    // The fixture's context was made without this carrier, so it is disposed of and replaced, and
    // Gameplay is pointed at the new one before the scene preloads. The cast selects the quest
    // interface of StandIns as the one system that the new context gets.
    Context->Dispose();
    Context = Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                 static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
    Gameplay->SetContext(Context);

    const Ref<GameScene> scene = SceneObject::Create("scene")->AddComponent<GameScene>();
    ASSERT_TRUE(RunToEnd(scene->PreloadCarrier()));
    // Stays 0 when the template has no prefab pool, so a preload that did nothing fails the check.
    int pooled = 0;
    for (const Ptr<PrefabPool>& each : pools->EnemyGroundPool()->PrefabPools())
        if (each->Prefab() == turretTemplate)
            pooled = each->TotalCount();
    EXPECT_EQ(pooled, 3);
}

// A summoner needs each template as often as the longest of its lists names it; summoners of one pool add up, and one
// without a pool name fills the enemy ships' pool.
TEST_F(GameScenePreloadTest, TheSummonersNeedsAreTheirLongestListsSummedByPool) {
    ResourceSystem::CreateSingleton<PoolManagerConfig>();
    const Ptr<PoolManager> pools = Make<PoolManager>();
    AppController::Set(Service::Of<IPoolManager>(pools));
    const SceneObjectLinkSafe drifter(AssetId<SceneObject>(21));
    const SceneObjectLinkSafe lancer(AssetId<SceneObject>(22));
    // Builds a summoner from a pool name and its lists; each inner list becomes one SummonerStats.
    const auto summoner = [](std::string pool, std::vector<std::vector<SceneObjectLinkSafe>> lists) {
        const Ptr<SummonerDeviceConfig> config = Make<SummonerDeviceConfig>();
        config->Pool = std::move(pool);
        std::vector<Ptr<SummonerStats>> stats;
        for (std::vector<SceneObjectLinkSafe>& list : lists)
            stats.push_back(Make<SummonerStats>(SummonTemplates(std::move(list)), false, 1.0f));
        config->Stats = std::move(stats);
        return config;
    };
    using Needs = std::vector<std::pair<SceneObjectLinkSafe, int>>;
    // The first summoner's longest needs are 2 drifters and 1 lancer, the third's 1 drifter and 2
    // lancers. Both fill the EnemyShips pool, which therefore needs 2 + 1 = 3 drifters and 1 + 2 =
    // 3 lancers. Adding up the lists within a summoner would wrongly give 4 drifters.
    const GameScene::SummonerPreload data = GameScene::GetPreloadData({
        summoner("EnemyShips", {{drifter, lancer, drifter}, {drifter}}),
        summoner("Escorts", {{lancer}}),
        summoner("", {{drifter}, {lancer, lancer}}),
    });
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].first, pools->EnemyShipsPool());
    // Vectors compare in order, so drifter must come before lancer, and EnemyShips before Escorts,
    // as the input first names them.
    EXPECT_EQ(data[0].second, (Needs{{drifter, 3}, {lancer, 3}}));
    EXPECT_EQ(data[1].first, (*pools)["Escorts"]);
    EXPECT_EQ(data[1].second, (Needs{{lancer, 1}}));
}

} // namespace
} // namespace corvane
