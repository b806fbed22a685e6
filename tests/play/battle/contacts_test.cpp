/*
 * Runs a battle in a client started within the test and checks what bodies do to each other on
 * contact: ship against ship, ship over ground enemy, shots and ship against a wall. The fixture
 * packs its own probe ships into the sample game, boots the client with that package and starts a
 * story flight before the test body runs. A test then launches probes at offsets from the player's
 * ship with hit points and damage of its own choosing, lets the client run for a set time and
 * compares hit points. The numbers are chosen so that the outcome can be worked out by hand.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "play/content/sample_variant.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A ship that rams, holding its place in the sky, and one on the ground, each of them harmless but for its body.
const char* const ProbeShips = R"(type: ShipConfig
records:
  ProbeRammer: {DefaultAI: probe_still, StatGroup: ShipEnemy, ControlType: Enemy, ShipPrefab: probe_rammer,
                ItemRankInfo: [{Rank: C, MaxLevel: 100}]}
  ProbeGround: {DefaultAI: dummy, StatGroup: ShipEnemy, ControlType: Enemy, ShipPrefab: probe_ground,
                ItemRankInfo: [{Rank: C, MaxLevel: 100}]}
)";

// The config argument has to be a record name from ProbeShips, as the Ship component finds its
// config by it. The body argument is a YAML flow map, braces included, pasted in as it stands,
// which is how one probe gets its Ground collision type and the other does without.
std::string HullOf(std::string_view config, std::string_view body) {
    return "SpriteRenderer: {Sprite: scout}\nNetworkId: {}\nKinematicBody: {}\nCircleCollider: {Radius: 0.5}\n"
           "CollideItem: {}\nBody: " +
           std::string(body) + "\nShip: {Config: " + std::string(config) + ", Damage: {Value: 30}}\n";
}

class Contacts : public testing::Test, public Object {
protected:
    // _game is declared ahead of client, so the package with the probe files is built before the
    // client exists and outlives it.
    Contacts()
        : _game({
              {"configs/probe_ships.yaml", ProbeShips},
              {"common/probes/probe_still.yaml",
               "DummyAI: {ApplyWorldSpeed: false, ApplyBaseWorldSpeed: false, ApplyScalarWorldSpeed: false}"},
              {"common/probes/probe_rammer.yaml", HullOf("ProbeRammer", "{HitpointsMax: 100}")},
              {"common/probes/probe_ground.yaml", HullOf("ProbeGround", "{HitpointsMax: 1000, CollisionType: Ground}")},
          }) {
        // Client and server get the same package, since the probe configs and templates have to be
        // known on both sides. It must be set before Boot.
        client.Options.Package = client.ServerSetup.Package = _game.Package();
        // Contact damage falls on the hull from the first touch.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { WithoutBoosters(model); };
        client.Boot();
        gameplay = AppController::Gameplay();
        Start();
        // Read once, after the flight has started. It may be null if there is no ship, so each
        // test asserts on it before use.
        player = gameplay->Data()->PlayerShip;
    }

    void Start() {
        if (!FlyStory(client, *this))
            return;
    }

    static Ref<SceneObject> Template(std::string_view path) {
        return Load(AssetId<SceneObject>(AssetResolver::MakeId("Assets/Bundles/" + std::string(path) + ".template")));
    }

    // An enemy of the probe template at the offset from the player's ship, with the hit points and contact damage.
    Ref<Ship> Launch(std::string_view name, Vector3 offset, BodyLayer layer, float hitpoints, float damage) {
        // The layer decides two things that have to agree: a LowerEnemy comes from the ground pool
        // and is put on the Background stage layer, any other layer comes from the ship pool and
        // flies on the player's stage layer.
        const Ref<SpawnPool> pool = layer == BodyLayer::LowerEnemy ? AppController::Pool()->EnemyGroundPool()
                                                                   : AppController::Pool()->EnemyShipsPool();
        const Ref<SceneObject> spawned = pool->Spawn(Template("common/probes/" + std::string(name)),
                                                     player->Node().Position() + offset, Quaternion::Identity);
        const Ref<Ship> ship = spawned->GetComponent<Ship>();
        ShipSpawnData spawn;
        spawn.Layer = layer;
        spawn.StageLayer = layer == BodyLayer::LowerEnemy ? StageLayer::Background : StageLayer::Player;
        spawn.SpeedMultiplier = 1;
        ship->SetData(Make<ShipData>(ship->Config(), false), spawn, nullptr, nullptr);
        // Comes after SetData so that the caller's numbers are the last ones written over those of
        // the template, such as the rammer's 100 hit points when a test asks for 1000.
        Tune(*ship->Body(), hitpoints, damage);
        return ship;
    }

    static void Tune(Body& body, float hitpoints, float damage) {
        // The maximum goes in first, so the hit points set next equal it and do not exceed it,
        // even when they are above what the template allowed.
        body.SetHitpointsMax(hitpoints);
        body.SetHitpoints(hitpoints, DamageReason::Heal);
        body.SetDamage(DamageValue{DamageType::Base, damage}, false);
    }

    SampleVariant _game;
    ClientDriver client;
    Ref<GameplayManager> gameplay;
    Ref<Ship> player;
};

TEST_F(Contacts, ARammedEnemyTradesContactDamageUntilItDies) {
    ASSERT_TRUE(player);
    // With its guns paused, the player can hurt the enemy through its body alone, which keeps the
    // sum below exact.
    player->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
    Tune(*player->Body(), 200, 40);
    const Ref<Ship> enemy = Launch("probe_rammer", {0, 0, 0}, BodyLayer::NormalEnemy, 100, 30);
    client.Run(1);
    EXPECT_TRUE(enemy->Body()->IsDead());
    // Each exchange takes 40 from the enemy and 30 from the player. The enemy goes 100, 60, 20 and
    // dies on the third, in which it still deals its damage: 200 - 3 * 30 = 110.
    EXPECT_FLOAT_EQ(player->Body()->Hitpoints(), 110);
}

TEST_F(Contacts, TheShipFliesOverAGroundEnemyUnharmedButItsShotsReachIt) {
    ASSERT_TRUE(player);
    const float before = player->Body()->Hitpoints();
    // This one sits exactly under the ship with a contact damage of 30, so a single touch would
    // show in the player's hit points.
    const Ref<Ship> under = Launch("probe_ground", {0, 0, 0}, BodyLayer::LowerEnemy, 1000, 30);
    const Ref<Ship> ahead = Launch("probe_ground", {0, 3, 0}, BodyLayer::LowerEnemy, 1000, 30);
    client.Run(1.5f);
    EXPECT_FLOAT_EQ(player->Body()->Hitpoints(), before) << "nothing on the ground touches the ship";
    EXPECT_LT(ahead->Body()->Hitpoints(), 1000) << "its nose gun hits the one ahead";
}

TEST_F(Contacts, AWallStopsTheShipsShotsAndWrecksTheShipOnTouch) {
    ASSERT_TRUE(player);
    // The three stand in one column: the player at 0, the wall 2 units up and the enemy 4 units
    // up, so a shot flown straight up meets the wall first.
    const Ref<SceneObject> wall = AppController::Pool()->StageObjectsPool()->Spawn(
        Template("common/battle/weapons/wall"), player->Node().Position() + Vector3{0, 2, 0}, Quaternion::Identity);
    ASSERT_TRUE(wall);
    const Ref<Ship> behind = Launch("probe_rammer", {0, 4, 0}, BodyLayer::NormalEnemy, 1000, 30);
    // The shots already beyond the wall land first.
    client.Run(0.5f);
    // This is what the enemy has left, not the damage done. It is read after the early shots have
    // landed and serves as the baseline for the next second and a half.
    const float hit = behind->Body()->Hitpoints();
    client.Run(1.5f);
    EXPECT_FLOAT_EQ(behind->Body()->Hitpoints(), hit) << "the wall takes the shots";
    EXPECT_FALSE(player->Body()->IsDead());

    // The wall is brought to the ship rather than the ship to the wall. The check just before
    // shows the ship alive, so its death can be put down to this touch.
    wall->SetPosition(player->Node().Position());
    client.Run(0.5f);
    EXPECT_TRUE(player->Body()->IsDead()) << "running into the wall wrecks the ship";
}

} // namespace
} // namespace corvane
