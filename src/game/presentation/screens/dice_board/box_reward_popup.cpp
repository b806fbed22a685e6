#include "game/presentation/screens/dice_board/box_reward_popup.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

void DedurazudBoxContainerRewardPopupView::Describe(Fields<DedurazudBoxContainerRewardPopupView>& f) {
    f("_bonusVisual", &DedurazudBoxContainerRewardPopupView::_bonusVisual);
    f("_withoutBonusVisual", &DedurazudBoxContainerRewardPopupView::_withoutBonusVisual);
    f.Method("ActionFreeBoxOpen", &DedurazudBoxContainerRewardPopupView::ActionFreeBoxOpen);
    f.Method("ActionBonusBoxOpen", &DedurazudBoxContainerRewardPopupView::ActionBonusBoxOpen);
}

const Registered<DedurazudBoxContainerRewardPopupView> registeredBoxPopup;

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

bool DedurazudBoxContainerRewardPopupPresenter::BonusUnlocked() const {
    return _bonusBoxItem && _bonusBoxItem->Condition && _bonusBoxItem->Condition->Check();
}

void DedurazudBoxContainerRewardPopupPresenter::OnOpen(IDedurazudBoxContainerRewardPopupView& view) {
    view.FreeBoxOpenEvent.Add(this, &DedurazudBoxContainerRewardPopupPresenter::OnFreeBoxOpen);
    view.BonusBoxOpenEvent.Add(this, &DedurazudBoxContainerRewardPopupPresenter::OnBonusBoxOpen);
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

} // namespace corvane
