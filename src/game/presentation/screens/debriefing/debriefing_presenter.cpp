/*
 * Opens the debriefing screen for a finished battle: the factory moves the holder from the
 * parameters into new window data and passes that to the window manager, without which it opens
 * nothing.
 */
#include "game/presentation/screens/debriefing/debriefing_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/windows/i_window_manager.h"

namespace corvane {
namespace {

const Registered<LegacyDebriefingPresenterConfig> registered;

} // namespace

void LegacyDebriefingPresenterConfig::Describe(Fields<LegacyDebriefingPresenterConfig>& f) {
    f.With(ConfigTypeId{428});
    DescribePrefab(f);
}

void LegacyDebriefingPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_windows, "_windows");
}

bool LegacyDebriefingPresenterFactory::Open(PrefabId prefab, const Ptr<DebriefingPresenterParameters>& parameters,
                                            bool pushCurrentToStack) {
    if (!_windows)
        return false;
    // Null parameters still open the screen, with a null holder; DebriefingScreen::BeforeOpen then
    // logs an error and fills nothing.
    auto data = Make<LevelRewardWindowData>(parameters ? parameters->Complete : nullptr);
    return _windows->OpenScreen(prefab, data, true, pushCurrentToStack);
}

} // namespace corvane
