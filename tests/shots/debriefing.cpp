/*
 * Flies a story mission to a forced end and pictures the debriefing that follows, once for a
 * victory and once for a defeat. The fixture boots a client on an account with point 1 behind it,
 * and Fly brings either test to the debriefing screen. From there the victory goes through a
 * rewards popup to the final screen, while the defeat is pictured directly.
 */
#include "engine/animation/animation_player.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "local_server/modes/mode_progress.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Null while another screen, or none, is current, so it serves both as a lookup and as a condition
// to wait on.
Ref<DebriefingWindow> Debriefing() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return Ref<DebriefingWindow>(dynamic_cast<DebriefingWindow*>(screen.Get()));
}

// Matches a popup in the opened list whatever its state, and gives null once it has left that
// list.
Ref<CommonRewardsPopup> Popup() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
            return popup;
    return nullptr;
}

// Story point 2 at Easy, after point 1, ended at once by the development aid.
class DebriefingShots : public testing::Test, public Object {
protected:
    DebriefingShots() {
        // The hook must be set before Boot to shape the account that the client starts with.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            ServerData::Mode& story = ModeProgress::Record(model, StoryId(), ClientDriver::Epoch);
            auto point = Make<ServerData::MapModePoint>();
            point->number = 1;
            point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
            point->count = 1;
            story.points->push_back(point);
        };
        client.Boot();
    }

    void Fly(bool victory) {
        bool started = false;
        // The callback writes to a local by reference, so Fly has to wait for the answer before it
        // goes on.
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 2, .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool, uint64_t) { started = true; }});
        client.WaitUntil([&] { return started; });
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        // Data may still be null just after the start is answered, so it is tested before its
        // state. The game is stopped only once it has really started.
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
        gameplay->DebugStopGame(victory);
        client.WaitUntil([] { return Debriefing() != nullptr; }, 30);
    }

    ClientDriver client;
};

TEST_F(DebriefingShots, Victory) {
    Fly(true);
    client.Run(2);
    Shot("debriefing-cards");
    const Ref<CommonRewardsPopup> popup = Popup();
    ASSERT_TRUE(popup);
    client.Tap(Ref<SceneObject>(popup->Node().Find("Tap")));
    // The popup has to leave the opened list before the screen under it is pictured.
    client.WaitUntil([] { return !Popup(); });
    client.Run(3);
    Shot("debriefing-victory");
}

TEST_F(DebriefingShots, Defeat) {
    Fly(false);
    client.Run(2);
    Shot("debriefing-defeat");
}

} // namespace
} // namespace corvane
