/*
 * Turns the dice board's two offer configs into open windows and carries out the purchases made in
 * them. A config's parameters hold ids, the factory looks up the live objects behind them and
 * refuses while the rule is not active, and the presenter it makes fills the view and checks the
 * rule again each second. A buy tap passes through the shared purchase state, which may have to
 * switch the event on first. The store's answer then ends that state, closes the window and shows
 * what was bought, in that order. The augment pages own no purchase: they call back into the
 * presenter of the whole popup, so one pending purchase blocks the buy button of each page.
 */
#include "game/presentation/screens/dice_board/dice_board_offers.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/presentation/kit/rewards/crystals_reward_view.h"
#include "game/presentation/screens/offer_windows/offer_store_pages.h"
#include "game/presentation/screens/shop/offer_feature_view.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {

void DedurazudAugOfferParams::Describe(Fields<DedurazudAugOfferParams>& f) {
    f("Prefab", &DedurazudAugOfferParams::Prefab);
    f("Title", &DedurazudAugOfferParams::Title);
    f("SubTitle", &DedurazudAugOfferParams::SubTitle);
}

void DedurazudAugOffersPresenterConfig::Describe(Fields<DedurazudAugOffersPresenterConfig>& f) {
    f.With(ConfigTypeId{401});
    f("OfferConfig", &DedurazudAugOffersPresenterConfig::OfferConfig);
    f("AugOfferParams", &DedurazudAugOffersPresenterConfig::AugOfferParams);
    f("RoundPageItem", &DedurazudAugOffersPresenterConfig::RoundPageItem);
    f("FeatureItem", &DedurazudAugOffersPresenterConfig::FeatureItem);
    f("GameEvent", &DedurazudAugOffersPresenterConfig::GameEvent);
    f("ActiveRule", &DedurazudAugOffersPresenterConfig::ActiveRule);
    DescribePrefab(f);
}

void DedurazudBattlePassOfferPresenterConfig::Describe(Fields<DedurazudBattlePassOfferPresenterConfig>& f) {
    f.With(ConfigTypeId{402});
    f("OfferConfig", &DedurazudBattlePassOfferPresenterConfig::OfferConfig);
    f("BonusBoxItem", &DedurazudBattlePassOfferPresenterConfig::BonusBoxItem);
    f("FeaturesReward", &DedurazudBattlePassOfferPresenterConfig::FeaturesReward);
    f("GameEvent", &DedurazudBattlePassOfferPresenterConfig::GameEvent);
    f("ActiveRule", &DedurazudBattlePassOfferPresenterConfig::ActiveRule);
    DescribePrefab(f);
}

void DedurazudAugOfferView::Describe(Fields<DedurazudAugOfferView>& f) {
    f("_titleText", &DedurazudAugOfferView::_titleText);
    f("_subTitleText", &DedurazudAugOfferView::_subTitleText);
    f("_mainDescriptionText", &DedurazudAugOfferView::_mainDescriptionText);
    f("_featuresContainer", &DedurazudAugOfferView::_featuresContainer);
    f("_priceText", &DedurazudAugOfferView::_priceText);
    f("_timer", &DedurazudAugOfferView::_timer);
    // Both methods just raise the view's signals; what a tap leads to is decided by the presenter
    // that listens.
    f.Method("ActionBuy", &DedurazudAugOfferView::ActionBuy);
    f.Method("ActionClose", &DedurazudAugOfferView::ActionClose);
}

void DedurazudBattlePassOfferView::Describe(Fields<DedurazudBattlePassOfferView>& f) {
    f.Base<WindowBehaviour>();
    f("_boxCountBlock", &DedurazudBattlePassOfferView::_boxCountBlock);
    f("_boxCountText", &DedurazudBattlePassOfferView::_boxCountText);
    f("_priceText", &DedurazudBattlePassOfferView::_priceText);
    f("_timer", &DedurazudBattlePassOfferView::_timer);
    f.Method("ActionBuy", &DedurazudBattlePassOfferView::ActionBuy);
}

// These two constants work through their construction during static initialisation; no code below
// reads them.
const Registered<DedurazudAugOffersPresenterConfig, DedurazudBattlePassOfferPresenterConfig> registeredConfigs;
const Registered<DedurazudAugOfferView, DedurazudAugOfferPopupScrollItem, DedurazudBattlePassOfferView> registeredViews;

