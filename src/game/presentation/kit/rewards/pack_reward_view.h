/*
 * Runs one entry of the rewards popup: the opening of a bought pack, with two buttons to buy it
 * again. The presenter holds the pack, the results and the buy actions, and reaches the view only
 * through IPackRewardView. The base class's SetData and Release pass the view to the presenter's
 * OnOpen and OnClose, while StartStep and NextStep move the entry along. Button clicks travel the
 * other way, as SoloEvent and MultiEvent.
 */
#pragma once

#include "base/signal.h"
#include "game/ground/app/loop/future.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"
#include "game/presentation/screens/shop/price_item_data.h"

#include <functional>
#include <vector>

namespace corvane {

class AnimationPlayer;
class Image;
class ParticleEmitter;
class PriceButton;
class RewardResultBase;
class SoundPlayer;
class UI3DController;
class UniSlot;

class IPackRewardView : public IRewardPopupView {
public:
    // Raised by OnSoloClick and MultiEvent by OnMultiClick. They carry no data, so the listener
    // has to know by itself what each button buys.
    Signal<> SoloEvent;
    Signal<> MultiEvent;

    virtual void SetPack(AssetId<SceneObject> pack) = 0;
    virtual void SetRewards(std::vector<Ptr<RewardResultBase>> results) = 0;
    // None hides the button.
    virtual void SetSoloEnabled(Ptr<PriceItemData> data) = 0;
    virtual void SetMultiEnabled(Ptr<PriceItemData> data) = 0;
    virtual void SetFlyRewards(bool fly) = 0;
    virtual void ForceClose() = 0;
};

// After a pack from the store: its model opens, its rewards show, and two buttons buy it again. A purchase that
// begins ends the entry at once, without the flight.
class PackRewardPresenter final : public IRewardPopupPresenter<IPackRewardView> {
public:
    // True when the purchase has begun.
    using BuyAgain = std::function<bool()>;

    PackRewardPresenter(AssetId<SceneObject> packObject, std::vector<Ptr<RewardResultBase>> results,
                        BuyAgain soloAction, BuyAgain multiAction, Ptr<PriceItemData> soloData,
                        Ptr<PriceItemData> multiData);

    void OnOpen(IPackRewardView& view) override;
    void OnClose(IPackRewardView& view) override;

private:
    void Buy(const BuyAgain& action);

    AssetId<SceneObject> _packObject;
    std::vector<Ptr<RewardResultBase>> _results;
    BuyAgain _soloAction;
    BuyAgain _multiAction;
    Ptr<PriceItemData> _soloData;
    Ptr<PriceItemData> _multiData;
    // A plain pointer that doesn't keep the view alive. Views are pooled and reused, so it means
    // something only between OnOpen and OnClose.
    IPackRewardView* _view = nullptr;
};

class PackRewardView final : public RewardPopupView<IPackRewardView>, public IPackRewardView {
public:
    static void Describe(Fields<PackRewardView>& f);

    // Gives the base template this same object as the interface, which it passes on to the
    // presenter.
    IPackRewardView& View() override { return *this; }
    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    void StartStep() override;
    void NextStep() override;
    bool Finished() const override { return _finished; }
    // The qualified call raises CloseRequested through the base class; without the qualifier the
    // method would call itself.
    void ActionClose() override { RewardPopupView::ActionClose(); }

    void SetPack(AssetId<SceneObject> pack) override;
    void SetRewards(std::vector<Ptr<RewardResultBase>> results) override;
    // Only keeps the data and touches no button, so a call made once the button is on screen
    // doesn't redraw it by itself. SetMultiEnabled works the same way.
    void SetSoloEnabled(Ptr<PriceItemData> data) override { _soloData = std::move(data); }
    void SetMultiEnabled(Ptr<PriceItemData> data) override { _multiData = std::move(data); }
    void SetFlyRewards(bool fly) override { _flyRewards = fly; }
    void ForceClose() override;

    void OnSoloClick() { SoloEvent(); }
    void OnMultiClick() { MultiEvent(); }
    // A reference to the live list, not a copy: it changes when the view rebuilds its slots.
    const std::vector<Ref<UniSlot>>& RewardSlots() const { return _rewardSlots; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Open();
    void Skip(const Ref<AnimationPlayer>& animation);
    void ShowButton(const Ref<PriceButton>& button, const Ptr<PriceItemData>& data);
    void PlaySound(const SoundEventsChainLink& sound);
    // Plays nothing; it only records in _soundPlayed that the sound has come.
    void OnRewardSound() { _soundPlayed = true; }

    Ref<UI3DController> _packController;
    Ref<SceneObject> _upContainer;
    Ref<SceneObject> _downContainer;
    int32_t _upRewardsCount = 3;
    Ref<SceneObject> _labelContainer;
    Ref<SceneObject> _animationContainer;
    SceneObjectLink _slotPrefab;
    Ref<UniSlot> _rewardUniSlot;
    Ref<AnimationPlayer> _rewardAnimation;
    AnimationClipLink _rewardsGroupOpenClip;
    std::vector<Ref<Image>> _openGlows;
    std::vector<Ref<ParticleEmitter>> _openParticles;
    Ref<SoundPlayer> _rewardSoundPlayer;
    SoundEventsChainLink _skipSound;
    SoundEventsChainLink _tileSound;
    float _showRewardsDelay = 0.15f;
    float _flyPause = 0.6f;
    Ref<PriceButton> _soloButton;
    Ref<PriceButton> _multiButton;

    Ptr<PriceItemData> _soloData;
    Ptr<PriceItemData> _multiData;
    std::vector<Ptr<RewardResultBase>> _rewards;
    std::vector<Ref<UniSlot>> _rewardSlots;
    RoutineHandle _routine;
    Ref<AnimationPlayer> _currentAnimation;
    bool _finished = false;
    bool _soundPlayed = false;
    bool _flyRewards = false;
    // Made together with the view, so the pointer is set before the first entry arrives.
    Ptr<Future<bool>> _clickedFuture = Make<Future<bool>>();
};

} // namespace corvane
