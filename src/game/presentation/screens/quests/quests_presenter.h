#pragma once

#include "base/token.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/quests/custom_quest.h"
#include "game/model/quests/i_quest_manager.h"

#include <optional>
#include <vector>

namespace corvane {

class IDailyBonusManager;
class IIronSourceAdManager;
class ITimeManager;
class IViewManager;

struct QuestsPresenterParameters : Object, IPresenterParameters {
    // Empty lists every quest; otherwise only those that carry one of them.
    std::vector<ClientTagConfigLinkSafe> Tags;
    bool OnlyDaily = false;
    bool ShowCompletedForce = false;
};

// The order of the quest list: completed, pinned, by Order, by progress, by name key.
struct QuestComparer {
    // Negative when a comes first, 0 when they are equal.
    static int Compare(const IQuestData* a, const IQuestData* b);
    bool operator()(const Ptr<IQuestData>& a, const Ptr<IQuestData>& b) const { return Compare(a.Get(), b.Get()) < 0; }
};

// The list entry of one quest of the server.
class DefaultQuestProvider final : public Object, public IQuestProvider {
public:
    explicit DefaultQuestProvider(Ptr<IQuestData> quest);

    const Ptr<IQuestData>& Quest() const { return _quest; }
    bool Active() const override { return true; }
    SceneObjectLink ItemPrefab() const override;
    bool ShowWhenNotActive() const override { return false; }
    bool ShowNotification() const override { return _quest->Completed(); }
    const std::vector<ClientTagConfigLinkSafe>& Tags() const override { return _tags; }
    void InitQuestItem(IQuestItem& item) override;

private:
    Ptr<IQuestData> _quest;
    std::vector<ClientTagConfigLinkSafe> _tags;
};

// The quests screen as its presenter sees it.
class IQuestsView : public IWindowView {
public:
    // Replaces the whole list.
    virtual void SetQuests(const std::vector<Ptr<IQuestProvider>>& quests) = 0;
    virtual void SetDailyQuestsRemaining(TimeSpan remaining) = 0;
    virtual void FinishQuest(const RewardResultBase::List& rewards, const Ptr<IQuestData>& quest,
                             const Ptr<IQuestData>& nextQuest) = 0;
    virtual void ExpireQuest(const Ptr<IQuestData>& quest) = 0;
    virtual void TakeQuest(const Ptr<IQuestProvider>& quest, int32_t index) = 0;
};

// Chooses and orders what the quests screen lists, and follows the quest manager while it is open.
class QuestsPresenter final : public AbstractPresenter<IQuestsView> {
public:
    static constexpr double EliteWindowDelay = 1; // Seconds.

    // The rewards window of the claim's drones, ships and skins, each alone; nothing when there are none.
    static void OpenEliteWindow(const RewardResultBase::List& rewards);

    QuestsPresenter(Ref<IQuestManager> quests, Ref<IDailyBonusManager> dailyBonus, Ref<ITimeManager> time,
                    Ref<IIronSourceAdManager> ads, Ptr<QuestsPresenterParameters> parameters);

    void UpdateQuests();
    void UpdateDailyRemaining();
    std::vector<Ptr<IQuestProvider>> GetQuestProviders() const;
    std::vector<Ptr<IQuestData>> GetQuests() const;
    std::vector<Ptr<IQuestProvider>> GetCustomQuests() const;
    bool IsValidQuest(const IQuestData& quest) const;
    Ptr<IQuestData> GetNextQuest(ConfigId<IQuestConfig> questId) const;
    // Where a taken quest goes in the list; absent when the list does not take it in.
    std::optional<int32_t> TakeIndex(const Ptr<IQuestData>& quest) const;

    void OnQuestTakeEvent(const Ptr<IQuestData>& quest);
    void OnQuestFinishEvent(const Ptr<IQuestData>& finishedQuest, const RewardResultBase::List& rewards);
    void OnQuestExpireEvent(const Ptr<IQuestData>& quest);
    void OnAdChangedEvent(bool available);

protected:
    void DoOpen(IQuestsView& view) override;
    void DoClose(IQuestsView& view) override;

private:
    bool HasScreenTag(const std::vector<ClientTagConfigLinkSafe>& tags) const;

    Ref<IQuestManager> _questManager;
    Ref<IDailyBonusManager> _dailyBonusManager;
    Ref<ITimeManager> _timeManager;
    Ref<IIronSourceAdManager> _adManager;
    Ptr<QuestsPresenterParameters> _parameters;
};

class QuestsPresenterFactory final : public Object, public IPresenterFactory<QuestsPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<QuestsPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<QuestsPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<IQuestManager> _questManager;
    Ref<IDailyBonusManager> _dailyBonusManager;
    Ref<ITimeManager> _timeManager;
    Ref<IIronSourceAdManager> _adManager;
    Ref<IViewManager> _viewManager;
};

class QuestsPresenterConfig final : public PresenterConfig<QuestsPresenterParameters, QuestsPresenterFactory> {
public:
    std::vector<ClientTagConfigLinkSafe> Tags;
    bool OnlyDaily = false;
    bool ShowCompletedForce = false;

    static void Describe(Fields<QuestsPresenterConfig>& f);

protected:
    Ptr<QuestsPresenterParameters> Parameters() const override;
};

} // namespace corvane
