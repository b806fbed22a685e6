#pragma once

#include "game/ground/windows/presenter_config.h"

namespace corvane {

struct BattlePassPresenterParameters : Object, IPresenterParameters {};

// Opens the battle pass screen, which the game does not have yet: opening reports that and opens nothing.
class BattlePassPresenterFactory final : public Object, public IPresenterFactory<BattlePassPresenterParameters> {
public:
    void Declare(Dependencies&) override {}

    bool CanOpen(PrefabId, const Ptr<BattlePassPresenterParameters>&) override { return true; }
    bool Open(PrefabId prefab, const Ptr<BattlePassPresenterParameters>& parameters, bool pushCurrentToStack) override;
};

class BattlePassPresenterConfig final
    : public PresenterConfig<BattlePassPresenterParameters, BattlePassPresenterFactory> {
public:
    static void Describe(Fields<BattlePassPresenterConfig>& f);

protected:
    Ptr<BattlePassPresenterParameters> Parameters() const override { return Make<BattlePassPresenterParameters>(); }
};

} // namespace corvane
