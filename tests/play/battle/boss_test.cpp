#include "base/object.h"
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/ai/chaser_ai.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/body_auto_restore.h"
#include "game/model/battle/combat/rotate_to_target.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/targeting/target_manager.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The sample's Warden, spawned over the player's ship in the first story mission, with both sides' guns quiet.
class Warden : public testing::Test, public Object {
protected:
    Warden() {
        client.Boot();
        gameplay = AppController::Gameplay();
        player = FlyStory(client, *this);
        if (player)
            player->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
        // The stage holds still and its own first scouts leave, so that only the Warden and what it launches fly.
        if (const Ptr<GameplayData> data = gameplay->Data(); data && data->BackgroundSpeed)
            data->BackgroundSpeed->SetMultiplier(0, 0);
        const Registry<Ref<Body>>& enemies = TargetManager::GetOptional()->Targets(BodyLayer::NormalEnemy);
        std::vector<Ref<Body>> stageShips;
        for (int i = 0; i < enemies.Count(); ++i)
            if (enemies[i] && !enemies[i]->IsDead())
                stageShips.push_back(enemies[i]);
        for (const Ref<Body>& ship : stageShips)
            ship->Kill(DamageReason::Timeout);
    }

    Ref<Ship> Launch() {
        const Ref<Ship> made = LaunchEnemy(*this, "Assets/Bundles/common/stages/dreadnought.template",
                                           player->Node().Position() + Vector3{0, 9, 0});
        if (made)
            made->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
        return made;
    }

    static Ref<SceneObject> Child(const Ship& ship, std::string_view name) {
        for (const Ptr<SceneObject>& child : ship.Node().Children())
            if (child->Name() == name)
                return child;
        return nullptr;
    }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
    Ref<Ship> player;
};

TEST_F(Warden, ItsShieldPodComesBackTwiceAfterItsTimeoutAndThenStaysDown) {
    ASSERT_TRUE(player);
    const Ref<Ship> boss = Launch();
    ASSERT_TRUE(boss);
    const Ref<SceneObject> arm = Child(*boss, "turret_mount");
    ASSERT_TRUE(arm);
    EXPECT_TRUE(arm->GetComponent<BodyAutoRestore>()) << "its gun arm comes back when it is shot off";
    EXPECT_TRUE(arm->GetComponentInChildren<RotateToTarget>()) << "and its head turns toward the player";
    const Ref<SceneObject> pod = Child(*boss, "shield_pod");
    ASSERT_TRUE(pod);
    const Ref<Body> part = pod->GetComponent<Body>();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->ParentBody(), boss->Body());
    // The stage's boss zone holds it in place; here the test does, frame by frame.
    const Vector3 post = boss->Node().Position();
    const auto hold = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            boss->Node().SetPosition(post);
            client.Run(1 / 60.0f);
        }
    };
    hold(0.5f);

    for (int life = 1; life <= 3; ++life) {
        ASSERT_TRUE(pod->IsActive()) << life;
        part->Kill(DamageReason::Damage);
        hold(2);
        EXPECT_FALSE(pod->IsActive()) << "a fallen pod is gone: " << life;
        EXPECT_FALSE(boss->Body()->IsDead()) << "and the Warden flies on";
        hold(7);
        if (life < 3) {
            EXPECT_TRUE(pod->IsActive()) << "back after its timeout: " << life;
            EXPECT_FALSE(part->IsDead());
            EXPECT_FLOAT_EQ(part->Hitpoints(), part->HitpointsMax());
        } else {
            EXPECT_FALSE(pod->IsActive()) << "the third fall is the last";
        }
        if (!pod->IsActive())
            break;
    }
}

