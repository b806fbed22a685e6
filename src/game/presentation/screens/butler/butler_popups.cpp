/*
 * Holds the butler's popups: hiring and offers, the currency's capacity, a reward that closes
 * itself, and the archive of past rewards. For the first, second and last, a presenter reads the
 * managers or its stored data and fills the view through an interface. The hiring presenter also
 * takes the taps back as events, buys through the shop and continues in the shop's callback, with
 * _buying holding off a second purchase meanwhile. Views spawn their slots and items from the UI
 * pool, remember them in lists and give them back in AfterClose.
 */
#include "game/presentation/screens/butler/butler_popups.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/butler_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/butler/butler_screen.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {
namespace {

const Registered<ButlerPopup, ButlerCapacityPopup, ButlerRewardPopup, ButlerArchiveItem, ButlerArchivePopup> registered;

// A slot of the template from the UI pool, under the parent; none when the template is no slot.
Ref<UniSlot> SpawnSlot(const SceneObjectLinkSafe& prefab, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> original = prefab.Config();
    if (!original || !parent)
        return nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> spawned =
        SpawnOrInstantiate(WindowManager::PoolEnabled() ? pool : nullptr, original, parent);
    const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
    // Nobody else knows of this copy, so it has to go back here or it would stay under the parent.
    if (!slot && spawned)
        DestroyOrMoveToPool(spawned);
    return slot;
}

// Clearing the list makes a second call harmless; no slot is handed back twice.
void Release(std::vector<Ref<UniSlot>>& slots) {
    for (const Ref<UniSlot>& slot : slots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    slots.clear();
}

void ShowPanel(const IPanel& panel, bool shown) {
    if (const Ref<SceneObject> object = panel.Panel())
        object->SetActive(shown);
}

// A bonus of 0 gives an empty text, which SetOffer takes as the sign to hide the discount panel.
// Without a keys config the default key is used.
std::string BonusText(int32_t bonus) {
    if (bonus == 0)
        return {};
    const Ptr<LocalizationKeysConfig> keys = LocalizationKeysConfig::Instance();
    const std::string key = keys && keys->Store ? keys->Store->BonusPercent : StoreKeys().BonusPercent;
    return Localized(key, bonus);
}

} // namespace

// The hiring and fuel popup

ButlerPopupPresenter::ButlerPopupPresenter(Ref<IShopManager> shop, ConfigId<IRewardObject> reward,
                                           ConfigId<ShopItemConfig> startItem, std::vector<Offer> offers,
                                           ConfigId<CurrencyConfig> targetCurrency, bool hide)
    : _shop(std::move(shop)),
      _reward(reward),
      _startItem(startItem),
      _offers(std::move(offers)),
      _targetCurrency(targetCurrency),
      _hide(hide) {}

// True while the start item can still be bought: an item without a condition passes, a missing
// item does not. Static because the building asks the same question for its badge and its tap.
bool ButlerPopupPresenter::StartOpen(const Ptr<ShopItemConfig>& item) {
    return item && (!item->Condition || item->Condition->Check());
}

// Fills the currency and the rewards in every case, then picks one of three states: the start
// purchase if its condition holds, else the offers, else neither when the presenter was made with
// _hide.
void ButlerPopupPresenter::OnOpen(IButlerPopupView& view) {
    view.StartEvent.Add(this, &ButlerPopupPresenter::OnStart);
    view.OfferEvent.Add(this, &ButlerPopupPresenter::OnOffer);
    view.SetCurrency(_targetCurrency.Load());
    if (const Ptr<IRewardObject> reward = _reward.Load())
        for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
            view.AddReward(simple);
    if (const Ptr<ShopItemConfig> start = _startItem.Load(); StartOpen(start)) {
        view.ShowStart();
        view.SetStartPrice(start);
    } else if (!_hide) {
        view.ShowOffers();
        for (size_t i = 0; i < _offers.size(); ++i) {
            const Ptr<ShopItemConfig> item = _offers[i].ShopItem.Load();
            if (!item)
                continue;
            // The position in _offers is passed on even when an earlier item failed to load,
            // because the view sends the same index back to OnOffer. With item 0 missing, item 1
            // is still set as offer 1.
            view.SetOffer(static_cast<int32_t>(i), item, _shop ? _shop->GetFormattedPrice(item) : std::string("???"),
                          BonusText(_offers[i].Bonus));
        }
    } else {
        view.Hide();
    }
    _view = &view;
}

// A purchase may still be running when the window closes; the null view tells its callback that
// there is nothing left to close.
void ButlerPopupPresenter::OnClose(IButlerPopupView& view) {
    view.StartEvent.RemoveAll(this);
    view.OfferEvent.RemoveAll(this);
    _view = nullptr;
}

// The condition is checked again because it may have changed since the popup was opened. _buying
// stays set until the shop answers, so a second tap in that time does nothing.
void ButlerPopupPresenter::OnStart() {
    const Ptr<ShopItemConfig> item = _startItem.Load();
    if (_buying || !_shop || !StartOpen(item))
        return;
    _buying = true;
    LoadWindow::ShowSingle(999999, {});
    // The callback carries its own Ptr to the presenter, since the shop may answer after the popup
    // has closed.
    const Ptr<ButlerPopupPresenter> self(this);
    _shop->Buy(item, {this, [self](const IShopManager::Results&) { self->OnHired(); }});
}

// Lifts the lock and the load window before anything else, so neither outlasts the purchase, then
// swaps the popup for the butler's screen.
void ButlerPopupPresenter::OnHired() {
    _buying = false;
    LoadWindow::HideSingle();
    if (_view)
        _view->ActionClose();
    // Whatever the shop said: the screen closes itself to the play window when there is nothing to show.
    if (const Ref<ButlerPresenterFactory> factory = AppContainerHolder::GetOptional<ButlerPresenterFactory>())
        factory->Open(false);
}

// The index comes from the view's buttons and is not trusted to fit: with one offer in the list,
// only 0 passes and a tap on the second button is ignored.
void ButlerPopupPresenter::OnOffer(int32_t index) {
    if (_buying || !_shop || index < 0 || index >= static_cast<int32_t>(_offers.size()))
        return;
    const Ptr<ShopItemConfig> item = _offers[static_cast<size_t>(index)].ShopItem.Load();
    if (!item)
        return;
    _buying = true;
    LoadWindow::ShowSingle(999999, {});
    const Ptr<ButlerPopupPresenter> self(this);
    _shop->Buy(item, {this, [self](const IShopManager::Results& results) { self->OnOfferBought(results); }});
}

// The popup closes whether or not the purchase succeeded. No results, or an empty list, end it
// there without a rewards window.
void ButlerPopupPresenter::OnOfferBought(const std::optional<RewardResultBase::List>& results) {
    _buying = false;
    LoadWindow::HideSingle();
    if (_view)
        _view->ActionClose();
    if (!results || results->empty())
        return;
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewardsGroup(container, *results);
    container.ShowRewards();
}

void ButlerPopupPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_viewManager, "_viewManager");
}

