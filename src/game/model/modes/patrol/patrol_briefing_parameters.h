#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"

namespace corvane {

class AbstractPresenterConfig;
class LimitConfig;
class ModeConfig;

// What the patrol briefing opens with: its mode, the popups it leads to, the limit of the free plays, and the point
// that it briefs. Openers take the config's defaults and set the point's number.
struct PatrolBriefingPresenterParameters : Object, IPresenterParameters {
    ConfigId<ModeConfig> ModeConfig;
    int32_t Number = 0;
    ConfigId<AbstractPresenterConfig> KeyNeedPresenter;
    ConfigId<LimitConfig> FreeKeyLimit;
    ConfigId<AbstractPresenterConfig> BoosterPopup;
    ConfigId<AbstractPresenterConfig> InspectionDrone;
};

} // namespace corvane
