/*
 * Runs one shop tile of the chest screen, from choosing the offer to showing the rewards of its
 * purchase. The presenter's Refresh picks at most one offer, subscribes to the one buy signal that
 * fits it and fills the view. The view remembers the kind of offer in its state, so that a press
 * of its button raises that same signal. A purchase sets a lock and asks for a load window, and
 * its answer releases both before rewards are shown. While the tile is open, purchases in the shop
 * and changes of its queue's offer run Refresh again.
 */
#include "game/presentation/screens/chests/chest_offer_item.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {

namespace {

// An item without a condition holds at all times.
bool Holds(const ShopItemConfig& item) {
    return !item.Condition || item.Condition->Check();
}

// The currency reward of a shop item, or none.
Ptr<const RewardCurrency> CurrencyReward(const Ptr<const IRewardObject>& reward) {
    return reward ? reward.As<const RewardCurrency>() : nullptr;
}

// The price as the shop will charge it: a store price as the store writes it, any other with its currency's icon.
std::string PriceText(const IShopManager& shop, const Ptr<ShopItemConfig>& item) {
    // An item without a price, or whose price has no currency, falls through to the shop's own
    // formatting below.
    const Ptr<ShopItemConfigPrice> price = item->Price ? shop.GetRealPrice(*item->Price) : nullptr;
    const Ptr<CurrencyConfig> currency = price ? price->CurrencyConfig.Load() : nullptr;
    // With an icon id of 7 and a value of 300 the text is "<sprite=7> 300".
    if (currency && !currency->IsRealMoney)
        return Args("<sprite={0}> {1}", currency->TextIconId, price->Value);
    return shop.GetFormattedPrice(item);
}

} // namespace

ChestOfferItemPresenter::ChestOfferItemPresenter(Ptr<ChestQueueConfig> queue, Ptr<ChestConfig> chest,
                                                 Ptr<ChestOfferCollectionItem> item,
                                                 const Ptr<ShopItemConfig>& defaultShopItem, Action openCallback,
                                                 Ref<IChestQueueManager> chestQueueManager,
                                                 Ref<IShopManager> shopManager)
    : _chestQueueManager(std::move(chestQueueManager)),
      _shopManager(std::move(shopManager)),
      _queue(std::move(queue)),
      _chest(std::move(chest)),
      _item(std::move(item)),
      _openCallback(std::move(openCallback)) {
    // A default item that names a base item is the limited form of that base. Both are kept, so
    // that the tile can fall back to the base when the limited one's condition fails. Without a
    // base the item itself is the plain default and there is no limited offer.
    const Ptr<ShopItemConfig> base = defaultShopItem ? defaultShopItem->BaseShopItem.Load() : nullptr;
    if (base) {
        _defaultLimitedItem = defaultShopItem;
        _defaultItem = base;
    } else {
        _defaultItem = defaultShopItem;
    }
}

// The presenter keeps a bare pointer to the view, so a view that is still open must outlive it.
// After OnClose the pointer is null and nothing is left to do here.
ChestOfferItemPresenter::~ChestOfferItemPresenter() {
    if (_view)
        OnClose(*_view);
}

void ChestOfferItemPresenter::OnOpen(IChestOfferItemView& view) {
    _view = &view;
    Refresh(view);
    if (_shopManager)
        _shopManager->BuyEvent.Add(this, &ChestOfferItemPresenter::OnBought);
    if (_chestQueueManager)
        _chestQueueManager->OfferChangeEvent.Add(this, &ChestOfferItemPresenter::OnOfferChanged);
}

void ChestOfferItemPresenter::OnClose(IChestOfferItemView& view) {
    if (_shopManager)
        _shopManager->BuyEvent.RemoveAll(this);
    if (_chestQueueManager)
        _chestQueueManager->OfferChangeEvent.RemoveAll(this);
    // The buy signals belong to the view, which may live on after this presenter, so its handlers
    // must go.
    RemoveBuySubscriptions(view);
    // Only the load window goes here. The lock stays until the purchase answers, so closing the
    // tile doesn't allow a second purchase meanwhile.
    HideLoad();
    _view = nullptr;
}

