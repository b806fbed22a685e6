#pragma once

#include "base/math/vector.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/tweens/ease.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/economy/bonuses/bonus_quests.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/quests/i_quest_manager.h"

#include <string>

namespace corvane {

class BattlePassOfferQuestConfig;
class ButtonController;
class CanvasGroup;
class IRewardObject;
class Image;
class Label;
class LayoutElement;
class LoadWindow;
class ProgressBar;
class RectTransform;
class Tween;
class TweenSequence;
class UniSlot;

// One entry of the quests screen's list. Its Content moves and scales; the item itself keeps its place in the list.
class BaseQuestItem : public Component, public IQuestItem {
public:
    // Seconds of the slides out of and into the row.
    static constexpr float MoveSeconds = 0.4f;
    // Screen widths that a slide takes the content away from its place.
    static constexpr float MoveScreens = 2.5f;

    // The item's animation has ended; true asks the screen to take the item out.
    Signal<BaseQuestItem&, bool> FinishAnimationEvent;

    const Ptr<IQuestData>& QuestData() const { return _questData; }
    const Ref<CanvasGroup>& ContentCanvasGroup() const { return _contentCanvasGroup; }

    virtual void ResetData() {}
    void SetData(const Ptr<IQuestData>& data) override = 0;
    virtual void OnButtonClick() = 0;
    virtual void UpdateProgress() {}
    virtual void StartCompleteAnimation(const RewardResultBase::List& rewards, const Ptr<IQuestData>& nextData) {}
    virtual void StartExpireAnimation() {}

    void FinishAnimationEventEmit(bool needRemove) { FinishAnimationEvent(*this, needRemove); }

    // Flies each reward from the start to its counter, or to the default target when nothing counts it. Whether
    // anything flew.
    static bool FlyReward(const RewardResultBase::List& rewards, Vector3 startPosition);
    // The reward's slot icon to the default target; null when there is no canvas, icon or target.
    static Ref<TweenSequence> FlyOtherReward(const Ptr<RewardResultBase>& reward, Vector3 startPosition,
                                             int32_t itemsCount, float radius);

    Ref<RectTransform> Content;

    static void Describe(Fields<BaseQuestItem>& f);

protected:
    void OnCreate() override;

    // Content along x to that many screen widths off its place.
    Ref<Tween> MoveContent(float screens, float delay, Ease ease);
    // Content back on its place, at its size, with no animation left on it.
    void ResetContent();

    Ptr<IQuestData> _questData;
    Ref<CanvasGroup> _contentCanvasGroup;
};

// A quest of the server: title, description, progress, and a button that goes to the task or claims the reward.
class QuestItem : public BaseQuestItem {
public:
    static constexpr float ClaimWaitSeconds = 20;
    // The wait after flying icons before the row moves out.
    static constexpr float FlyWaitSeconds = 0.6f;
    static constexpr float CollapseSeconds = 0.15f;

    void ResetData() override;
    void SetData(const Ptr<IQuestData>& data) override;
    void OnButtonClick() override;
    void UpdateProgress() override;
    void StartCompleteAnimation(const RewardResultBase::List& rewards, const Ptr<IQuestData>& nextData) override;
    void StartExpireAnimation() override;

    virtual std::string GetQuestName(const IQuestData& data) const;
    const Ptr<IRewardObject>& QuestReward() const;
    std::string ButtonTextKey() const;
    ButtonState GetButtonState() const;
    // The claim would take the laboratory's technology points over what its store holds.
    bool IsLabFull() const;
    void UpdateContent();
    // Whether a claim waits for the server's answer.
    bool Claiming() const { return _claiming; }

    Ref<Image> _back;
    SpriteLink _completedBack;
    SpriteLink _normalBack;
    Ref<ButtonController> Button;
    std::string CollectLabel;
    Ref<SceneObject> CompletedText;
    std::string GoLabel;
    Ref<LayoutElement> layout;
    int32_t layoutMinHeight = 0;
    Ref<corvane::ProgressBar> ProgressBar;
    SoundEventsChainLink QuestCompleteSound;
    Ref<Label> QuestDescText;
    Ref<Label> QuestNameText;
    Ref<Label> QuestProgressText;
    Ref<UniSlot> RewardSlot;

    static void Describe(Fields<QuestItem>& f);

protected:
    void OnDisable() override;

private:
    void OnQuestChanged(IQuestData&) { UpdateContent(); }
    void MoveItem(float delay, Ptr<IQuestData> nextData);
    void OnMoveCompleted(const Ptr<IQuestData>& nextData);
    void OnFinishFailed(const Ptr<IQuestData>& quest);
    void CloseLoadWindow();
    // Whether a popup took the rewards; the row moves on once it closes.
    bool ShowRewardPopup(const RewardResultBase::List& rewards, const Ptr<IQuestData>& nextData);

    // Shown while a claim is pending; a window that opens after the claim has ended closes at once.
    Ref<LoadWindow> _loadPopup;
    mutable Ptr<IRewardObject> _questReward;
    bool _claiming = false;
    Ref<Tween> _heightTween;
    // Counts the presentations; a popup that closes after a reset of the item belongs to an older one.
    uint32_t _presentation = 0;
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

// The daily reward's entry: lit while a reward waits, it opens the daily reward window. Collecting the reward moves
// it to the bottom of the list, a new one back to the top.
class DailyQuestRewardItem final : public BaseQuestItem, public IDailyQuestRewardItem {
public:
    void ResetData() override;
    void SetData(const Ptr<IQuestData>& data) override;
    void OnButtonClick() override;
    void UpdateContent() override;

    Ref<corvane::ProgressBar> _completed;
    Ref<ButtonController> _rewardButton;
    Ref<Image> _back;
    SpriteLink _normalBack;
    SpriteLink _completedBack;
    std::string _openString;
    std::string _collectString;

    static void Describe(Fields<DailyQuestRewardItem>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCollected() { MoveTo(false); }
    void OnNewReward() { MoveTo(true); }
    void MoveTo(bool top);
    void OnMovedOut(bool top);
    void Unlock();

    bool _locked = false;
};

// A battle pass offer: it opens the offer's screen and slides out once the offer is no longer shown.
class BattlePassOfferQuestItem final : public BaseQuestItem, public IBattlePassOfferQuestItem {
public:
    ~BattlePassOfferQuestItem() override;

    void ResetData() override;
    void SetData(const Ptr<IQuestData>& data) override;
    void SetData(const Ptr<const BattlePassOfferQuestConfig>& config) override;
    void OnButtonClick() override;
    void StartCompleteAnimation(const RewardResultBase::List& rewards, const Ptr<IQuestData>& nextData) override;

    const Ptr<const BattlePassOfferQuestConfig>& Config() const { return _config; }

    static void Describe(Fields<BattlePassOfferQuestItem>& f);

private:
    void OnConditionChanged();
    void Unsubscribe();

    Ptr<const BattlePassOfferQuestConfig> _config;
    Action _changed;
};

} // namespace corvane
