/*
 * Looks up a reward's presenter by id and lets it open the reward, and defines a presenter that
 * forwards to another one with a fixed reward. The redirect goes back through the same lookup
 * functions, so it may point at a further redirect; such a chain must end in a presenter of
 * another kind, or the calls never return.
 */
#include "game/model/economy/rewards/reward_presenter_config.h"

#include "base/fields/fields.h"
#include "game/model/economy/rewards/reward_object.h"

namespace corvane {

void AbstractRewardPresenterConfig::Describe(Fields<AbstractRewardPresenterConfig>&) {}

void RedirectRewardPresenterConfig::Describe(Fields<RedirectRewardPresenterConfig>& f) {
    f.With(ConfigTypeId{2421});
    f.Base<AbstractRewardPresenterConfig>();
    f("Reward", &RedirectRewardPresenterConfig::Reward);
    f("RewardPresenter", &RedirectRewardPresenterConfig::RewardPresenter);
}

// The view and the parameters come from the target presenter, so they match what Open will show.
AssetId<SceneObject> RedirectRewardPresenterConfig::ViewPrefab() const {
    return RewardPresenterConfigExtensions::GetPrefab(RewardPresenter.Id());
}

Ptr<IRewardPresenterParameters> RedirectRewardPresenterConfig::GetParameters() const {
    return RewardPresenterConfigExtensions::GetParameters<IRewardPresenterParameters>(RewardPresenter.Id());
}

// It always shows its own reward.
bool RedirectRewardPresenterConfig::Open(corvane::ConfigId<IRewardObject>) const {
    RewardPresenter.Config(); // A missing presenter is a data error, and throws.
    return RewardPresenterConfigExtensions::Open(RewardPresenter.Id(), Reward.Config());
}

bool RedirectRewardPresenterConfig::Open(corvane::ConfigId<IRewardObject>,
                                         const Ptr<IRewardPresenterParameters>& parameters) const {
    RewardPresenter.Config(); // A missing presenter is a data error, and throws.
    return RewardPresenterConfigExtensions::Open(RewardPresenter.Id(), Reward.Config(), parameters);
}

namespace RewardPresenterConfigExtensions {

// False means that nothing was opened, and IRewardObject::OpenPopup relies on it to show the slot
// instead.
bool Open(ConfigId<AbstractRewardPresenterConfig> presenter, ConfigId<IRewardObject> reward) {
    const Ptr<AbstractRewardPresenterConfig> config = presenter.Load();
    return config && config->Open(reward);
}

bool Open(ConfigId<AbstractRewardPresenterConfig> presenter, ConfigId<IRewardObject> reward,
          const Ptr<IRewardPresenterParameters>& parameters) {
    const Ptr<AbstractRewardPresenterConfig> config = presenter.Load();
    return config && config->Open(reward, parameters);
}

AssetId<SceneObject> GetPrefab(ConfigId<AbstractRewardPresenterConfig> presenter) {
    const Ptr<AbstractRewardPresenterConfig> config = presenter.Load();
    // A missing presenter gives the Invalid id here rather than an error, so callers must be ready
    // for it.
    return config ? config->ViewPrefab() : AssetId<SceneObject>::Invalid;
}

} // namespace RewardPresenterConfigExtensions

// No code here uses this object by name; constructing it at static initialisation is its purpose.
// Being const at namespace scope, it has internal linkage, so other source files can reuse the
// name.
const Registered<RedirectRewardPresenterConfig> registered;

} // namespace corvane