// The links are narrowed to ids here and looked up when the window opens, except the feature line,
// which is resolved to its component at once.
Ptr<DedurazudAugOffersPresenterParameters> DedurazudAugOffersPresenterConfig::Parameters() const {
    const auto parameters = Make<DedurazudAugOffersPresenterParameters>();
    parameters->OfferConfig = OfferConfig.Id();
    // A config without the list counts as one with an empty list, and the popup then gets no
    // pages.
    parameters->AugOfferParams = OrEmpty(AugOfferParams);
    parameters->RoundPageItem = RoundPageItem.Id();
    // If the link yields no object, FeatureItem stays null and AddFeature later leaves the feature
    // lines out.
    if (const Ref<SceneObject> line = FeatureItem.Config())
        parameters->FeatureItem = line->GetComponent<OfferFeatureView>();
    parameters->GameEvent = GameEvent.Id();
    parameters->ActiveRule = ActiveRule.Id();
    return parameters;
}

// The bonus box item stays an id until Open loads it for its price, and the reward template stays
// one until a purchase has succeeded.
Ptr<DedurazudBattlePassOfferPresenterParameters> DedurazudBattlePassOfferPresenterConfig::Parameters() const {
    const auto parameters = Make<DedurazudBattlePassOfferPresenterParameters>();
    parameters->OfferConfig = OfferConfig.Id();
    parameters->BonusBoxItem = BonusBoxItem.Id();
    parameters->FeaturesReward = FeaturesReward.Id();
    parameters->GameEvent = GameEvent.Id();
    parameters->ActiveRule = ActiveRule.Id();
    return parameters;
}

namespace {

// The first open store of that config; offers that the server has closed stay listed.
Ptr<IOfferStoreData> AvailableStore(const Ref<IOfferManager>& offers, ConfigId<OfferStoreConfig> id) {
    // Without a manager the result is null, the same as when no store matches, so callers need a
    // single check. Within the loop the null tests come first because the later ones read through
    // the offer and its config.
    if (offers)
        for (const Ptr<IOfferStoreData>& offer : offers->Offers())
            if (offer && offer->Config() && offer->Config()->ConfigId() == id.Id && offer->Available())
                return offer;
    return nullptr;
}

// A rule that was not found counts as inactive, so callers may pass the result of a lookup without
// testing it.
bool IsActive(const Ref<IRuleData>& rule) {
    return rule && rule->State() == RuleState::Active;
}

// The time left of the rule's active part: the offers end with it, whatever the event does.
TimeSpan ActiveRemaining(const IRuleData& rule, const ITimeManager& time) {
    // With an end at 12:00:00 and a clock at 11:59:30 this gives 30 seconds. Past the end it turns
    // negative, which is why callers compare with zero by greater-than and not by equality.
    return rule.Period().ActiveInterval.End - time.SystemTimeUTC();
}

// The static empty list lets the function return a reference even when the item has no UI info.
// Entries of the list may themselves be empty, so callers skip those.
const std::vector<std::optional<OfferFeature>>& FeaturesOf(const OfferStoreItem& item) {
    static const std::vector<std::optional<OfferFeature>> none;
    return item.Info && item.Info->UIInfo ? OrEmpty(item.Info->UIInfo->GetActualUiInfo().Features) : none;
}

} // namespace

// The purchase

