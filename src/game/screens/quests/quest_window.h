/*
 * Declares the quests screen as the view that its presenter drives: whole lists, single additions,
 * completions and expiries come in through the overrides, and the screen keeps the item components
 * that stand for them.
 */
#pragma once

#include "game/screens/quests/quests_presenter.h"
#include "game/ui/framework/window_views.h"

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

    void ClearQuests();
    // A reference to the live list, not a copy, so a caller that removes items while walking it
    // has to copy it first.
    const std::vector<Ref<BaseQuestItem>>& Items() const { return _questItems; }

    Ref<Label> DailyTimerText;
    std::string EmptyDailyTimerString;
    Ref<SceneObject> EmptyLabelDaily;
    Ref<Label> EmptyLabelDailyTimer;
    Ref<RectTransform> QuestsContent;

    static void Describe(Fields<QuestWindow>& f);

protected:
    void AfterClose() override;

private:
    void OnBackPressed() { ActionClose(); }
    void CreateQuestItem(const Ptr<IQuestProvider>& provider, int32_t index);
    // Takes the same arguments as an item's FinishAnimationEvent. For a QuestItem, needRemove is
    // false when it has gone on to a next quest.
    void OnFinishAnimation(BaseQuestItem& item, bool needRemove);
    void ReleaseItem(const Ref<BaseQuestItem>& item);
    void UpdateEmptyLabel();
    Ref<BaseQuestItem> FindItem(const Ptr<IQuestData>& quest) const;

    std::vector<Ref<BaseQuestItem>> _questItems;
};

} // namespace corvane