// Empty entries are dropped here, so positions count only the offers kept: from A, none, B the
// popup gets A as 0 and B as 1. The final false means the offers show whenever the start purchase
// does not.
Ptr<ButlerPopupPresenter> ButlerPopupPresenterFactory::Create() const {
    const Ptr<ButlerManagerConfig> config = ButlerManagerConfig::Instance();
    std::vector<ButlerPopupPresenter::Offer> offers;
    for (const Ptr<ButlerManagerConfig::ButlerOffer>& offer : OrEmpty(config->Offers))
        if (offer)
            offers.push_back({offer->ShopItem.Id(), offer->BonusPercent});
    return Make<ButlerPopupPresenter>(_shopManager, config->Reward.Id(), config->StartItem.Id(), std::move(offers),
                                      MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id(), false);
}

void ButlerPopupPresenterFactory::Open() const {
    const SceneObjectLinkSafe& prefab = UIPrefabConfig::Instance()->ButlerPopup;
    // Without a linked prefab the error is logged and no presenter is created.
    if (!prefab.Id().Valid())
        return Log::Error("[Butler] The content links no butler popup");
    _viewManager->OpenWindow(prefab.Id(), Ptr<IWindowPresenter<IButlerPopupView>>(Create()), false);
}

void ButlerPopup::Describe(Fields<ButlerPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_animation", &ButlerPopup::_animation);
    f("_startClip", &ButlerPopup::_startClip);
    f("_idleClip", &ButlerPopup::_idleClip);
    f("_offerPanel", &ButlerPopup::_offerPanel);
    f("_startPanel", &ButlerPopup::_startPanel);
    f("_rewardContainer", &ButlerPopup::_rewardContainer);
    f("_techpointSlot", &ButlerPopup::_techpointSlot);
    f("_offers", &ButlerPopup::_offers);
    f("_offerDiscounts", &ButlerPopup::_offerDiscounts);
    f("_offerPrices", &ButlerPopup::_offerPrices);
    f("_startButton", &ButlerPopup::_startButton);
    f("_startLabel", &ButlerPopup::_startLabel);
    f.Method("ActionStart", &ButlerPopup::ActionStart);
    f.Method("ActionFirstOffer", &ButlerPopup::ActionFirstOffer);
    f.Method("ActionSecondOffer", &ButlerPopup::ActionSecondOffer);
}

