#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/engine_utils/sound/sound_manager.h"
#include "game/ground/engine_utils/sound/sound_source_object_base.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/visuals/health_bar.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "play/content/sample_variant.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace corvane {
namespace {

// A still enemy with a shield, a floating bar that waits for the first hit on its hit points, coins to drop and a
// burst and a sound when it dies.
const char* const Shielded = R"(
SpriteRenderer: {Sprite: scout}
NetworkId: {}
KinematicBody: {}
CircleCollider: {Radius: 0.5}
CollideItem: {}
Body: {HitpointsMax: 50, ShieldMax: 20, Collectables: EnemyCoins, DestroyHit: blast, OnDieSound: Explosion,
       OnHitSound: Hit}
Ship: {Config: ProbeShielded, Damage: {Value: 1}}
children:
  bar:
    position: [0, 0.8]
    BodyHealthBar: {Type: Small, ShowOnFirstHit: true, Body: ..}
)";

class Kills : public testing::Test, public Object {
protected:
    Kills()
        : _game({
              {"configs/probe_ships.yaml",
               "type: ShipConfig\nrecords:\n  ProbeShielded: {DefaultAI: probe_still, StatGroup: ShipEnemy, "
               "ControlType: Enemy, ShipPrefab: probe_shielded, ItemRankInfo: [{Rank: C, MaxLevel: 100}]}"},
              {"common/probes/probe_still.yaml",
               "DummyAI: {ApplyWorldSpeed: false, ApplyBaseWorldSpeed: false, ApplyScalarWorldSpeed: false}"},
              {"common/probes/probe_shielded.yaml", Shielded},
          }) {
        client.Options.Package = client.ServerSetup.Package = _game.Package();
        client.Boot();
        gameplay = AppController::Gameplay();
        player = FlyStory(client, *this);
    }

    // The probe three units ahead of the player's nose, spawned as the stage spawns its ships, with its hit points
    // and shield in units of one shot. Its bar is hidden again after the change.
    Ref<Ship> Launch(float shot) {
        player->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
        client.Run(0.5f); // Until the shots in flight are gone.
        const Ref<Ship> made = LaunchEnemy(*this, "Assets/Bundles/common/probes/probe_shielded.template",
                                           player->Node().Position() + Vector3{0, 3, 0});
        EXPECT_TRUE(made);
        // The stats scale the template's 50 and 20; the shot's damage is the unit here.
        Body& body = *made->Body();
        body.SetHitpointsMax(5 * shot);
        body.SetHitpoints(5 * shot, DamageReason::Heal);
        body.ChangeMaxShield(0);
        body.Shield = 0;
        body.ChangeMaxShield(2 * shot);
        client.Run(0.1f);
        for (const Ptr<SceneObject>& child : made->Node().Children())
            if (child->Name() == "bar")
                child->SetActive(false);
        player->PauseWeapons(false, SlotPointMask::BaseWeapon, false);
        return made;
    }

    static int Active(SpawnPool& pool) {
        int count = 0;
        for (const Ptr<SceneObject>& child : pool.Node().Children())
            if (child && child->IsActive())
                ++count;
        return count;
    }

    // The blasts of the battle's hit pool that burst now.
    static std::vector<Ref<HitBase>> Blasts() {
        std::vector<Ref<HitBase>> live;
        for (const Ref<HitBase>& hit : HitPool::Instance().Instances())
            if (hit && !hit->InPool && hit->Node().IsActiveInHierarchy() && hit->Prefab &&
                hit->Prefab->Node().Name() == "blast")
                live.push_back(hit);
        return live;
    }

    // Whether a sound of that container plays for that scope.
    static bool Sounding(std::string_view container, Object& scope) {
        const Ref<SoundManager> sound = AppController::Sound().As<SoundManager>();
        if (!sound || !sound->System())
            return false;
        for (const Ref<SoundSourceObjectBase>& source : sound->System()->Current()) {
            const auto* asset = dynamic_cast<const Asset*>(source->CurrentContainer());
            if (asset && asset->Name() == container && !source->Stopping() &&
                (source->Scope().Get() == &scope || source->ContainsRef(Ref<Object>(&scope))))
                return true;
        }
        return false;
    }

