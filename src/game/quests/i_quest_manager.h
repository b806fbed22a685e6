#pragma once

#include "base/signal.h"
#include "game/app/container/manager.h"
#include "game/content/configs/config_base.h"
#include "game/content/configs/config_links.h"
#include "game/economy/rewards/reward_result_base.h"
#include "game/quests/custom_quest.h"

namespace corvane {

// The abstract config of every quest kind. Only what the sign-in popup reads is declared so far.
class IQuestConfig : public ConfigBase {
public:
    IRewardObjectLink MainReward; // The reward that the quest's screens show.
};

// One quest the player has taken.
class IQuestData {
public:
    virtual ~IQuestData() = default;
    virtual Ptr<IQuestConfig> Config() const = 0;
    // The count has reached what the quest needs, and the reward can be claimed.
    virtual bool Completed() const = 0;
};

// The player's quests, as the server keeps them: taking, counting and claiming.
class IQuestManager : public IManager {
public:
    // The answer to a claim, with its rewards.
    Signal<const Ptr<IQuestData>&, const RewardResultBase::List&> FinishEvent;
    // A claim that the server refused.
    Signal<const Ptr<IQuestData>&> FinishFailedEvent;
    // A custom entry of the quest list changed.
    Signal<IQuestProvider&> CustomQuestChangeEvent;

    // The first active quest of that config, or none.
    virtual Ptr<IQuestData> Quest(ConfigId<IQuestConfig> config) const = 0;
    // Claims the reward; false when the quest is finished already, and then no answer comes.
    virtual bool Finish(const Ptr<IQuestData>& quest) = 0;
    void DispatchCustomQuestChanged(IQuestProvider& provider) { CustomQuestChangeEvent(provider); }
};

} // namespace corvane
