#pragma once

#include "base/token.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/quests/quest_manager_config.h"

#include <unordered_map>

namespace corvane {

class IConnectionManager;
class IGameEventManager;
class ILimitData;
class ILimitManager;
class ISocialManager;
class ITimeManager;
class OpenRuleDynamicWindow;
class SocialQuestPresenter;
struct CompleteQuestResponse;
struct QuestChangedEventResponse;

// The mirror of the player's quests. The server gives, counts, finishes and expires them; this keeps one runtime
// quest for each taken one, remembers which configs are finished, and tells of takes, completions, claims and
// expiries. It reacts to the server's changes and polls nothing.
class QuestManager final : public Object, public IQuestManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    DateTime DailyExpireTime() const override;
    std::vector<Ptr<IQuestData>> Quests() const override;
    const std::vector<Ptr<IQuestProvider>>& CustomQuests() const override { return _customQuests; }
    Ptr<IQuestData> Quest(ConfigId<IQuestConfig> config) const override;
    Ptr<QuestChainConfig> Chain(ConfigId<IQuestConfig> config) const override;
    int32_t IndexInChain(ConfigId<IQuestConfig> config) const override;
    int32_t CompletedDailyQuestCount() override;
    int32_t CompletedProgressQuestCount() override;
    float GeneratorQuestRewardCount(int32_t coreLevel) const override;
    bool VideoQuestAvailable() const override;
    bool IsCompleted(ConfigId<IQuestConfig> config) const override;
    bool CheckCondition(const QuestCondition& condition) const override;
    bool Finish(const Ptr<IQuestData>& quest) override;
    void SetQuestCounter(const Ptr<IQuestData>& quest, int32_t count, Action done) override;

private:
    // Whether the quest belongs to the run of its game event that is known now. An unknown event does not count
    // against it.
    bool EventRunMatches(const IQuestConfig& config, DateTime eventTime, bool unknownMatches) const;
    bool Visible(const IQuestData& quest, DateTime now) const;
    Ptr<IQuestData> Add(const Ptr<IQuestConfig>& config, const ServerData::Quest& record);
    // The one object of that config in the active list, expired or not.
    Ptr<IQuestData> Find(uint32_t config) const;
    void Remove(const Ptr<IQuestData>& quest);
    bool IsFinished(uint32_t config) const;
    void AddFinished(const Ptr<IQuestConfig>& config);
    void RemoveFinished(uint32_t config);
    void ResetCounts();
    int32_t CountCompleted(bool daily) const;
    void OnQuestChanged(const QuestChangedEventResponse& event);
    void OnFinishAnswer(const Ptr<IQuestData>& quest, uint64_t changes, const Ptr<CompleteQuestResponse>& answer);
    void OnDailyLimitChanged(const ILimitData& limit);
    // Offers one of the social quests at the starts that the settings' counter picks.
    void CheckGroupQuests();
    // The first quest of the group whose client condition holds, unless it is completed already.
    Ptr<IQuestData> PickGroupQuest(const Ptr<ClientWindowLockedQuest>& group) const;
    void Offer(const Ptr<IQuestData>& quest, const Ptr<ClientWindowLockedQuest>& group);
    void RegisterSocialQuestWindow(const ClientWindowLockedQuest& group, const Ptr<SocialQuestPresenter>& presenter);
    void OnSocialQuestCompleted(const Ptr<IQuestData>& quest);
    // Each time the social quest window has closed.
    void CheckCurrentSocialQuest();

    Ref<IConnectionManager> _connectionManager;
    Ref<ITimeManager> _timeManager;
    Ref<ILimitManager> _limitManager;
    Ref<ISocialManager> _socialManager;
    Ref<IGameEventManager> _gameEventManager;
    std::vector<Ptr<FinishedQuestData>> _finishedQuests;
    std::vector<Ptr<IQuestData>> _quests;
    int32_t _completedDailyQuestCount = -1;
    int32_t _completedProgressQuestCount = -1;
    Ptr<ILimitData> _dailyLimit;
    DateTime _lastDailyExpire;
    Token _eventToken;
    std::vector<Ptr<IQuestProvider>> _customQuests;
    Ptr<IQuestData> _checkedSocialQuest;
    Ptr<ClientWindowLockedQuest> _checkedLoginData;
    Ptr<OpenRuleDynamicWindow> _dynamicWindow;
    // Changes heard for each config, so that a refused claim undoes only what no change has replaced.
    std::unordered_map<uint32_t, uint64_t> _changes;
    // The newest quest of each config that plans reminders, kept until shutdown.
    std::unordered_map<uint32_t, Ptr<IQuestData>> _notificationSources;
};

} // namespace corvane
