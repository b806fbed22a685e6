/*
 * Loads a presenter's config and puts a finished battle's result into the parameters it supplies.
 * The answer is null when the config does not load or its parameters cannot take a result.
 */
#include "game/model/battle/debriefing_parameters.h"

#include "game/ground/connection/data/gameplay_complete_holder.h"

namespace corvane {

Ptr<IPresenterParameters> DebriefingPresenter::ParametersFor(ConfigId<AbstractPresenterConfig> presenter,
                                                             const Ptr<GameplayCompleteHolder>& complete) {
    const Ptr<AbstractPresenterConfig> config = PresenterConfigExtensions::Load(presenter);
    Ptr<IPresenterParameters> parameters = config ? config->GetParameters() : nullptr;
    const auto debriefing = parameters.As<IDebriefingPresenterParameters>();
    if (!debriefing)
        return nullptr;
    // Set through the interface, returned as general parameters.
    debriefing->SetComplete(complete);
    return parameters;
}

} // namespace corvane
