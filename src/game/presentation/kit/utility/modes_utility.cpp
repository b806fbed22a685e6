/*
 * Decides where a tap on a game mode leads and which ship a point of that mode is shown with. Both
 * functions read the live managers through AppController and fall back rather than fail: to the
 * base menu or a warning for the mode, to the player's current ship for the point.
 */
#include "game/presentation/kit/utility/modes_utility.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void ModesUtility::SelectGameMode(const Ptr<ModeConfig>& modeConfig, bool pushToStack) {
    if (!modeConfig)
        return;
    // A mode that the manager has no data for is treated like an unavailable one and ends at the
    // warning below.
    const Ref<IModeData> mode = AppController::Mode()->Mode(ConfigId<ModeConfig>(modeConfig));
    if (mode && mode->Available()) {
        const Ptr<AbstractPresenterConfig> missions = modeConfig->MissionsPresenter.Load();
        // A mode without a screen of its own yet opens on the base menu.
        if (!missions || !missions->Open(pushToStack))
            BattleshipClickRouter::OpenBaseMenu();
        return;
    }
    WarningWindow::Show(modeConfig->DisableWarningFormatted(), true);
}

Ptr<ShipData> ModesUtility::GetRequiredShip(const IModeData* mode, int32_t pointNumber) {
    const Ref<IShipManager> ships = AppController::Ship();
    if (!mode)
        return ships->PlayerShip();
    ShipConfigLink required;
    const Ptr<ModePointData> point = mode->GetPointData(pointNumber);
    // Only the ship that it names matters here, locked or not.
    (void)mode->IsLockedByShip(point.Get(), MissionComplexity::None, &required);
    // A named ship without player data also falls through to the current ship.
    if (required)
        if (const Ptr<ShipData> ship = ships->ShipData(required.Id()))
            return ship;
    return ships->PlayerShip();
}

} // namespace corvane