namespace DedurazudOfferPurchase {

// From here until the answer, or until the activation fails, times out or is dropped, the purchase
// counts as pending.
void Purchase::Start(const Ref<IGameEventData>& gameEvent, Object& owner, Action buy) {
    // A second call must leave the first one alone: it would otherwise replace the activation
    // token and put up a second indicator.
    if (_pending)
        return;
    _pending = true;
    // Only an event that waits to be switched on needs the detour. A missing event, or one in a
    // different state, goes straight to the purchase.
    if (!gameEvent || gameEvent->Status() != GameEventStatus::CanActivate) {
        // The indicator goes up before the purchase starts, so that an answer given at once finds
        // it up and can hide it. The empty timeout action means that the end of the wait takes the
        // indicator away but leaves the purchase pending, so a new tap still buys nothing until
        // the answer is in.
        ShowIndicator(owner, PurchaseWait, {});
        buy();
        return;
    }
    // A refused activation is never announced: the wait ends after ActivationWait and drops its handler, so that an
    // activation that comes later buys nothing. A purchase that follows the activation shares its wait.
    ShowIndicator(owner, ActivationWait, Action(&owner, [this] {
                      // The token tells the two phases apart. Once the event has answered it is
                      // disposed, and a timeout that comes during the purchase itself must not
                      // clear the pending flag. False is passed because the indicator has already
                      // gone by then.
                      if (_activation)
                          EndActivationWait(false);
                  }));
    // The subscription is made before Activate, so that a change announced from within that call
    // is heard too.
    _activation = gameEvent->ChangeEvent.Subscribe(&owner, [this, buy](IGameEventData& changed) {
        // The first change settles the wait, whatever it says; later changes of the event must not
        // start a second purchase.
        _activation.Dispose();
        // The pending flag and the indicator stay as they are for the purchase that follows. If
        // the event turns active after 10 of the 30 seconds, the indicator has 20 left to cover
        // the purchase.
        if (changed.Status() == GameEventStatus::Active) {
            buy();
            return;
        }
        EndActivationWait(true);
    });
    gameEvent->Activate();
}

// Clearing the flag makes a new purchase possible, after a failure as well as after a success.
void Purchase::Done() {
    _pending = false;
    HideIndicator();
}

// This ends the wait for the activation only. A purchase already handed to the store goes on,
// stays pending and still gets its answer.
void Purchase::Drop() {
    if (_activation)
        EndActivationWait(true);
}

// Disposing the token drops the handler that would have started the purchase, so after this the
// flag can be cleared without a late buy.
void Purchase::EndActivationWait(bool hideIndicator) {
    _activation.Dispose();
    _pending = false;
    // The timeout passes false, as its own indicator is down already; a refused activation and a
    // closing screen pass true.
    if (hideIndicator)
        HideIndicator();
}

// The timeout clears the flag before it runs the given action, so whatever that action does cannot
// hide an indicator that is no longer this purchase's.
void Purchase::ShowIndicator(Object& owner, float seconds, Action timedOut) {
    _indicator = true;
    LoadWindow::ShowSingle(seconds, Action(&owner, [this, timedOut = std::move(timedOut)] {
                               _indicator = false;
                               if (timedOut)
                                   timedOut();
                           }));
}

// The exchange reads and clears the flag in one step, so a repeated call does nothing. An answer
// after 40 seconds finds the flag cleared since second 30 and leaves the shared window alone.
void Purchase::HideIndicator() {
    if (std::exchange(_indicator, false))
        LoadWindow::HideSingle();
}

} // namespace DedurazudOfferPurchase

// The augment offers' factory

void DedurazudAugOffersPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_ruleManager, "_ruleManager");
}

// Only the prefab is tested here. The rule is looked up in Open, which can therefore still refuse
// after this has said yes.
bool DedurazudAugOffersPresenterFactory::CanOpen(PrefabId prefab, const Ptr<DedurazudAugOffersPresenterParameters>&) {
    return prefab.Valid();
}

bool DedurazudAugOffersPresenterFactory::Open(PrefabId prefab,
                                              const Ptr<DedurazudAugOffersPresenterParameters>& parameters, bool) {
    if (!_viewManager || !parameters)
        return false;
    // A missing event does not stop the window from opening: the purchase then skips the
    // activation.
    const Ref<IGameEventData> gameEvent =
        _gameEventManager ? _gameEventManager->GameEvent(parameters->GameEvent) : nullptr;
    const Ref<IRuleData> rule = _ruleManager ? _ruleManager->Rule(parameters->ActiveRule) : nullptr;
    if (!IsActive(rule))
        return false;
    const auto presenter =
        Make<DedurazudAugOffersPresenter>(_offerManager, _timeManager, _shopManager, rule, gameEvent, parameters);
    // The push flag, left unnamed in the signature, is not handed on; this popup is opened with
    // false whatever the caller asks.
    return _viewManager->OpenWindow<ICommonPopupContainerView>(
        prefab, Ptr<IWindowPresenter<ICommonPopupContainerView>>(presenter), false);
}

// The augment offers

