#include "base/format.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/transition_multiplier_value.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/body_helpers.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_zones.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A boss stage of the sample's ships, run by the real stage controller in the booted client with its pools and its
// spawn queue. The battle itself is left out: the stage is shifted by hand, as the battle would each frame.
class StageRun : public testing::Test, public Object, public IStageState {
protected:
    StageRun() {
        Client.Boot();
        Script = Make<MissionStageConfig>();
        Script->Length = 200;
        Script->ShipPrefabs = {Template("scout"), Template("dreadnought")};
        const auto ship = [](float x, float y, int32_t prefab, std::string tag = {}, std::string waitFor = {}) {
            SpawnShipConfig entry;
            entry.Data.Position = {x, y, 0};
            entry.Data.PrefabId = prefab;
            entry.Tag = std::move(tag);
            if (!waitFor.empty())
                entry.Data.CustomData = {{{.Command = SpawnPointCustomCommand::WaitForTargetDeath, .Params = waitFor}}};
            return entry;
        };
        Script->Ships = {ship(0, 20, 0), ship(2, 22, 0), ship(0, 50, 1), ship(-3, 52, 0, {}, "dreadnought"),
                         ship(3, 80, 0, {}, "dreadnought")};
        Script->TriggersBossFight.emplace(1);
        TriggerBossFightConfig& zone = Script->TriggersBossFight->front();
        zone.SetPosition(50);
        zone.ZoneSize = 20;
        zone.EnemyTags = {{"dreadnought"}};
        zone.DisableBossMusic = true;
        Data->BackgroundSpeed = Make<TransitionMultiplierValue>();
        Data->BackgroundSpeed->BaseValue = 0.8f;
        AppController::Gameplay()->SetData(Data);
        AppController::Network()->Objects().ObjectSpawnEvent.Add(this, [this](Ref<SceneObject> object) {
            if (const Ref<Ship> ship = object ? object->GetComponent<Ship>() : nullptr)
                Ships.push_back(ship);
        });
        Controller = SceneObject::Create("stage")->AddComponent<StageController>();
        Controller->SetData(*this, nullptr);
    }
    ~StageRun() override {
        Controller->Node().DestroyNow();
        AppController::Gameplay()->SetData(nullptr);
    }

    // A stage template of the sample by its name.
    static SceneObjectLink Template(std::string_view name) {
        return SceneObjectLink(
            AssetId<SceneObject>(AssetResolver::MakeId(Args("Assets/Bundles/common/stages/{0}.template", name))));
    }

    // The id under which the registry pairs the ship with the partner's copy.
    static uint64_t EnemyIdOf(const Ship& ship) {
        const Ref<NetworkId> id = ship.Node().GetComponent<NetworkId>();
        return id ? id->EnemyId : 0;
    }

    Ptr<MissionStageConfig> StageConfig() const override { return Script; }
    int32_t Level() const override { return 3; }
    MissionComplexity Complexity() const override { return MissionComplexity::Normal; }
    bool FirstPass() const override { return true; }
    bool Coop() const override { return false; }
    ConfigId<ModeConfig> ModeId() const override { return ConfigId<ModeConfig>(); }
    bool IsTeamUp(MissionComplexity) const override { return false; }
    // Zone numbers in the upper 16 bits, as both clients count them.
    uint64_t NextEnemyShipUID() override { return (static_cast<uint64_t>(_zone) << 48) + ++_ship; }
    void ZoneStart() override {
        ++_zone;
        _ship = 1;
    }
    void ZoneEnd() override {}

    ClientDriver Client;
    Ptr<MissionStageConfig> Script;
    Ptr<GameplayData> Data = Make<GameplayData>();
    Ref<StageController> Controller;
    std::vector<Ref<Ship>> Ships;

private:
    uint64_t _zone = 0;
    uint64_t _ship = 0;
};

TEST_F(StageRun, StageShipsComeThroughTheSpawnQueueAtTheTopEdgeWithTheirIdsAndWatchers) {
    Controller->Shift(20.5f, 0);
    ASSERT_EQ(Ships.size(), 1u) << "a request made while the queue is idle completes inside the call";
    const float top = GameCamera::ScreenRect().YMax();
    EXPECT_NEAR(Ships[0]->Node().Position().y, top + 0.5f, 1e-4) << "as far above the edge as the stage overshot";
    EXPECT_NEAR(Ships[0]->Node().Position().x, 0, 1e-4);
    Controller->Shift(2, 0);
    ASSERT_EQ(Ships.size(), 2u);
    EXPECT_EQ(EnemyIdOf(*Ships[0]), 1u);
    EXPECT_EQ(EnemyIdOf(*Ships[1]), 2u);

    // The boss's zone opens at its entry. These ships have no ship config yet, so nothing counts the boss as alive: the
    // zone is passed at once, and the gunner inside it is dropped with the rest of the zone.
    Client.AllowLog("StageZoneBoss.OnCreate() no enemies with this tags");
    Controller->Shift(30, 0);
    ASSERT_EQ(Ships.size(), 3u);
    EXPECT_EQ(EnemyIdOf(*Ships[2]), 3u) << "the boss's entry runs before its zone opens at the same place";
    EXPECT_EQ(Controller->CurrentZone(), nullptr);

    Controller->Shift(30, 0);
    ASSERT_EQ(Ships.size(), 4u);
    const Ref<WaitForTargetDeath> watcher = Ships[3]->Node().GetComponent<WaitForTargetDeath>();
    ASSERT_TRUE(watcher);
    EXPECT_EQ(watcher->Tags, (std::vector<std::string>{"dreadnought"}));
    EXPECT_FALSE(Ships[2]->Node().GetComponent<WaitForTargetDeath>());
}

} // namespace
} // namespace corvane
