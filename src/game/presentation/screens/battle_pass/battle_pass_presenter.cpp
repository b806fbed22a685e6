#include "game/presentation/screens/battle_pass/battle_pass_presenter.h"

#include "base/error.h"
#include "base/fields/fields.h"

namespace corvane {

void BattlePassPresenterConfig::Describe(Fields<BattlePassPresenterConfig>& f) {
    f.With(ConfigTypeId{3004});
    DescribePrefab(f);
}

const Registered<BattlePassPresenterConfig> registered;

bool BattlePassPresenterFactory::Open(PrefabId, const Ptr<BattlePassPresenterParameters>&, bool) {
    NotBuilt("the battle pass screen");
    return false;
}

} // namespace corvane
