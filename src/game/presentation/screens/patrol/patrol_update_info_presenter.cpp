/*
 * Registers the patrol news popup with its config and has the view manager open it, with a
 * presenter made anew for each opening.
 */
#include "game/presentation/screens/patrol/patrol_update_info_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/windows/i_view_manager.h"

namespace corvane {

void PatrolUpdateInfoPresenterConfig::Describe(Fields<PatrolUpdateInfoPresenterConfig>& f) {
    f.With(ConfigTypeId{451});
    DescribePrefab(f);
}

namespace {

const Registered<PatrolUpdateInfoPresenterConfig> registeredConfig;
const Registered<PatrolUpdateInfoView> registeredView;

} // namespace

void PatrolUpdateInfoPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

// Neither the parameters nor the stack flag is used: OpenPopup gets false as its last argument
// whatever the caller passed. A null result from it is reported as a failed opening.
bool PatrolUpdateInfoPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolUpdateInfoPresenterParameters>&, bool) {
    return _viewManager->OpenPopup(prefab,
                                   Ptr<IWindowPresenter<IPatrolUpdateInfoView>>(Make<PatrolUpdateInfoPresenter>()),
                                   false) != nullptr;
}

void PatrolUpdateInfoView::Describe(Fields<PatrolUpdateInfoView>& f) {
    f.Base<PopupContentView<IPatrolUpdateInfoView>>();
}

} // namespace corvane
