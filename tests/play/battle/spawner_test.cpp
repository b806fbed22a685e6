/*
 * Runs spawners in a single-player network game and checks their rate, the turn of their templates
 * and the ids they give out. The fixture's listener collects each spawned object, Make builds a
 * configured spawner, and the test compares the shots counted with the objects that really
 * appeared.
 */
#include "game/model/battle/weapons/spawner.h"

#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

SceneObjectLinkSafe Sample(std::string_view name) {
    return SceneObjectLinkSafe(AssetId<SceneObject>(
        AssetResolver::MakeId(std::string("Assets/Bundles/common/battle/weapons/") + std::string(name) + ".template")));
}

class Spawners : public testing::Test, public Object {
protected:
    Spawners() {
        Client.Boot();
        AppController::Network()->StartGame({.SinglePlayer = true});
        AppController::Network()->Objects().ObjectSpawnEvent.Add(
            {this, [this](Ref<SceneObject> object) { Spawned.push_back(object); }});
    }

    // Two templates in turn, one every two seconds, from anywhere.
    Ref<Spawner> Make(uint64_t idBase, float fireLength) {
        const Ref<SceneObject> node = SceneObject::Create("spawner");
        // The node stays inactive while the fields are filled in, so that the component becomes
        // active with its full setup.
        node->SetActive(false);
        const Ref<Spawner> spawner = node->AddComponent<Spawner>();
        spawner->FireRate = 0.5f;
        spawner->RandomShip = false;
        spawner->ShipPrefabLinks = {Sample("drone_scout"), Sample("drone_mine")};
        spawner->FireStartDelay = 0;
        spawner->FireLength = fireLength;
        // Much longer than the runs below, so that each spawner is seen for a single burst.
        spawner->FireInterval = 100;
        spawner->OffscreenShooting = true;
        spawner->NetworkSpawn = true;
        spawner->UniqueNetworkEnemyId = idBase;
        node->SetActive(true);
        spawner->Init(nullptr, BodyLayer::NormalEnemy);
        return spawner;
    }

    ClientDriver Client;
    std::vector<Ref<SceneObject>> Spawned;
};

TEST_F(Spawners, ABurstSpawnsAtItsRateInTurnAndEnemyIdsRunOnFromTheTemplatesBase) {
    constexpr uint64_t base = uint64_t(1) << 40;
    const Ref<Spawner> first = Make(base, 5);
    // At half a shot a second, a burst of 5 seconds fires at 0, 2 and 4; the next shot would fall
    // at 6.
    Client.Run(5.5f);
    ASSERT_EQ(Spawned.size(), 3u) << "at 0, 2 and 4 s";
    EXPECT_EQ(first->ShootsFired, 3);
    EXPECT_EQ(Spawned[0]->Name().find("scout") != std::string::npos, true);
    EXPECT_EQ(Spawned[1]->Name().find("mine") != std::string::npos, true);
    EXPECT_EQ(Spawned[2]->Name().find("scout") != std::string::npos, true);

    // Another spawner with the same base asks for the ids already spawned: each counts as a shot, none spawns again.
    const Ref<Spawner> again = Make(base, 3);
    // Three seconds hold the shots at 0 and 2, which ask for base and base + 1, both taken by the
    // first spawner.
    Client.Run(3.5f);
    EXPECT_EQ(again->ShootsFired, 2);
    EXPECT_EQ(Spawned.size(), 3u);

    // From the next id on, they are new.
    const Ref<Spawner> next = Make(base + 3, 1);
    // The first burst used base to base + 2, so base + 3 is free; one second leaves room for the
    // shot at 0 alone.
    Client.Run(1.5f);
    EXPECT_EQ(next->ShootsFired, 1);
    EXPECT_EQ(Spawned.size(), 4u);
}

} // namespace
} // namespace corvane
