#pragma once

#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/window_data.h"

namespace corvane {

class ShipConfig;
class ShopItemConfig;

// The ship-unlock popup shown for a ship that was unlocked or is given as a reward. `Briefing` shows it as word of
// a ship before a mission rather than as a fresh unlock.
class UnlockShipPopupData final : public WindowData {
public:
    ConfigId<corvane::ShipConfig> ShipConfig;
    bool Briefing = false;
    // With `ForceAce` the ace look is `ForceAceValue` whatever the player owns.
    bool ForceAce = false;
    bool ForceAceValue = false;
};

// The ship-unlock popup that sells the ship through the shop item.
class UnlockShipPopupBuyData final : public WindowData {
public:
    Ptr<corvane::ShipConfig> ShipConfig;
    ConfigId<corvane::ShopItemConfig> ShopItemConfig;
};

} // namespace corvane
