#pragma once

#include "game/ground/windows/presenter_config.h"

namespace corvane {

class GameplayCompleteHolder;

// Presenter parameters that a finished battle hands its result to, on the way back to the lobby.
class IDebriefingPresenterParameters {
public:
    virtual ~IDebriefingPresenterParameters() = default;
    virtual void SetComplete(Ptr<GameplayCompleteHolder> complete) = 0;
};

namespace DebriefingPresenter {

// The parameters of a mode's debriefing presenter with the battle's result in them; none when the config takes no
// result.
Ptr<IPresenterParameters> ParametersFor(ConfigId<AbstractPresenterConfig> presenter,
                                        const Ptr<GameplayCompleteHolder>& complete);

} // namespace DebriefingPresenter

} // namespace corvane
