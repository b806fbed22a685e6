#include "game/screens/lobby/play_window.h"

#include "base/fields/fields.h"
#include "game/app/app_controller.h"
#include "game/ui/framework/popup.h"
#include "game/ui/framework/ui_prefab_config.h"

namespace corvane {

void PlayWindow::Describe(Fields<PlayWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("Hangar", &PlayWindow::_hangar).Required();
    f("LaunchPopup", &PlayWindow::_launchPopup).Required();
    f.Method("OpenHangar", &PlayWindow::OpenHangar);
    f.Method("Launch", &PlayWindow::Launch);
}

const Registered<PlayWindow> registered;

PrefabId PlayWindow::Prefab() {
    return UIPrefabConfig::Instance()->PlayWindow.Id();
}

void PlayWindow::OpenHangar() {
    AppController::Window()->OpenScreen(_hangar.Id(), nullptr, false, true);
}

void PlayWindow::Launch() {
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(_launchPopup.Id()), false, true);
}

} // namespace corvane
