#pragma once

#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/presenter.h"

namespace corvane {

class MateConfig;
class ShipConfig;

// What the inspection screens are opened on. Each screen's config fills in its own fields; the openers of the ship
// and drone helpers set only the selection.
struct InspectionShipPresenterParameters : Object, IPresenterParameters {
    ConfigId<ShipConfig> SelectedShip; // None: the screen's own choice.
};

struct InspectionDronePresenterParameters : Object, IPresenterParameters {
    ConfigId<MateConfig> SelectedMate; // None: the drone of the chosen slot.
    bool SelectRight = false;          // The right drone slot rather than the left.
};

} // namespace corvane
