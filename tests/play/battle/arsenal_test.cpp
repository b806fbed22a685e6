#include "engine/scene/scene_object.h"
#include "game/app/app_controller.h"
#include "game/battle/combat/body.h"
#include "game/battle/controller/gameplay_data.h"
#include "game/battle/gameplay_manager.h"
#include "game/battle/ships/ship.h"
#include "game/battle/ships/ship_config.h"
#include "game/battle/ships/slot_point.h"
#include "game/battle/weapons/weapon_base.h"
#include "game/content/assets/engine_object_link.h"
#include "game/content/configs/asset_resolver.h"
#include "game/engine_utils/camera/game_camera.h"
#include "game/foundation/pools/i_pool_manager.h"
#include "game/foundation/pools/spawn_pool.h"
#include "game/mechanics/mechanic_config.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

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
          }) {
        client.Options.Package = client.ServerSetup.Package = _game.Package();
        client.Boot();
        for (const char* missing : {"the items of a stage ship", "the wave end of the battle's score",
                                    "sending a body's hit points to the co-op partner",
                                    "telling the co-op partner that a body is about to be destroyed",
                                    "destroying a networked object through the co-op objects registry",
                                    "the battle controller's collecting of loot", "the preload of a spawn's path"})
            client.AllowLog(missing);
        gameplay = AppController::Gameplay();
    }

    void Start() {
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
             .Point = 1,
             .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    }

    // The probe enemy, placed in the upper third of the screen above the player.
    Ref<Ship> Launch() {
        const Ref<SceneObject> prefab =
            Load(AssetId<SceneObject>(AssetResolver::MakeId("Assets/Bundles/common/probes/probe_arsenal.template")));
        const Rect screen = GameCamera::ScreenRect();
        const Ref<SceneObject> spawned = AppController::Pool()->EnemyShipsPool()->Spawn(
            prefab, {screen.Center().x, screen.YMin() + screen.height * 0.7f, 0}, Quaternion::Identity);
        const Ref<Ship> ship = spawned->GetComponent<Ship>();
        ShipSpawnData spawn;
        spawn.Layer = BodyLayer::NormalEnemy;
        spawn.StageLayer = StageLayer::Player;
        spawn.SpeedMultiplier = 1;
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

} // namespace
} // namespace corvane