void ChestOfferItemPresenter::RefreshView() {
    if (_view)
        Refresh(*_view);
}

void ChestOfferItemPresenter::OnOfferChanged(const Ptr<ChestQueueConfig>& queue) {
    if (queue == _queue)
        RefreshView();
}

// A purchase changes what the conditions of the default offers see.
void ChestOfferItemPresenter::OnBought(const Ptr<ShopItemConfig>&, const RewardResultBase::List&) {
    RefreshView();
}

void ChestOfferItemPresenter::RemoveBuySubscriptions(IChestOfferItemView& view) {
    view.BuyChestOfferEvent.RemoveAll(this);
    view.BuyLimitedOfferEvent.RemoveAll(this);
    view.BuyOfferEvent.RemoveAll(this);
}

void ChestOfferItemPresenter::Refresh(IChestOfferItemView& view) {
    // Refresh runs many times on one view. Dropping the old handlers first leaves at most one buy
    // signal connected, the one of the offer chosen below.
    RemoveBuySubscriptions(view);

    Ptr<ShopItemConfig> priceItem;
    Ptr<const IRewardObject> reward;
    Ptr<ShopItemConfig> base;
    const Ptr<ShopItemConfig> offer = _item ? _item->ShopItem.Load() : nullptr;
    // The order of the branches is the priority: the queue's offer, then the limited default, then
    // the plain default. The queue's offer needs both the queue manager's consent and its own
    // condition.
    if (offer && _queue && _chestQueueManager && _chestQueueManager->CanBuy(*_queue, *offer) && Holds(*offer)) {
        view.BuyChestOfferEvent.Add(this, &ChestOfferItemPresenter::OnBuyChestOffer);
        if (const Ptr<Sprite> icon = _item->Icon.Config())
            view.SetChestOfferWithReward(icon, _item->SecondaryDemoReward.Load());
        else
            view.SetChestOffer(_chest ? Ptr<Sprite>(_chest->View.Icon.Config()) : nullptr);
        priceItem = offer;
        reward = _item->PrimaryDemoReward.Load();
    } else if (_defaultLimitedItem && Holds(*_defaultLimitedItem)) {
        view.BuyLimitedOfferEvent.Add(this, &ChestOfferItemPresenter::OnBuyLimitedOffer);
        view.SetLimitedOffer(_defaultLimitedItem->Icon().Config());
        priceItem = _defaultLimitedItem;
        reward = _defaultLimitedItem->Reward.Load();
        // Only a limited offer sets the base, so only it can show an old count beside the new one.
        base = _defaultItem;
    } else if (_defaultItem && Holds(*_defaultItem)) {
        view.BuyOfferEvent.Add(this, &ChestOfferItemPresenter::OnBuyOffer);
        view.SetOffer(_defaultItem->Icon().Config());
        priceItem = _defaultItem;
        reward = _defaultItem->Reward.Load();
    } else {
        // No price item is set on this path, so SetBuy isn't called and the button that Hide
        // disabled stays disabled.
        view.Hide();
    }
    if (priceItem && _shopManager)
        view.SetBuy(PriceText(*_shopManager, priceItem));
    if (const Ptr<const RewardCurrency> currency = CurrencyReward(reward)) {
        // A limited offer of 150 over a base of 100 passes 150 and 100. A base count of 0 tells
        // the view that there is no old count to show.
        const Ptr<const RewardCurrency> baseCurrency = base ? CurrencyReward(base->Reward.Load()) : nullptr;
        view.ShowReward(currency->Config.Load(), currency->Count, baseCurrency ? baseCurrency->Count : 0);
    } else {
        view.HideReward();
    }
}

void ChestOfferItemPresenter::ShowLoad() {
    // Each request takes a new number and its callback keeps a copy. If HideLoad runs before the
    // window opens, the counter has moved on, the numbers differ and the late window hides itself.
    // For example, a request numbered 1 finds 2 after HideLoad.
    const uint32_t shown = ++_loadShown;
    LoadWindow::Show({this,
                      [this, shown](LoadWindow& window) {
                          if (shown == _loadShown && _locked)
                              _loadWindow = &window;
                          else
                              window.Hide();
                      }},
                     LoadLifetime, {});
}

