#pragma once

#include "base/signal.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/rewards/reward_presenter_config.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

#include <unordered_set>

namespace corvane {

class IViewManager;
class ShopItemConfig;

// The entry of the rewards popup for the box currencies that a roll won, as its presenter sees it.
class IDedurazudBoxContainerRewardPopupView : public IRewardPopupView {
public:
    Signal<> FreeBoxOpenEvent;
    Signal<> BonusBoxOpenEvent;

    virtual void ShowBonus() = 0;
    virtual void HideBonus() = 0;
};

// Shows what the free and the bonus box hold; while bonus boxes are locked, the bonus button offers the battle pass.
class DedurazudBoxContainerRewardPopupPresenter final
    : public IRewardPopupPresenter<IDedurazudBoxContainerRewardPopupView> {
public:
    DedurazudBoxContainerRewardPopupPresenter(Ptr<ShopItemConfig> freeBoxItem, Ptr<ShopItemConfig> bonusBoxItem,
                                              ConfigId<AbstractPresenterConfig> battlePassPresenter);

    void OnOpen(IDedurazudBoxContainerRewardPopupView& view) override;
    void OnClose(IDedurazudBoxContainerRewardPopupView& view) override;

private:
    void OnFreeBoxOpen();
    void OnBonusBoxOpen();
    bool BonusUnlocked() const;

    Ptr<ShopItemConfig> _freeBoxItem;
    Ptr<ShopItemConfig> _bonusBoxItem;
    ConfigId<AbstractPresenterConfig> _battlePassPresenter;
    Ref<IDedurazudBoxContainerRewardPopupView> _view;
};

class DedurazudBoxContainerRewardPopupView final : public RewardPopupView<IDedurazudBoxContainerRewardPopupView>,
                                                   public IDedurazudBoxContainerRewardPopupView {
public:
    static void Describe(Fields<DedurazudBoxContainerRewardPopupView>& f);

    IDedurazudBoxContainerRewardPopupView& View() override { return *this; }
    bool Finished() const override { return true; }
    void ActionClose() override { RewardPopupItem::ActionClose(); }

    void ShowBonus() override { Separate(_bonusVisual, _withoutBonusVisual); }
    void HideBonus() override { Separate(_withoutBonusVisual, _bonusVisual); }

    void ActionFreeBoxOpen() {
        if (FreeBoxOpenEvent.HasListeners())
            FreeBoxOpenEvent();
    }
    void ActionBonusBoxOpen() {
        if (BonusBoxOpenEvent.HasListeners())
            BonusBoxOpenEvent();
    }

private:
    // An object listed in both looks stays on in both.
    void Separate(const std::vector<Ref<SceneObject>>& shown, const std::vector<Ref<SceneObject>>& hidden);

    std::vector<Ref<SceneObject>> _bonusVisual;
    std::vector<Ref<SceneObject>> _withoutBonusVisual;
    std::unordered_set<SceneObject*> _enabledVisual;
    std::unordered_set<SceneObject*> _disabledVisual;
};

// The popup of a reward that bundles box currencies: the drop rates of the actual box, with the number of boxes that
// the bundle pays.
class DedurazudBoxContainerRewardPresenterParameters final : public IRewardPresenterParameters {
public:
    ConfigId<IRewardObject> ActualReward;
    ConfigId<AbstractRewardPresenterConfig> RewardPresenter; // The drop rates' own.
    ConfigId<ShopItemConfig> FreeBoxItem;
    ConfigId<ShopItemConfig> BonusBoxItem;

    // The boxes that the reward pays: of each box item's price currency, the sum over the bundle over the price, the
    // bonus ones only while their item's condition holds. A reward that is no bundle pays none.
    static int32_t BoxCount(const IRewardObject& reward, const ShopItemConfig* freeBoxItem,
                            const ShopItemConfig* bonusBoxItem);
};

class DedurazudBoxContainerRewardPresenterFactory final
    : public Object,
      public ISceneInstant,
      public IRewardPresenterFactory<DedurazudBoxContainerRewardPresenterParameters> {
public:
    void Declare(Dependencies&) override {}
    bool Open(AssetId<SceneObject> view,
              const Ptr<DedurazudBoxContainerRewardPresenterParameters>& parameters) override;
};

class DedurazudBoxContainerRewardPresenterConfig final
    : public RewardPresenterConfig<DedurazudBoxContainerRewardPresenterParameters,
                                   DedurazudBoxContainerRewardPresenterFactory> {
public:
    IRewardObjectLinkSafe Reward;
    RewardPresenterConfigLinkSafe RewardPresenter;
    ShopItemConfigLinkSafe FreeBoxItem;
    ShopItemConfigLinkSafe BonusBoxItem;

    AssetId<SceneObject> ViewPrefab() const override;
    static void Describe(Fields<DedurazudBoxContainerRewardPresenterConfig>& f);

protected:
    Ptr<DedurazudBoxContainerRewardPresenterParameters> Parameters() const override;
};

} // namespace corvane
