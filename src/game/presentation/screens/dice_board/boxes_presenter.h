#pragma once

#include "game/ground/windows/presenter_config.h"

namespace corvane {

// The boxes screen of the dice board: what the board and its rewards popup read of it.
struct DedurazudBoxesPresenterParameters : Object, IPresenterParameters {
    ConfigId<AbstractPresenterConfig> BattlePassPresenter; // Offered while bonus boxes are locked.
};

} // namespace corvane
