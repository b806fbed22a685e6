/*
 * Decides what the player sees on arriving in the lobby. Ready first waits for the server's
 * answer, then may start a story mission when the launch settings ask for it, and then opens the
 * first choice that applies: a presenter, a screen, or the play window.
 */
#include "game/scenes/lobby_scene.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "game/app/app_controller.h"
#include "game/foundation/launch_settings.h"
#include "game/mechanics/mechanic_config.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mission_data.h"
#include "game/modes/mode_point_data.h"
#include "game/screens/lobby/play_window.h"
#include "game/ui/framework/i_window_manager.h"
#include "game/ui/framework/presenter_config.h"
#include "game/ui/framework/ui_prefab_config.h"

namespace corvane {

const Registered<LobbyScene> registered;

namespace {

// False means that nothing opened, either because the id is invalid or because Open said so, and
// Ready then goes on to its next choice.
bool OpenPresenter(ConfigId<AbstractPresenterConfig> presenter, const Ptr<IPresenterParameters>& parameters) {
    if (!presenter.Valid())
        return false;
    return parameters ? PresenterConfigExtensions::Open(presenter, parameters, false)
                      : PresenterConfigExtensions::Open(presenter, false);
}

// Until the lobby leads to battles itself, a developer's run flies the next story point at once.
constexpr std::string_view StartBattleSetting = "Debug.StartBattle";

// The point after the last one cleared, or the first; Easy.
void StartNextStoryMission() {
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IModeData> story = modes ? modes->Mode(MechanicConfig::Instance()->StoryModeConfig.Id()) : nullptr;
    if (!story || story->Points().empty())
        return;
    const Ptr<ModePointData> last = story->LastPoint();
    // With point 3 cleared last this picks 4; if 3 has no successor it picks 3 again; with nothing
    // cleared it picks the first point, which exists because an empty list returned above.
    const Ptr<ModePointData> next = last && last->Next() ? last->Next() : last ? last : story->Points().front();
    Log::Info("Starting story point {0} as the launch asks", next->Number());
    modes->StartMission({.Mode = MechanicConfig::Instance()->StoryModeConfig.Id(),
                         .Point = next->Number(),
                         .Complexity = MissionComplexity::Easy},
                        std::nullopt, {});
}

} // namespace

Routine LobbyScene::Ready(Ptr<OpenSceneParameters> parameters) {
    // The routine is suspended here until the waiter is done, so the screens below open after the
    // server's answer.
    if (parameters && parameters->ServerWaiter)
        co_yield Ptr<Object>(parameters->ServerWaiter);
    // Only the first lobby of a run: the way back from that battle stays in the lobby.
    static bool battleStarted = false;
    // The setting is tested first, so battleStarted turns true only in a run that has the switch
    // on; the exchange then lets one call through.
    if (LaunchSettings::Switch(StartBattleSetting, false) && !std::exchange(battleStarted, true))
        StartNextStoryMission();
    const Ref<IWindowManager> windows = AppController::Window();
    if (!windows)
        co_return;
    const Ptr<OpenSceneParameters> open = parameters ? parameters : Make<OpenSceneParameters>();
    if (OpenPresenter(open->OverridePresenter, open->OverrideParameters))
        co_return;
    const PrefabId playWindow = PlayWindow::Prefab();
    // An override that names the play window itself falls through to the lines below, which open
    // it with the same data.
    if (open->OverrideBaseWindow.Valid() && open->OverrideBaseWindow != playWindow) {
        windows->OpenScreen(open->OverrideBaseWindow, open->OverrideBaseData, true, false);
        co_return;
    }
    // The presenter is opened without parameters, so base data that the caller passed would be
    // lost; with such data the play window opens directly.
    if (!open->OverrideBaseData && OpenPresenter(UIPrefabConfig::Instance()->PlayWindowPresenter.Id(), nullptr))
        co_return;
    windows->OpenScreen(playWindow, open->OverrideBaseData, true, false);
}

} // namespace corvane
