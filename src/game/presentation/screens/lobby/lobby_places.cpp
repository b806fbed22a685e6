/*
 * Forwards calls with their arguments unchanged: windows and menus go to BattleshipClickRouter,
 * and a game mode goes to ModesUtility. Nothing is kept or checked here, so an index, a store link
 * or a null mode reaches those two just as the caller gave it.
 */
#include "game/presentation/screens/lobby/lobby_places.h"

#include "game/presentation/kit/utility/modes_utility.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"

namespace corvane {

void LobbyPlaces::OpenStoryMap() {
    BattleshipClickRouter::OpenStoryMap();
}

void LobbyPlaces::OpenBaseMenu(BattleshipMenuType menu) {
    BattleshipClickRouter::OpenBaseMenu(menu);
}

void LobbyPlaces::OpenPVPWindow() {
    BattleshipClickRouter::OpenPVPWindow();
}

void LobbyPlaces::OpenPlatformWindow(int32_t index) {
    BattleshipClickRouter::OpenPlatformWindow(index);
}

void LobbyPlaces::OpenLaboratoryWindow() {
    BattleshipClickRouter::OpenLaboratoryWindow();
}

void LobbyPlaces::OpenShopWindow(ConfigId<AbstractStoreConfig> store) {
    BattleshipClickRouter::OpenShopWindow(store);
}

void LobbyPlaces::SelectGameMode(const Ptr<ModeConfig>& mode, bool pushToStack) {
    ModesUtility::SelectGameMode(mode, pushToStack);
}

} // namespace corvane
