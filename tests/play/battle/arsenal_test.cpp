#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/ai/ai_data.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/gun.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/battle/weapons/weapon_filter.h"
#include "game/model/battle/weapons/weapon_object.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "play/content/sample_variant.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace corvane {
namespace {

// One enemy that carries the sample's weapon kinds that no mission flies yet, each at a mount named after it: the
// line and wave lasers, the sequence gun with its fading and sidewall shots, the plain weapon, and guns that fire
// the bomb (with its cone burst), the laser-dropping shot and the puddle.
const char* const ArsenalTemplate = R"(
SpriteRenderer: {Sprite: dreadnought}
NetworkId: {}
KinematicBody: {}
CircleCollider: {Radius: 1}
CollideItem: {}
Body: {HitpointsMax: 100000, ForceImmortal: true}
Ship: {Config: ProbeArsenal, Damage: {Value: 1}}
children:
  laser: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: laser}]}, rotation: 180}
  wave_laser: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: wave_laser}]}, rotation: 180}
  sequence_gun: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: sequence_gun}]}}
  plain_weapon: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: plain_weapon}]}}
  bomb: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_bomb_gun}]}}
  laser_shot: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_laser_shot_gun}]}}
  puddle: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_puddle_gun}]}}
)";

// A second probe with the weapon kinds that fire no bullet of their own or only shape how a gun's shots fly: a bonus
// giver aimed at the player, a loot dropper, a gun that fires in from the left edge of the screen, and a gun whose
// shots grow as they age.
const char* const SupportTemplate = R"(
SpriteRenderer: {Sprite: dreadnought}
NetworkId: {}
KinematicBody: {}
CircleCollider: {Radius: 1}
CollideItem: {}
Body: {HitpointsMax: 100000, ForceImmortal: true}
Ship: {Config: ProbeSupport, Damage: {Value: 1}}
EffectHolder: {}
BonusHolder: {}
children:
  effector: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_effector}]}}
  collectable: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_collectable}]}}
  screen_gun: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_screen_gun}]}}
  growing_gun: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_growing_gun}]},
                rotation: 180}
)";

// A probe whose one gun deals 10 a shot, for the damage bonus that grows as a ship is hurt.
const char* const RagerTemplate = R"(
SpriteRenderer: {Sprite: dreadnought}
NetworkId: {}
KinematicBody: {}
CircleCollider: {Radius: 1}
CollideItem: {}
Body: {HitpointsMax: 1000}
Ship: {Config: ProbeRager, Damage: {Value: 1}}
children:
  gun: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_rager_gun}]}, rotation: 180}
)";

// A probe that flies the sample's entry arc and weave with the sample's spline pilot, its gun free to fire.
const char* const PilotTemplate = R"(
SpriteRenderer: {Sprite: dreadnought}
NetworkId: {}
KinematicBody: {}
CircleCollider: {Radius: 1}
CollideItem: {}
Body: {HitpointsMax: 100000, ForceImmortal: true}
Ship: {Config: ProbePilot, Damage: {Value: 1}}
children:
  gun: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_rager_gun}]}, rotation: 180}
)";

// A probe that flies straight down under the sample's pilot, its gun held until the distance trigger fires it
// every two units flown, and a relay that passes on only the first time that the gun starts.
const char* const CourierTemplate = R"(
SpriteRenderer: {Sprite: dreadnought}
NetworkId: {}
KinematicBody: {}
CircleCollider: {Radius: 1}
CollideItem: {}
Body: {HitpointsMax: 100000, ForceImmortal: true}
Ship: {Config: ProbeCourier, Damage: {Value: 1}}
FireAfterDistance: {TargetDistance: 2, Repeat: true, Slots: [gun]}
WeaponTriggerListener: {FireSlots: [gun]}
children:
  gun: {SlotPoint: {Type: BaseWeapon, WeaponByLevel: [{MaxLevel: 1000, Prefab: probe_courier_gun}]}, rotation: 180}
)";

std::string GunOf(std::string_view bullet) {
    return "Gun: {Damage: {Value: 1}, FireRate: 2, DefaultBulletPrefab: " + std::string(bullet) +
           ", FireStartDelay: 0, FireLength: 0}";
}

