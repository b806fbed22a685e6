#pragma once

#include "base/routine.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/economy/chests/carousel_rewards_data.h"
#include "game/model/economy/rewards/roulette_moving_params.h"

#include <map>
#include <optional>

namespace corvane {

class CanvasGroup;
class RectTransform;
class RewardCurrency;
class RewardsCarousel;
class UniSlot;

// The two arrows beside the strip, which flick each time a slot passes the roll centre.
struct ArrowsAnimation {
    float ArrowRotateMin = 0;
    float ArrowRotateMax = 0;
    Ref<RectTransform> RewardsContainer;
    SoundEventsChainLink TickSound;
    Ref<RectTransform> RollCenter;
    Ref<SceneObject> TopArrow;
    float UpRotateTimeMin = 0;
    float UpRotateTimeMax = 0;
    Ease UpRotateEase = Ease::OutQuad;
    Ref<SceneObject> BottomArrow;
    float DownRotateTimeMin = 0;
    float DownRotateTimeMax = 0;
    Ease DownRotateEase = Ease::OutQuad;

    static void Describe(Fields<ArrowsAnimation>& f);
};

// The text that tells of additional rewards.
struct BonusTextAnimation {
    Ref<SceneObject> TextRect;
    Ref<CanvasGroup> TextFade;
    float StartScale = 0;
    float ShowSpeed = 0;
    Ease ShowEase = Ease::OutBack;
    float HideSpeed = 0;
    Ref<SceneObject> FreeChestRect;

    static void Describe(Fields<BonusTextAnimation>& f);
};

// How a dropped slot flies from the strip to its holder.
struct RewardSlotAnimation {
    float TweenScale = 1;
    float StartTweenDuration = 0;
    Ease TweenSlotStartEase = Ease::OutQuad;
    Ref<SceneObject> AnimationFx;
    float AddRewardTweenInterval = 0;
    Ref<SceneObject> RewardSoloFX;
    float AddRewardTweenMoveDuration = 0;
    Ease AddRewardTweenMoveEase = Ease::OutQuad;
    Ease AddRewardDropEase = Ease::OutBounce;
    float AddRewardTweenMoveDuration1 = 0;
    SoundEventsChainLink EndSound;
    float AddRewardTweenSkipInterval = 0;
    float AddRewardTweenSkipScale = 1;
    float AddRewardTweenSkipShowTime = 0;
    Ease AddRewardSkipEase = Ease::OutBounce;
    float ClearRewardsTweenInerval = 0;
    float ClearRewardsTweenScale = 1;
    float ClearRewardsTweenDuration = 0;

    static void Describe(Fields<RewardSlotAnimation>& f);
};

// The roulette that reveals won rewards. The strip scrolls left; for each won reward the block writes it on the strip
// item about to come in from the right, runs the strip until that item reaches the drop point, and drops a copy into
// its holder. The last one is approached slowing down, so the strip comes to rest on it. A skip hurries all that is
// left. Rewards beyond the main count are additional: a smaller slot, and the bonus text with the first of them.
class CarouselRewardBlock : public Component {
public:
    Signal<> CarouselFinished;
    Signal<> CollectRewardsEvent;
    Signal<bool> CollectStateChanged;

    static void Describe(Fields<CarouselRewardBlock>& f);

    void Initialize(bool soloMode, SoundEventsChainLink slotDropSound);
    void SetData(std::vector<RewardSlotData> strip, std::optional<std::map<int32_t, RewardSlotData>> rollData);
    std::map<int32_t, RewardSlotData> RollData() const;
    // From the screen stack the final result shows at once.
    void ShowCarousel(bool fromStack, CarouselRewardsData data);
    void Start(CarouselRewardsData data);
    void Skip() { _skipRoll = true; }
    void StopCollect();
    void Clear();
    Ref<TweenSequence> FlyRewards();
    void ShowRewardFX(bool show);
    void ResetBonusAnimation();
    void KillArrowsTween();
    void SelectReward(const CarouselReward& reward);
    Ref<SceneObject> GetHolder(size_t index) const;
    void ShowBonus(bool show);

    const Ref<RewardsCarousel>& Carousel() const { return _carousel; }
    const Ref<SceneObject>& DropHolder() const { return _dropHolder; }
    const std::vector<Ref<UniSlot>>& DroppedSlots() const { return _rewards; }
    bool InCollect() const { return _inCollect; }
    bool SoloMode() const { return _soloMode; }
    const ArrowsAnimation& Arrows() const { return _arrowsAnimation; }

    void OnDestroy() override;

private:
    Routine Collect(CarouselRewardsData data);
    Routine Roll(float from, float to, float seconds, EaseInterpolatorType ease, bool skippable);
    Routine Approach(float from, float to, float seconds, EaseInterpolatorType ease);
    void TickArrows(float velocity);
    int32_t SlotPitchesPassed() const;
    Ref<TweenSequence> Drop(const CarouselReward& reward, size_t index, const Ref<SceneObject>& holder,
                            bool additional);
    Ref<UniSlot> SpawnSlot(bool additional, const Ref<SceneObject>& parent);
    void ClearAnimated();
    Ref<TweenSequence> ShowBonusText();
    void HideBonusText();
    void SetRewards(const CarouselRewardsData& data);
    void PlaySound(const SoundEventsChainLink& sound);
    void ReleaseSlot(const Ref<UniSlot>& slot);

    bool _isRewardsPopup = false;
    Ref<RewardsCarousel> _carousel;
    ArrowsAnimation _arrowsAnimation;
    RouletteMovingParams _moveParams;
    RewardSlotAnimation _slotAnimation;
    BonusTextAnimation _bonusTextAnimation;
    Ref<SceneObject> _dropHolder;
    Ref<SceneObject> _soloHolder;
    std::vector<Ref<SceneObject>> _multiHolders;
    Ref<SceneObject> _additionalHolder;
    Ref<SceneObject> _bonusGroup;
    Ref<SceneObject> _rollHolder;
    SceneObjectLink _soloPrefab;

    float _contentOffset = 0;
    Ref<TweenSequence> _arrowsTween;
    bool _skipRoll = false;
    std::vector<Ref<UniSlot>> _rewards;
    // The tween of each dropped slot, killed before the slot goes back to its pool.
    std::vector<Ref<Tween>> _dropTweens;
    Ptr<RewardCurrency> _additionalReward;
    RoutineHandle _collectRoutine;
    bool _bonusTextShown = false;
    bool _inCollect = false;
    bool _soloMode = false;
    SoundEventsChainLink _slotDropSound;
};

// A grid of a loot's contents with their chances.
class RewardLootGrid : public Component {
public:
    static void Describe(Fields<RewardLootGrid>& f);

    void GenerateItems(size_t lootCount);
    void ShowLootReward(const class RewardLoot& loot);
    const std::vector<Ref<class DropRatesItem>>& Items() const { return _items; }

private:
    Ref<SceneObject> _lootRewardsContainer;
    SceneObjectLinkSafe _gridRewardObject;
    int32_t _rewardsColCount = 1;
    std::vector<Ref<DropRatesItem>> _items;
};

} // namespace corvane
