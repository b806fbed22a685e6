#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/presentation/screens/system/popup_yes_no.h"

namespace corvane {

// The lobby's settings: the menu entries that are switched off, the default words of the yes-no popup, and the
// warnings of locked entries.
class LobbyConfig final : public ManagerConfig<LobbyConfig> {
public:
    std::optional<std::vector<BattleshipMenuType>> DisabledMenu;
    std::optional<PopupYesNo::LocalizationData> PopupYesNoDefaultData;
    StoreConfigLink LobbyShopConfig; // The store of the lobby's shop; kept with the config, read by no screen.
    std::string WarningString;
    std::string NotEnoughResources;

    static void Describe(Fields<LobbyConfig>& f);
};

} // namespace corvane