void ChestOfferItemPresenter::HideLoad() {
    // The counter moves even when no window is held, as one may still be on its way.
    ++_loadShown;
    // The field is emptied before the window is told to hide, so a nested call finds nothing to
    // hide twice.
    if (const Ref<LoadWindow> window = std::exchange(_loadWindow, nullptr))
        window->Hide();
}

void ChestOfferItemPresenter::OnBuyChestOffer() {
    if (_locked || !_item || !_queue || !_chestQueueManager || !_shopManager)
        return;
    const Ptr<ShopItemConfig> offer = _item->ShopItem.Load();
    // The queue may have moved on since the tile was drawn, so its chest and the right to buy are
    // checked again at the press.
    if (!offer || _chestQueueManager->Chest(ConfigId<ChestQueueConfig>(_queue)) != _chest ||
        !_chestQueueManager->CanBuy(*_queue, *offer))
        return;
    // The lock is set before Buy, because an answer that came during the call would clear it first
    // and a later set would leave the tile locked.
    _locked = true;
    ShowLoad();
    _shopManager->Buy(offer, ConfigId<ChestQueueConfig>(_queue), {this, &ChestOfferItemPresenter::OnChestOfferBought},
                      ConfigId<BuyPlacementConfig>(_queue->BuyPlacement.Id()));
}

void ChestOfferItemPresenter::OnChestOfferBought(const IShopManager::Results& results) {
    _locked = false;
    HideLoad();
    // Without results there are no rewards to show and the open callback isn't run. The tile can
    // be bought from again.
    if (!results)
        return;
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewards(container, *results, false);
    // An empty container never calls back, so the free chests that the offer granted open at once.
    if (container.Items().empty()) {
        if (_openCallback)
            _openCallback();
        return;
    }
    container.ShowRewards(_openCallback, false);
}

// Serves both default offers. Unlike the queue's offer it can run without a queue, and then passes
// an empty placement.
void ChestOfferItemPresenter::BuyDefault(const Ptr<ShopItemConfig>& item) {
    if (_locked || !item || !_shopManager)
        return;
    _locked = true;
    ShowLoad();
    _shopManager->Buy(item, {this, &ChestOfferItemPresenter::OnDefaultBought},
                      _queue ? ConfigId<BuyPlacementConfig>(_queue->BuyPlacement.Id())
                             : ConfigId<BuyPlacementConfig>());
}

void ChestOfferItemPresenter::OnDefaultBought(const IShopManager::Results& results) {
    _locked = false;
    HideLoad();
    if (!results)
        return;
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewards(container, *results, false);
    container.ShowRewards();
}

void ChestOfferItemView::Describe(Fields<ChestOfferItemView>& f) {
    f("_chestOfferPanel", &ChestOfferItemView::_chestOfferPanel);
    f("_chestOfferWithRewardPanel", &ChestOfferItemView::_chestOfferWithRewardPanel);
    f("_limitedOfferPanel", &ChestOfferItemView::_limitedOfferPanel);
    f("_offerPanel", &ChestOfferItemView::_offerPanel);
    f("_rewardUniSlot", &ChestOfferItemView::_rewardUniSlot);
    f("_button", &ChestOfferItemView::_button);
    f("_count", &ChestOfferItemView::_count);
    f("_oldCount", &ChestOfferItemView::_oldCount);
    f("_countColor", &ChestOfferItemView::_countColor);
    f("_countLimitedColor", &ChestOfferItemView::_countLimitedColor);
    f("_soldKey", &ChestOfferItemView::_soldKey);
    f.Method("BuyAction", &ChestOfferItemView::BuyAction);
}

const Registered<ChestOfferItemView> registeredItemView;

// Shows the one panel whose address is given and hides the other three, so the argument must be
// one of these members. Null hides all four. A null image leaves the panel's present sprite in
// place.
void ChestOfferItemView::ShowPanel(const ImagePanel* shown, const Ptr<Sprite>& image) {
    for (const ImagePanel* panel : {&_chestOfferPanel, &_chestOfferWithRewardPanel, &_limitedOfferPanel, &_offerPanel})
        if (const Ref<SceneObject> object = panel->Panel())
            object->SetActive(panel == shown);
    if (shown && shown->Content() && image)
        shown->Content()->SetSprite(image);
}

