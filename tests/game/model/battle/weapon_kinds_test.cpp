#include "effects/effects_fixture.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/gun.h"
#include "game/model/battle/weapons/spawner.h"
#include "held_assets.h"
#include "support/coop/solo_network.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Records each spawn request and reports it done at once, spawning nothing.
class RecordingNetwork final : public SoloNetwork {
public:
    // Filled together: index i in Requests and in Sent belongs to the same call.
    std::vector<SpawnData> Requests;
    std::vector<bool> Sent;

    void Spawn(SpawnData request, bool network) override {
        // Called before the move, while the request still holds its callback. The spawner's shot
        // count in the last test depends on this report.
        request.CallSpawnCallback(true, nullptr);
        Requests.push_back(std::move(request));
        Sent.push_back(network);
    }
};

class WeaponKindsTest : public EffectsFixture {
protected:
    // PlayerShip writes into this data, so it must be set before a test body runs.
    WeaponKindsTest() { Gameplay->SetData(Make<GameplayData>()); }

    // A weapon that starts its burst in the first step and fires it once.
    template <class T>
    Ref<T> Arm(const Ref<Body>& owner, const std::function<void(T&)>& setup) {
        const Ref<SceneObject> node = SceneObject::Create("kind");
        // A point on the screen. The drop test moves its weapons to y = 500 to get off it.
        node->SetPosition({50, 50, 0});
        const Ref<T> weapon = node->AddComponent<T>();
        weapon->FireStartDelay = 0;
        weapon->FireLength = 0;
        weapon->MaxShootsAtOnce = 1;
        // After the defaults, so that a test can replace them, and before Init, so that the weapon
        // is armed with the final values.
        setup(*weapon);
        weapon->Init(owner, BodyLayer::NormalEnemy);
        return weapon;
    }

    Ref<Ship> PlayerShip() {
        // Kept inactive until the ship component is added and prepared; activated earlier, the
        // body would go live without its ship.
        const Holders player = SpawnHolders({.Inactive = true});
        const Ref<Ship> ship = player.Object.Node->AddComponent<Ship>();
        ship->OnPrepare();
        Activate(player.Object, BodyLayer::LocalPlayer);
        Gameplay->Data()->PlayerShip = ship;
        return ship;
    }
};

TEST_F(WeaponKindsTest, AnEffectorGivesItsBonusesToItsOwnerOrToTheLivingPlayer) {
    const Ptr<BonusConfig> bonus = Bonus({Record<ParamValuesEffectConfig>()});
    const std::vector<BonusConfigLink> bonuses{BonusConfigLink(bonus)};
    const Holders owner = SpawnHolders();
    const Ref<Ship> player = PlayerShip();

    Arm<Effector>(owner.Object.Body, [&](Effector& e) { e.Bonuses = bonuses; });
    Steps();
    EXPECT_EQ(owner.Bonuses->Bonuses().size(), 1u);
    EXPECT_TRUE(player->BonusHolder()->Bonuses().empty());

    // The second effector differs from the first in ApplyToPlayer alone, so the owner must stay at
    // the one bonus it already has.
    Arm<Effector>(owner.Object.Body, [&](Effector& e) {
        e.Bonuses = bonuses;
        e.ApplyToPlayer = true;
    });
    Steps();
    EXPECT_EQ(owner.Bonuses->Bonuses().size(), 1u) << "the owner gets nothing more";
    EXPECT_EQ(player->BonusHolder()->Bonuses().size(), 1u);

    player->Body()->ChangeHitpoints(0); // Dead, and not yet taken away.
    ASSERT_TRUE(player->Body()->IsDead());
    // Read after the death, so the last check measures what the third effector adds, whatever the
    // death itself did to the bonuses.
    const size_t before = player->BonusHolder()->Bonuses().size();
    Arm<Effector>(owner.Object.Body, [&](Effector& e) {
        e.Bonuses = bonuses;
        e.ApplyToPlayer = true;
    });
    Steps();
    EXPECT_EQ(player->BonusHolder()->Bonuses().size(), before) << "a dead player's ship gets nothing";
}

