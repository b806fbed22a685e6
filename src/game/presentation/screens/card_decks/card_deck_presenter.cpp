/*
 * Drives one card deck on screen and the cards in it. The deck's OnOpen stores the view,
 * subscribes to its events, the sale event and the one-second tick, then fills the header and
 * gives each card its slot. Later changes go through UpdateView, which reads the card counts from
 * the item manager again, so no count is cached here. Collecting is passed out through a callback,
 * while a purchase goes to the server and its answer redraws the deck. OnClose drops the
 * subscriptions and the view, after which late calls to UpdateView do nothing.
 */
#include "game/presentation/screens/card_decks/card_deck_presenter.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/card_decks/card_info_presenters.h"
#include "game/presentation/screens/shop/price_item_data.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>
#include <limits>

namespace corvane {

// The card

CardPresenter::CardPresenter(Ref<IItemManager> itemManager, Ptr<CardItemConfig> cardConfig)
    : _itemManager(std::move(itemManager)), _cardConfig(std::move(cardConfig)) {}

// The first drawing carries no new or sale mark, and a tap opens the card's info. The marks and
// the tap that buys come with the deck's UpdateView.
void CardPresenter::OnOpen(IUniSlot& view) {
    _view = &view;
    UpdateView(false, false, {});
}

void CardPresenter::InitSlotData(UnislotData& slotData) const {
    slotData.SideText = LocalizedOrKey(_cardConfig->Title);
    slotData.BackSprite = _cardConfig->Back.Id();
    slotData.BorderColor = _cardConfig->BorderColor;
}

// Does nothing before OnOpen and after OnClose, when there is no view to draw on.
void CardPresenter::UpdateView(bool showNew, bool showSale, ClickCallback callback) {
    if (!_view || !_cardConfig)
        return;
    const ConfigId<ItemConfig> id(_cardConfig->ConfigId());
    const Ptr<ItemData> item = _itemManager->Item(id);
    const Ptr<UnislotData> slotData = _cardConfig->GetSlotDataForCardSlot();
    if (!callback)
        callback = ClickCallback(this, [this](const Ptr<Object>& data) { ShowInfo(data); });
    // A card without item data counts as zero, which also gives it the disabled look below.
    const int32_t count = item ? _itemManager->Count(id) : 0;
    slotData->IsNewItem = item && showNew && _itemManager->IsNew(id);
    slotData->Count = count;
    slotData->Sale = showSale;
    InitSlotData(*slotData);
    // An owned card hands its item data to the slot. A missing one has none, so its config stands
    // in.
    if (item)
        _view->SetData(item, slotData, std::move(callback));
    else
        _view->SetData(_cardConfig, slotData, std::move(callback));
    // This sets the button's look from the count. The callback has been handed over for missing
    // cards as well, because a tap on one of them is how the sale's question is opened.
    if (const Ref<ButtonController> button = _view->SlotButton())
        button->SetEnabledVisual(count > 0, true, true);
}

// The tapped object is ignored: it may be item data or a config, while _cardConfig fits both
// cases.
void CardPresenter::ShowInfo(const Ptr<Object>&) {
    if (const Ref<CardInfoPresenterFactory> info = AppContainerHolder::Get<CardInfoPresenterFactory>())
        info->Open(_cardConfig, false, false);
}

// The deck

CardDeckPresenter::CardDeckPresenter(ConfigId<BattlePassConfig> battlePassConfig, Managers managers,
                                     Ptr<CardCollectionConfig> collection,
                                     Callback<void(const Ptr<CardCollectionConfig>&)> collect,
                                     CardDecksPresenterParameters parameters)
    : _battlePassConfig(battlePassConfig),
      _managers(std::move(managers)),
      _collection(std::move(collection)),
      _collect(std::move(collect)),
      _parameters(std::move(parameters)) {
    // Without an event id or an event manager _lackingGameEvent stays null, and HasOffer is then
    // false for the life of this presenter.
    if (_parameters.LackingCardGameEvent.Id().Id && _managers.GameEvents)
        _lackingGameEvent = _managers.GameEvents->GameEvent(_parameters.LackingCardGameEvent.Id());
    // The order of the configured cards becomes the order of _cards, and the same index later
    // picks the slot in the view.
    if (_collection->Cards)
        for (const CardItemConfigLinkSafe& card : *_collection->Cards)
            _cards.push_back(Make<CardPresenter>(_managers.Items, card.Load()));
}

// A deck without a price sells nothing.
bool CardDeckPresenter::HasOffer() const {
    // The purchase limit is not part of this test. SaleState answers for it, and callers that need
    // both ask both.
    return _collection->LackingCardPrice && _lackingGameEvent &&
           (_lackingGameEvent->Status() == GameEventStatus::Active ||
            _lackingGameEvent->Status() == GameEventStatus::CanActivate);
}

// The rarest card decides how many full decks there are: counts of 3, 1 and 2 make one set, and a
// single missing card makes none.
int32_t CardDeckPresenter::Sets() const {
    // Without this an empty deck would return the starting maximum and pass for collected.
    if (_cards.empty())
        return 0;
    int32_t sets = std::numeric_limits<int32_t>::max();
    for (const Ptr<CardPresenter>& card : _cards)
        sets = std::min(sets, _managers.Items->Count(ConfigId<ItemConfig>(card->Card()->ConfigId())));
    return sets;
}

bool CardDeckPresenter::CardsCollected() const {
    return Sets() > 0;
}

// Counts cards with no copy at all, not copies: owned counts of 3, 0 and 0 give 2.
int32_t CardDeckPresenter::GetLackingCardCount() const {
    return static_cast<int32_t>(std::ranges::count_if(_cards, [this](const Ptr<CardPresenter>& card) {
        return _managers.Items->Count(ConfigId<ItemConfig>(card->Card()->ConfigId())) == 0;
    }));
}

// The sale needs at least one card of the deck to be owned. With none, the buy button is not
// available and missing cards keep the plain info tap.
bool CardDeckPresenter::AnyOwned() const {
    return std::ranges::any_of(_cards, [this](const Ptr<CardPresenter>& card) {
        return _managers.Items->Count(ConfigId<ItemConfig>(card->Card()->ConfigId())) > 0;
    });
}

// Null when the deck has no price. With a unit price of 50 and three missing cards the value is
// 150, and with none missing it is 0.
Ptr<ShopItemConfigPrice> CardDeckPresenter::GetBuyPrice() const {
    if (!_collection->LackingCardPrice)
        return nullptr;
    // The price is copied before its value is changed, so the one in the collection's config keeps
    // the unit price.
    auto price = Make<ShopItemConfigPrice>(*_collection->LackingCardPrice);
    price->Value = GetLackingCardCount() * _collection->LackingCardPrice->Value;
    return price;
}

// A deck without a limit keeps the defaults: the sale is allowed and the text is the one for
// unlimited.
CardDeckPresenter::Sale CardDeckPresenter::SaleState() const {
    Sale sale;
    const Ptr<ILimitData> limit = _collection->LackingCardLimit.Id().Id && _managers.Limits
                                      ? _managers.Limits->Limit(_collection->LackingCardLimit.Id())
                                      : nullptr;
    if (limit) {
        sale.LimitOk = limit->Available();
        sale.ShowLimit = sale.LimitOk;
    }
    const Ptr<LocalizationKeysConfig> keys = LocalizationKeysConfig::Instance();
    // ShowLimit is true only when a limit was found, so limit is not null where its values are
    // read.
    if (keys && keys->Store)
        sale.LimitText = sale.ShowLimit ? Localized(keys->Store->LimitLocalization, limit->ValueLeft(), limit->Max())
                                        : LocalizedOrKey(keys->Store->Unlimited);
    return sale;
}

// The view is stored first because OnSecond and UpdateHeader return without one.
void CardDeckPresenter::OnOpen(ICardDeckView& view) {
    _view = &view;
    // Fills the timer at once instead of leaving it until the next tick.
    OnSecond();
    _tokens.push_back(view.CollectEvent.Subscribe(this, [this] {
        if (_collect)
            _collect(_collection);
    }));
    _tokens.push_back(view.InfoEvent.Subscribe(this, [this] {
        if (const Ref<CardsDeckInfoPresenterFactory> info = AppContainerHolder::Get<CardsDeckInfoPresenterFactory>())
            info->Open(_collection, false);
    }));
    _tokens.push_back(view.BuyLackingCardsEvent.Subscribe(this, [this] { BuyLackingCards(); }));
    if (_lackingGameEvent)
        _tokens.push_back(_lackingGameEvent->ChangeEvent.Subscribe(
            this, [this](IGameEventData& event) { OnLackingGameEventChanged(event); }));
    if (_managers.Time)
        _tokens.push_back(_managers.Time->SecondEvent.Subscribe(this, [this] { OnSecond(); }));
    UpdateHeader(true);
    // The slots have to be spawned before GetCardView can return them.
    view.SetCardViewCount(static_cast<int32_t>(_cards.size()));
    // The view may have fewer slots than there are cards. A card left without one keeps a null
    // view, and its UpdateView returns early.
    for (size_t i = 0; i < _cards.size(); ++i)
        if (IUniSlot* slot = view.GetCardView(static_cast<int32_t>(i)))
            _cards[i]->OnOpen(*slot);
}

// The cards let go of their slots before ClearSlots gives the slots back, so no card keeps one
// that may be reused elsewhere.
void CardDeckPresenter::OnClose(ICardDeckView& view) {
    // The exchange leaves the member empty, so opening again starts with a fresh list.
    for (Token& token : std::exchange(_tokens, {}))
        token.Dispose();
    for (const Ptr<CardPresenter>& card : _cards)
        card->OnClose();
    view.ClearSlots();
    // A server answer that comes after closing finds no view and UpdateView stops there.
    _view = nullptr;
}

// Runs on opening and on each tick. Outside an offer the timer's text is left as it was, since
// UpdateBuyPanel hides the panel it belongs to.
void CardDeckPresenter::OnSecond() {
    if (_view && HasOffer() && _managers.Time)
        _view->SetBuyTimer(_lackingGameEvent->EndTime() - _managers.Time->SystemTimeUTC());
}

// A change of the event's status can start or end the offer, which affects the panel and what a
// tap on each missing card does, so the whole deck is redrawn.
void CardDeckPresenter::OnLackingGameEventChanged(IGameEventData&) {
    UpdateView();
}

// Instant is true only on opening, where the buy panel should appear in its final state. Later
// updates let it slide.
void CardDeckPresenter::UpdateHeader(bool instant) {
    if (!_view)
        return;
    _view->SetTitle(LocalizedOrKey(_collection->Title));
    UpdateBuyPanel(instant);
    // Rewards may be nested, so each is broken into simple ones and only the battle pass scores
    // are added. Two such rewards of 10 and 5 beside an item give 15.
    int32_t score = 0;
    if (_collection->Rewards)
        for (const IRewardObjectLinkSafe& reward : *_collection->Rewards)
            if (const Ptr<IRewardObject> loaded = reward.Load())
                for (const Ptr<IRewardObject>& simple : loaded->GetSimpleRewards())
                    if (const Ptr<RewardBattlePassScores> scores = simple.As<RewardBattlePassScores>())
                        score += scores->Scores;
    const Ptr<BattlePassConfig> pass = _battlePassConfig.Load();
    _view->SetBattlePassScore(score, pass ? LocalizedOrKey(pass->BattleScoresID) : std::string());
}

// Uses _view unchecked: the caller, UpdateHeader, has already tested it.
void CardDeckPresenter::UpdateBuyPanel(bool instant) {
    const bool complete = CardsCollected();
    _view->SetAvailableCollect(complete);
    _view->SetCollectCount(Sets());
    // Without an offer the price may be missing, so the panel is only hidden and its button keeps
    // its former data.
    if (!HasOffer()) {
        _view->SetBuyMode(false, instant);
        return;
    }
    const int32_t lacking = GetLackingCardCount();
    const Sale sale = SaleState();
    _view->SetBuyMode(sale.LimitOk, instant);
    const Ptr<LocalizationKeysConfig> keys = LocalizationKeysConfig::Instance();
    PriceItemData price;
    price.Price = GetBuyPrice();
    if (keys && keys->UniEvent)
        price.Warning = complete ? keys->UniEvent->DeckCollectWarning : keys->UniEvent->CardBuyWarning;
    price.LimitText = sale.LimitText;
    // The button does not reflect the player's balance. BuyLackingCards checks it on the tap and
    // can offer more currency instead.
    price.CurrencyEnough = true;
    if (keys && keys->Store)
        price.NotAvailableText = keys->Store->Unavailable;
    // With five cards, two owned and a free limit this is true. It is false with none owned, with
    // all five owned or with the limit used up.
    price.CanBuy = price.Available = sale.LimitOk && !complete && lacking > 0 && AnyOwned();
    price.Count = lacking;
    _view->SetBuyAvailable(price);
}

void CardDeckPresenter::UpdateView() {
    if (!_view)
        return;
    UpdateHeader(false);
    // Decided once for the whole deck; the loop then applies it only to the cards that are
    // missing.
    const bool saleMode = AnyOwned() && SaleState().LimitOk && HasOffer();
    for (size_t i = 0; i < _cards.size(); ++i) {
        // Slots are filled from index 0 without gaps, so the first absent one means that the rest
        // are absent too.
        if (!_view->GetCardView(static_cast<int32_t>(i)))
            break;
        const bool lacking = _managers.Items->Count(ConfigId<ItemConfig>(_cards[i]->Card()->ConfigId())) == 0;
        if (lacking && saleMode)
            _cards[i]->UpdateView(true, true, CardPresenter::ClickCallback(this, [this](const Ptr<Object>& data) {
                                      ShowBuyConfirm(data);
                                  }));
        else
            _cards[i]->UpdateView(true, false, {});
    }
}

// Asks before buying every missing card; the tapped card itself does not matter.
void CardDeckPresenter::ShowBuyConfirm(const Ptr<Object>&) {
    // Without a price, its currency or a window manager no question is asked, and the tap has no
    // effect.
    const Ptr<ShopItemConfigPrice> price = GetBuyPrice();
    const Ptr<CurrencyConfig> currency = price ? price->CurrencyConfig.Load() : nullptr;
    if (!currency || !_managers.Windows)
        return;
    auto data = Make<PopupYesNoData>();
    if (_parameters.BuyCardsConfirmText)
        data->LocalizationData = *_parameters.BuyCardsConfirmText;
    // The confirm text takes these by position: the currency's icon id, the colour, the size and
    // the total price.
    data->QuestionParams = std::vector<std::string>{
        std::to_string(currency->TextIconId), ColorUtility::ToRGBHex(_parameters.BuyCardsCurrencyColor),
        std::to_string(_parameters.BuyCardsCurrencySize), std::to_string(price->Value)};
    // The price shown is not passed on. BuyLackingCards works it out again from the counts at the
    // time of the answer.
    data->YesCallback = Action(this, [this] { BuyLackingCards(); });
    data->YesButtonState = ButtonState::Disabled;
    data->NoButtonState = ButtonState::Cancel;
    _managers.Windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupYesNo::Prefab().Id(), data), false,
                                  false);
}

