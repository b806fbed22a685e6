/*
 * Ties the base menu's labels and button methods to their names in the prefab, and writes the
 * pilot's name and the balances. Clicks leave through the view's signals.
 */
#include "game/screens/lobby/play_window.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ui/framework/ui_prefab_config.h"

namespace corvane {

void PlayWindow::Describe(Fields<PlayWindow>& f) {
    f.Base<ScreenBehaviour>();
    // The setters use these three labels without a null test, so the prefab has to supply them.
    f("PilotName", &PlayWindow::_pilotName).Required();
    f("Coins", &PlayWindow::_coins).Required();
    f("Crystals", &PlayWindow::_crystals).Required();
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

void PlayWindow::SetCurrencies(int32_t coins, int32_t crystals) {
    // N0 groups the thousands and shows no decimals, so 12500 reads like 12,500.
    _coins->SetText(Args("{0:N0}", coins));
    _crystals->SetText(Args("{0:N0}", crystals));
}

} // namespace corvane
