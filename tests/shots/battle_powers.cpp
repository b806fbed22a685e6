/*
 * Pictures two moments of a story battle, a ship's ability pulse and a boss below half its hit
 * points. Both tests build the same flight, whose constructor boots the client, grants and selects
 * another ship if one is asked for, and returns once the battle has started. Each test then drives
 * the battle through the flight's client, brings it to the state it wants, takes the picture and
 * aborts the game. The constructor's order matters: cheats are allowed before boot, and the ship
 * is set before the mission starts.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "shots/shot.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The first story mission, in the ship of that item, flown by the test pilot.
class PowersFlight : public Object {
public:
    // Takes the config path of the ship's item. On return the battle data exists and its state is
    // Started, which the tests rely on when they ask for the player's ship.
    explicit PowersFlight(std::string_view ship) {
        // Set before Boot, because the item request further down is a cheat that the server has to
        // accept.
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        // These log messages are allowed for the whole flight, so that the co-op calls which a
        // solo battle also reaches do not count against the test.
        for (const char* missing : {"sending a body's hit points to the co-op partner",
                                    "telling the co-op partner that a body is about to be destroyed",
                                    "destroying a networked object through the co-op objects registry"})
            client.AllowLog(missing);
        gameplay = AppController::Gameplay();
        // Kestrel is flown without a grant or a change of ship; another path, such as ships/Vanta,
        // goes through the request below.
        if (ship != "ships/Kestrel") {
            bool answered = false;
            // The callback writes to a local through a reference, and the wait below keeps that
            // local alive until the answer has come.
            AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
                1, ResourceId(ConfigUtils::IdOf(ship)), {this, [&] { answered = true; }}));
            client.WaitUntil([&] { return answered; });
            client.Run(2);
            // The ship's data is looked up from the item config, so this comes after the grant has
            // been answered.
            AppController::Ship()->SetPlayerShip(
                AppController::Ship()->ShipData(*ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf(ship))));
            client.Run(2);
        }
        std::optional<bool> started;
        // The flight itself is the callback's owner, which is why the class derives from Object.
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
             .Point = 1,
             .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        // The start's answer and the running battle are two separate steps, so both are awaited.
        // The null test guards the read of State.
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    }

    // Reads through the battle data without a null test, so it is meant for the time between the
    // constructor and the end of the game.
    Ref<Ship> Player() const { return gameplay->Data()->PlayerShip; }

    // Declared before the gameplay reference, so it is destroyed after it: members go in reverse
    // order.
    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

// The Vanta's pulse, a moment after it bursts out of the hull.
TEST(Shots, BattleAbility) {
    PowersFlight flight("ships/Vanta");
    Pilot pilot(flight.client);
    const Ref<Ship> ship = flight.Player();
    // If the pulse does not show up, the false result ends the test here instead of picturing a
    // battle without it.
    ASSERT_TRUE(pilot.FlyUntil(
        [&] {
            // Looked up afresh on each check, since the collider can be null until the aura
            // exists; being there is not enough, it must also be enabled.
            const Ref<AuraCollider> ring = ship->EffectHolder()->Auras()->GetAuraCollider(AuraType::Killer);
            return ring && ring->Enabled();
        },
        10));
    // Flies on a little, so that the ring has grown away from the hull by the time of the picture.
    pilot.Fly(0.3f);
    pilot.Lift();
    Shot("battle-ability-pulse");
    flight.gameplay->AbortGame();
}

// The Warden in its fury, below half its hit points, over the first mission's belt.
TEST(Shots, BattleBossPhase) {
    PowersFlight flight("ships/Kestrel");
    const Ref<Ship> player = flight.Player();
    // Holds back the player's base weapon, so that its shots neither wear the boss down nor
    // clutter the picture.
    player->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
    flight.client.Run(1);
    // The boss is placed six units above the player along y, measured from where the player is
    // after the first second.
    const Ref<Ship> boss = LaunchEnemy(flight, "Assets/Bundles/common/stages/dreadnought.template",
                                       player->Node().Position() + Vector3{0, 6, 0}, EnemyGear::OfItsRank);
    ASSERT_TRUE(boss);
    // Remembered once, before the damage, as the fixed place to which the loop returns the boss.
    const Vector3 post = boss->Node().Position();
    const Ref<Body> hull = boss->Body();
    // The hit is sized from the hull's own maximum: 550 for a hull of 1000, which is more than the
    // half that the fury needs.
    hull->ApplyDamage({DamageType::Base, hull->HitpointsMax() * 0.55f}, {}, true, DamageReason::Damage, nullptr);
    // Fifty frames of a sixtieth of a second give the fury about 0.83 seconds to show. Going frame
    // by frame lets the two corrections below be repeated before each step.
    for (int frame = 0; frame < 50; ++frame) {
        // Put back before each frame, so the boss can drift by one frame's movement at most and
        // stays in the picture.
        boss->Node().SetPosition(post);
        // Heals by the full maximum each frame, so that the boss's fire does not add up and end
        // the battle before the picture.
        player->Body()->Heal(player->Body()->HitpointsMax(), DamageReason::Damage);
        flight.client.Run(1 / 60.0f);
    }
    Shot("battle-boss-fury");
    flight.gameplay->AbortGame();
}

} // namespace
} // namespace corvane