class Arsenal : public testing::Test, public Object {
protected:
    Arsenal()
        : _game({
              {"configs/probe_ships.yaml",
               "type: ShipConfig\nrecords:\n  ProbeArsenal: {DefaultAI: dummy, StatGroup: ShipEnemy, ControlType: "
               "Enemy, ShipPrefab: probe_arsenal, ItemRankInfo: [{Rank: C, MaxLevel: 100}]}"},
              {"common/probes/probe_arsenal.yaml", ArsenalTemplate},
              {"common/probes/probe_bomb_gun.yaml", GunOf("bomb")},
              {"common/probes/probe_laser_shot_gun.yaml", GunOf("laser_shot")},
              {"common/probes/probe_puddle_gun.yaml", GunOf("puddle")},
              {"configs/probe_support_ships.yaml",
               "type: ShipConfig\nrecords:\n  ProbeSupport: {DefaultAI: dummy, StatGroup: ShipEnemy, ControlType: "
               "Enemy, ShipPrefab: probe_support, ItemRankInfo: [{Rank: C, MaxLevel: 100}]}"},
              {"common/probes/probe_support.yaml", SupportTemplate},
              {"common/probes/probe_growing_gun.yaml", GunOf("probe_growing_orb")},
              // The sample's hostile orb, one unit wider and taller for every second it flies.
              {"common/probes/probe_growing_orb.yaml",
               "SpriteRenderer: {Sprite: common/battle/orb}\nKinematicBody: {}\nCircleCollider: {Radius: "
               "0.16}\nCollideItem: {}\n"
               "Body: {HitpointsMax: 1}\nBullet: {MaxSpeed: 5, Lifetime: 5, PrespawnCount: 4}\n"
               "BulletScriptAnimation: {ApplyScaleByTime: true, ScaleByTime: [{Transform: ., X: [[0, 1], [4, 5]], "
               "Y: [[0, 1], [4, 5]], Z: [[0, 1], [4, 1]]}]}\n"},
              {"configs/probe_rager_ships.yaml",
               "type: ShipConfig\nrecords:\n  ProbeRager: {DefaultAI: dummy, StatGroup: ShipEnemy, ControlType: "
               "Enemy, ShipPrefab: probe_rager, ItemRankInfo: [{Rank: C, MaxLevel: 100}]}"},
              {"common/probes/probe_rager.yaml", RagerTemplate},
              {"configs/probe_courier_ships.yaml",
               "type: ShipConfig\nrecords:\n  ProbeCourier: {DefaultAI: pilot_spline, StatGroup: ShipEnemy, "
               "ControlType: Enemy, ShipPrefab: probe_courier, ItemRankInfo: [{Rank: C, MaxLevel: 100}]}"},
              {"common/probes/probe_courier.yaml", CourierTemplate},
              {"common/probes/probe_courier_gun.yaml",
               "Gun: {Damage: {Value: 1}, FireRate: 10, DefaultBulletPrefab: enemy_orb, AutoFire: false, "
               "FireStartDelay: 0, FireLength: 0.1, FireInterval: 0}"},
              {"configs/probe_pilot_ships.yaml",
               "type: ShipConfig\nrecords:\n  ProbePilot: {DefaultAI: dummy, StatGroup: ShipEnemy, ControlType: "
               "Enemy, ShipPrefab: probe_pilot, ItemRankInfo: [{Rank: C, MaxLevel: 100}]}"},
              {"common/probes/probe_pilot.yaml", PilotTemplate},
              {"common/probes/probe_rager_gun.yaml",
               "Gun: {Damage: {Value: 10}, FireRate: 2, DefaultBulletPrefab: enemy_orb, FireStartDelay: 0, "
               "FireLength: 0}"},
              {"common/probes/probe_effector.yaml",
               "Effector: {Bonuses: [ShieldUp], ApplyToPlayer: true, FireStartDelay: 0, FireLength: 0}"},
              {"common/probes/probe_collectable.yaml",
               "CollectableWeapon: {Collectables: [StageCoins], FireStartDelay: 0, FireLength: 0}"},
              {"common/probes/probe_screen_gun.yaml",
               "Gun: {Damage: {Value: 1}, FireRate: 2, DefaultBulletPrefab: enemy_orb, FireStartDelay: 0, "
               "FireLength: 0, OffscreenShooting: true}\nScreenGunFilter: {IntervalSelection: Coherently, Intervals: "
               "[{Side: Left, "
               "SpawnPosition: Center, From: 0.2, To: 0.8}]}\n"},
          }) {
        client.Options.Package = client.ServerSetup.Package = _game.Package();
        client.Boot();
        gameplay = AppController::Gameplay();
    }

    void Start() {
        if (!FlyStory(client, *this))
            return;
    }