// Before the presenter opens and after it closes there are no listeners, and the tap has no
// effect.
void ButlerPopup::ActionStart() {
    if (StartEvent.HasListeners())
        StartEvent();
}

void ButlerPopup::ActionOffer(int32_t index) {
    if (OfferEvent.HasListeners())
        OfferEvent(index);
}

void ButlerPopup::SetCurrency(const Ptr<CurrencyConfig>& currency) {
    if (!_techpointSlot || !currency)
        return;
    const Ptr<UnislotData> data = currency->GetSlotData();
    if (data)
        data->Count = 0;
    _techpointSlot->SetData(currency, data, {});
}

void ButlerPopup::AddReward(const Ptr<IRewardObject>& reward) {
    const Ref<UniSlot> slot = SpawnSlot(UIPrefabConfig::Instance()->ResultUniSlot75, _rewardContainer);
    if (!slot || !reward)
        return;
    // Remembered so that AfterClose can give the slot back.
    _rewardItems.push_back(slot);
    const Ptr<UnislotData> data = reward->GetSlotData();
    if (data) {
        data->Count = 0;
        data->IsForceCount = false;
    }
    slot->SetData(reward, data, {});
}

void ButlerPopup::PlayIdle() {
    if (_animation && _idleClip)
        _animation->Play(_idleClip);
}

// The start clip plays first and the idle clip is queued behind it by name. If the popup has no
// start clip, the idle one is not played from here either.
void ButlerPopup::ShowStart() {
    if (_animation && _startClip) {
        _animation->Play(_startClip);
        if (_idleClip)
            _animation->PlayQueued(_idleClip->Name());
    }
    ShowPanel(_startPanel, true);
    ShowPanel(_offerPanel, false);
}

void ButlerPopup::ShowOffers() {
    PlayIdle();
    ShowPanel(_startPanel, false);
    ShowPanel(_offerPanel, true);
}

// Turns off both panels; the currency slot and the rewards set earlier stay.
void ButlerPopup::Hide() {
    PlayIdle();
    ShowPanel(_startPanel, false);
    ShowPanel(_offerPanel, false);
}

