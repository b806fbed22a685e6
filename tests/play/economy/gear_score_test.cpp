#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/gear/gear_score_helper.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/modes/carrier_mode.h"
#include "local_server/carrier/matchmaking.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

// The sample's Kestrel at level 1 has 100 hit points and a damage multiplier of 1 for the gear score, and its rank
// adds half the base's damage multiplier; the base DPS of level 1 is 10. Plating adds 10 hit points at level 1.

namespace corvane {
namespace {

class GearScore : public testing::Test {
protected:
    GearScore() { client.ServerSetup.AllowsCheats = true; }

    static Ptr<ShipPreset> Preset() {
        const Ptr<ItemConfig> config = ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf("ships/Kestrel"));
        const Ptr<ItemData> item = AppController::Item()->Item(*config);
        const auto ship = Make<ShipData>(config.As<ShipConfig>(), false);
        ship->SetLevel(item->Level);
        ship->SetRank(item->Rank);
        return Make<ShipPreset>(ship, Make<SlotList>());
    }

    ClientDriver client;
};

TEST_F(GearScore, UpgradingATechnologyRaisesTheShipsScore) {
    client.Boot();
    EXPECT_EQ(GearScoreHelper::GetShipBaseDps(1), 10);
    EXPECT_EQ(GearScoreHelper::GetShipBaseDps(5), 40) << "a level without a row takes the last";
    EXPECT_EQ(GearScoreHelper::GetPlayerShipGearScore(*Preset()), 1500) << "10 x (1 + 0.5) x 100";

    bool added = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddCurrency(
        30, ResourceId(ConfigUtils::IdOf("currencies/TechPoints")), {Owner::None(), [&] { added = true; }}));
    client.WaitUntil([&] { return added; });
    const Ptr<TechnologyConfig> plating =
        ResourceSystem::Load<TechnologyConfig>(ConfigUtils::IdOf("technologies/Plating"));
    bool upgraded = false;
    AppController::Technology()->UpgradeTechnology(*plating, false, {Owner::None(), [&] { upgraded = true; }});
    client.WaitUntil([&] { return upgraded; });
    ASSERT_EQ(AppController::Technology()->GetData(*plating)->Value, 1);
    EXPECT_EQ(GearScoreHelper::GetPlayerShipGearScore(*Preset()), 1650) << "10 x (1 + 0.5) x 110";

    const PvPComplexityInfo* hard = GearScoreHelper::GetComplexityInfo(PvPComplexity::Hard);
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->Title, "pvp_complexity_hard");
    EXPECT_EQ(GearScoreHelper::GetComplexityInfo(PvPComplexity::None), nullptr);
}

// The Wasp at level 1 adds 20 hit points to the base, and its effects add 10 hit points and half the base's damage
// multiplier: 10 x (1 + 0.5 + 0.5) x (100 + 20 + 10). Were one effect to feed the next, the multiplier would be 2.25.
TEST_F(GearScore, ADronesStatsAndEffectsCountFromTheSameBaseAndAPresetWithoutAShipScoresNothing) {
    client.Boot();
    const auto slots = Make<SlotList>(*ShipManagerConfig::Instance());
    const Ptr<ItemData> wasp =
        AppController::Item()->Item(*ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf("drones/Wasp")));
    ASSERT_TRUE(slots->SetItemToSlot(1, wasp, nullptr));
    const Ptr<ShipPreset> kestrel = Preset();
    const auto withDrone = Make<ShipPreset>(kestrel->Ship(), slots);
    EXPECT_EQ(GearScoreHelper::GetPlayerShipGearScore(*withDrone), 2600);
    EXPECT_FLOAT_EQ(GearScoreHelper::GetPlayerStats(*withDrone).DamageMultiplier, 2);

    const auto noShip = Make<ShipPreset>(nullptr, slots);
    EXPECT_EQ(GearScoreHelper::GetPlayerShipGearScore(*noShip), 0);
    EXPECT_EQ(GearScoreHelper::GetPlayerStats(*noShip), ParamValues::Zero);
}

