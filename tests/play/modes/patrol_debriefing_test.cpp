#include "game/presentation/screens/patrol/patrol_debriefing.h"

#include "engine/canvas/canvas_element.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/patrol/patrol_rating.h"
#include "support/client/client_driver.h"
#include "support/hands.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class T>
Ref<T> Screen() {
    return AppController::Window()->CurrentScreen().As<T>();
}

// Back from a patrol flight the lobby loads with the debriefing, which is drawn, fading in, while it still opens and
// the interface's input is locked for it. A tap on its Rating button in that first frame reaches the button once it
// has opened, as a later tap does.
TEST(PatrolDebriefingFlow, ATapOnTheRatingButtonInItsFirstDrawnFrameOpensTheLeaderboard) {
    ClientDriver client;
    client.Boot();
    std::optional<bool> started;
    AppController::Mode()->StartMission({.Mode = ConfigId<ModeConfig>(ConfigUtils::IdOf("patrol_modes/Patrol")),
                                         .Point = 1,
                                         .Complexity = MissionComplexity::Easy},
                                        std::nullopt, {Owner::None(), [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);
    gameplay->DebugStopGame(true);

    // The first frame in which the button is seen: the loading screen gone, the screen's content partly faded in.
    Ref<SceneObject> rating;
    client.WaitUntil(
        [&] {
            const Ref<PatrolDebriefingScreen> screen = Screen<PatrolDebriefingScreen>();
            rating = screen ? screen->Node().Find("Safe/Buttons/Rating") : nullptr;
            return rating && rating->IsActiveInHierarchy() && !AppController::Loading()->Active() &&
                   CanvasGroup::StateOf(rating.Get()).Alpha > 0;
        },
        60);
    ASSERT_EQ(Screen<PatrolDebriefingScreen>()->State(), WindowState::Opening) << "the case that dropped the tap";
    ASSERT_TRUE(AppController::Window()->IsInputLocked());
    client.TapAt(Hands::PointOf(rating));
    client.WaitUntil([] { return Screen<PatrolRatingView>() != nullptr; }, 10);
}

} // namespace
} // namespace corvane
