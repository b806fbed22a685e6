#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"

namespace corvane {

class AbstractPresenterConfig;
class ModeConfig;

// What the challenge briefing opens with: its mode, the booster popup and ship inspection it leads to, and the slot
// whose challenge it briefs. Openers take the config's defaults and set the slot.
struct ChallengeBriefingPresenterParameters : Object, IPresenterParameters {
    ConfigId<ModeConfig> Mode;
    ConfigId<AbstractPresenterConfig> BoosterPopup;
    ConfigId<AbstractPresenterConfig> InspectionShip;
    int32_t SlotIndex = 0;
};

} // namespace corvane