TEST_F(Warden, BelowHalfItsHitPointsItChargesSpraysAndLaunchesScoutsAndItsWreckThrowsARing) {
    ASSERT_TRUE(player);
    const Ref<Ship> boss = Launch();
    ASSERT_TRUE(boss);
    boss->PauseWeapons(false, SlotPointMask::BaseWeapon, false);
    std::vector<Ref<Ship>> launched;
    const Object listener;
    AppController::Network()->Objects().ObjectSpawnEvent.Add({&listener, [&](Ref<SceneObject> object) {
                                                                  if (const Ref<Ship> ship =
                                                                          object->GetComponent<Ship>())
                                                                      launched.push_back(ship);
                                                              }});
    const Ref<Animator> phases = boss->Node().GetComponent<Animator>();
    ASSERT_TRUE(phases);
    const auto weapon = [&](std::string_view slot) -> Ref<WeaponBase> {
        const Ref<SceneObject> object = Child(*boss, slot);
        if (!object || !object->GetComponent<SlotPoint>())
            return nullptr;
        return object->GetComponent<SlotPoint>()->Weapon();
    };
    const auto ai = [&] { return boss->CurrentAI() ? Ref<SceneObject>(&boss->CurrentAI()->Node()) : nullptr; };
    client.Run(0.5f);
    EXPECT_TRUE(phases->CurrentState().Is("Hold"));
    ASSERT_TRUE(weapon("scatter") && weapon("bay"));
    EXPECT_TRUE(weapon("scatter")->Paused()) << "the spray is shut in the first phase";
    EXPECT_TRUE(weapon("bay")->Paused()) << "and so is the bay";
    ASSERT_TRUE(ai());
    EXPECT_FALSE(ai()->GetComponent<ChaserAI>());

    // A little more than half its hit points left: still the first phase.
    const Ref<Body> hull = boss->Body();
    hull->ApplyDamage({DamageType::Base, hull->HitpointsMax() * 0.45f}, {}, true, DamageReason::Damage, nullptr);
    client.Run(0.5f);
    EXPECT_TRUE(phases->CurrentState().Is("Hold"));
    EXPECT_FALSE(ai()->GetComponent<ChaserAI>());

    hull->ApplyDamage({DamageType::Base, hull->HitpointsMax() * 0.1f}, {}, true, DamageReason::Damage, nullptr);
    client.Run(0.5f);
    EXPECT_TRUE(phases->CurrentState().Is("Fury"));
    ASSERT_TRUE(ai());
    EXPECT_TRUE(ai()->GetComponent<ChaserAI>()) << "it leaves its post and presses the player";
    ASSERT_TRUE(weapon("fan_left") && weapon("fan_right"));
    EXPECT_TRUE(weapon("fan_left")->Paused());
    EXPECT_TRUE(weapon("fan_right")->Paused());
    EXPECT_FALSE(weapon("scatter")->Paused()) << "and sprays instead of fanning";
    // The enemy ids of the scouts that the bay launches, read while each flies: off the screen, a scout goes back to
    // its pool without one.
    std::vector<uint64_t> scoutIds;
    for (int frame = 0; frame < 180; ++frame) {
        client.Run(1 / 60.0f);
        for (Ref<Ship>& scout : launched)
            if (scout && scout != boss && scout->Node().IsActiveInHierarchy()) {
                if (const Ref<NetworkId> id = scout->Node().GetComponent<NetworkId>())
                    scoutIds.push_back(id->EnemyId);
                scout = nullptr;
            }
    }
    EXPECT_NEAR(Vector3::Distance(boss->Node().Position(), player->Node().Position()), 4, 0.2f)
        << "it closes in and holds four units away";
    EXPECT_FALSE(hull->IsDead());
    // The bay launches scouts whose enemy ids lie far above the stage's.
    ASSERT_FALSE(scoutIds.empty());
    for (const uint64_t id : scoutIds)
        EXPECT_GE(id, uint64_t(1) << 40);

    // Shot down, its wreck throws a ring of orbs: a tenth of a second later, at their speed of 5, they lie half a
    // unit from the hull's middle.
    hull->Kill(DamageReason::Damage);
    const Vector3 fell = boss->Node().Position();
    client.Run(0.1f);
    int ring = 0;
    for (const Ref<Bullet>& orb : client.GetWorld().FindComponents<Bullet>())
        if (!orb->InPool && std::abs(Vector3::Distance(orb->Node().Position(), fell) - 0.5f) < 0.1f)
            ++ring;
    EXPECT_EQ(ring, 8) << "a ring of orbs flies out of the wreck";

    // Its next life from the pool starts in the first phase again.
    client.Run(2);
    const Ref<Ship> again = Launch();
    ASSERT_TRUE(again);
    EXPECT_EQ(again, boss) << "the pool gives the same Warden back";
    again->PauseWeapons(false, SlotPointMask::BaseWeapon, false);
    client.Run(0.5f);
    EXPECT_TRUE(phases->CurrentState().Is("Hold"));
    EXPECT_FALSE(ai()->GetComponent<ChaserAI>());
    EXPECT_FALSE(weapon("fan_left")->Paused());
    EXPECT_TRUE(weapon("scatter")->Paused());
}