    SampleVariant _game;
    ClientDriver client;
    Ref<GameplayManager> gameplay;
    Ref<Ship> player;
};

TEST_F(Kills, TheBarShowsAtTheFirstHitOnHitPointsAndTheSeventhShotKillsExplodesDropsLootAndCounts) {
    ASSERT_TRUE(player);
    // One shot of the nose gun on a sturdy probe gives the unit.
    const Ref<Ship> gauge = Launch(1000);
    float shot = 0;
    gauge->Body()->DamageEvent.Add(this, [&](Body&, const BodyDamageInfo& info) {
        if (shot == 0)
            shot = info.Damage.Value;
    });
    client.WaitUntil([&] { return shot > 0; }, 3);
    ASSERT_GT(shot, 0);
    gauge->Body()->DamageEvent.RemoveAll(this);
    gauge->Body()->Kill(DamageReason::Destroy);
    client.Run(0.5f);

    const int killsBefore = gameplay->Context()->Score()->Kills();
    const int lootBefore = Active(*AppController::Pool()->CollictablesPool());
    const Ref<Ship> enemy = Launch(shot);
    Ref<SceneObject> bar;
    for (const Ptr<SceneObject>& child : enemy->Node().Children())
        if (child->Name() == "bar")
            bar = child;
    ASSERT_TRUE(bar);
    int hits = 0;
    enemy->Body()->DamageEvent.Add(this, [&](Body&, const BodyDamageInfo&) { ++hits; });
    // The blast that bursts at the enemy's place as it dies, which the stage then scrolls on with the ground.
    bool died = false;
    Ref<HitBase> blast;
    enemy->Body()->DeathEvent.Add(this, [&](Body& body, DamageReason, bool) {
        died = true;
        for (const Ref<HitBase>& hit : Blasts())
            if ((hit->Node().Position() - body.Node().Position()).Length() < 1e-3f)
                blast = hit;
    });
    // Whether the bar shows, by the shots taken so far.
    std::map<int, bool> shown;
    client.WaitUntil(
        [&] {
            shown[hits] = bar->IsActive();
            return enemy->Body()->IsDead();
        },
        5);
    ASSERT_TRUE(enemy->Body()->IsDead());
    EXPECT_EQ(hits, 7) << "two shots on the shield, five on the hit points";
    EXPECT_FALSE(shown[0]);
    EXPECT_FALSE(shown[2]) << "shots on the shield show no bar";
    EXPECT_TRUE(shown[3]) << "the third shot shows it";
    EXPECT_TRUE(shown[6]);

    // It bursts where it died, with its blast from the hit pool and its explosion heard.
    ASSERT_TRUE(died);
    ASSERT_TRUE(blast) << "a blast bursts at the enemy's place";
    EXPECT_EQ(std::ranges::count(Blasts(), blast), 1) << "and still shows a frame later";
    EXPECT_TRUE(Sounding("explosion_fx", *enemy->Body())) << "its death sound plays";
    enemy->Body()->DeathEvent.RemoveAll(this);
    client.Run(0.5f);
    EXPECT_EQ(gameplay->Context()->Score()->Kills(), killsBefore + 1);
    EXPECT_GT(Active(*AppController::Pool()->CollictablesPool()), lootBefore) << "its coins lie on the field";
}

