/*
 * Shows the daily rewards as a scrolled list of tiles beside a panel of offers, and claims the
 * reward that is due. From OnOpen until OnClose the presenter redraws the tiles on
 * NewDailyRewardEvent and listens for offers being activated or deactivated. Claiming goes around
 * the presenter: a tile's ActionGet asks the daily bonus manager directly, blocks canvas input
 * until the answer, then marks itself received and shows the results. Tiles are kept and reused by
 * index, so SetRewards gives them their state anew.
 */
#include "game/presentation/screens/shops/daily_rewards_tab.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_manager.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/shops/offers_panel.h"

namespace corvane {
namespace {

const Registered<DailyRewardsItem, DailyRewardsView> registered;

// Looks at what GetActualReward returns, since the listed reward may stand for another one. The
// result becomes the tile's glow.
bool IsDrone(const IRewardObject& reward) {
    const Ptr<const IRewardObject> actual = reward.GetActualReward();
    const auto* item = dynamic_cast<const RewardItem*>(actual.Get());
    return item && item->Config.Load().As<MateConfig>();
}

} // namespace

DailyRewardsPresenter::DailyRewardsPresenter(Ref<IDailyBonusManager> dailyBonus, Ref<IOfferManager> offers)
    : _dailyBonus(std::move(dailyBonus)), _offers(std::move(offers)) {}

void DailyRewardsPresenter::OnOpen(IDailyRewardsView& view) {
    // Stored first, since UpdateOffers and UpdateRewards do nothing without a view.
    _view = &view;
    UpdateOffers();
    UpdateRewards();
    if (_dailyBonus)
        _dailyBonus->NewDailyRewardEvent.Add(this, &DailyRewardsPresenter::UpdateRewards);
    if (_offers) {
        _offers->ActivateEvent.Add(this, &DailyRewardsPresenter::OnOfferChanged);
        _offers->DeactivateEvent.Add(this, &DailyRewardsPresenter::OnOfferChanged);
    }
}

void DailyRewardsPresenter::OnClose() {
    // Cleared before the handlers come off, so an update that still arrives finds no view and
    // returns.
    _view = nullptr;
    if (_dailyBonus)
        _dailyBonus->NewDailyRewardEvent.Remove(this, &DailyRewardsPresenter::UpdateRewards);
    if (_offers) {
        _offers->ActivateEvent.Remove(this, &DailyRewardsPresenter::OnOfferChanged);
        _offers->DeactivateEvent.Remove(this, &DailyRewardsPresenter::OnOfferChanged);
    }
}

void DailyRewardsPresenter::UpdateOffers() {
    if (!_view || !_offers)
        return;
    std::vector<ConfigId<ClientTagConfig>> tags;
    // Without the config or its default tags, the offers are asked for with an empty tag list.
    if (const Ptr<OfferManagerConfig>& config = OfferManagerConfig::Instance(); config && config->DefaultOfferTags)
        for (const ClientTagConfigLinkSafe& tag : *config->DefaultOfferTags)
            tags.emplace_back(tag.ConfigId());
    _view->SetOffers(_offers->GetUIOffers(tags, false));
}

void DailyRewardsPresenter::UpdateRewards() {
    if (_view && _dailyBonus)
        _view->SetRewards(_dailyBonus->Rewards(), _dailyBonus->CurrentIndex(), _dailyBonus->HasReward());
}

void DailyRewardsItem::Describe(Fields<DailyRewardsItem>& f) {
    f("_rewardSlot", &DailyRewardsItem::_rewardSlot);
    f("_dayText", &DailyRewardsItem::_dayText);
    f("_dayDefaultColor", &DailyRewardsItem::_dayDefaultColor);
    f("_dayReceivedColor", &DailyRewardsItem::_dayReceivedColor);
    f("_itemBack", &DailyRewardsItem::_itemBack);
    f("_defaultBack", &DailyRewardsItem::_defaultBack);
    f("_selectedBack", &DailyRewardsItem::_selectedBack);
    f("_receivedBack", &DailyRewardsItem::_receivedBack);
    f("_getButton", &DailyRewardsItem::_getButton);
    f("_dayTextFormat", &DailyRewardsItem::_dayTextFormat);
    f.Method("ActionGet", &DailyRewardsItem::ActionGet);
}

// Here equipped marks a reward already received, and active the one that can be claimed now.
// SetRewards passes at most one of them as true, since a tile's index is either below the current
// one or equal to it.
void DailyRewardsItem::SetData(const Ptr<IRewardObject>& reward, int day, bool equipped, bool active, bool glow) {
    _reward = reward;
    if (reward && _rewardSlot) {
        const Ptr<UnislotData> slot = reward->GetSlotData();
        // The glow travels inside the slot data, so it is set before the slot receives that data.
        if (slot)
            slot->NeedGlow = glow;
        if (slot)
            _rewardSlot->SetData(reward, slot, {});
    }
    if (_dayText)
        _dayText->SetText(Localized(_dayTextFormat, day));
    SetActiveReward(active, equipped);
}

// A claimable tile shows its button in place of the day text. The text colour and the received
// mark follow equipped, so ActionGet passes false and true once a claim has succeeded.
void DailyRewardsItem::SetActiveReward(bool active, bool equipped) {
    if (_dayText) {
        _dayText->SetColor(equipped ? _dayReceivedColor : _dayDefaultColor);
        _dayText->Node().SetActive(!active);
    }
    if (_itemBack) {
        const SpriteLink& back = active ? _selectedBack : _defaultBack;
        if (back)
            _itemBack->SetSprite(back.Config());
    }
    if (_receivedBack)
        _receivedBack->SetActive(equipped);
    if (_getButton)
        _getButton->SetActive(active);
}

// The answer may come after the tab has gone: input is let go and the rewards are shown all the same.
void DailyRewardsItem::ActionGet() {
    const Ref<IDailyBonusManager> dailyBonus = AppController::DailyBonus();
    // Leaves before input is switched off, as without a request no answer would switch it on
    // again.
    if (!dailyBonus || !dailyBonus->HasReward())
        return;
    // Read now and not in the answer, because the tile may have been given another reward by then.
    const bool premium = static_cast<bool>(_reward.As<RewardPremium>());
    if (const Ref<IInputManager> input = AppController::Input())
        input->SetCanvasUIEnabled(false);
    const Ref<DailyRewardsItem> self = this;
    dailyBonus->RequestReward({Owner::None(), [self, premium](bool success, const RewardResultBase::List& results) {
                                   // Comes before the success test, so a refused request gives
                                   // input back too.
                                   if (const Ref<IInputManager> input = AppController::Input())
                                       input->SetCanvasUIEnabled(true);
                                   if (!success)
                                       return;
                                   if (self) {
                                       if (self->_rewardSlot)
                                           self->_rewardSlot->SetEquipped(true);
                                       self->SetActiveReward(false, true);
                                   }
                                   CommonRewardsContainer container;
                                   CommonRewardsContainerExtensions::AddRewards(container, results, premium);
                                   if (premium)
                                       container.AddPremium(true, "");
                                   container.ShowRewards({}, false);
                                   for (const Ptr<RewardResultBase>& result : results)
                                       if (const Ptr<RewardResultCurrency> currency = result.As<RewardResultCurrency>())
                                           UICurrencyItem::ChangeCurrency(currency->Config.Load(), false);
                               }});
}

void DailyRewardsView::Describe(Fields<DailyRewardsView>& f) {
    f("_placement", &DailyRewardsView::_placement);
    f("offersPanel", &DailyRewardsView::_offersPanel);
    f("_rewardsContent", &DailyRewardsView::_rewardsContent);
    f("_rewardsScroll", &DailyRewardsView::_rewardsScroll);
    f("_minAutoScrollDistance", &DailyRewardsView::_minAutoScrollDistance);
}

void DailyRewardsView::OnOpen() {
    if (_offersPanel)
        _offersPanel->OnOpen();
}

void DailyRewardsView::OnClose() {
    if (_offersPanel)
        _offersPanel->OnClose();
}

void DailyRewardsView::SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) {
    if (_offersPanel)
        _offersPanel->SetOffers(offers);
}

