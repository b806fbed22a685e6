/*
 * Holds the ways from the briefing to other screens: base menu, radar, ship details and raid
 * stage. Most of these calls go one way. OpenRaidStage also prepares the way back, with callbacks
 * that carry the briefing's data so that a new briefing window can open on it.
 */
#include "game/presentation/screens/briefing/briefing_seams.h"

#include "base/error.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/coop/coop_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/coop/radar_window.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "game/presentation/screens/lobby/lobby_config.h"
#include "game/presentation/screens/raid_briefing/pvp_enemy_info.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void BriefingSeams::OpenBaseMenuForce() {
    OpenBaseMenu();
}

void BriefingSeams::OpenBaseMenu() {
    // The stack is cleared before the play window opens, and stays cleared even if that opening
    // fails and is logged.
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->ClearScreenStack();
    if (!PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->PlayWindowPresenter.Id(), false))
        Log::Error("[BriefingSeams] The content has no play window presenter to open");
}

void BriefingSeams::OpenRadar(const CoopPathIdentifier& path) {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->OpenScreen(RadarWindow::Prefab().Id(), Make<RadarWindow::Data>(path), false, true);
}

// Not a plain query: a false answer has already shown the player a warning, so callers need not
// add their own and should ask only when co-op is really wanted.
bool BriefingSeams::RadarOpens() {
    if (UIPrefabConfig::Instance()->RadarWindow.Id().Valid())
        return true;
    WarningWindow::ShowKey(LobbyConfig::Instance()->WarningString, true);
    return false;
}

void BriefingSeams::OpenShipDetails(const Ptr<ShipConfig>& ship) {
    const ConfigId<ShipConfig> id(ship);
    const Ref<IShipManager> ships = AppController::Ship();
    // Only an owned ship goes to the evolution screen. A null ship, a missing ship manager or a
    // ship not owned all end in the inspection below.
    if (id.Valid() && ships && ships->OwnedShip(id, false)) {
        EvolutionPresenterFactory::Open(ship, true);
        return;
    }
    ShipUtility::OpenInspection(id, true);
}

void BriefingSeams::ShowRaidEnemy(const Ref<SceneObject>& enemyInfo, const CoopData& coop) {
    const Ref<PvpEnemyInfo> info = enemyInfo ? enemyInfo->GetComponent<PvpEnemyInfo>() : nullptr;
    if (info && coop.CarrierMission)
        info->SetData(*coop.CarrierMission);
}

void BriefingSeams::OpenRaidStage(const Ptr<BriefingWindowData>& data, Ptr<CurrencyConfig> currency, int32_t price) {
    // The stage is built from the carrier mission, so nothing opens without one.
    if (!data || !data->CoopData || !data->CoopData->CarrierMission)
        return;
    const Ptr<CoopData> coop = data->CoopData;
    const FindCarrierData carrier(*coop->CarrierMission, TimeUtils::ToUnixTime(coop->Expire));
    // The briefing is gone once the stage opens: it comes back on the same data, and plays once it is open.
    const Action start(Owner(data), [data] {
        OpenScreenThen(BriefingWindow::Prefab().Id(), data, [](WindowBase& window) {
            if (auto* briefing = dynamic_cast<BriefingWindow*>(&window))
                briefing->OnButtonPlayClick();
        });
    });
    // Closing the stage brings the briefing back on the same data, but without pressing play.
    const Action close(Owner(data), [data] {
        if (const Ref<IWindowManager> windows = AppController::Window())
            windows->OpenScreen(BriefingWindow::Prefab().Id(), data, false, false);
    });
    // A mission without a carrier descriptor is shown with a default one.
    PVPBriefingStageWindow::Open(Make<PvpStageController>(
        carrier.CarrierDescriptor.value_or(CarrierDescriptor{}), start, Action{}, false, true, std::move(currency),
        price, true, TimeUtils::FromUnixTime(carrier.ExpireTime), coop, close));
}

} // namespace corvane
