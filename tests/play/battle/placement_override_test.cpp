/*
 * Checks that an override on a spawner's node sets the turning rate of the part that the spawner
 * places. The test adds a ship config, a still AI and a prefab to the sample content, boots client
 * and server on that package and launches the enemy into a story flight. It then finds the placed
 * blade through the mount's CommonSpawner and measures its turn over half a second.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/animation/common_spawner.h"
#include "game/ground/engine_utils/animation/rotators.h"
#include "game/model/battle/ships/ship.h"
#include "play/content/sample_variant.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// A still enemy whose mount places a blade that turns once in 100 seconds; this placement turns it once in two.
const char* const Spinner = R"(
SpriteRenderer: {Sprite: scout}
NetworkId: {}
KinematicBody: {}
CircleCollider: {Radius: 0.5}
CollideItem: {}
Body: {HitpointsMax: 100000}
Ship: {Config: ProbeSpinner, Damage: {Value: 1}}
children:
  mount:
    CommonSpawner: {Slot: /blade_template, AutoSpawn: true}
    EndlessRotatingOverride:
      Spawner: .
      Stats: [{RotateTime: 2, Polarity: 1, Circle: true, EaseType: Linear}]
  # The template itself turns at its own rate beside the placed copy.
  blade_template:
    EndlessRotating: {Stats: [{RotateTime: 100, Polarity: 1, Circle: true, EaseType: Linear}]}
)";

// The blade's turn about z, in degrees, unwrapped from the last reading.
float Turned(float from, float to) {
    // fmod keeps the sign of the difference, so a turn past 360 comes out negative: from 350 to 80
    // gives -270, and adding 360 makes it 90. This holds for less than one full turn in the
    // direction of growing angles.
    float step = std::fmod(to - from, 360.0f);
    if (step < 0)
        step += 360;
    return step;
}

TEST(PlacementOverride, AnEnemysPlacedPartTurnsAtThePlacementsOwnRateNotItsTemplates) {
    const SampleVariant game({
        {"configs/probe_ships.yaml",
         "type: ShipConfig\nrecords:\n  ProbeSpinner: {DefaultAI: probe_still, StatGroup: ShipEnemy, "
         "ControlType: Enemy, ShipPrefab: probe_spinner, ItemRankInfo: [{Rank: C, MaxLevel: 100}]}"},
        {"common/probes/probe_still.yaml",
         "DummyAI: {ApplyWorldSpeed: false, ApplyBaseWorldSpeed: false, ApplyScalarWorldSpeed: false}"},
        {"common/probes/probe_spinner.yaml", Spinner},
    });
    ClientDriver client;
    // Client and server must be given the same package, and before Boot, so that both know the
    // probe ship.
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    Object owner;
    const Ref<Ship> player = FlyStory(client, owner);
    ASSERT_TRUE(player);
    const Ref<Ship> enemy = LaunchEnemy(owner, "Assets/Bundles/common/probes/probe_spinner.template",
                                        player->Node().Position() + Vector3{0, 4, 0});
    ASSERT_TRUE(enemy);
    // Gives the mount time to place its blade, which AutoSpawn does without a call from the test.
    client.Run(0.2f);
    const Ref<SceneObject> mount = enemy->Node().Find("mount");
    ASSERT_TRUE(mount);
    const Ref<CommonSpawner> spawner = mount->GetComponent<CommonSpawner>();
    ASSERT_TRUE(spawner && spawner->Created()) << "the mount placed its blade";
    const Ref<SceneObject> blade = spawner->Created();
    ASSERT_TRUE(blade->IsActiveInHierarchy());

    // Half a second: a quarter turn at the placement's rate, under two degrees at the template's.
    const float before = blade->LocalEulerAngles().z;
    // At two seconds a turn this is 360 * 0.5 / 2 = 90 degrees; the template's rate would give
    // 1.8. The tolerance of 6 degrees is a thirtieth of a second of turning.
    client.Run(0.5f);
    EXPECT_NEAR(Turned(before, blade->LocalEulerAngles().z), 90, 6);
}

} // namespace
} // namespace corvane
