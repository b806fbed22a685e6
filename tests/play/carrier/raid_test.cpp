#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/slots/obstacle_slot.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "play/carrier/raid_fixture.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

using Raid = RaidFixture;

size_t Live(const std::vector<Ref<ObstacleSlot>>& obstacles) {
    return static_cast<size_t>(std::ranges::count_if(obstacles, [](const auto& o) { return o && !o->Dead(); }));
}

// The Hard carrier has all three sample platforms: each is built at its stage with its devices and turrets, every
// obstacle finds its config, and the raid can be left for the lobby.
TEST_F(Raid, TheFullCarrierBuildsItsThreePlatformsWithTheirDevicesAndCanBeLeft) {
    Start(MissionComplexity::Hard);
    ASSERT_EQ(carrier->Slots().size(), 3u);
    client.Run(2);
    const struct {
        size_t turrets, obstacles;
    } expected[] = {{3, 5}, {4, 7}, {3, 5}};
    for (size_t i = 0; i < 3; ++i) {
        const Ref<PlatformSlot> slot = carrier->Slots()[i];
        ASSERT_TRUE(slot && slot->Platform()) << "stage " << i;
        EXPECT_FALSE(slot->Dead()) << "stage " << i;
        EXPECT_EQ(slot->PendingSpawns(), 0) << "stage " << i;
        size_t turrets = 0;
        for (const Ref<TurretSlot>& turret : slot->Turrets())
            turrets += turret && turret->Turret() ? 1 : 0;
        EXPECT_EQ(turrets, expected[i].turrets) << "stage " << i;
        EXPECT_EQ(slot->Obstacles().size(), expected[i].obstacles) << "stage " << i;
        EXPECT_EQ(Live(slot->Obstacles()), expected[i].obstacles) << "every obstacle found its config, stage " << i;
    }

    // Nobody picks a stage, so the choice runs out and one is taken; the flight to it ends with the stage begun and
    // its timer running. The battle stays on the carrier: the stage never carries it off the screen.
    Pilot pilot(client);
    ASSERT_TRUE(pilot.FlyUntil([&] { return carrier->CurrentStage() > 0; }, 30)) << "a stage was taken";
    EXPECT_GT(carrier->TimeLeft(), 50);
    EXPECT_LE(carrier->TimeLeft(), 60);
    pilot.Fly(10);
    EXPECT_TRUE(battle->Carrier()) << "the carrier is still in the battle";
    EXPECT_EQ(battle->Data()->State, GameplayState::Started);

    // Left early, as the pause popup leaves it: the raid fails and the client goes back to the lobby.
    battle->MissionFailWithoutDelay(true, false);
    client.WaitUntil([&] {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               !AppController::Loading()->Active();
    });
}

// Closing the client mid-raid takes every turret and platform down with it: those are not the battle's deaths, so the
// closing sends no result for them and logs no error, though the mode they would report to is already gone.
TEST(RaidClosing, ClosingTheClientMidRaidSendsNoResultAndLogsNothingWrong) {
    const LogCapture lines; // Outlives the client, to hear its teardown.
    {
        const Object owner;
        ClientDriver client;
        client.ChecksMirror = false; // The client closes mid-raid: there is no fresh login to compare.
        client.Boot();
        const Ref<GameplayManager> battle = AppController::Gameplay();
        ASSERT_NO_FATAL_FAILURE(RaidFixture::StartRaid(client, owner, MissionComplexity::Hard));
        Pilot pilot(client);
        ASSERT_TRUE(pilot.FlyUntil([&] { return battle->Carrier()->CurrentStage() > 0; }, 30));
        pilot.Fly(2);
        ASSERT_EQ(lines.Count("SendIntermediateMissionResult"), 0) << "nothing was destroyed while the raid was played";
    }
    EXPECT_EQ(lines.Count("SendIntermediateMissionResult"), 0);
}

} // namespace
} // namespace corvane
