#pragma once

#include "base/object.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/battleship_menu_type.h"

#include <cstdint>

namespace corvane {

class AbstractStoreConfig;
class ModeConfig;

// The lobby's main places, where the rules send the player: a quest's transition, an item's source. The lobby's
// click router is behind it, and the boot code plugs it in.
class ILobbyPlaces {
public:
    static inline Ptr<ILobbyPlaces> Current;

    virtual ~ILobbyPlaces() = default;

    virtual void OpenStoryMap() = 0;
    virtual void OpenBaseMenu(BattleshipMenuType menu) = 0;
    // The raid radar at point 0 at Easy of the carrier mode.
    virtual void OpenPVPWindow() = 0;
    virtual void OpenPlatformWindow(int32_t index) = 0;
    virtual void OpenLaboratoryWindow() = 0;
    virtual void OpenShopWindow(ConfigId<AbstractStoreConfig> store) = 0;
    // The missions screen of an available mode; a closed mode shows its warning.
    virtual void SelectGameMode(const Ptr<ModeConfig>& mode, bool pushToStack) = 0;
};

} // namespace corvane
