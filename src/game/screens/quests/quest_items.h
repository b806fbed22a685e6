#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/economy/rewards/reward_result_base.h"
#include "game/quests/i_quest_manager.h"

#include <string>

namespace corvane {

class ButtonController;
class Label;
class LoadWindow;
class ProgressBar;
class RectTransform;

// One entry of the quests screen's list.
class BaseQuestItem : public Component {
public:
    // The item's animation has ended; true asks the screen to take the item out.
    Signal<BaseQuestItem&, bool> FinishAnimationEvent;

    const Ptr<IQuestData>& QuestData() const { return _questData; }

    virtual void ResetData() {}
    virtual void SetData(const Ptr<IQuestData>& data) = 0;
    virtual void OnButtonClick() = 0;
    virtual void UpdateProgress() {}
    virtual void StartCompleteAnimation(const RewardResultBase::List& rewards, const Ptr<IQuestData>& nextData) {}
    virtual void StartExpireAnimation() {}

    void FinishAnimationEventEmit(bool needRemove) { FinishAnimationEvent(*this, needRemove); }

    Ref<RectTransform> Content;

    static void Describe(Fields<BaseQuestItem>& f);

protected:
    Ptr<IQuestData> _questData;
};

// A quest of the server: title, description, progress, and a button that goes to the task or claims the reward.
class QuestItem : public BaseQuestItem {
public:
    void ResetData() override;
    void SetData(const Ptr<IQuestData>& data) override;
    void OnButtonClick() override;
    void UpdateProgress() override;
    void StartCompleteAnimation(const RewardResultBase::List& rewards, const Ptr<IQuestData>& nextData) override;
    void StartExpireAnimation() override;

    virtual std::string GetQuestName(const IQuestData& data) const;
    std::string ButtonTextKey() const;
    ButtonState GetButtonState() const;
    void UpdateContent();

    Ref<ButtonController> Button;
    std::string CollectLabel;
    Ref<SceneObject> CompletedText;
    std::string GoLabel;
    Ref<corvane::ProgressBar> ProgressBar;
    Ref<Label> QuestDescText;
    Ref<Label> QuestNameText;
    Ref<Label> QuestProgressText;

    static void Describe(Fields<QuestItem>& f);

protected:
    void OnDisable() override;

private:
    void OnQuestChanged(IQuestData&) { UpdateContent(); }
    void OnMoveCompleted(const Ptr<IQuestData>& nextData);
    void OnFinishFailed(const Ptr<IQuestData>& quest);
    void CloseLoadWindow();

    // Shown while a claim is pending; a window that opens after the claim has ended closes at once.
    Ref<LoadWindow> _loadPopup;
    bool _claiming = false;
};

class DailyQuestItem final : public QuestItem {
public:
    static void Describe(Fields<DailyQuestItem>& f);
};

// Its title carries the quest's place in its chain.
class AchievementQuestItem final : public QuestItem {
public:
    std::string GetQuestName(const IQuestData& data) const override;

    static void Describe(Fields<AchievementQuestItem>& f);
};

} // namespace corvane
