#pragma once

#include "base/callback.h"
#include "base/routine.h"
#include "base/routine_runner.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/screens/quests/quests_presenter.h"

#include <string>
#include <vector>

namespace corvane {

class BaseQuestItem;
class Label;
class RectTransform;

// The quests screen: the list of quests and custom entries under the countdown to the daily reset. Its logic is
// QuestsPresenter.
class QuestWindow final : public ScreenView<IQuestsView> {
public:
    void SetQuests(const std::vector<Ptr<IQuestProvider>>& quests) override;
    void SetDailyQuestsRemaining(TimeSpan remaining) override;
    void FinishQuest(const RewardResultBase::List& rewards, const Ptr<IQuestData>& quest,
                     const Ptr<IQuestData>& nextQuest) override;
    void ExpireQuest(const Ptr<IQuestData>& quest) override;
    void TakeQuest(const Ptr<IQuestProvider>& quest, int32_t index) override;

    // Seconds between two items that the list shows; only the first ones play the show sound.
    static constexpr float ItemInterval = 0.05f;
    static constexpr int32_t SoundItems = 5;

    void ClearQuests();
    // Spawns and binds one item at that place; true when it took the callback, which then runs once its
    // appearance has ended.
    bool CreateQuestItem(const Ptr<IQuestProvider>& provider, int32_t index, bool isLast, bool needSound,
                         Action completeCallback);
    // Whether the list is still being shown item by item.
    bool Showing() const { return static_cast<bool>(_showQuestsAnimateRoutine); }
    const std::vector<Ref<BaseQuestItem>>& Items() const { return _questItems; }

    Ref<Label> DailyTimerText;
    std::string EmptyDailyTimerString;
    Ref<SceneObject> EmptyLabelDaily;
    Ref<Label> EmptyLabelDailyTimer;
    SoundEventsChainLink QuestItemShowSound;
    Ref<RectTransform> QuestsContent;

    static void Describe(Fields<QuestWindow>& f);

protected:
    void AfterClose() override;

private:
    void OnBackPressed() { ActionClose(); }
    static Routine ShowQuests(Ref<QuestWindow> window, std::vector<Ptr<IQuestProvider>> quests);
    void OnQuestsShown();
    void OnFinishAnimation(BaseQuestItem& item, bool needRemove);
    void ReleaseItem(const Ref<BaseQuestItem>& item);
    void UpdateEmptyLabel();
    Ref<BaseQuestItem> FindItem(const Ptr<IQuestData>& quest) const;

    std::vector<Ref<BaseQuestItem>> _questItems;
    RoutineHandle _showQuestsAnimateRoutine;
    // Counts the lists shown, so that a replaced list's last appearance does not end the new one's.
    uint32_t _listShown = 0;
};

} // namespace corvane