DedurazudAugOffersPresenter::DedurazudAugOffersPresenter(Ref<IOfferManager> offerManager, Ref<ITimeManager> timeManager,
                                                         Ref<IShopManager> shopManager, Ref<IRuleData> activeRule,
                                                         Ref<IGameEventData> gameEvent,
                                                         Ptr<DedurazudAugOffersPresenterParameters> parameters)
    : _gameEvent(std::move(gameEvent)), _parameters(std::move(parameters)) {
    // Without parameters or an open store the page list stays empty, and OnBuy's range check turns
    // taps away.
    const Ptr<IOfferStoreData> store = _parameters ? AvailableStore(offerManager, _parameters->OfferConfig) : nullptr;
    if (!store)
        return;
    const std::vector<Ptr<OfferStoreItem>> items = ItemsOnSale(*store);
    // The compiler makes sure of an entry for every item that the store can hold.
    const size_t count = std::min(items.size(), _parameters->AugOfferParams.size());
    // Items and entries are paired by position, so their orders must match. Three items with two
    // entries give two pages, and the third item is not offered.
    for (size_t index = 0; index < count; ++index) {
        DedurazudAugOfferData data;
        data.OfferItem = items[index];
        data.DedurazudAugOfferParams = _parameters->AugOfferParams[index];
        // The page's presenter is made later, when the page asks for it, so the constructor's
        // arguments are captured by value. The popup's presenter is captured as a plain pointer
        // and has to be there when the factory runs.
        data.PresenterFactory = [this, item = items[index], timeManager, shopManager, activeRule,
                                 entry = data.DedurazudAugOfferParams] {
            // Buying is sent to the popup's presenter, which holds the purchase state. Closing
            // needs a lambda because OnClose is overloaded and the version without arguments is
            // meant.
            return Make<DedurazudAugOfferPresenter>(item, timeManager, shopManager, activeRule, _parameters, entry,
                                                    Action{this, &DedurazudAugOffersPresenter::OnBuy},
                                                    Action{this, [this] { OnClose(); }});
        };
        // The position in this list is also the page index that the scroller reports, so pages
        // must be handed over in the same order.
        _offersData.push_back(std::move(data));
    }
    // The first page counts as the one on show until the scroller reports a change.
    _offerIndex = 0;
}

void DedurazudAugOffersPresenter::OnOpen(ICommonPopupContainerView& view) {
    _view = &view;
    view.SetItemPrefab(PrefabId(_parameters ? _parameters->RoundPageItem.Id : 0));
    std::vector<Ptr<Object>> pages;
    // A page gets just its template and its factory; the item travels inside the factory.
    for (const DedurazudAugOfferData& data : _offersData) {
        const auto page = Make<RoundPageView<DedurazudAugOfferPresenter, IDedurazudAugOfferView>::Data>();
        page->Prefab = data.DedurazudAugOfferParams.Prefab.Id();
        page->PresenterFactory = data.PresenterFactory;
        pages.push_back(page);
    }
    view.SetData(std::move(pages));
    // Added after SetData, so a page change raised while the pages are being set is not heard and
    // the index stays at the first page.
    view.PageChangedEvent.Add(this, &DedurazudAugOffersPresenter::OnPageChanged);
}

// Once the view pointer is cleared, an answer that arrives later no longer tries to close the
// window, yet it can still show the rewards.
void DedurazudAugOffersPresenter::OnClose(ICommonPopupContainerView& view) {
    view.PageChangedEvent.RemoveAll(this);
    _view = nullptr;
    _purchase.Drop();
}

// Closing goes through the view's own action. Before opening and after closing there is no view,
// and the call does nothing.
void DedurazudAugOffersPresenter::OnClose() {
    if (_view)
        _view->ActionClose();
}

void DedurazudAugOffersPresenter::OnBuy() {
    if (_purchase.Pending())
        return;
    // This also covers an empty popup: index 0 with a size of 0 fails the test.
    if (_offerIndex < 0 || _offerIndex >= static_cast<int>(_offersData.size()))
        return;
    // The page on show when the tap came, also if the player turns the page during the activation.
    const Ptr<OfferStoreItem> item = _offersData[static_cast<size_t>(_offerIndex)].OfferItem;
    if (!item)
        return;
    _purchase.Start(_gameEvent, *this, Action(this, [this, item] { Buy(item); }));
}

void DedurazudAugOffersPresenter::Buy(Ptr<OfferStoreItem> item) {
    // The callback holds this reference, so the presenter lives until the store answers even if
    // the popup has gone by then.
    const Ptr<DedurazudAugOffersPresenter> self(this);
    item->Buy({this, [self](bool success, const IShopManager::Results& results) { self->OnBought(success, results); }});
}

