#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/quests/custom_quest.h"
#include "game/model/quests/quest_config.h"

namespace corvane {

class QuestChainConfig;

// One quest the player has taken, following the server's record of it.
class IQuestData {
public:
    virtual ~IQuestData() = default;

    // When an update changed the count.
    Signal<IQuestData&> ChangeEvent;

    virtual void Init(const ServerData::Quest& record) = 0;
    virtual void UpdateData(const ServerData::Quest& record) = 0;
    virtual Ptr<IQuestConfig> Config() const = 0;
    virtual DateTime ExpireTime() const = 0;
    // The start of the game event's run that the quest was given in.
    virtual DateTime EventTime() const = 0;
    virtual float Count() const = 0;
    virtual float NeedCount() const = 0;
    // The count has reached what the quest needs, and the reward can be claimed.
    virtual bool Completed() const = 0;
    // In the player's language, with the kind's variables filled in.
    virtual std::string Description() const = 0;
    // Where the quest's go-to button leads.
    virtual void Goto() = 0;
};

// The player's quests, as the server keeps them: taking, counting and claiming.
class IQuestManager : public IManager {
public:
    // A quest that a change brought after the login.
    Signal<const Ptr<IQuestData>&> TakeEvent;
    // An active quest that expired, after it left the list.
    Signal<const Ptr<IQuestData>&> ExpireEvent;
    // After each update of an active quest that leaves it completed.
    Signal<const Ptr<IQuestData>&> CompleteEvent;
    // The answer to a claim, with its rewards.
    Signal<const Ptr<IQuestData>&, const RewardResultBase::List&> FinishEvent;
    // A claim that the server refused; the quest is claimable again.
    Signal<const Ptr<IQuestData>&> FinishFailedEvent;
    // A custom entry of the quest list changed.
    Signal<IQuestProvider&> CustomQuestChangeEvent;
    // The daily quests' period has turned.
    Signal<> DailyQuestExpireEvent;

    // The end of the current daily period.
    virtual DateTime DailyExpireTime() const = 0;
    // The active quests that have not expired and whose game event run matches, as of now.
    virtual std::vector<Ptr<IQuestData>> Quests() const = 0;
    virtual const std::vector<Ptr<IQuestProvider>>& CustomQuests() const = 0;
    // The first of Quests with that config, or none.
    virtual Ptr<IQuestData> Quest(ConfigId<IQuestConfig> config) const = 0;
    virtual Ptr<QuestChainConfig> Chain(ConfigId<IQuestConfig> config) const = 0;
    // From 0; -1 for a quest in no chain.
    virtual int32_t IndexInChain(ConfigId<IQuestConfig> config) const = 0;
    // Completed, unclaimed and shown.
    virtual int32_t CompletedDailyQuestCount() = 0;
    virtual int32_t CompletedProgressQuestCount() = 0;
    // What the generator quest pays at that carrier core level; 0 for a level that is not configured.
    virtual float GeneratorQuestRewardCount(int32_t coreLevel) const = 0;
    virtual bool VideoQuestAvailable() const = 0;
    // Finished, or active and completed.
    virtual bool IsCompleted(ConfigId<IQuestConfig> config) const = 0;
    virtual bool CheckCondition(const QuestCondition& condition) const = 0;
    // Claims the reward; false when the quest is finished already, and then no answer comes.
    virtual bool Finish(const Ptr<IQuestData>& quest) = 0;
    // Asks the server to set the count, which then arrives as a change; `done` runs on an Ok answer.
    virtual void SetQuestCounter(const Ptr<IQuestData>& quest, int32_t count, Action done) = 0;
    void DispatchCustomQuestChanged(IQuestProvider& provider) { CustomQuestChangeEvent(provider); }
};

} // namespace corvane
