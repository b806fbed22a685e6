/*
 * Checks how two enemy AIs of the sample content, a torpedo and a chaser, move against a player
 * ship that holds still. The fixture adds unarmed probe ships that use those AIs, boots client and
 * server on the changed package and starts a story flight. Each test launches one probe at an
 * offset from the player, runs the client for set times and reads the probe's position relative to
 * the player.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "play/content/sample_variant.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// Unarmed hulls that fly the sample's torpedo and chaser.
const char* const ProbeShips = R"(type: ShipConfig
records:
  ProbeTorpedo: {DefaultAI: torpedo, StatGroup: ShipEnemy, ControlType: Enemy, ShipPrefab: probe_torpedo,
                 ItemRankInfo: [{Rank: C, MaxLevel: 100}]}
  ProbeChaser: {DefaultAI: chaser, StatGroup: ShipEnemy, ControlType: Enemy, ShipPrefab: probe_chaser,
                ItemRankInfo: [{Rank: C, MaxLevel: 100}]}
)";

// The config name must be one of the records in ProbeShips, which in turn names the prefab built
// here. The collider sits on a child node while Body and Ship are on the root.
std::string HullOf(std::string_view config) {
    return "SpriteRenderer: {Sprite: diver}\nNetworkId: {}\nKinematicBody: {}\nchildren:\n  hull:\n    CircleCollider: "
           "{Radius: 0.4}\n    CollideItem: {}\nBody: {HitpointsMax: 10000}\nPlayerTargetSelector: {}\nShip: "
           "{Config: " +
           std::string(config) + ", Damage: {Value: 1}}\n";
}

class Pursuers : public testing::Test, public Object {
protected:
    Pursuers()
        : _game({
              {"configs/probe_ships.yaml", ProbeShips},
              {"common/probes/probe_torpedo.yaml", HullOf("ProbeTorpedo")},
              {"common/probes/probe_chaser.yaml", HullOf("ProbeChaser")},
          }) {
        // The package has to be set on both sides before Boot, or the probe configs and prefabs
        // would not be there to launch.
        client.Options.Package = client.ServerSetup.Package = _game.Package();
        client.Boot();
        gameplay = AppController::Gameplay();
        // The flight may fail to give a ship. Google Test's ASSERT macros cannot be used in a
        // constructor, so the tests check the player first; Launch and From use it without a
        // check.
        player = FlyStory(client, *this);
        // The ship holds still and harms nobody.
        if (player)
            player->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
    }

    Ref<Ship> Launch(std::string_view name, Vector3 offset) {
        return LaunchEnemy(*this, "Assets/Bundles/common/probes/" + std::string(name) + ".template",
                           player->Node().Position() + offset);
    }

    // A positive y means that the ship is above the player, a positive x that it is to the right.
    Vector3 From(const Ship& ship) const { return ship.Node().Position() - player->Node().Position(); }

    // Declared before the client, so it is built first and destroyed after it, and the package it
    // provides stays there as long as the client.
    SampleVariant _game;
    ClientDriver client;
    Ref<GameplayManager> gameplay;
    Ref<Ship> player;
};

TEST_F(Pursuers, ATorpedoLinesUpWithTheShipsColumnForItsDelayAndThenLaunches) {
    ASSERT_TRUE(player);
    const Ref<Ship> torpedo = Launch("probe_torpedo", {2, 6, 0});
    ASSERT_TRUE(torpedo);
    // The torpedo starts 2 units to the side and 6 above. By now it has closed the sideways gap
    // and kept its height.
    client.Run(2.5f);
    EXPECT_NEAR(From(*torpedo).x, 0, 0.05f) << "in the ship's column";
    EXPECT_NEAR(From(*torpedo).y, 6, 0.05f) << "and waiting";
    // The launch falls within these 0.7 seconds, so the speed is measured on a torpedo that is
    // already diving. Over the next 0.4 seconds 5 units a second make a drop of 2 units.
    client.Run(0.7f);
    const float start = torpedo->Node().Position().y;
    client.Run(0.4f);
    EXPECT_NEAR((start - torpedo->Node().Position().y) / 0.4f, 5, 0.3f) << "it dives at its attack speed";
}

// It flies in toward the screen's centre, past the ship's height, before it turns on the ship.
TEST_F(Pursuers, AChaserWaitsUntilItPassesTheShipAndStopsAtItsDistance) {
    ASSERT_TRUE(player);
    const Ref<Ship> chaser = Launch("probe_chaser", {3, 8, 0});
    ASSERT_TRUE(chaser);
    client.Run(1);
    const Vector3 early = From(*chaser);
    EXPECT_GT(early.y, 0) << "still above the ship";
    EXPECT_GT(early.x, 0) << "and on its own way in";
    // Reaching the ship's height is the turning point, so the four seconds for closing in are
    // counted from there and not from the launch.
    client.WaitUntil([&] { return From(*chaser).y <= 0; }, 10);
    client.Run(4);
    const Vector3 gap = From(*chaser);
    // Only the distance in the game plane counts; the side on which the chaser stops is left open.
    EXPECT_NEAR(std::sqrt(gap.x * gap.x + gap.y * gap.y), 3, 0.1f) << "it stops three units away";
}

} // namespace
} // namespace corvane
