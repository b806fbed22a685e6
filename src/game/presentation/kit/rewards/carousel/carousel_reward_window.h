#pragma once

#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/economy/chests/carousel_rewards_data.h"
#include "game/model/economy/rewards/carousel_reward_presenter.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class CanvasGroup;
class CarouselRewardBlock;
class UI3DController;

// Shows one container model, or one in each holder one after another, before an entry shows its rewards.
class ChestsController final : public Component {
public:
    static void Describe(Fields<ChestsController>& f);

    // The callback runs once all have been shown.
    void ShowContainers(AssetId<SceneObject> prefab, int32_t count, Action callback);
    void Clear();
    bool Finished() const { return _finished; }

    void OnCreate() override { _finished = true; }

private:
    friend struct ContainersClosing;

    Routine ShowSequence(AssetId<SceneObject> prefab, int32_t count);
    // Stops the sequence without its callback: what stops it has other plans.
    void StopSequence();
    void Close();
    void PlaySound(const SoundEventsChainLink& sound);

    Ref<UI3DController> _soloContainerController;
    std::vector<Ref<UI3DController>> _multiContainerControllers;
    SoundEventsChainLink _soloSound;
    SoundEventsChainLink _multiSound;
    Ref<CanvasGroup> _containersCanvas;
    Ref<CanvasGroup> _rewardsCanvas;
    Ref<AnimationPlayer> _animation;
    float _spawnDelayTime = 0;
    bool _finished = true;
    Action _callback;
    RoutineHandle _sequence;
};

// The rewards popup's entry that rolls the roulette to each won reward. A tap in the roll hurries it; a tap after it
// flies the currencies, and the entry ends a little later.
class CarouselRewardWindow final : public RewardPopupView<ICarouselRewardView>, public ICarouselRewardView {
public:
    static void Describe(Fields<CarouselRewardWindow>& f);

    ICarouselRewardView& View() override { return *this; }
    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    void StartStep() override;
    void NextStep() override;
    bool Finished() const override;
    void ActionClose() override { RewardPopupView::ActionClose(); }

    void SetRollRewards(std::vector<RewardSlotData> rewards) override;
    void SetRewards(std::vector<CarouselReward> rewards) override { _rewards = std::move(rewards); }

    const Ref<CarouselRewardBlock>& Block() const { return _carousel; }

private:
    void StartRoll();
    void OnRollFinished();

    Ref<CarouselRewardBlock> _carousel;
    SoundEventsChainLink _slotDropSound;
    float _flyDelay = 0.5f;
    Ref<ChestsController> _chestsController;
    SceneObjectLink _chestPrefab;
    bool _finished = false;
    bool _needFly = false;
    bool _skipped = false;
    RoutineHandle _flyToken;
    std::vector<CarouselReward> _rewards;
};

class IChestRewardView : public IRewardPopupView {
public:
    virtual void SetChest(const SceneObjectLinkSafe& chest) = 0;
};

class ChestRewardPresenter final : public IRewardPopupPresenter<IChestRewardView> {
public:
    explicit ChestRewardPresenter(SceneObjectLinkSafe chest) : _chest(std::move(chest)) {}

    void OnOpen(IChestRewardView& view) override { view.SetChest(_chest); }
    void OnClose(IChestRewardView& view) override {}

private:
    SceneObjectLinkSafe _chest;
};

// The rewards popup's entry that opens a chest on its podium and then ends itself.
class ChestRewardWindow final : public RewardPopupView<IChestRewardView>, public IChestRewardView {
public:
    static void Describe(Fields<ChestRewardWindow>& f);

    IChestRewardView& View() override { return *this; }
    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    void StartStep() override;
    bool Finished() const override { return _finished; }
    void ActionClose() override { RewardPopupView::ActionClose(); }
    void SetChest(const SceneObjectLinkSafe& chest) override;

private:
    Routine Open();

    Ref<UI3DController> _chest;
    Ref<UI3DController> _podium;
    SceneObjectLink _podiumPrefab;
    bool _finished = false;
    RoutineHandle _opening;
};

} // namespace corvane