TEST_F(Kills, AFloatingBarShowsNoHitPointsFromTheFrameOfItsTargetsDeath) {
    ASSERT_TRUE(player);
    const Ref<Ship> enemy = Launch(100);
    player->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
    client.Run(0.5f);
    Body& body = *enemy->Body();
    const Ref<HealthBar> bar = enemy->Node().GetComponentInChildren<HealthBar>(Inactive::Include);
    ASSERT_TRUE(bar && bar->BarObject());
    body.ApplyDamage({DamageType::Base, body.Shield + body.HitpointsMax() * 0.8f}, {}, true, DamageReason::Damage,
                     nullptr);
    client.Run(0.1f);
    ASSERT_TRUE(bar->Node().IsActiveInHierarchy()) << "a fifth is left and shown";
    bool shownAtDeath = true;
    body.DeathEvent.Add(this, [&](Body&, DamageReason, bool) { shownAtDeath = bar->Node().IsActiveInHierarchy(); });
    body.ApplyDamage({DamageType::Base, body.HitpointsMax()}, {}, true, DamageReason::Damage, nullptr);
    ASSERT_TRUE(body.IsDead());
    client.Run(1.0f / 60);
    EXPECT_FALSE(bar->Node().IsActiveInHierarchy()) << "shown at death: " << shownAtDeath;
}

// Whatever a listener destroys at once, from inside the hit or the death it is told of, the battle flies on.
TEST_F(Kills, WhatAListenerDestroysAtOnceFromAHitOrADeathLeavesTheBattleFlying) {
    ASSERT_TRUE(player);
    struct Case {
        const char* Name;
        float Sturdiness; // In shots: a tenth dies of the first.
        bool EnemyGoes;
        std::function<void(const Ref<Ship>&)> Arm;
    };
    const auto destroyOnHit = [this](const Ref<Ship>& enemy) {
        enemy->Body()->DamageEvent.Add(this, [](Body& body, const BodyDamageInfo&) { body.Node().DestroyNow(); });
    };
    const auto destroyOnDeath = [this](const Ref<Ship>& enemy) {
        enemy->Body()->DeathEvent.Add(this, [](Body& body, DamageReason, bool) { body.Node().DestroyNow(); });
    };
    const auto destroyTheBullet = [this](const Ref<Ship>& enemy) {
        enemy->Body()->DamageEvent.Add(this, [](Body&, const BodyDamageInfo& info) {
            if (const Ref<Component> bullet = info.Dealer.As<Component>())
                bullet->Node().DestroyNow();
        });
    };
    const auto rammed = [this](const Ref<Ship>& enemy) {
        player->Body()->DamageEvent.Add(this, [](Body& body, const BodyDamageInfo&) { body.Node().DestroyNow(); });
        enemy->Node().SetPosition(player->Node().Position());
    };
    const Case cases[] = {
        {"the enemy from its death event", 0.1f, true, destroyOnDeath},
        {"the enemy from its damage event on the killing shot", 0.1f, true, destroyOnHit},
        {"the bullet from the enemy's damage event", 1000, false, destroyTheBullet},
        {"the enemy from its damage event", 1000, true, destroyOnHit},
        // Last: the battle goes on without the player's ship.
        {"the player's ship from its own damage event, rammed", 1000, false, rammed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(player);
        const Ref<Ship> enemy = Launch(c.Sturdiness);
        const Ref<SceneObject> node(&enemy->Node());
        c.Arm(enemy);
        // Whether the case was reached at all: a probe that no shot meets fails the wait.
        int hits = 0;
        bool died = false;
        if (enemy) {
            enemy->Body()->DamageEvent.Add(this, [&](Body&, const BodyDamageInfo&) { ++hits; });
            enemy->Body()->DeathEvent.Add(this, [&](Body&, DamageReason, bool) { died = true; });
        }
        client.WaitUntil([&] { return hits > 0 || died; }, 4);
        client.Run(0.5f);
        EXPECT_EQ(!node, c.EnemyGoes);
        if (enemy) {
            enemy->Body()->DamageEvent.RemoveAll(this);
            enemy->Body()->DeathEvent.RemoveAll(this);
            enemy->Body()->Kill(DamageReason::Destroy);
        }
    }
    EXPECT_FALSE(player) << "rammed, the player's ship went at once";
    client.Run(1);
}

} // namespace
} // namespace corvane
