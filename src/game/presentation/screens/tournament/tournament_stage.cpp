/*
 * Shows a tournament carrier on the raid's stage view and connects that view to the caller's
 * actions. The factory turns away a request without a valid prefab or a carrier, then hands the
 * parameters to a new presenter. DoOpen fills the view and adds handlers, and DoClose takes the
 * same handlers off. The optional Start action decides whether play is offered at all.
 */
#include "game/presentation/screens/tournament/tournament_stage.h"

#include "base/fields/fields.h"
#include "game/ground/windows/i_view_manager.h"

namespace corvane {

void TournamentStagePresenterConfig::Describe(Fields<TournamentStagePresenterConfig>& f) {
    f.With(ConfigTypeId{466});
    DescribePrefab(f);
}

const Registered<TournamentStagePresenterConfig> registered;

void TournamentStagePresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

bool TournamentStagePresenterFactory::Open(PrefabId prefab, const Ptr<TournamentStagePresenterParameters>& parameters,
                                           bool pushCurrentToStack) {
    if (!CanOpen(prefab, parameters))
        return false;
    return _viewManager->OpenScreen<IPVPStageView>(prefab, Make<TournamentStagePresenter>(parameters),
                                                   pushCurrentToStack);
}

void TournamentStagePresenter::DoOpen(IPVPStageView& view) {
    view.CloseEvent.Add(this, &TournamentStagePresenter::Close);
    view.StartExpireTimer(DateTime::MaxValue);
    view.ShowDescription(false);
    view.SetPlatforms(_parameters->Carrier ? OrEmpty(_parameters->Carrier->Platforms)
                                           : std::vector<PlatformDescriptor>());
    view.SetFindNextButtonVisible(false);
    view.SetCanPlay(static_cast<bool>(_parameters->Start));
    // The price and the start handler go together: without a Start action the view gets neither.
    if (_parameters->Start) {
        view.SetPrice(_parameters->Currency, _parameters->Price, _parameters->Available);
        view.StartEvent.Add(this, &TournamentStagePresenter::OnStart);
    }
}

void TournamentStagePresenter::DoClose(IPVPStageView& view) {
    view.CloseEvent.Remove(this, &TournamentStagePresenter::Close);
    // Tests the same condition as DoOpen, so Start must not be set or cleared while the screen is
    // open, or the handlers added and removed no longer match.
    if (_parameters->Start)
        view.StartEvent.Remove(this, &TournamentStagePresenter::OnStart);
}

// Runs the caller's action and does nothing else; leaving this screen is up to that action.
void TournamentStagePresenter::OnStart() {
    if (_parameters->Start)
        _parameters->Start();
}

void TournamentStagePresenter::Close() {
    PresenterConfigExtensions::Open(_parameters->BackPresenter, _parameters->BackPresenterParameters, false);
}

} // namespace corvane