void DedurazudAugOffersPresenter::OnBought(bool success, const IShopManager::Results& results) {
    // The purchase is ended first, so the indicator is down before the window closes. The window
    // closes after a failure too; just the rewards depend on success, and they come last so that
    // they open after the offer has gone.
    _purchase.Done();
    OnClose();
    if (success)
        ShowBoughtRewards(results);
}

// A page

DedurazudAugOfferPresenter::DedurazudAugOfferPresenter(Ptr<OfferStoreItem> offerItem, Ref<ITimeManager> timeManager,
                                                       Ref<IShopManager> shopManager, Ref<IRuleData> activeRule,
                                                       Ptr<DedurazudAugOffersPresenterParameters> parameters,
                                                       DedurazudAugOfferParams dedurazudAugOfferParams,
                                                       Action buyCallback, Action closeCallback)
    : _offerItem(std::move(offerItem)),
      _timeManager(std::move(timeManager)),
      _shopManager(std::move(shopManager)),
      _parameters(std::move(parameters)),
      _dedurazudAugOfferParams(std::move(dedurazudAugOfferParams)),
      _buyCallback(std::move(buyCallback)),
      _closeCallback(std::move(closeCallback)),
      _activeRule(std::move(activeRule)) {}

void DedurazudAugOfferPresenter::OnOpen(IDedurazudAugOfferView& view) {
    _view = &view;
    // Without a time manager there are no ticks: the page still opens, but it shows no time left
    // and does not close by itself.
    if (_timeManager)
        _timeManager->SecondEvent.Add(this, &DedurazudAugOfferPresenter::OnSecond);
    view.BuyEvent.Add(this, &DedurazudAugOfferPresenter::OnBuy);
    view.CloseEvent.Add(this, &DedurazudAugOfferPresenter::OnCloseClick);
    view.SetTitles(LocalizedOrKey(_dedurazudAugOfferParams.Title), LocalizedOrKey(_dedurazudAugOfferParams.SubTitle));
    const Ptr<ShopItemConfig>& shopItem = _offerItem ? _offerItem->ShopItemConfig : nullptr;
    if (shopItem) {
        // The reward's title key, with {0} for how many of it the item gives.
        const Ptr<IRewardObject> reward = shopItem->Reward.Load();
        const Ptr<UnislotData> slot = shopItem->GetSlotData();
        // An item whose slot holds 5 puts 5 into the text, and one without a slot puts 0. A reward
        // without a title leaves the label as the template has it.
        if (reward && !reward->Title.empty())
            view.SetMainDescription(Localized(reward->Title, slot ? slot->Count : 0));
        // The item can be dereferenced here because a shop item was found through it.
        for (const std::optional<OfferFeature>& feature : FeaturesOf(*_offerItem))
            if (feature)
                view.AddFeature(_parameters ? _parameters->FeatureItem : nullptr, feature->Icon,
                                feature->TitleFormatted());
        if (_shopManager)
            view.SetPrice(_shopManager->GetFormattedPrice(shopItem));
    }
    // A tick that finds the rule over closes the popup, and this page with it.
    const Ptr<DedurazudAugOfferPresenter> self(this);
    // Called at once so that the time left is there before the first tick. It comes last because
    // it may close the popup, after which the view must not be filled any more.
    OnSecond();
}

void DedurazudAugOfferPresenter::OnClose(IDedurazudAugOfferView& view) {
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
    view.BuyEvent.RemoveAll(this);
    view.CloseEvent.RemoveAll(this);
    // OnSecond tests this pointer before it writes to the view.
    _view = nullptr;
}

void DedurazudAugOfferPresenter::OnSecond() {
    if (!_timeManager)
        return;
    // A missing rule gives zero time and so takes the closing path below.
    const TimeSpan remaining = _activeRule ? ActiveRemaining(*_activeRule, *_timeManager) : TimeSpan::Zero;
    // Both tests are needed: the rule can stop being active with time left, and its time can run
    // out before its state changes. One second before the end the timer shows 1 second; at the end
    // itself zero is left and the popup closes.
    if (IsActive(_activeRule) && remaining > TimeSpan::Zero) {
        if (_view)
            _view->SetTimer(remaining);
        return;
    }
    // The callback closes the whole popup, not this page alone.
    _closeCallback();
}

// The page view

void DedurazudAugOfferView::SetTitles(const std::string& title, const std::string& subTitle) {
    // Each label is optional, here and in the setters below: a template without one just does not
    // show that text.
    if (_titleText)
        _titleText->SetText(title);
    if (_subTitleText)
        _subTitleText->SetText(subTitle);
}

