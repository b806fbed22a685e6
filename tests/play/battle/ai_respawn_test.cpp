/*
 * Spawns probe ships from the enemy pool, lets their changers swap the AI that flies them, and
 * checks what a ship carries from one life into the next. Launch draws an object from the pool and
 * hands it fresh data, running the client moves timers and clips on, and a despawn puts the object
 * back for the next Launch. Further tests take a ship's AI away and fill the AI pool ahead of use.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/prefab_pool.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/ai/ai_changers.h"
#include "game/model/battle/ai/pilot_ai.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A pooled enemy whose timer changer swaps its pilot for a dummy after a second.
class AIRespawn : public testing::Test {
protected:
    // Both probe enemies use the config ProbeEnemy and so start with probe_pilot; one swaps its AI
    // by a timer, the other by the index that its clip animates.
    AIRespawn()
        : _game({
              {"common/probes/probe_pilot.yaml", "PilotAI: {MoveDirection: Down}"},
              {"common/probes/probe_dummy.yaml", "DummyAI: {}"},
              {"configs/probe_ships.yaml", "type: ShipConfig\nrecords:\n  ProbeEnemy: {DefaultAI: probe_pilot, "
                                           "StatGroup: ShipEnemy, ItemRankInfo: [{Rank: C, MaxLevel: 300}]}"},
              {"common/probes/probe_enemy.yaml", R"(
KinematicBody: {}
NetworkId: {}
Body: {HitpointsMax: 40, BodyTag: Escort}
Ship: {Config: ProbeEnemy}
TimerAIChanger: {Items: [{Timeout: 1, AI: {AI: probe_dummy, BaseRotationSpeed: 10, ApplyWorldSpeed: true}}]}
)"},
              // An enemy whose clip picks its AI: none for a second, the dummy for a second, then the pilot again.
              {"common/probes/probe_moves.yaml", R"(type: AnimationClip
Wrap: Once
Tracks:
  - {Field: AnimatedAIChanger.CurrentAI, Keys: [[0, -1], [0.99, -1], [1, 0], [1.99, 0], [2, 1]]}
)"},
              {"common/probes/probe_animated.yaml", R"(
KinematicBody: {}
NetworkId: {}
Body: {HitpointsMax: 40}
Ship: {Config: ProbeEnemy}
AnimatedAIChanger: {Items: [{AI: probe_dummy}, {AI: probe_pilot}]}
AnimationPlayer: {Clip: probe_moves}
)"},
          }) {
        // Client and server setup get the same package, and get it before Boot, so that both know
        // the probes. The pool is asked for only after the boot.
        Client.Options.Package = Client.ServerSetup.Package = _game.Package();
        Client.Boot();
        Pool = AppController::Pool()->EnemyShipsPool();
    }

    // Puts a ship on the stage at the origin. The name is the template's without folder or
    // extension: "probe_enemy" becomes "Assets/Bundles/common/probes/probe_enemy.template". With
    // no tag given, the ship keeps the one its template sets.
    Ref<Ship> Launch(std::optional<std::string> tag, std::string_view name = "probe_enemy") {
        const Ref<SceneObject> prefab = Load(AssetId<SceneObject>(
            AssetResolver::MakeId("Assets/Bundles/common/probes/" + std::string(name) + ".template")));
        const Ref<SceneObject> spawned = Pool->Spawn(prefab, {0, 0, 0}, Quaternion::Identity);
        const Ref<Ship> ship = spawned->GetComponent<Ship>();
        ShipSpawnData spawn;
        spawn.Layer = BodyLayer::NormalEnemy;
        spawn.StageLayer = StageLayer::Player;
        spawn.SpeedMultiplier = 1;
        spawn.Tag = std::move(tag);
        ship->SetData(Make<ShipData>(ship->Config(), false), spawn, nullptr, nullptr);
        return ship;
    }

    // Declared before Client, so it is built first and destroyed last, and outlives the client
    // that uses its package.
    SampleVariant _game;
    ClientDriver Client;
    Ref<SpawnPool> Pool;
};

TEST_F(AIRespawn, AnEnemySpawnedAgainHasItsTemplatesTagItsDefaultAIAndFullHitPoints) {
    const Ref<Ship> ship = Launch("Boss");
    ASSERT_TRUE(ship->CurrentAI());
    EXPECT_TRUE(ship->CurrentAI()->Node().GetComponent<PilotAI>());
    EXPECT_EQ(ship->Body()->BodyTag(), "Boss");
    // Long enough to pass the changer's timeout of one second.
    Client.Run(1.2f);
    ASSERT_TRUE(ship->CurrentAI());
    EXPECT_TRUE(ship->CurrentAI()->Node().GetComponent<DummyAI>());
    // The item's settings went to the new AI, after it was built from its template.
    EXPECT_FLOAT_EQ(ship->CurrentAI()->Settings().BaseRotationSpeed, 10);
    EXPECT_TRUE(ship->CurrentAI()->Settings().ApplyWorldSpeed);

    // A stage layer moves the ship under the pool of its layer, and back.
    const Ref<TimerAIChanger> changer = ship->Node().GetComponent<TimerAIChanger>();
    changer->ChangeStageLayer(StageLayer::Background);
    EXPECT_EQ(ship->AIData()->StageLayer, StageLayer::Background);
    EXPECT_EQ(ship->Node().Parent(), &AppController::Pool()->EnemyGroundPool()->Node());
    changer->ChangeStageLayer(StageLayer::Player);
    EXPECT_EQ(ship->Node().Parent(), &Pool->Node());

    // The kill leaves a dead body, which is the state the next life has to shed; the despawn then
    // returns the object to where the next Launch can draw it.
    ship->Body()->Kill(DamageReason::Destroy);
    EXPECT_TRUE(ship->Body()->IsDead());
    ship->Node().GetComponent<PoolMarker>()->Despawn();
    EXPECT_FALSE(ship->Node().IsActiveInHierarchy());

    const Ref<Ship> again = Launch(std::nullopt);
    // The checks below mean something only on the reused object, as a newly made ship would pass
    // them without any reset.
    ASSERT_EQ(again, ship);
    EXPECT_EQ(again->Body()->BodyTag(), "Escort");
    ASSERT_TRUE(again->CurrentAI());
    EXPECT_TRUE(again->CurrentAI()->Node().GetComponent<PilotAI>());
    // Without this check a ship with 0 of 0 hit points would pass the comparison that follows.
    EXPECT_GT(again->HitPoints(), 0) << "its stats give the ship its hit points";
    EXPECT_FLOAT_EQ(again->HitPoints(), again->HitPointsMax());
}

TEST_F(AIRespawn, AShipWhoseAIIsTakenAwayIsDestroyedAsBroken) {
    const Ref<Ship> ship = Launch(std::nullopt);
    ASSERT_TRUE(ship->CurrentAI());
    // Empty until the event comes, which tells no death at all from a death for another reason.
    std::optional<DamageReason> died;
    Object listener;
    ship->Body()->DeathEvent.Add(&listener, [&](Body&, DamageReason reason, bool) { died = reason; });
    // Someone else sends the AI back to its pool: the ship keeps its link but no longer has an AI.
    ship->CurrentAI()->Node().GetComponent<PoolMarker>()->Despawn();
    EXPECT_FALSE(ship->CurrentAI());
    Client.ExpectLog("AI Broken");
    // A tenth of a second is well short of the changer's timeout of one second, so no dummy
    // arrives to fill the gap.
    Client.Run(0.1f);
    ASSERT_TRUE(died.has_value());
    EXPECT_EQ(*died, DamageReason::Destroy);
}

TEST_F(AIRespawn, AShipsPreloadMakesItsDefaultAIAndThoseOfItsChangerAheadBeforeTheBattleNeedsThem) {
    const Ref<SceneObject> prefab =
        Load(AssetId<SceneObject>(AssetResolver::MakeId("Assets/Bundles/common/probes/probe_enemy.template")));
    const Ref<Ship> ship = prefab->GetComponent<Ship>();
    ASSERT_TRUE(ship);
    const Ref<SpawnPool> ais = AppController::Pool()->AiPool();
    // Adds up the totals of the AI pools whose prefab has this name; it gives 0 when there is no
    // such pool.
    const auto made = [&](std::string_view name) {
        int count = 0;
        for (const Ptr<PrefabPool>& pool : ais->PrefabPools())
            if (pool->PrefabName() == name)
                count += pool->TotalCount();
        return count;
    };
    // The pool may already hold some of these, so only the growth is compared: with 2 pilots now,
    // 5 are expected after the preload.
    const int pilots = made("probe_pilot");
    const int dummies = made("probe_dummy");
    // The preload is a routine that goes on as frames pass, so the client is stepped before
    // anything is counted.
    ais->StartRoutine(ship->PreloadEnumerator(0, 1, false, 3));
    Client.Step(4);
    EXPECT_EQ(made("probe_pilot") - pilots, 3) << "three pilots wait in the pool";
    EXPECT_EQ(made("probe_dummy") - dummies, 3) << "and three of the AI that its timer switches to";
}

TEST_F(AIRespawn, AnAnimatedChangerAppliesTheItemItsClipPicksAndStartsAfreshInItsNextLife) {
    // Names the AI that flies the ship. The empty case comes first because the other checks go
    // through the AI's node.
    const auto flying = [](const Ref<Ship>& ship) -> std::string {
        if (!ship->CurrentAI())
            return "none";
        if (ship->CurrentAI()->Node().GetComponent<DummyAI>())
            return "dummy";
        return ship->CurrentAI()->Node().GetComponent<PilotAI>() ? "pilot" : "other";
    };
    const Ref<Ship> ship = Launch(std::nullopt, "probe_animated");
    const Ref<AnimatedAIChanger> changer = ship->Node().GetComponent<AnimatedAIChanger>();
    ASSERT_TRUE(changer);
    // The three runs end at 0.5, 1.5 and 2.5 seconds, well away from the clip's changes at 1 and 2
    // seconds, so they meet the indices -1, 0 and 1.
    Client.Run(0.5f);
    EXPECT_EQ(flying(ship), "pilot") << "no item yet: the default AI";
    EXPECT_EQ(changer->CurrentIndex(), -1);
    Client.Run(1);
    EXPECT_EQ(flying(ship), "dummy");
    EXPECT_EQ(changer->CurrentIndex(), 0);
    Client.Run(1);
    EXPECT_EQ(flying(ship), "pilot");
    EXPECT_EQ(changer->CurrentIndex(), 1);

    ship->Body()->Kill(DamageReason::Destroy);
    ship->Node().GetComponent<PoolMarker>()->Despawn();
    const Ref<Ship> again = Launch(std::nullopt, "probe_animated");
    ASSERT_EQ(again, ship);
    // Read before any frame has run. The last life ended on index 1, so a choice left over from it
    // would show here.
    EXPECT_EQ(changer->CurrentIndex(), -1) << "a new life has made no choice";
    // At 1.5 seconds a clip played from its start picks index 0; one still standing at its end
    // would pick 1, the pilot.
    Client.Run(1.5f);
    EXPECT_EQ(flying(again), "dummy") << "so the clip's first item applies again";
}

} // namespace
} // namespace corvane