void ChestOfferItemView::SetChestOffer(const Ptr<Sprite>& image) {
    // Both chest offer panels share this state, since they differ only in looks and are bought
    // through the same signal.
    _state = State::ChestOffer;
    ShowPanel(&_chestOfferPanel, image);
    if (_rewardUniSlot)
        _rewardUniSlot->Node().SetActive(false);
}

void ChestOfferItemView::SetChestOfferWithReward(const Ptr<Sprite>& image, const Ptr<const IRewardObject>& reward) {
    _state = State::ChestOffer;
    ShowPanel(&_chestOfferWithRewardPanel, image);
    if (!_rewardUniSlot)
        return;
    _rewardUniSlot->Node().SetActive(static_cast<bool>(reward));
    if (reward) {
        // A reward may give no slot data, so the glow is set only when there is some, and before
        // the slot receives it.
        Ptr<UnislotData> data = reward->GetSlotData();
        if (data)
            data->NeedGlow = true;
        // The slot takes a non-const object, hence the cast.
        _rewardUniSlot->SetData(Ptr<Object>(const_cast<IRewardObject*>(reward.Get())), data, {});
    }
}

void ChestOfferItemView::SetLimitedOffer(const Ptr<Sprite>& image) {
    _state = State::LimitedOffer;
    ShowPanel(&_limitedOfferPanel, image);
    if (_rewardUniSlot)
        _rewardUniSlot->Node().SetActive(false);
}

void ChestOfferItemView::SetOffer(const Ptr<Sprite>& image) {
    _state = State::Offer;
    ShowPanel(&_offerPanel, image);
    if (_rewardUniSlot)
        _rewardUniSlot->Node().SetActive(false);
}

void ChestOfferItemView::Hide() {
    // With this state BuyAction raises nothing, even if a press still arrives.
    _state = State::None;
    ShowPanel(nullptr, nullptr);
    if (_rewardUniSlot)
        _rewardUniSlot->Node().SetActive(false);
    if (_button) {
        _button->SetEnabled(false);
        _button->SetState(ButtonState::Disabled);
        _button->SetText(LocalizedOrKey(_soldKey), 25);
    }
}

void ChestOfferItemView::SetBuy(const std::string& priceText) {
    if (!_button)
        return;
    // Undoes what Hide did to the button, as the same tile can go from sold out back to an offer.
    _button->SetEnabled(true);
    _button->SetState(ButtonState::Normal);
    _button->SetText(priceText, 25);
}

void ChestOfferItemView::ShowReward(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t baseCount) {
    if (const Ref<SceneObject> panel = _count.Panel())
        panel->SetActive(true);
    if (const Ref<Label>& text = _count.Content()) {
        text->SetText(Args(CountFormat, currency ? currency->TextIconId : 0, count));
        // A base count other than 0 marks a limited offer: the new count takes the limited colour
        // and the old count appears. With 150 and 100 the tile shows both, with 150 and 0 only the
        // 150.
        text->SetColor(baseCount != 0 ? _countLimitedColor : _countColor);
    }
    if (const Ref<SceneObject> panel = _oldCount.Panel())
        panel->SetActive(baseCount != 0);
    if (baseCount != 0 && _oldCount.Content())
        _oldCount.Content()->SetText(std::to_string(baseCount));
}

void ChestOfferItemView::HideReward() {
    if (const Ref<SceneObject> panel = _count.Panel())
        panel->SetActive(false);
    if (const Ref<SceneObject> panel = _oldCount.Panel())
        panel->SetActive(false);
}

// The state and the presenter's subscription are set in the same branch of Refresh, so the signal
// raised here is the one it listens to.
void ChestOfferItemView::BuyAction() {
    switch (_state) {
    case State::ChestOffer: BuyChestOfferEvent(); break;
    case State::LimitedOffer: BuyLimitedOfferEvent(); break;
    case State::Offer: BuyOfferEvent(); break;
    case State::None: break;
    }
}

} // namespace corvane
