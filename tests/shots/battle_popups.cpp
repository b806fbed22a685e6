/*
 * Starts the first story mission at Easy and pictures two popups over the running battle, the
 * pause and then the second chance. The steps depend on their order: the mission has to report its
 * start and reach the Started state before a popup goes up, and the pause gets time to run out
 * before the resurrect window opens.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_resurrect.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The popups over a story battle: the pause and the second chance after a lost ship.
TEST(Shots, BattlePopups) {
    ClientDriver client;
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // Empty until the callback runs, so the wait can tell no answer from a refusal: nullopt keeps
    // waiting, while false ends the wait and fails the assertion.
    std::optional<bool> started;
    AppController::Mode()->StartMission({.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id()),
                                         .Point = 1,
                                         .Complexity = MissionComplexity::Easy},
                                        std::nullopt, {Owner::None(), [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    // Data is tested first, so State is read only once there is battle data.
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    client.Run(2);

    AppController::Window()->OpenWindow(UIPrefabConfig::Instance()->PausePopup.Id(), nullptr, false, false);
    client.Run(0.5f);
    Shot("battle-pause");
    client.Back();
    client.Run(1);
    Shot("battle-pause-countdown");
    // Three more seconds let the countdown from the last picture pass before the next window
    // opens.
    client.Run(3);

    // The presenter is built from the running battle's context, so this has to follow the wait for
    // Started.
    AppController::View()->OpenWindow<IResurrectView>(
        UIPrefabConfig::Instance()->ResurrectWindow.Id(),
        Make<GameplayResurrectPresenter>(gameplay->Context()->Resurrect()), false);
    client.Run(1.5f);
    Shot("battle-resurrect");
}

} // namespace
} // namespace corvane