void ButlerPopup::SetOffer(int32_t index, const Ptr<ShopItemConfig>& item, const std::string& priceText,
                           const std::string& discountText) {
    if (index < 0 || !item)
        return;
    const auto i = static_cast<size_t>(index);
    // The three lists run in parallel, one entry per offer, and the shortest sets the limit. With
    // two slots but a single price label, index 1 is ignored altogether rather than half filled.
    if (i >= _offers.size() || i >= _offerDiscounts.size() || i >= _offerPrices.size())
        return;
    if (_offers[i])
        _offers[i]->SetData(item, item->GetSlotData(), {});
    if (_offerPrices[i])
        _offerPrices[i]->SetText(priceText);
    if (discountText.empty())
        PanelExtensions::Hide(&_offerDiscounts[i]);
    else
        PanelExtensions::Show(&_offerDiscounts[i], discountText);
}

// With no price, or a currency that does not load, the button carries its label alone; otherwise
// the currency and the amount join it.
void ButlerPopup::SetStartPrice(const Ptr<ShopItemConfig>& item) {
    if (!_startButton || !item)
        return;
    const Ptr<ShopItemConfigPrice>& price = item->Price;
    if (!price || !price->CurrencyConfig.Load())
        return _startButton->SetText(LocalizedOrKey(_startLabel));
    _startButton->SetText(LocalizedOrKey(_startLabel), price->CurrencyConfig.Load(), price->Value);
}

// AddReward only appends, so the slots go back here, or they would still be standing if this popup
// were opened again.
void ButlerPopup::AfterClose() {
    WindowView<IButlerPopupView>::AfterClose();
    Release(_rewardItems);
}

// The butler currency's capacity

void ButlerCapacityPopupPresenter::OnOpen(IButlerCapacityPopupView& view) {
    _view = &view;
    if (_time)
        _time->SecondEvent.Add(this, &ButlerCapacityPopupPresenter::OnSecond);
    // Fills the bar at once instead of leaving it until the clock's next second.
    OnSecond();
}

void ButlerCapacityPopupPresenter::OnClose(IButlerCapacityPopupView&) {
    if (_time)
        _time->SecondEvent.RemoveAll(this);
    _view = nullptr;
}

// The progress is asked for anew each second, so the open popup follows the butler's gathering.
// Both prev and limit are filled by the call.
void ButlerCapacityPopupPresenter::OnSecond() {
    if (!_view || !_butler)
        return;
    int32_t prev = 0;
    int32_t limit = 0;
    const int32_t value = _butler->CalcCurrencyProgress(prev, limit);
    _view->SetCurrencyProgress(value, prev, limit);
}

void ButlerCapacityPopup::Describe(Fields<ButlerCapacityPopup>& f) {
    f.Base<PopupContentView<IButlerCapacityPopupView>>();
    f("_progressBlock", &ButlerCapacityPopup::_progressBlock);
    f("_maxDescription", &ButlerCapacityPopup::_maxDescription);
}

// The note about the maximum appears at a full store, the same test as the building's badge: 50 of
// 50 shows it, 49 of 50 does not, and a limit of 0 never does.
void ButlerCapacityPopup::SetCurrencyProgress(int32_t value, int32_t prevValue, int32_t limit) {
    if (_maxDescription)
        _maxDescription->SetActive(limit > 0 && value >= limit);
    if (_progressBlock)
        _progressBlock->SetProgress(value, prevValue, limit);
}

void ButlerCapacityPopup::AfterClose() {
    PopupContentView::AfterClose();
    if (_progressBlock)
        _progressBlock->Clear();
}

// The collection's entry of the rewards popup

void ButlerRewardPopup::Describe(Fields<ButlerRewardPopup>& f) {
    f.Base<Component>();
    f("_animation", &ButlerRewardPopup::_animation);
}

// The earlier routine is stopped first; left running, it would close the popup in the middle of
// the new reward.
void ButlerRewardPopup::SetData(const Ptr<IRewardPopupData>& data) {
    RewardPopupView::SetData(data);
    StopRoutine(_routine);
    _routine = StartRoutine(CloseWhenPlayed());
}

