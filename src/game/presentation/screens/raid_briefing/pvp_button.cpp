/*
 * Turns a press on the button into opening the carrier search. The view checks the input and
 * raises PVPEvent; the presenter, subscribed from OnOpen to OnClose, answers by opening the radar
 * screen. It follows one view at a time through a plain pointer, so a view must be closed before
 * it is destroyed.
 */
#include "game/presentation/screens/raid_briefing/pvp_button.h"

#include "base/fields/fields.h"
#include "engine/input/input.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"

namespace corvane {
namespace {

const Registered<PVPButtonView> registered;

} // namespace

void PVPButtonView::Describe(Fields<PVPButtonView>& f) {
    f.Base<Component>();
    f.Method("ActionPVP", &PVPButtonView::ActionPVP);
}

void PVPButtonView::ActionPVP() {
    const Ref<IInputManager> input = AppController::Input();
    if (input && (!input->CanvasUIEnabled() || !input->CanClick()))
        return;
    // A count of 0 passes, so a press without touches, as with a mouse, still works.
    if (Input::Get().TouchCount() > 1)
        return;
    PVPEvent();
}

// Lets go of the earlier view first, even if it is the same one, so a press is not answered twice.
void PVPButtonPresenter::OnOpen(IPVPButtonView& view) {
    if (_view)
        OnClose(*_view);
    _view = &view;
    view.PVPEvent.Add(this, &PVPButtonPresenter::OnPVP);
}

void PVPButtonPresenter::OnClose(IPVPButtonView& view) {
    view.PVPEvent.RemoveAll(this);
    // Closing a view that was already replaced leaves the current one in place.
    if (_view == &view)
        _view = nullptr;
}

void PVPButtonPresenter::OnPVP() {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    if (!_windows || !mechanics)
        return;
    auto data =
        Make<PVPRadarWindow::Data>(ConfigId<ModeConfig>(mechanics->CarrierModeConfig.Id()), 0, MissionComplexity::Easy);
    _windows->OpenScreen(PVPRadarWindow::Prefab().Id(), data, false, true);
}

} // namespace corvane
