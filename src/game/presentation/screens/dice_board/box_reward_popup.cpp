/*
 * Runs the popup entry for a reward of box currencies and works out how many boxes such a reward
 * pays. The view switches between two sets of scene objects and raises click events; the presenter
 * listens from OnOpen to OnClose and answers by opening a box's reward popup or the battle pass.
 * Separately, the config hands ids to a factory, which loads them, lets BoxCount turn the bundle's
 * currencies into a number and opens the linked presenter with it. When there is nothing to count
 * in or no parameters to carry the number, that presenter opens without it.
 */
#include "game/presentation/screens/dice_board/box_reward_popup.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/screens/dice_board/boxes_presenter.h"

#include <algorithm>
#include <limits>

namespace corvane {

void DedurazudBoxContainerRewardPopupView::Describe(Fields<DedurazudBoxContainerRewardPopupView>& f) {
    f("_bonusVisual", &DedurazudBoxContainerRewardPopupView::_bonusVisual);
    f("_withoutBonusVisual", &DedurazudBoxContainerRewardPopupView::_withoutBonusVisual);
    f.Method("ActionFreeBoxOpen", &DedurazudBoxContainerRewardPopupView::ActionFreeBoxOpen);
    f.Method("ActionBonusBoxOpen", &DedurazudBoxContainerRewardPopupView::ActionBonusBoxOpen);
}

const Registered<DedurazudBoxContainerRewardPopupView> registeredBoxPopup;

// Fills the enabled set first, because the second loop checks against it to keep an object listed
// in both from being switched off. Empty references are skipped, and the sets drop duplicates, so
// SetActive runs once per object. The sets hold raw pointers and are rebuilt on each call.
void DedurazudBoxContainerRewardPopupView::Separate(const std::vector<Ref<SceneObject>>& shown,
                                                    const std::vector<Ref<SceneObject>>& hidden) {
    _enabledVisual.clear();
    _disabledVisual.clear();
    for (const Ref<SceneObject>& visual : shown)
        if (visual)
            _enabledVisual.insert(visual.Get());
    for (const Ref<SceneObject>& visual : hidden)
        if (visual && !_enabledVisual.contains(visual.Get()))
            _disabledVisual.insert(visual.Get());
    for (SceneObject* visual : _enabledVisual)
        visual->SetActive(true);
    for (SceneObject* visual : _disabledVisual)
        visual->SetActive(false);
}

DedurazudBoxContainerRewardPopupPresenter::DedurazudBoxContainerRewardPopupPresenter(
    Ptr<ShopItemConfig> freeBoxItem, Ptr<ShopItemConfig> bonusBoxItem,
    ConfigId<AbstractPresenterConfig> battlePassPresenter)
    : _freeBoxItem(std::move(freeBoxItem)),
      _bonusBoxItem(std::move(bonusBoxItem)),
      _battlePassPresenter(battlePassPresenter) {}

// A bonus item without a condition counts as locked, not as free of conditions.
bool DedurazudBoxContainerRewardPopupPresenter::BonusUnlocked() const {
    return _bonusBoxItem && _bonusBoxItem->Condition && _bonusBoxItem->Condition->Check();
}

void DedurazudBoxContainerRewardPopupPresenter::OnOpen(IDedurazudBoxContainerRewardPopupView& view) {
    view.FreeBoxOpenEvent.Add(this, &DedurazudBoxContainerRewardPopupPresenter::OnFreeBoxOpen);
    view.BonusBoxOpenEvent.Add(this, &DedurazudBoxContainerRewardPopupPresenter::OnBonusBoxOpen);
    // The look is picked once here and the presenter does not switch it again while the popup
    // stays open. OnBonusBoxOpen checks the condition anew, so a tap follows the current state
    // even if the look is older.
    if (BonusUnlocked())
        view.ShowBonus();
    else
        view.HideBonus();
    _view = &view;
}

void DedurazudBoxContainerRewardPopupPresenter::OnClose(IDedurazudBoxContainerRewardPopupView& view) {
    view.FreeBoxOpenEvent.RemoveAll(this);
    view.BonusBoxOpenEvent.RemoveAll(this);
    _view = nullptr;
}

void DedurazudBoxContainerRewardPopupPresenter::OnFreeBoxOpen() {
    if (const Ptr<IRewardObject> reward = _freeBoxItem ? _freeBoxItem->Reward.Load() : nullptr)
        reward->OpenPopup();
}

// While the bonus is locked, a tap leads to the battle pass and closes this popup, but only if the
// pass did open. If it did not, control falls through and the bonus box's own reward is shown, as
// it is when unlocked.
void DedurazudBoxContainerRewardPopupPresenter::OnBonusBoxOpen() {
    const Ptr<IRewardObject> reward = _bonusBoxItem ? _bonusBoxItem->Reward.Load() : nullptr;
    if (!BonusUnlocked()) {
        if (PresenterConfigExtensions::Open(_battlePassPresenter, false)) {
            if (IDedurazudBoxContainerRewardPopupView* view = _view.Get())
                view->ActionClose();
            return;
        }
    }
    if (reward)
        reward->OpenPopup();
}

// The box count

void DedurazudBoxContainerRewardPresenterConfig::Describe(Fields<DedurazudBoxContainerRewardPresenterConfig>& f) {
    f.With(ConfigTypeId{4772});
    f.Base<AbstractRewardPresenterConfig>();
    f("Reward", &DedurazudBoxContainerRewardPresenterConfig::Reward);
    f("RewardPresenter", &DedurazudBoxContainerRewardPresenterConfig::RewardPresenter);
    f("FreeBoxItem", &DedurazudBoxContainerRewardPresenterConfig::FreeBoxItem);
    f("BonusBoxItem", &DedurazudBoxContainerRewardPresenterConfig::BonusBoxItem);
}

const Registered<DedurazudBoxContainerRewardPresenterConfig> registeredBoxCount;

AssetId<SceneObject> DedurazudBoxContainerRewardPresenterConfig::ViewPrefab() const {
    return RewardPresenterConfigExtensions::GetPrefab(RewardPresenter.Id());
}

// ActualReward is what gets displayed in the end; the factory counts boxes from the separate
// Reward field, which is not set here.
Ptr<DedurazudBoxContainerRewardPresenterParameters> DedurazudBoxContainerRewardPresenterConfig::Parameters() const {
    const auto parameters = Make<DedurazudBoxContainerRewardPresenterParameters>();
    parameters->ActualReward = Reward.Id();
    parameters->RewardPresenter = RewardPresenter.Id();
    parameters->FreeBoxItem = FreeBoxItem.Id();
    parameters->BonusBoxItem = BonusBoxItem.Id();
    return parameters;
}

int32_t DedurazudBoxContainerRewardPresenterParameters::BoxCount(const IRewardObject& reward,
                                                                 const ShopItemConfig* freeBoxItem,
                                                                 const ShopItemConfig* bonusBoxItem) {
    const auto* container = dynamic_cast<const RewardContainer*>(&reward);
    if (!container || !container->Rewards)
        return 0;
    // Adds up before dividing, so that remainders of separate entries combine: entries of 3 and 3
    // at a price of 2 give 6 / 2 = 3 boxes, where dividing each would give 2. Entries that are no
    // currency, or another currency, add nothing.
    const auto paid = [&](const ShopItemConfig* item) {
        int64_t sum = 0;
        if (!item || !item->Price)
            return sum;
        for (const IRewardObjectLink& link : *container->Rewards)
            if (const Ptr<RewardCurrency> currency = link.Load().As<RewardCurrency>();
                currency && currency->Config.Id() == item->Price->CurrencyConfig.Id())
                sum += currency->Count;
        return sum;
    };
    int64_t boxes = 0;
    // A price below 1 pays no boxes, which also keeps the division from hitting zero.
    if (freeBoxItem && freeBoxItem->Price && freeBoxItem->Price->Value >= 1)
        boxes += paid(freeBoxItem) / freeBoxItem->Price->Value;
    if (bonusBoxItem && bonusBoxItem->Condition && bonusBoxItem->Condition->Check() && bonusBoxItem->Price &&
        bonusBoxItem->Price->Value > 0)
        boxes += paid(bonusBoxItem) / bonusBoxItem->Price->Value;
    // Sums are kept in 64 bits and cut to the int32_t range only here; a negative total becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(boxes, 0, std::numeric_limits<int32_t>::max()));
}

bool DedurazudBoxContainerRewardPresenterFactory::Open(
    AssetId<SceneObject>, const Ptr<DedurazudBoxContainerRewardPresenterParameters>& parameters) {
    if (!parameters)
        return false;
    const Ptr<IRewardObject> reward = parameters->Reward.Load();
    const Ptr<DedurazudBoxDropRatePresenterParameters> rates =
        RewardPresenterConfigExtensions::GetParameters<DedurazudBoxDropRatePresenterParameters>(
            parameters->RewardPresenter);
    if (!reward || !rates || !dynamic_cast<const RewardContainer*>(reward.Get()))
        return RewardPresenterConfigExtensions::Open(parameters->RewardPresenter, parameters->ActualReward);
    rates->Count = DedurazudBoxContainerRewardPresenterParameters::BoxCount(
        *reward, parameters->FreeBoxItem.Load().Get(), parameters->BonusBoxItem.Load().Get());
    return RewardPresenterConfigExtensions::Open(parameters->RewardPresenter, parameters->ActualReward, rates);
}

} // namespace corvane
