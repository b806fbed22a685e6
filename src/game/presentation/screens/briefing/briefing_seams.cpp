#include "game/presentation/screens/briefing/briefing_seams.h"

#include "base/error.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/presentation/screens/coop/radar_window.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "game/presentation/screens/lobby/lobby_config.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void BriefingSeams::OpenBaseMenuForce() {
    OpenBaseMenu();
}

void BriefingSeams::OpenBaseMenu() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->ClearScreenStack();
    if (!PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->PlayWindowPresenter.Id(), false))
        Log::Error("[BriefingSeams] The content has no play window presenter to open");
}

void BriefingSeams::OpenRadar(const CoopPathIdentifier& path) {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->OpenScreen(RadarWindow::Prefab().Id(), Make<RadarWindow::Data>(path), false, true);
}

bool BriefingSeams::RadarOpens() {
    if (UIPrefabConfig::Instance()->RadarWindow.Id().Valid())
        return true;
    WarningWindow::ShowKey(LobbyConfig::Instance()->WarningString, true);
    return false;
}

void BriefingSeams::OpenShipDetails(const Ptr<ShipConfig>& ship) {
    const ConfigId<ShipConfig> id(ship);
    const Ref<IShipManager> ships = AppController::Ship();
    if (id.Valid() && ships && ships->OwnedShip(id, false)) {
        EvolutionPresenterFactory::Open(ship, true);
        return;
    }
    ShipUtility::OpenInspection(id, true);
}

void BriefingSeams::ShowRaidEnemy(const CoopData&) {
    NotBuilt("the raided player's info of a co-op carrier raid");
}

void BriefingSeams::OpenRaidStage(const CoopData&) {
    NotBuilt("the carrier stage view of a co-op carrier raid");
}

} // namespace corvane
