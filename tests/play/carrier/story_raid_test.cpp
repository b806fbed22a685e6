#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"
#include "support/client/screen_ways.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A pilot who has flown the story up to its last mission and raised the core to level 2, which opens the story's
// raid: its point on chapter 2's map searches a rival's carrier, whose briefing flies the raid as the story's.
class StoryRaid : public testing::Test {
protected:
    StoryRaid() {
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            CompletedUpTo(model, 13, ClientDriver::Epoch);
            model.player->CoreLevel = 2;
        };
        client.Boot();
        CloseGreetings(client);
    }

    static Ref<WindowManager> Windows() { return AppController::Window().As<WindowManager>(); }
    template <class T>
    static Ref<T> OpenScreen() {
        const Ref<T> screen = Windows()->CurrentScreen().As<T>();
        return screen && screen->State() == WindowState::Open ? screen : nullptr;
    }
    static Ref<StoryMapNode> NodeOf(int32_t number) {
        const Ref<SceneController> controller = AppController::Scene()->Controller();
        const Ref<SubScene> scene = controller ? controller->FindSubScene(controller->ActiveSubScene()) : nullptr;
        if (!scene)
            return nullptr;
        for (const Ref<StoryMapNode>& node : scene->Node().GetComponentsInChildren<StoryMapNode>())
            if (node && node->Number() == number)
                return node;
        return nullptr;
    }
    static Ptr<ModePointData> Point(int32_t number) {
        return AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(number);
    }
    int32_t Energy() {
        int32_t value = 0;
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(
            uid, [&](Turn& turn) { value = Wallet::Count(turn, ResourceId(ConfigUtils::IdOf("currencies/Energy"))); });
        return value;
    }

    ClientDriver client;
};

// Play opens the map on the raid, the next point; its tap finds the story's own Easy carrier, whose briefing shows
// the point's price and the carrier's loot; play pays 5 energy and flies the story's raid, and its victory ends the
// story.
TEST_F(StoryRaid, TheStorysRaidPointBriefsAStoryCarrierAndFliesIt) {
    ASSERT_TRUE(Point(14));
    EXPECT_EQ(Point(14)->Config()->PointType, ModePointType::Carrier);
    EXPECT_FALSE(Point(14)->IsLockedByCoreLevel());
    EXPECT_FALSE(Point(14)->IsLockedByPoint());
    client.Tap("PLAY");
    client.WaitUntil([] { return OpenScreen<StoryMapWindow>() && NodeOf(14); }, 20);
    client.Run(1);
    client.Tap(Ref<SceneObject>(&NodeOf(14)->Node()));
    client.WaitUntil([] { return bool(OpenScreen<PVPBriefingWindow>()); }, 20);
    client.Run(0.5f);

    const Ref<PVPBriefingWindow> briefing = OpenScreen<PVPBriefingWindow>();
    const Ptr<PVPBriefingWindow::Data> data = briefing->WindowData();
    EXPECT_EQ(data->RadarData->Mode, MechanicConfig::Instance()->StoryModeConfig.Id());
    EXPECT_EQ(data->RadarData->Point, 14);
    EXPECT_EQ(data->RadarData->Complexity, MissionComplexity::Easy) << "never flown";
    EXPECT_EQ(data->Carrier.Gold, 120) << "the story's own carrier, not the raid mode's";
    EXPECT_EQ(briefing->RewardSlots().size(), 2u) << "the carrier's coins and tech points; chapter 2 gives no star";
    EXPECT_EQ(briefing->Node().Find("Safe/Footer/Row/Play/Content/Text")->GetComponent<Label>()->Text(),
              "Play <size=17><sprite=2></size> 5");

    const int32_t before = Energy();
    client.Tap("Safe/Footer/Row/Play");
    const Ref<GameplayManager> battle = AppController::Gameplay();
    client.WaitUntil([&] { return battle->Data() && battle->Data()->State == GameplayState::Started; }, 30);
    EXPECT_EQ(Energy(), before - 5);
    ASSERT_TRUE(battle->Options() && battle->Options()->Point);
    EXPECT_EQ(battle->Options()->Point->Number(), 14) << "the story's point";
    EXPECT_TRUE(battle->Options()->Carrier) << "against the carrier found";

    // The lone Bastion falls; back in the lobby the debriefing tells of the raid and the point holds its star.
    Pilot pilot(client);
    ASSERT_TRUE(pilot.FlyUntil([&] { return battle->Data()->State != GameplayState::Started; }, 240));
    pilot.Lift();
    ASSERT_EQ(battle->Data()->State, GameplayState::Completed);
    client.WaitUntil([] { return bool(OpenScreen<DebriefingScreen>()); }, 60);
    client.WaitUntil([] { return Point(14)->Stars() >= 1; }, 20);
    EXPECT_EQ(AppController::Mode()->Progress(), 14) << "the story is flown to its end";
}

} // namespace
} // namespace corvane