// An index past the end appends one tile, so callers must count up from 0 without gaps, as
// SetRewards does. A tile that cannot be made is stored as null, which keeps later tiles at their
// own index.
Ref<DailyRewardsItem> DailyRewardsView::GetOrCreateItem(size_t index) {
    if (index < _items.size()) {
        if (_items[index])
            _items[index]->Node().SetActive(true);
        return _items[index];
    }
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    const Ref<SceneObject> prefab = prefabs ? prefabs->DailyRewardItem.Config() : nullptr;
    const Ref<SceneObject> parent = _rewardsContent ? _rewardsContent : Ref<SceneObject>(&Node());
    const Ref<SceneObject> tile = prefab ? Instantiate(prefab, parent) : nullptr;
    const Ref<DailyRewardsItem> item = tile ? tile->GetComponent<DailyRewardsItem>() : nullptr;
    _items.push_back(item);
    return item;
}

// A current index outside the list lights no tile and scrolls nowhere.
void DailyRewardsView::SetRewards(const std::vector<Ptr<IRewardObject>>& rewards, int currentRewardIndex,
                                  bool hasReward) {
    // Tiles beyond a shorter list stay hidden; GetOrCreateItem switches the others on again.
    for (const Ref<DailyRewardsItem>& item : _items)
        if (item)
            item->Node().SetActive(false);
    for (size_t i = 0; i < rewards.size(); ++i) {
        const Ref<DailyRewardsItem> item = GetOrCreateItem(i);
        if (!item || !rewards[i])
            continue;
        const int index = static_cast<int>(i);
        // With a current index of 2 and a reward waiting, tiles 0 and 1 are received, tile 2,
        // which is day 3, can be claimed, and the rest are plain. With no reward waiting, tile 2
        // is plain as well.
        item->SetData(rewards[i], index + 1, index < currentRewardIndex, hasReward && index == currentRewardIndex,
                      IsDrone(*rewards[i]));
    }
    // A waiting reward is not required, so the list also scrolls to a current tile that cannot be
    // claimed yet. The sign is tested before the casts, which would turn a negative index into a
    // huge one.
    if (currentRewardIndex >= 0 && static_cast<size_t>(currentRewardIndex) < rewards.size() &&
        static_cast<size_t>(currentRewardIndex) < _items.size() && _items[currentRewardIndex])
        ScrollTo(*_items[currentRewardIndex]);
}

// A tile near the top leaves the list where it is; one further down comes to the top edge.
void DailyRewardsView::ScrollTo(DailyRewardsItem& target) {
    if (!_rewardsScroll || !_rewardsContent)
        return;
    // Tiles may have been made or switched on just now, so the layout is rebuilt before their
    // positions are read.
    CanvasSystem::RebuildNow(RectTransform::Of(_rewardsScroll->Node()));
    const SceneObject& scroll = _rewardsScroll->Node();
    const float content = scroll.InverseTransformPoint(_rewardsContent->Position()).y;
    const float tile = scroll.InverseTransformPoint(target.Node().Position()).y;
    // Both points are in the scroll view's space and move together, so the present scroll position
    // cancels out. With the content at 0, the tile at -450 and a tile height of 100, the distance
    // is 400.
    const float distance = content - tile - target.Rect().Height() / 2;
    // With a minimum of 150, a distance of 400 moves the content to y 400 and x 0. Below the
    // minimum the list is not moved at all, not even back to its start.
    if (distance >= _minAutoScrollDistance)
        RectTransform::Of(*_rewardsContent).SetAnchoredPosition({0, distance});
}

} // namespace corvane
