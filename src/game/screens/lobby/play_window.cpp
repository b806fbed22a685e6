#include "game/screens/lobby/play_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ui/framework/ui_prefab_config.h"

namespace corvane {

void PlayWindow::Describe(Fields<PlayWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("PilotName", &PlayWindow::_pilotName).Required();
    f.Method("OpenHangar", &PlayWindow::OpenHangar);
    f.Method("Launch", &PlayWindow::Launch);
}

const Registered<PlayWindow> registered;

PrefabId PlayWindow::Prefab() {
    return UIPrefabConfig::Instance()->PlayWindow.Id();
}

void PlayWindow::SetPilotName(std::string_view name) {
    _pilotName->SetText(name);
}

} // namespace corvane