// With the sample's turret DPS off, a turret adds its multiplier of 1 to the DPS sum; the core adds nothing here.
TEST_F(GearScore, APlatformScoresItsTurretsHitPointsTimesTheirDpsAndItsDevicesAndACarrierSumsThem) {
    client.Boot();
    const auto turret = ResourceSystem::Create<TurretConfig>("turrets/ProbeGearTurret");
    turret->GearScoreHitpointsByLevel.emplace().push_back(TurretHitpointsByLevel{.CoreLevel = 2, .Hitpoints = 100});
    const auto geometry = ResourceSystem::Create<PlatformConfig>("platforms/ProbeGearGeometry");
    geometry->GearScoreDevicesDps = 3;
    const auto stats = ResourceSystem::Create<PlatformStatsConfig>("platform_stats/ProbeGearStats");
    const std::vector<Ptr<TurretConfig>> turrets{turret, nullptr, turret};

    EXPECT_FLOAT_EQ(GearScoreHelper::CalcPlatformGearScore(*geometry, *stats, turrets, 2, 0), (100 + 100) * (2 + 3));
    EXPECT_FLOAT_EQ(GearScoreHelper::CalcPlatformHitpoints(*stats, turrets, 2, 0, Rank::C), 200);
    EXPECT_FLOAT_EQ(GearScoreHelper::CalcPlatformGearScore(*geometry, *stats, turrets, 3, 0), 0 * (2 + 3))
        << "no hit-point row for that core level";

    CarrierDescriptor carrier;
    carrier.CoreLevel = 2;
    PlatformDescriptor counted{.Geometry = ResourceId(geometry->ConfigId()), .Stats = ResourceId(stats->ConfigId())};
    counted.Turrets =
        std::vector<ResourceId>{ResourceId(turret->ConfigId()), ResourceId(), ResourceId(turret->ConfigId())};
    PlatformDescriptor unloaded{.Geometry = ResourceId(geometry->ConfigId()), .Stats = ResourceId(12345)};
    carrier.Platforms = std::vector<PlatformDescriptor>{counted, PlatformDescriptor{}, counted};
    EXPECT_EQ(GearScoreHelper::GetCarrierGearScore(carrier), 2 * 1000);
    client.AllowLog("12345");
    carrier.Platforms->push_back(unloaded);
    EXPECT_EQ(GearScoreHelper::GetCarrierGearScore(carrier), 2 * 1000)
        << "a platform whose stats do not load counts nothing";

    // The sample's band for the new pilot's progress: normal from a ratio of 0.8, hard from 1.2, nightmare from 1.6.
    for (const auto& [player, expected] :
         {std::pair{2000.0f, PvPComplexity::Easy}, {1000.0f, PvPComplexity::Normal}, {0.0f, PvPComplexity::Nightmare}})
        EXPECT_EQ(GearScoreHelper::GetCarrierComplexity(player, &carrier), expected) << player;

    client.AllowLog("No carrierDescriptor");
    EXPECT_EQ(GearScoreHelper::GetCarrierComplexity(1000, nullptr), PvPComplexity::Easy);
    EXPECT_EQ(client.Lines.Count("No carrierDescriptor"), 1);
}

// A new pilot's raid from the radar, and the revenge that follows the first raid on it, fly the raid point's weakest
// made-up carrier, the one offered at Easy: it reads Easy to the starting ship, as the radar offers it. The stronger
// ones are matched only once the core has grown.
TEST_F(GearScore, TheRadarsEasyCarrierReadsEasyToANewPilot) {
    client.Boot();
    const float pilot = static_cast<float>(GearScoreHelper::GetPlayerShipGearScore(*Preset()));
    ASSERT_EQ(pilot, 1500);
    const auto options =
        ResourceSystem::Load<CarrierModePointOptionsConfig>(ConfigUtils::IdOf("carrier_point_options/RaidTargets"));
    ASSERT_TRUE(options && options->CarrierInfos);
    int easy = 0;
    for (const Ptr<CarrierModePointOptionsConfig::CarrierInfo>& info : *options->CarrierInfos) {
        if (info->Complexity != MissionComplexity::Easy)
            continue;
        ++easy;
        const CarrierDescriptor carrier =
            Matchmaking::CarrierOf(info->FakeCarrierDescriptor.value_or(FakeCarrierDescriptor()), info->CoreLevel);
        EXPECT_EQ(GearScoreHelper::GetCarrierComplexity(pilot, &carrier), PvPComplexity::Easy)
            << "scored " << GearScoreHelper::GetCarrierGearScore(carrier);
    }
    EXPECT_EQ(easy, 1);
}

} // namespace
} // namespace corvane