TEST_F(WeaponKindsTest, ACollectableWeaponDropsOnlyOnScreenUnlessItMayShootOffIt) {
    const Ptr<CollectableMaker> maker = ResourceSystem::Create<CollectableMaker>("Drops/D1", 7001);
    // The second link is empty and has to be passed over: two links, one drop.
    const std::vector<CollectableMakerLink> drops{CollectableMakerLink(maker), CollectableMakerLink()};

    Arm<CollectableWeapon>(nullptr, [&](CollectableWeapon& w) { w.Collectables = drops; });
    Steps();
    EXPECT_EQ(StandIns->Drops, 1) << "one drop for the maker that exists";

    for (const bool offscreen : {false, true})
        Arm<CollectableWeapon>(nullptr, [&](CollectableWeapon& w) {
            w.Node().SetPosition({50, 500, 0});
            w.OffscreenShooting = offscreen;
            w.Collectables = drops;
        });
    // The total goes from 1 to 2 for two weapons off the screen, so one of them dropped and the
    // other held back.
    Steps();
    EXPECT_EQ(StandIns->Drops, 2);
}

// A rate of 0 makes the interval endless and the due count inf / inf; a huge rate makes it larger than any int.
// Both were cast to int unclamped, which the sanitizer build stops at.
TEST_F(WeaponKindsTest, ASpawnerCountsItsDueShipsSafelyAtARateOfZeroAndAtAHugeOne) {
    for (const float rate : {0.0f, 1e12f}) {
        const Ref<Spawner> spawner = Arm<Spawner>(nullptr, [&](Spawner& s) {
            s.FireRate = rate;
            s.FireLength = 1;
        });
        // Three steps of 0.02 s are well within the burst of 1 s, so the spawner must still be
        // firing. At 1e12 ships a second a single step amounts to 2e10, while an int ends near
        // 2.1e9.
        Steps(3);
        EXPECT_TRUE(spawner->IsFiring()) << "rate " << rate;
    }
}

TEST_F(WeaponKindsTest, ASpawnerLaunchesAtItsRateCyclingItsTemplatesAndNumberingItsNetworkedEnemies) {
    const Ptr<RecordingNetwork> network = Make<RecordingNetwork>();
    const Ptr<HeldAssets> assets = Make<HeldAssets>();
    // Both services have to be in place before the spawner is armed and begins to launch.
    AppController::Set(Service::Of<INetworkManager>(network));
    AppController::Set(Service::Of<IAssetManager>(assets));
    for (const uint32_t id : {31u, 32u}) {
        assets->Templates[id] = SceneObject::Create("craft " + std::to_string(id));
        assets->Templates[id]->SetActive(false);
    }
    const Ref<Spawner> spawner = Arm<Spawner>(nullptr, [&](Spawner& s) {
        s.FireRate = 10;
        s.FireLength = 100;
        // Replaces the limit of one from Arm, which would end the burst after the first craft.
        s.MaxShootsAtOnce = 0;
        s.RandomShip = false;
        s.NetworkSpawn = true;
        s.UniqueNetworkEnemyId = 500;
        s.ShipPrefabLinks = {SceneObjectLinkSafe(AssetId<SceneObject>(31)),
                             SceneObjectLinkSafe(AssetId<SceneObject>(32))};
    });
    Steps();
    ASSERT_EQ(network->Requests.size(), 1u) << "the first craft comes at once";
    // With the step already taken this makes one second, 50 steps of 0.02 s. Craft due at 0, 0.1
    // and so on to 0.9 s make ten, and one due at 1.0 s would be the eleventh. Rounding keeps a
    // quotient such as 49.999 from losing a step.
    Steps(static_cast<int>(std::lround(1.0f / Time::FixedDelta)) - 1);
    // Ten a second; the tenth may fall either side of the last step's rounding.
    ASSERT_GE(network->Requests.size(), 10u);
    ASSERT_LE(network->Requests.size(), 11u);
    // For example, the third request (i = 2) is back at craft 31 and carries the enemy id 502.
    for (size_t i = 0; i < network->Requests.size(); ++i) {
        const SpawnData& request = network->Requests[i];
        EXPECT_EQ(request.Prefab.Id().Id, i % 2 == 0 ? 31u : 32u) << i;
        EXPECT_EQ(request.UniqueEnemyId, 500u + i) << i;
        EXPECT_TRUE(network->Sent[i]) << i;
    }
    EXPECT_EQ(spawner->ShootsFired, static_cast<int32_t>(network->Requests.size())) << "each done spawn is a shot";
}

} // namespace
} // namespace corvane
