#include "game/scenes/lobby_scene.h"

#include "base/fields/fields.h"
#include "game/app/app_controller.h"
#include "game/screens/lobby/play_window.h"
#include "game/ui/framework/i_window_manager.h"
#include "game/ui/framework/presenter_config.h"
#include "game/ui/framework/ui_prefab_config.h"

namespace corvane {

const Registered<LobbyScene> registered;

namespace {

bool OpenPresenter(ConfigId<AbstractPresenterConfig> presenter, const Ptr<IPresenterParameters>& parameters) {
    if (!presenter.Valid())
        return false;
    return parameters ? PresenterConfigExtensions::Open(presenter, parameters, false)
                      : PresenterConfigExtensions::Open(presenter, false);
}

} // namespace

Routine LobbyScene::Ready(Ptr<OpenSceneParameters> parameters) {
    if (parameters && parameters->ServerWaiter)
        co_yield Ptr<Object>(parameters->ServerWaiter);
    const Ref<IWindowManager> windows = AppController::Window();
    if (!windows)
        co_return;
    const Ptr<OpenSceneParameters> open = parameters ? parameters : Make<OpenSceneParameters>();
    if (OpenPresenter(open->OverridePresenter, open->OverrideParameters))
        co_return;
    const PrefabId playWindow = PlayWindow::Prefab();
    if (open->OverrideBaseWindow.Valid() && open->OverrideBaseWindow != playWindow) {
        windows->OpenScreen(open->OverrideBaseWindow, open->OverrideBaseData, true, false);
        co_return;
    }
    if (!open->OverrideBaseData && OpenPresenter(UIPrefabConfig::Instance()->PlayWindowPresenter.Id(), nullptr))
        co_return;
    windows->OpenScreen(playWindow, open->OverrideBaseData, true, false);
}

} // namespace corvane