// Closes the popup by itself once the animation has ended. Without an animation there is nothing
// to wait for and it closes straight away.
Routine ButlerRewardPopup::CloseWhenPlayed() {
    if (_animation) {
        _animation->Play();
        co_yield Make<WaitForAnimationEnd>(_animation);
    }
    ActionClose();
}

// The routine stops before the rest is released, so it cannot call ActionClose on a popup that has
// already been given up.
void ButlerRewardPopup::Release() {
    StopRoutine(_routine);
    if (_animation)
        _animation->Stop();
    RewardPopupView::Release();
}

// The archive

void ButlerArchivePresenter::OnOpen(IButlerArchiveView& view) {
    // The groups appear in the order in which the archive holds them. Nothing is subscribed and
    // the view is not kept, as the list does not change while it is open.
    for (const ButlerManager::RewardGroup& group : _archive)
        view.AddRewardGroup(group.Date, group.Rewards);
}

void ButlerArchiveItem::Describe(Fields<ButlerArchiveItem>& f) {
    f("_date", &ButlerArchiveItem::_date);
    f("_slots", &ButlerArchiveItem::_slots);
}

// Month first, then day, both padded to two digits, then the year: month 3 and day 7 begin the
// text with 03/07.
std::string ButlerArchiveItem::DateText(DateTime date) {
    return Args("{0:D2}/{1:D2}/{2}", date.Month(), date.Day(), date.Year());
}

void ButlerArchiveItem::SetDate(DateTime date) {
    if (_date)
        _date->SetText(DateText(date));
}

void ButlerArchiveItem::AddReward(const Ptr<RewardResultBase>& reward) {
    if (!reward)
        return;
    // An item without a separate container takes the slots directly under its own node.
    const Ref<UniSlot> slot =
        SpawnSlot(UIPrefabConfig::Instance()->ResultUniSlot75, _slots ? _slots : Ref<SceneObject>(&Node()));
    if (!slot)
        return;
    _items.push_back(slot);
    slot->SetData(reward, reward->GetSlotData(), {});
}

// The archive popup calls this before it gives the item back.
void ButlerArchiveItem::Clear() {
    Release(_items);
}

void ButlerArchivePopup::Describe(Fields<ButlerArchivePopup>& f) {
    f.Base<PopupContentView<IButlerArchiveView>>();
    f("_container", &ButlerArchivePopup::_container);
    f("_itemPrefab", &ButlerArchivePopup::_itemPrefab);
}

// Makes one item per group, with its date and a slot for each reward. Without a prefab or a
// container the group is skipped.
void ButlerArchivePopup::AddRewardGroup(DateTime date, const RewardResultBase::List& rewards) {
    const Ref<SceneObject> original = _itemPrefab.Config();
    if (!original || !_container)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> spawned =
        SpawnOrInstantiate(WindowManager::PoolEnabled() ? pool : nullptr, original, _container);
    const Ref<ButlerArchiveItem> item = spawned ? spawned->GetComponent<ButlerArchiveItem>() : nullptr;
    // A prefab without the item component is of no use here, so the copy goes back at once.
    if (!item) {
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return;
    }
    // Listed before it is filled, so AfterClose finds the item along with its slots.
    _items.push_back(item);
    item->SetDate(date);
    for (const Ptr<RewardResultBase>& reward : rewards)
        item->AddReward(reward);
}

void ButlerArchivePopup::AfterClose() {
    PopupContentView::AfterClose();
    for (const Ref<ButlerArchiveItem>& item : _items) {
        if (!item)
            continue;
        // The slots hang under the item, so they must leave first; otherwise a pooled item would
        // take them along and show old rewards when it is used again.
        item->Clear();
        DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
    }
    _items.clear();
}

} // namespace corvane