void DedurazudAugOfferView::SetMainDescription(const std::string& text) {
    if (_mainDescriptionText)
        _mainDescriptionText->SetText(text);
}

void DedurazudAugOfferView::AddFeature(const Ref<OfferFeatureView>& featureTemplate, const SpriteLink& icon,
                                       const std::string& text) {
    // A line needs both its template and a parent to be placed under; without either the feature
    // is left out.
    if (!featureTemplate || !_featuresContainer)
        return;
    const Ref<OfferFeatureView> line =
        SpawnPagePart<OfferFeatureView>(Ref<SceneObject>(&featureTemplate->Node()), _featuresContainer);
    if (!line)
        return;
    line->SetIcon(icon.Config());
    line->SetTitle(text);
    // Clear can release just the lines kept here, so each spawned line has to be added.
    _features.push_back(line);
}

void DedurazudAugOfferView::SetPrice(const std::string& price) {
    if (_priceText)
        _priceText->SetText(price);
}

void DedurazudAugOfferView::SetTimer(TimeSpan remaining) {
    _timer.Content().Set(remaining);
}

void DedurazudAugOfferView::Clear() {
    // The exchange empties the member before the first line is released, so a repeated call finds
    // nothing to release twice.
    for (const Ref<OfferFeatureView>& line : std::exchange(_features, {}))
        if (line)
            DestroyOrMoveToPool(Ref<SceneObject>(&line->Node()));
}

void DedurazudAugOfferView::Destroy() {
    // This gives up the page's own node; the list of feature lines is emptied by Clear alone.
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

// The battle pass offer's factory

void DedurazudBattlePassOfferPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_ruleManager, "_ruleManager");
}

bool DedurazudBattlePassOfferPresenterFactory::Open(PrefabId prefab,
                                                    const Ptr<DedurazudBattlePassOfferPresenterParameters>& parameters,
                                                    bool pushCurrentToStack) {
    if (!_viewManager || !parameters)
        return false;
    // The next steps tolerate a missing link in the chain from box item to price to currency: the
    // amount held or the cost becomes 0, and the window opens without a box count.
    const Ptr<ShopItemConfig> bonusBox = parameters->BonusBoxItem.Load();
    const Ptr<ShopItemConfigPrice>& price = bonusBox ? bonusBox->Price : nullptr;
    const Ptr<ICurrencyData> currency =
        price && _currencyManager ? _currencyManager->Currency(price->CurrencyConfig.Id()) : nullptr;
    const int32_t held = currency ? currency->Value() : 0;
    const int32_t cost = price ? price->Value : 0;
    const Ptr<IOfferStoreData> store = AvailableStore(_offerManager, parameters->OfferConfig);
    // Unlike the augment offers, this window does not open at all without an open store.
    if (!store)
        return false;
    // A store without an item still opens the window, with an empty price, and OnBuy then ignores
    // taps.
    const Ptr<OfferStoreItem> item = store->Item();
    const std::string priceText =
        item && item->ShopItemConfig && _shopManager ? _shopManager->GetFormattedPrice(item->ShopItemConfig) : "";
    const Ref<IGameEventData> gameEvent =
        _gameEventManager ? _gameEventManager->GameEvent(parameters->GameEvent) : nullptr;
    const Ref<IRuleData> rule = _ruleManager ? _ruleManager->Rule(parameters->ActiveRule) : nullptr;
    if (!IsActive(rule))
        return false;
    // Whole boxes only: 250 held at a cost of 100 gives 2, and 90 held gives 0, which hides the
    // count. The test for 0 keeps a missing price from dividing by zero. The number is taken once
    // at opening and does not follow later changes of the balance.
    const int32_t boxes = cost == 0 ? 0 : held / cost;
    const auto presenter =
        Make<DedurazudBattlePassOfferPresenter>(parameters, item, boxes, priceText, _timeManager, rule, gameEvent);
    // Here the caller's push flag is handed on.
    return _viewManager->OpenWindow<IDedurazudBattlePassOfferView>(
        prefab, Ptr<IWindowPresenter<IDedurazudBattlePassOfferView>>(presenter), pushCurrentToStack);
}

// The battle pass offer