// Its floating bar, once a hit shows it, hangs above the hull on the screen.
TEST_F(Warden, ItsFloatingBarHangsAboveItsHull) {
    const Ref<Ship> boss = Launch();
    ASSERT_TRUE(boss);
    client.Run(1);
    boss->Body()->ApplyDamage({DamageType::Base, 5}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    client.Run(0.5f);
    const Ref<SceneObject> bar = Child(*boss, "bar");
    ASSERT_TRUE(bar && bar->IsActiveInHierarchy());
    ASSERT_EQ(bar->Children().size(), 1u);
    const Ref<SceneObject> drawn = bar->Children().front();
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    // The hull's art is three units high, centred on the ship.
    const float hullTop = camera->WorldToScreenPoint(boss->Position() + Vector3{0, 1.5f, 0}).y;
    const Vector3 at = camera->WorldToScreenPoint(drawn->Position());
    EXPECT_GT(at.y, hullTop) << "above the hull";
    EXPECT_NEAR(at.x, camera->WorldToScreenPoint(boss->Position()).x, 1) << "over its middle";
    EXPECT_NEAR(drawn->LocalPosition().y, 0, 1e-4f);
    // Its back runs from its left end, one unit of art for each of its scale, centred on the Warden.
    const Ref<SceneObject> back = drawn->Find("back");
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->Position().x + back->WorldScale().x / 2, boss->Position().x, 1e-3f);
}

// The scouts of its bay stay in play: over three bursts, none of them leaves the screen to count as escaped.
TEST_F(Warden, TheScoutsOfItsBayStayInPlay) {
    const Ref<Ship> boss = Launch();
    ASSERT_TRUE(boss);
    boss->PauseWeapons(false, SlotPointMask::BaseWeapon, false);
    player->Body()->ChangeMaxHitpoints(1e9f);
    std::vector<Ref<Ship>> launched;
    std::vector<std::string> escaped;
    const Object listener;
    AppController::Network()->Objects().ObjectSpawnEvent.Add({&listener, [&](Ref<SceneObject> object) {
                                                                  if (const Ref<Ship> ship =
                                                                          object->GetComponent<Ship>())
                                                                      launched.push_back(ship);
                                                              }});
    gameplay->ShipBecameOffscreenEvent.Add(&listener, [&](const Ship& ship) { escaped.push_back(ship.Node().Name()); });
    const Ref<Body> hull = boss->Body();
    hull->ApplyDamage({DamageType::Base, hull->HitpointsMax() * 0.55f}, {}, true, DamageReason::Damage, nullptr);
    // Launched by hand, it flies below the chapters' levels, where its bay sends a scout every twelve seconds; the
    // player's ship is kept whole for that long, as its values, worked out again, bring its hit points back.
    for (int frame = 0; frame < 26 * 60; ++frame) {
        if (player->Body()->HitpointsMax() < 1e9f)
            player->Body()->ChangeMaxHitpoints(1e9f);
        client.Run(1 / 60.0f);
    }
    int scouts = 0;
    for (const Ref<Ship>& ship : launched)
        if (ship && ship != boss && ship->Node().IsActiveInHierarchy() && ship->Node().Name().find("scout") == 0)
            ++scouts;
    EXPECT_GE(scouts, 2) << "the bay launched them and they still fly";
    EXPECT_TRUE(escaped.empty()) << escaped.size() << " escaped, the first " << (escaped.empty() ? "" : escaped[0]);
    EXPECT_EQ(gameplay->Data()->OffscreenShipsCount(), 0);
}

} // namespace
} // namespace corvane