    // The probe enemy, placed in the upper third of the screen above the player.
    Ref<Ship> Launch(std::string_view name = "probe_arsenal", const std::function<void(ShipSpawnData&)>& more = {}) {
        const Ref<SceneObject> prefab = Load(AssetId<SceneObject>(
            AssetResolver::MakeId("Assets/Bundles/common/probes/" + std::string(name) + ".template")));
        const Rect screen = GameCamera::ScreenRect();
        const Ref<SceneObject> spawned = AppController::Pool()->EnemyShipsPool()->Spawn(
            prefab, {screen.Center().x, screen.YMin() + screen.height * 0.7f, 0}, Quaternion::Identity);
        const Ref<Ship> ship = spawned->GetComponent<Ship>();
        ShipSpawnData spawn;
        spawn.Layer = BodyLayer::NormalEnemy;
        spawn.StageLayer = StageLayer::Player;
        spawn.SpeedMultiplier = 1;
        if (more)
            more(spawn);
        ship->SetData(Make<ShipData>(ship->Config(), false), spawn, nullptr, nullptr);
        return ship;
    }

    SampleVariant _game;
    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

TEST_F(Arsenal, EveryWeaponKindThatNoMissionFliesFiresInABattle) {
    Start();
    const Ref<Ship> enemy = Launch();
    ASSERT_TRUE(enemy);

    std::map<std::string, int> started;
    for (const Ref<SlotPoint>& slot : enemy->SlotPoints()) {
        ASSERT_TRUE(slot && slot->Weapon()) << (slot ? slot->Node().Name() : "a missing mount");
        started[slot->Node().Name()] = 0;
        slot->Weapon()->FireStartEvent.Add(this,
                                           [&started, name = slot->Node().Name()](WeaponBase&) { ++started[name]; });
    }
    ASSERT_EQ(started.size(), 7u);
    client.Run(8);
    for (const auto& [name, count] : started)
        EXPECT_GT(count, 0) << name << " never fired";
}

// The bonus giver hands its bonus to the player's ship, the loot dropper puts coins on the stage at its mount, and
// the screen gun fires from one sixteenth of the screen's width left of it, half way up, facing right.
TEST_F(Arsenal, BonusLootAndScreenEdgeWeaponsDoTheirJob) {
    Start();
    const Ref<Ship> player = gameplay->Data()->PlayerShip;
    ASSERT_TRUE(player && player->BonusHolder());
    const auto shielded = [](const Ref<Ship>& ship) {
        for (const Ref<IBonusData>& bonus : ship->BonusHolder()->Bonuses())
            if (bonus && bonus->Config() && bonus->Config()->Title == "Shield")
                return true;
        return false;
    };
    ASSERT_FALSE(shielded(player));
    const int coins = Collectable::ActiveCollectableCount();

    const Ref<Ship> enemy = Launch("probe_support");
    ASSERT_TRUE(enemy);
    std::map<std::string, Ref<WeaponBase>> weapons;
    std::map<std::string, int> started;
    for (const Ref<SlotPoint>& slot : enemy->SlotPoints()) {
        ASSERT_TRUE(slot && slot->Weapon());
        weapons[slot->Node().Name()] = slot->Weapon();
        slot->Weapon()->FireStartEvent.Add(this,
                                           [&started, name = slot->Node().Name()](WeaponBase&) { ++started[name]; });
    }
    ASSERT_EQ(weapons.size(), 4u);
    const Ref<Gun> growing = weapons["growing_gun"]->Node().GetComponent<Gun>();
    ASSERT_TRUE(growing);
    const Ref<Bullet> orb = growing->FireGun(0, 0, false, 0);
    ASSERT_TRUE(orb);
    EXPECT_NEAR(orb->Node().LocalScale().x, 1, 0.05f) << "a new shot starts at its own size";
    client.Run(1);
    ASSERT_TRUE(orb->Node().IsActiveInHierarchy());
    EXPECT_NEAR(orb->Node().LocalScale().x, 2, 0.1f) << "a second old, twice as wide";
    EXPECT_NEAR(orb->Node().LocalScale().y, 2, 0.1f);
    EXPECT_NEAR(orb->Node().LocalScale().z, 1, 1e-3f);
    client.Run(1);

    EXPECT_GT(started["effector"], 0);
    EXPECT_TRUE(shielded(player)) << "the effector's bonus never reached the player";
    ASSERT_TRUE(enemy->BonusHolder());
    EXPECT_FALSE(shielded(enemy)) << "aimed at the player, the bonus is not the owner's";

    EXPECT_GT(started["collectable"], 0);
    EXPECT_GT(Collectable::ActiveCollectableCount(), coins) << "the loot dropper dropped nothing";

    ASSERT_GT(started["screen_gun"], 0);
    ASSERT_TRUE(weapons["screen_gun"]->Filter());
    const Rect screen = GameCamera::ScreenRect();
    const Vector3 at = weapons["screen_gun"]->Filter()->Position();
    EXPECT_NEAR(at.x, screen.XMin() - screen.width * 0.0625f, 0.01f);
    EXPECT_NEAR(at.y, screen.YMin() + screen.height * 0.5f, 0.01f);
    const Vector3 facing = weapons["screen_gun"]->Filter()->Rotation() * Vector3{0, 1, 0};
    EXPECT_NEAR(facing.x, 1, 0.01f) << "fires into the screen";
    EXPECT_NEAR(facing.y, 0, 0.01f);
}

// Rage 0.2 with damage and hidden damage 1: half the hit points lost add 0.2 x 3 x 0.5 = 0.3 to the base weapon's
// damage, once the half second after the hit has passed.
TEST_F(Arsenal, AShipThatLosesHalfItsHitPointsDealsMoreHalfASecondLater) {
    Start();
    std::vector<StatParam>& rows = MechanicConfig::Instance()->StatParams;
    const std::vector<StatParam> kept = rows;
    struct Restore {
        std::vector<StatParam>& rows;
        const std::vector<StatParam>& kept;
        ~Restore() { rows = kept; }
    } restore{rows, kept};
    for (StatParam& row : rows)
        if (row.Group == StatGroup::ShipEnemy) {
            row.Base = {.Hitpoints = 1000,
                        .DamageMultiplier = 1,
                        .HiddenDamageMultiplier = 1,
                        .SpecialDamageMultiplier = 1,
                        .SpecialFireRateMultiplier = 1,
                        .RageMultiplier = 0.2f,
                        .IncomingHitpointMultiplier = 1,
                        .BulletSpeedMultiplier = 1};
            row.ValuesPerLevel = {};
            if (row.StatBonuses)
                for (StatParamRank& rank : *row.StatBonuses)
                    rank.Values = {};
        }

    const Ref<Ship> enemy = Launch("probe_rager");
    ASSERT_TRUE(enemy && enemy->Body());
    ASSERT_EQ(enemy->SlotPoints().size(), 1u);
    const auto shot = [&] {
        if (!enemy || enemy->SlotPoints().empty() || !enemy->SlotPoints()[0]->Weapon())
            return -2.0f;
        const Ref<Gun> gun = enemy->SlotPoints()[0]->Weapon()->Node().GetComponent<Gun>();
        if (!gun)
            return -3.0f;
        const Ref<Bullet> bullet = gun->FireGun(0, 0, false, 0);
        return bullet && bullet->Body() ? bullet->Body()->Damage().Value : -1.0f;
    };
    client.Run(0.2f);
    const float full = enemy->Body()->HitpointsMax();
    ASSERT_GT(full, 0);
    EXPECT_FLOAT_EQ(shot(), 10) << "unhurt, no rage";

    enemy->Body()->ApplyDamage({DamageType::Base, full / 2}, {0, 0}, true, DamageReason::Damage, nullptr);
    ASSERT_FLOAT_EQ(enemy->Body()->Hitpoints(), full / 2);
    // The player's own fire would finish so frail a ship off: from here on nothing else hurts it.
    enemy->Body()->SetImmortal(true);
    client.Run(0.4f);
    EXPECT_FLOAT_EQ(shot(), 10) << "the refresh waits half a second";
    client.Run(0.2f);
    EXPECT_NEAR(shot(), 13, 1e-3f);
    ASSERT_TRUE(enemy->SlotPoints()[0]->Weapon());
    EXPECT_NEAR(enemy->SlotPoints()[0]->Weapon()->Data.DamageMultipier, 1.3f, 1e-5f);
}

// A pilot given an entry spline and a spline: on the entry it neither collides nor fires, it arrives exactly where it
// was spawned, weaves down its spline, flies on straight and is removed once off the screen.
TEST_F(Arsenal, APilotOnItsEntrySplineArrivesAtItsSpawnAndFliesOnUntilOffScreen) {
    Start();
    const Rect screen = GameCamera::ScreenRect();
    const Vector3 spawnAt{screen.Center().x, screen.YMin() + screen.height * 0.7f, 0};
    const Ref<Ship> pilot = Launch("probe_pilot", [](ShipSpawnData& spawn) {
        spawn.CustomAI =
            AIBaseLink(AssetId<AIBase>(AssetResolver::MakeId("Assets/Bundles/common/ai/pilot_spline.template")));
        spawn.CustomEntrySpline =
            SplineDataLink(AssetId<SplineData>(AssetResolver::MakeId("Assets/Bundles/common/splines/entry_arc.asset")));
        spawn.CustomSpline =
            SplineDataLink(AssetId<SplineData>(AssetResolver::MakeId("Assets/Bundles/common/splines/weave.asset")));
    });
    ASSERT_TRUE(pilot && pilot->AIData());
    const Ref<KinematicBody> body = pilot->Node().GetComponent<KinematicBody>();
    ASSERT_EQ(pilot->SlotPoints().size(), 1u);
    const Ref<WeaponBase> gun = pilot->SlotPoints()[0]->Weapon();
    ASSERT_TRUE(body && gun);
    int shots = 0;
    gun->FireStartEvent.Add(this, [&shots](WeaponBase&) { ++shots; });
    EXPECT_GT((pilot->Node().Position() - spawnAt).Length(), 3) << "the entry starts away from the spawn point";

    // The entry: no collisions, no fire, until the pilot stands on its spawn point.
    int frames = 0;
    while (!body->IsSimulated() && frames < 2000) {
        ASSERT_TRUE(gun->Paused()) << "frame " << frames;
        ASSERT_EQ(shots, 0) << "frame " << frames;
        ASSERT_EQ(pilot->AIData()->MoveType, MoveType::Spline);
        client.Step();
        ++frames;
    }
    ASSERT_TRUE(body->IsSimulated()) << "the entry never ended";
    EXPECT_GT(frames, 10);
    EXPECT_NEAR(pilot->Node().Position().x, spawnAt.x, 1e-3f);
    EXPECT_NEAR(pilot->Node().Position().y, spawnAt.y, 1e-3f);
    EXPECT_FALSE(gun->Paused()) << "the guns are free after the entry";

    // The spline weaves both ways of the spawn's column on its way down.
    float left = spawnAt.x, right = spawnAt.x;
    while (pilot->AIData()->MoveType == MoveType::Spline && frames < 4000) {
        left = std::min(left, pilot->Node().Position().x);
        right = std::max(right, pilot->Node().Position().x);
        client.Step();
        ++frames;
    }
    ASSERT_EQ(pilot->AIData()->MoveType, MoveType::Direction) << "on straight after the spline";
    EXPECT_LT(left, spawnAt.x - 1);
    EXPECT_GT(right, spawnAt.x + 1);
    EXPECT_GT(shots, 0) << "its gun fires once free";

    // Straight on down the last heading, until it is gone below the screen.
    const Vector3 from = pilot->Node().Position();
    Vector3 last = from;
    while (pilot && pilot->Node().IsActiveInHierarchy() && frames < 8000) {
        last = pilot->Node().Position();
        client.Step();
        ++frames;
    }
    ASSERT_FALSE(pilot && pilot->Node().IsActiveInHierarchy()) << "never removed";
    EXPECT_NEAR(last.x, from.x, 0.05f) << "straight down, as the weave ends";
    EXPECT_LT(last.y, screen.YMin()) << "removed only once off the screen";
}

// The distance trigger fires the held gun once for every two units the ship flies, and the relay passes on the
// gun's first start only.
TEST_F(Arsenal, ADistanceTriggerFiresAsTheShipFliesAndARelayPassesOnTheFirstStart) {
    Start();
    const Ref<Ship> courier = Launch("probe_courier");
    ASSERT_TRUE(courier);
    ASSERT_EQ(courier->SlotPoints().size(), 1u);
    const Ref<WeaponBase> gun = courier->SlotPoints()[0]->Weapon();
    const Ref<WeaponTriggerListener> relay = courier->Node().GetComponent<WeaponTriggerListener>();
    ASSERT_TRUE(gun && relay);
    int starts = 0, relayed = 0;
    gun->FireStartEvent.Add(this, [&starts](WeaponBase&) { ++starts; });
    relay->WeaponStartFireEvent.Add(this, [&relayed] { ++relayed; });

    Vector3 last = courier->Node().Position();
    float flown = 0;
    for (int frame = 0; frame < 90 && courier->Node().IsActiveInHierarchy(); ++frame) {
        client.Step();
        flown += (courier->Node().Position() - last).Length();
        last = courier->Node().Position();
    }
    ASSERT_GT(flown, 6) << "the pilot flies the probe down";
    EXPECT_NEAR(starts, static_cast<int>(flown / 2), 1) << "flown " << flown;
    EXPECT_EQ(relayed, 1);
}

} // namespace
} // namespace corvane
