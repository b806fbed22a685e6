/*
 * Binds the settings' fields to their string names under one config type id, and registers the
 * class through a namespace-scope object built during static initialization.
 */
#include "game/presentation/screens/lobby/lobby_config.h"

#include "base/fields/fields.h"

namespace corvane {

void LobbyConfig::Describe(Fields<LobbyConfig>& f) {
    f.With(ConfigTypeId{1100});
    f("DisabledMenu", &LobbyConfig::DisabledMenu);
    f("PopupYesNoDefaultData", &LobbyConfig::PopupYesNoDefaultData);
    f("LobbyShopConfig", &LobbyConfig::LobbyShopConfig);
    f("WarningString", &LobbyConfig::WarningString);
    f("NotEnoughResources", &LobbyConfig::NotEnoughResources);
}

const Registered<LobbyConfig> registered;

} // namespace corvane
