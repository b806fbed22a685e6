#pragma once

#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_data.h"
#include "game/model/battle/debriefing_parameters.h"

namespace corvane {

class GameplayCompleteHolder;
class IWindowManager;

struct DebriefingPresenterParameters final : Object, IPresenterParameters, IDebriefingPresenterParameters {
    Ptr<GameplayCompleteHolder> Complete;

    void SetComplete(Ptr<GameplayCompleteHolder> complete) override { Complete = std::move(complete); }
};

// The data of one opening of the debriefing: the finished battle, as the server answered it.
class LevelRewardWindowData final : public WindowData {
public:
    explicit LevelRewardWindowData(Ptr<GameplayCompleteHolder> complete) : Complete(std::move(complete)) {}

    Ptr<GameplayCompleteHolder> Complete;
};

// Opens the debriefing window as a screen, at once and without its opening animation.
class LegacyDebriefingPresenterFactory final : public Object, public IPresenterFactory<DebriefingPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<DebriefingPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<DebriefingPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<IWindowManager> _windows;
};

// The debriefing of the modes that show the flight's result in the lobby. It names only the screen's template.
class LegacyDebriefingPresenterConfig final
    : public PresenterConfig<DebriefingPresenterParameters, LegacyDebriefingPresenterFactory> {
public:
    static void Describe(Fields<LegacyDebriefingPresenterConfig>& f);

protected:
    Ptr<DebriefingPresenterParameters> Parameters() const override { return Make<DebriefingPresenterParameters>(); }
};

} // namespace corvane