DedurazudBattlePassOfferPresenter::DedurazudBattlePassOfferPresenter(
    Ptr<DedurazudBattlePassOfferPresenterParameters> parameters, Ptr<OfferStoreItem> offerItem, int32_t boxesCount,
    std::string price, Ref<ITimeManager> timeManager, Ref<IRuleData> activeRule, Ref<IGameEventData> gameEvent)
    : _parameters(std::move(parameters)),
      _offerItem(std::move(offerItem)),
      _boxesCount(boxesCount),
      _price(std::move(price)),
      _timeManager(std::move(timeManager)),
      _gameEvent(std::move(gameEvent)),
      _activeRule(std::move(activeRule)) {}

void DedurazudBattlePassOfferPresenter::OnOpen(IDedurazudBattlePassOfferView& view) {
    _view = &view;
    view.BuyEvent.Add(this, &DedurazudBattlePassOfferPresenter::OnBuy);
    if (_timeManager)
        _timeManager->SecondEvent.Add(this, &DedurazudBattlePassOfferPresenter::OnSecond);
    const Ptr<DedurazudBattlePassOfferPresenter> self(this);
    // This runs before the rest is filled in, so a rule that is already over closes the window at
    // once; OnClose then clears the view pointer, which the check below looks at.
    OnSecond();
    // The tick may have closed the window.
    if (_view != &view)
        return;
    view.SetBoxesCount(_boxesCount);
    view.SetPrice(_price);
}

void DedurazudBattlePassOfferPresenter::OnClose(IDedurazudBattlePassOfferView& view) {
    view.BuyEvent.RemoveAll(this);
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
    _view = nullptr;
    // A purchase that has reached the store is not affected, and its answer still shows the
    // features.
    _purchase.Drop();
}

void DedurazudBattlePassOfferPresenter::OnSecond() {
    if (!_timeManager)
        return;
    const TimeSpan remaining = _activeRule ? ActiveRemaining(*_activeRule, *_timeManager) : TimeSpan::Zero;
    // The same two tests as on an augment page, but this presenter owns its window and closes it
    // directly.
    if (IsActive(_activeRule) && remaining > TimeSpan::Zero) {
        if (_view)
            _view->SetRemaining(remaining);
        return;
    }
    if (_view)
        _view->ActionClose();
}

void DedurazudBattlePassOfferPresenter::OnBuy() {
    // This check is what allows Buy to use the item without testing it.
    if (!_offerItem || _purchase.Pending())
        return;
    _purchase.Start(_gameEvent, *this, Action(this, [this] { Buy(); }));
}

void DedurazudBattlePassOfferPresenter::Buy() {
    // Keeps the presenter, and with it the item and the parameters that OnBought reads, alive
    // until the answer.
    const Ptr<DedurazudBattlePassOfferPresenter> self(this);
    _offerItem->Buy(
        {this, [self](bool success, const IShopManager::Results& results) { self->OnBought(success, results); }});
}

void DedurazudBattlePassOfferPresenter::OnBought(bool success, const IShopManager::Results&) {
    _purchase.Done();
    // The window is closed on failure as well, and may already be gone when the answer comes.
    if (_view)
        _view->ActionClose();
    if (!success || !_offerItem || !_parameters)
        return;
    // What the pass brings is told by its features; the rewards themselves are not listed.
    std::vector<OfferFeature> features;
    // The features are copied out, without the empty entries, because the reward's presenter takes
    // a list of its own.
    for (const std::optional<OfferFeature>& feature : FeaturesOf(*_offerItem))
        if (feature)
            features.push_back(*feature);
    CommonRewardsContainer container;
    container.AddRewardView<IOfferFeaturesRewardView>(_parameters->FeaturesReward,
                                                      Make<OfferFeaturesRewardPresenter>(std::move(features)));
    container.ShowRewards();
}

// The battle pass offer's view

void DedurazudBattlePassOfferView::SetBoxesCount(int32_t count) {
    // A count of 3 shows the block with the text 3. With 0 the block is hidden and the label keeps
    // its old text, which is then out of sight if it sits inside the block.
    if (_boxCountBlock)
        _boxCountBlock->SetActive(count > 0);
    if (count > 0 && _boxCountText)
        _boxCountText->SetText(std::to_string(count));
}

void DedurazudBattlePassOfferView::SetPrice(const std::string& price) {
    if (_priceText)
        _priceText->SetText(price);
}

void DedurazudBattlePassOfferView::SetRemaining(TimeSpan remaining) {
    _timer.Content().Set(remaining);
}

} // namespace corvane