// Reached from the view's buy event and from the confirm popup. An affordable price goes to the
// server, otherwise the player is led to buy currency or is warned.
void CardDeckPresenter::BuyLackingCards() {
    const Ptr<ShopItemConfigPrice> price = GetBuyPrice();
    if (!price || !_managers.Server)
        return;
    if (_managers.Shop && _managers.Shop->CheckPrice(*price)) {
        // Marks the loading window as this purchase's own. Either the end of the wait or the
        // server's answer clears the mark, whichever comes first.
        _buyWaiting = true;
        ISystemWindows::Current->ShowSingleLoad(CardDecksPresenterFactory::ServerWait,
                                                Action(this, [this] { _buyWaiting = false; }));
        // The cards bought are not shown as rewards; the deck draws them. An answer after the wait has run out
        // leaves the loading window alone: by then it may be another's.
        _managers.Server->BuyLackingCards(ConfigId<CardCollectionConfig>(_collection->ConfigId()),
                                          {this, [this](const std::vector<Ptr<RewardResultBase>>&) {
                                               if (std::exchange(_buyWaiting, false))
                                                   ISystemWindows::Current->HideSingleLoad();
                                               // Runs for a late answer too, so that the deck shows
                                               // the new counts even after the loading window has
                                               // gone.
                                               UpdateView();
                                           }});
        return;
    }
    const ConfigId<CurrencyConfig> currency = price->CurrencyConfig.Id();
    if (ShopUtility::CanCurrencyBuy(currency))
        ShopUtility::ShowCurrencyBuy(currency.Load(), "buy_more_title");
    else if (const Ptr<LocalizationKeysConfig> keys = LocalizationKeysConfig::Instance(); keys && keys->Store)
        WarningWindow::Show(LocalizedOrKey(keys->Store->NoEnoughCurrency), true);
}

} // namespace corvane
