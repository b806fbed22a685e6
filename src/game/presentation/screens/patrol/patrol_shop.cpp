/*
 * Runs the shop where patrol keys and the patrol pass are obtained. The factory looks up the mode
 * and the offer and builds a presenter, which pushes state to the view through its Update methods
 * and answers the view's four signals. A purchase checks its conditions, shows the loading window,
 * buys, and in the callback hides the window and refreshes what changed. Keys then fly from the
 * pack they came from, while the pass opens a rewards window. Callbacks can arrive after the
 * screen has gone, so they test the presenter, and those that fly rewards its view too, before
 * using them.
 */
#include "game/presentation/screens/patrol/patrol_shop.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/conditions/limit_condition.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_custom_data.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/watch_video_helper.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/presentation/kit/rewards/crystals_reward_view.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/patrol/patrol_lookups.h"
#include "game/presentation/screens/patrol/patrol_window.h"
#include "game/presentation/screens/shop/offer_feature_view.h"
#include "game/presentation/screens/shop/price_item_data.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

// Given to the loading window so that it is taken down by HideSingle in the purchase callbacks and
// not by its own lifetime.
constexpr float LoadingLifetime = 999999;

// Falls back to default keys when the config or its Store part is absent, so callers can read any
// key without a check of their own.
StoreKeys Keys() {
    const Ptr<LocalizationKeysConfig> config = LocalizationKeysConfig::Instance();
    return config && config->Store ? *config->Store : StoreKeys();
}

// A pack without slot data counts as 0, so its label reads "+0" and the screen still opens.
int32_t PackSize(const ShopItemConfig& item) {
    const Ptr<UnislotData> slot = item.GetSlotData();
    return slot ? slot->Count : 0;
}

// Every currency of the results, as it is to fly.
template <class Fly>
void FlyCurrencies(const IShopManager::Results& results, Fly fly) {
    // Null results stand for a purchase that didn't happen. An empty list is different: the
    // purchase went through but has nothing to fly. OnWatchAction relies on the same difference.
    if (!results)
        return;
    for (const Ptr<RewardResultBase>& result : *results)
        if (const Ptr<RewardResultCurrency> currency = result.As<RewardResultCurrency>())
            fly(currency->Config.Load(), currency->Value);
}

// Nothing refers to this object by name. It is here for what its constructor does when the
// program's static objects are set up, so it must not be removed as unused.
const Registered<PatrolShopPresenterConfig, PatrolShopView> registered;

} // namespace

// The config

void PatrolShopPresenterConfig::Describe(Fields<PatrolShopPresenterConfig>& f) {
    // A new link needs a line here, one in Parameters() and a field in the parameters struct, as
    // none of the three is derived from another.
    f.With(ConfigTypeId{450});
    f("OfferConfig", &PatrolShopPresenterConfig::OfferConfig);
    f("KeyAdvBuy", &PatrolShopPresenterConfig::KeyAdvBuy);
    f("KeyCrystalBuy", &PatrolShopPresenterConfig::KeyCrystalBuy);
    f("KeyCrystalLimit", &PatrolShopPresenterConfig::KeyCrystalLimit);
    f("FreeKeyLimit", &PatrolShopPresenterConfig::FreeKeyLimit);
    f("KeyCurrency", &PatrolShopPresenterConfig::KeyCurrency);
    f("ModeConfig", &PatrolShopPresenterConfig::ModeConfig);
    DescribePrefab(f);
}

// Copies ids and loads nothing. The presenter calls Load() where it needs a config and copes with
// a null result there.
Ptr<PatrolShopPresenterParameters> PatrolShopPresenterConfig::Parameters() const {
    const auto parameters = Make<PatrolShopPresenterParameters>();
    parameters->OfferConfig = OfferConfig.Id();
    parameters->KeyAdvBuy = KeyAdvBuy.Id();
    parameters->KeyCrystalBuy = KeyCrystalBuy.Id();
    parameters->KeyCrystalLimit = KeyCrystalLimit.Id();
    parameters->FreeKeyLimit = FreeKeyLimit.Id();
    parameters->KeyCurrency = KeyCurrency.Id();
    parameters->ModeConfig = ModeConfig.Id();
    return parameters;
}

// The factory

void PatrolShopPresenterFactory::Declare(Dependencies& needs) {
    // CanOpen and Open use _modeManager without testing it, so injection has to be done before
    // either is called.
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_adManager, "_adManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_modeManager, "_modeManager");
}

bool PatrolShopPresenterFactory::CanOpen(PrefabId prefab, const Ptr<PatrolShopPresenterParameters>& parameters) {
    // The order matters: parameters must be known to be non-null before ModeConfig is read from
    // it. A mode that exists but is closed still passes, because Open has its own answer for that
    // case.
    return prefab.Valid() && parameters && _modeManager->ModeAs<PatrolModeData>(parameters->ModeConfig);
}

bool PatrolShopPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolShopPresenterParameters>& parameters,
                                      bool pushCurrentToStack) {
    const Ref<PatrolModeData> mode = PatrolModeOf(*_modeManager, parameters);
    if (!mode)
        return false;
    // For a closed mode the player gets a warning in place of the shop, and the result is that of
    // the warning. A true from Open therefore doesn't prove that the shop is on screen.
    if (!mode->Available())
        return mode->OpenModeDisableWarning();
    // The offer may be null and the shop still opens: OfferBuyable() is then false and
    // UpdateFeatures() returns early, while the key packs work as usual.
    const Ptr<IOfferStoreData> offer = OfferOf(*_offerManager, parameters->OfferConfig);
    // Designated initialisers have to follow the order in which Services declares its fields, so
    // reordering the struct means reordering this list.
    const auto presenter = Make<PatrolShopPresenter>(PatrolShopPresenter::Services{.Shop = _shopManager,
                                                                                   .Limits = _limitManager,
                                                                                   .Ads = _adManager,
                                                                                   .Currencies = _currencyManager,
                                                                                   .Windows = _windowManager},
                                                     offer, mode, parameters);
    return _viewManager->OpenScreen<IPatrolShopView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

PatrolShopPresenter::PatrolShopPresenter(Services services, Ptr<IOfferStoreData> offer, Ref<PatrolModeData> mode,
                                         Ptr<PatrolShopPresenterParameters> parameters)
    : _services(std::move(services)),
      _offer(std::move(offer)),
      _mode(std::move(mode)),
      _parameters(std::move(parameters)) {}

// Whatever is subscribed to here must be dropped in DoClose. The last call fills the whole screen,
// since the signals only report later changes.
void PatrolShopPresenter::DoOpen(IPatrolShopView& view) {
    _services.Currencies->ChangeEvent.Add(this, &PatrolShopPresenter::OnCurrencyChange);
    view.WatchVideoEvent.Add(this, &PatrolShopPresenter::OnWatchAction);
    view.KeysBuyEvent.Add(this, &PatrolShopPresenter::OnKeysBuyAction);
    view.OfferBuyEvent.Add(this, &PatrolShopPresenter::OnOfferBuyAction);
    view.KeysInfoEvent.Add(this, &PatrolShopPresenter::OnKeysInfoAction);
    UpdateView();
}

void PatrolShopPresenter::DoClose(IPatrolShopView& view) {
    // The currency manager goes on living after this screen closes, so a subscription left behind
    // would keep calling a presenter whose view is gone.
    _services.Currencies->ChangeEvent.RemoveAll(this);
    view.WatchVideoEvent.RemoveAll(this);
    view.KeysBuyEvent.RemoveAll(this);
    view.OfferBuyEvent.RemoveAll(this);
    view.KeysInfoEvent.RemoveAll(this);
}

void PatrolShopPresenter::UpdateView() {
    UpdateAdvBuy();
    UpdateCrystalBuy();
    UpdateFeatures();
    UpdateOffer();
    UpdateKeyCurrency();
}

int32_t PatrolShopPresenter::GetKeysCount() const {
    // Counted as the patrol window counts it, so that both show the same keys.
    const Ptr<ILimitData> free = _services.Limits->Limit(_parameters->FreeKeyLimit);
    // The free limit may be null and is handed on as a null pointer. With 3 keys held and 2 free
    // ones left the result is 5.
    return PatrolKeyCount(_services.Currencies->Count(_parameters->KeyCurrency), free.Get());
}

void PatrolShopPresenter::UpdateKeyCurrency() {
    // With no view the update is simply dropped. Nothing is lost by that, as DoOpen writes the
    // count afresh.
    if (IPatrolShopView* view = View())
        view->SetKeyCurrency(GetKeysCount());
}

void PatrolShopPresenter::OnCurrencyChange(const Ptr<CurrencyConfig>& currency) {
    // Compares config ids, not pointers, so it doesn't matter whether both sides hold the same
    // loaded object. Changes of other currencies, crystals among them, are ignored.
    if (currency && currency->ConfigId() == _parameters->KeyCurrency.Id)
        UpdateKeyCurrency();
}

Ptr<ILimitData> PatrolShopPresenter::AdvLimit(const ShopItemConfig& item) const {
    // The conditional yields a temporary Ptr, which the const reference keeps alive until the
    // function ends. A null comes back when the price, its free condition, the condition's limit
    // config or the limit itself is absent.
    const Ptr<LimitCondition>& free = item.Price ? item.Price->FreeLimitCondition : nullptr;
    return free && free->LimitConfig ? _services.Limits->Limit(free->LimitConfig.Id()) : nullptr;
}

bool PatrolShopPresenter::VideoWatched() const {
    const Ptr<ShopItemConfig> item = _parameters->KeyAdvBuy.Load();
    if (!item || !item->Price || !item->Price->FreeLimitCondition)
        return false;
    // Both must hold: the free condition passes and the watched flag is set on the limit. The flag
    // is the one OnWatchAction sets after a video and clears after a purchase.
    return _services.Limits->Check(item->Price->FreeLimitCondition.Get()) &&
           WatchVideoHelper(Ref<ILimitData>(AdvLimit(*item))).VideoWatched();
}

void PatrolShopPresenter::UpdateAdvBuy() {
    IPatrolShopView* view = View();
    const Ptr<ShopItemConfig> item = _parameters->KeyAdvBuy.Load();
    if (!view || !item)
        return;
    // Written before the limit is looked at, so a pack with no free limit still shows its size. A
    // slot count of 5 gives "+5".
    view->SetAdvKeysCount("+" + std::to_string(PackSize(*item)));
    if (!item->Price || !item->Price->FreeLimitCondition || !item->Price->FreeLimitCondition->LimitConfig)
        return;
    const StoreKeys keys = Keys();
    const Ptr<ILimitData> limit = AdvLimit(*item);
    // A video pack without a limit counts as unavailable. For the crystal pack it is the other way
    // round: no limit means no restriction.
    const bool available = limit && limit->Available();
    // The text gets what is left first and the maximum second: with 2 of 3 collections left, the
    // arguments are 2 and 3.
    const std::string limitText =
        limit ? Localized(keys.LimitLocalization, limit->ValueClearLeft(), limit->Max()) : keys.Unavailable;
    // Chooses which of the two buttons is visible. The price data below goes to the watch button
    // alone.
    view->SetAdvAvailable(VideoWatched());
    // Price itself stays unset, as a video costs no currency. For the same reason CurrencyEnough
    // just follows the limit.
    PriceItemData price;
    price.LimitText = limitText;
    price.CanBuy = available;
    price.Available = false;
    price.CurrencyEnough = available;
    price.NotAvailableText = keys.Unavailable;
    view->SetAdvPrice(price);
}

// Serves both watching and collecting, because the view raises the same signal for both. The first
// press shows a video and sets the flag; the next press finds the flag set, skips the video and
// goes on to the purchase that hands over the pack.
void PatrolShopPresenter::OnWatchAction() {
    const Ptr<ShopItemConfig> item = _parameters->KeyAdvBuy.Load();
    if (!item || !item->Price || !item->Price->FreeLimitCondition || !item->Price->FreeLimitCondition->LimitConfig)
        return;
    const Ptr<ILimitData> limit = AdvLimit(*item);
    // Checked before the video is offered, so that the player doesn't watch one for a pack the
    // condition would refuse.
    if (!_services.Limits->Check(item->Price->FreeLimitCondition.Get()))
        return;
    const WatchVideoHelper video{Ref<ILimitData>(limit)};
    if (limit && limit->Available() && !video.VideoWatched()) {
        const Ref<PatrolShopPresenter> self(this);
        // This callback is tied to the presenter as its owner, unlike that of the purchase below,
        // because it has nothing to do once the presenter is gone.
        _services.Ads->ShowVideo(VideoPlacement::PatrolShop,
                                 {this, [self, limit](bool success) {
                                      if (!success || !self)
                                          return;
                                      // Only marks the video as watched. Refreshing then swaps the
                                      // watch button for the collect button, and the keys wait for
                                      // another press.
                                      WatchVideoHelper(Ref<ILimitData>(limit)).SetVideoWatched(true);
                                      self->UpdateAdvBuy();
                                  }});
        return;
    }
    // Shown before Buy is called. If the answer came from within Buy and the window were shown
    // afterwards, HideSingle would already have run and the window would stay up.
    LoadWindow::ShowSingle(LoadingLifetime, {});
    const Ref<PatrolShopPresenter> self(this);
    // Has no owner, so the answer isn't tied to the presenter's life: the loading window must come
    // down and the watched video be spent even if the shop has closed meanwhile.
    _services.Shop->Buy(item, {Owner::None(), [self, limit](const IShopManager::Results& results) {
                                   LoadWindow::HideSingle();
                                   // A refused collection keeps the watched video: only a purchase that happened,
                                   // with rewards to show or none, spends it.
                                   if (results)
                                       WatchVideoHelper(Ref<ILimitData>(limit)).SetVideoWatched(false);
                                   if (!self)
                                       return;
                                   // Comes after the flag is cleared, so VideoWatched() reads the
                                   // new state and the watch button returns.
                                   self->UpdateAdvBuy();
                                   // The view is fetched again here, not captured before the
                                   // purchase, because it may have closed in between. The inner
                                   // lambda can hold the raw pointer, since FlyCurrencies calls it
                                   // at once and doesn't keep it.
                                   if (IPatrolShopView* view = self->View())
                                       FlyCurrencies(results,
                                                     [view](const Ptr<CurrencyConfig>& currency, int32_t value) {
                                                         view->FlyFromFree(currency, value);
                                                     });
                               }});
}

void PatrolShopPresenter::UpdateCrystalBuy() {
    IPatrolShopView* view = View();
    const Ptr<ShopItemConfig> item = _parameters->KeyCrystalBuy.Load();
    if (!view || !item)
        return;
    const StoreKeys keys = Keys();
    const Ptr<ILimitData> limit = _services.Limits->Limit(_parameters->KeyCrystalLimit);
    // Without a limit the pack can be bought any number of times.
    const bool available = limit ? limit->Available() : true;
    PriceItemData price;
    price.Price = item->Price;
    price.Warning = keys.Unavailable;
    price.LimitText = limit && limit->Available()
                          ? Localized(keys.LimitLocalization, limit->ValueClearLeft(), limit->Max())
                          : keys.Unlimited;
    // All three flags follow the limit alone. Whether the player has enough crystals is not looked
    // at here but on the press, in OnKeysBuyAction.
    price.CanBuy = price.Available = price.CurrencyEnough = available;
    price.NotAvailableText = keys.Unavailable;
    view->SetCrystalKeysCount("+" + std::to_string(PackSize(*item)));
    view->SetCrystalPrice(price);
}

void PatrolShopPresenter::OnKeysBuyAction() {
    const Ptr<ShopItemConfig> item = _parameters->KeyCrystalBuy.Load();
    if (!item || !item->Price)
        return;
    // Payment is judged by the price the shop manager returns, not by the one in the config, while
    // Buy still takes the item as a whole.
    const Ptr<ShopItemConfigPrice> price = _services.Shop->GetRealPrice(*item->Price);
    if (!price)
        return;
    const Ptr<ICurrencyData> free = _services.Currencies->FreeCurrency();
    // The pack must cost something and not be priced in the free currency. A price of 0 or below,
    // or one in that currency, ends the press without a purchase.
    const bool inFree = free && free->Config() && price->CurrencyConfig.Id().Id == free->Config()->ConfigId();
    if (inFree || price->Value <= 0)
        return;
    if (_services.Shop->CheckPrice(*price)) {
        LoadWindow::ShowSingle(LoadingLifetime, {});
        const Ref<PatrolShopPresenter> self(this);
        // Without an owner for the same reason as the video pack's purchase: the loading window
        // has to be hidden whether or not the presenter is still there.
        _services.Shop->Buy(item, {Owner::None(), [self](const IShopManager::Results& results) {
                                       LoadWindow::HideSingle();
                                       if (!self)
                                           return;
                                       // Refreshes the limit text and the button. The key counter
                                       // isn't touched here; it follows the currency manager's
                                       // ChangeEvent through OnCurrencyChange.
                                       self->UpdateCrystalBuy();
                                       if (IPatrolShopView* view = self->View())
                                           FlyCurrencies(results,
                                                         [view](const Ptr<CurrencyConfig>& currency, int32_t value) {
                                                             view->FlyFromBuy(currency, value);
                                                         });
                                   }});
        return;
    }
    // Reached only when the player can't pay. If the currency is itself for sale the player is led
    // to buy it; otherwise, or if its config doesn't load, a warning is shown.
    const Ptr<CurrencyConfig> currency = price->CurrencyConfig.Load();
    if (currency && ShopUtility::CanCurrencyBuy(ConfigId<CurrencyConfig>(currency)))
        ShopUtility::ShowCurrencyBuy(currency, ShopUtility::DefaultWarning);
    else
        WarningWindow::ShowKey(ShopUtility::DefaultWarning, true);
}

void PatrolShopPresenter::UpdateFeatures() {
    IPatrolShopView* view = View();
    // An offer without UI info is allowed and gives an empty feature list, whereas no offer at all
    // leaves _features as it was.
    const OfferStoreUIInfo* ui = _offer ? _offer->GetUiInfo() : nullptr;
    if (!view || !_offer)
        return;
    // Starts a new, empty list on each call, so repeated updates don't pile up features.
    _features.emplace();
    // Empty entries are left out and the rest close up: from A, nothing, B the list becomes A at 0
    // and B at 1, so no blank line shows between them.
    if (ui)
        for (const std::optional<OfferFeature>& feature : OrEmpty(ui->Features))
            if (feature)
                _features->push_back(*feature);
    // Switches the lines on or off before they are filled. If there are 3 features and the view
    // has 2 lines, the third has no line here but stays in _features for the rewards window.
    view->SetFeatureCount(static_cast<int32_t>(_features->size()));
    for (size_t i = 0; i < _features->size(); ++i)
        if (IOfferFeatureView* line = view->GetFeatureView(static_cast<int32_t>(i))) {
            line->SetIcon((*_features)[i].Icon.Config());
            line->SetTitle((*_features)[i].TitleFormatted());
        }
}

bool PatrolShopPresenter::OfferBuyable() const {
    // A true result guarantees that the offer and its item are non-null. UpdateOffer and
    // OnOfferBuyAction dereference both on the strength of it.
    return _offer && _offer->Item() && _offer->Available();
}

void PatrolShopPresenter::UpdateOffer() {
    IPatrolShopView* view = View();
    if (!view)
        return;
    const bool available = OfferBuyable();
    // The mode is used untested: the factory's Open returns before building a presenter when there
    // is no mode.
    const bool hasBattlePass = _mode->HasBattlePass();
    // The price is asked for only while it can be shown. This condition also protects the
    // dereference of the offer's item.
    if (available && !hasBattlePass)
        view->SetOfferPrice(_services.Shop->GetFormattedPrice(_offer->Item()->ShopItemConfig));
    view->SetOfferActive(available, hasBattlePass);
}

void PatrolShopPresenter::OnOfferBuyAction() {
    // Asked again on the press, because the offer may have run out or the pass been gained since
    // the button was last drawn.
    if (!OfferBuyable() || _mode->HasBattlePass())
        return;
    const Ptr<ShopItemConfig> item = _offer->Item()->ShopItemConfig;
    if (!item || !item->Price)
        return;
    const Ptr<ShopItemConfigPrice> price = _services.Shop->GetRealPrice(*item->Price);
    // A true result means the player has been sent to get the currency, so the purchase stops
    // here. An absent real price doesn't stop it.
    if (price && ShopUtility::ShowCurrencyBuyIfNeed(*price, Keys().ConditioWarning))
        return;
    LoadWindow::ShowSingle(LoadingLifetime, {});
    const Ref<PatrolShopPresenter> self(this);
    // Success comes as a flag of its own, and the results are ignored: what the player is shown is
    // the feature list, not the single rewards.
    _offer->Buy(item, {Owner::None(), [self](bool success, const IShopManager::Results&) {
                           LoadWindow::HideSingle();
                           if (!success || !self)
                               return;
                           // Redraws the pass first, so the shop behind the rewards window already
                           // shows it as owned.
                           self->UpdateOffer();
                           CommonRewardsContainer container;
                           container.AddRewardView<IOfferFeaturesRewardView>(
                               UIPrefabConfig::Instance()->PatrolRewardItem.Id(),
                               Make<OfferFeaturesRewardPresenter>(self->_features));
                           // The plain reward list is empty, since the feature view added above is
                           // all there is to show.
                           container.ShowRewards({}, false);
                       }});
}

void PatrolShopPresenter::OnKeysInfoAction() {
    const Ptr<CurrencyConfig> currency = _parameters->KeyCurrency.Load();
    if (!currency)
        return;
    // The same count as on the shop's counter, free keys included, so the popup and the screen
    // agree.
    const int32_t count = GetKeysCount();
    const Ptr<UnislotData> slot = currency->GetSlotData();
    // Has to come before the slot is given to the window data, which is to carry this count and
    // not the one from the config.
    if (slot)
        slot->Count = count;
    const auto data = Make<PopupInfoWindowData>(currency, slot);
    const auto texts = Make<PopupInfoCustomData>();
    // Title and description come from the slot when there is one and from the currency otherwise.
    texts->Header = slot ? LocalizedOrKey(slot->Title) : LocalizedOrKey(currency->Title);
    texts->Count = Localized(Keys().PopupCount, count);
    texts->Description = LocalizedOrKey(slot ? slot->Description : currency->Description);
    data->CustomData = texts;
    // There are two layers: the small info prefab is the content, wrapped in the data of the
    // general Popup window, whose prefab is the one opened below.
    const auto popup = Make<Popup::Data>(UIPrefabConfig::Instance()->PopupSmallInfo.Id(), data);
    popup->WindowSpawnType = WindowSpawnType::Orphan;
    _services.Windows->OpenWindow(Popup::Prefab().Id(), popup, false, false);
}

// The view

void PatrolShopView::Describe(Fields<PatrolShopView>& f) {
    // The names repeat the members' own, underscores included. Renaming a member therefore raises
    // the question of its quoted name too.
    f.Base<ScreenBehaviour>();
    f("_advButton", &PatrolShopView::_advButton);
    f("_advCollectButton", &PatrolShopView::_advCollectButton);
    f("_advKeysTransform", &PatrolShopView::_advKeysTransform);
    f("_advCountText", &PatrolShopView::_advCountText);
    f("_crystalButton", &PatrolShopView::_crystalButton);
    f("_crystalCountText", &PatrolShopView::_crystalCountText);
    f("_crystalKeysTransform", &PatrolShopView::_crystalKeysTransform);
    f("_offerGroup", &PatrolShopView::_offerGroup);
    f("_offerBuyButton", &PatrolShopView::_offerBuyButton);
    f("_priceText", &PatrolShopView::_priceText);
    f("_featureViews", &PatrolShopView::_featureViews);
    f("_activeObjects", &PatrolShopView::_activeObjects);
    f("_currentKeyCount", &PatrolShopView::_currentKeyCount);
    // Registers the four methods that raise the view's signals, making them reachable by name.
    // They have to stay public members with these names.
    f.Method("ActionKeysBuy", &PatrolShopView::ActionKeysBuy);
    f.Method("ActionWatchVideo", &PatrolShopView::ActionWatchVideo);
    f.Method("ActionBuyOffer", &PatrolShopView::ActionBuyOffer);
    f.Method("ActionKeysInfo", &PatrolShopView::ActionKeysInfo);
}

// One button is always the opposite of the other. As throughout this view, a widget that isn't set
// is passed over.
void PatrolShopView::SetAdvAvailable(bool watched) {
    if (_advButton)
        _advButton->Node().SetActive(!watched);
    if (_advCollectButton)
        _advCollectButton->Node().SetActive(watched);
}

void PatrolShopView::SetAdvPrice(const PriceItemData& limitText) {
    if (_advButton)
        _advButton->SetData(limitText);
}

void PatrolShopView::SetCrystalPrice(const PriceItemData& priceData) {
    if (_crystalButton)
        _crystalButton->SetData(priceData);
}

void PatrolShopView::SetAdvKeysCount(const std::string& value) {
    if (_advCountText)
        _advCountText->SetText(value);
}

void PatrolShopView::SetCrystalKeysCount(const std::string& value) {
    if (_crystalCountText)
        _crystalCountText->SetText(value);
}

void PatrolShopView::SetFeatureCount(int32_t count) {
    for (size_t i = 0; i < _featureViews.size(); ++i)
        if (_featureViews[i])
            _featureViews[i]->Node().SetActive(static_cast<int32_t>(i) < count);
}

IOfferFeatureView* PatrolShopView::GetFeatureView(int32_t index) {
    // Negative indexes are ruled out before the cast to an unsigned type. The result can also be
    // null within the range, if that line isn't set, so callers test it in any case.
    if (index < 0 || static_cast<size_t>(index) >= _featureViews.size())
        return nullptr;
    return _featureViews[static_cast<size_t>(index)].Get();
}

void PatrolShopView::SetOfferActive(bool hasOffer, bool hasBattlepass) {
    // Ownership keeps the group visible even when the offer can no longer be bought. It is hidden
    // only when there is neither an offer nor a pass.
    if (_offerGroup)
        _offerGroup->SetActive(hasOffer || hasBattlepass);
    if (!hasOffer && !hasBattlepass)
        return;
    // With the pass owned these objects go on and the buy button goes off; with only an offer it
    // is the reverse.
    for (const Ref<SceneObject>& active : _activeObjects)
        if (active)
            active->SetActive(hasBattlepass);
    if (_offerBuyButton)
        _offerBuyButton->Node().SetActive(!hasBattlepass);
}

void PatrolShopView::SetOfferPrice(const std::string& value) {
    if (_priceText)
        _priceText->SetText(value);
}

void PatrolShopView::Fly(const Ref<RectTransform>& from, const Ptr<CurrencyConfig>& currency, int32_t count) {
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    if (!flights || !currency)
        return;
    // The icons start from the pack's own transform, or from the screen's position if that
    // transform isn't set.
    flights->FlyCurrency(currency, count, from ? from->Node().Position() : Node().Position(), true);
}

void PatrolShopView::FlyFromBuy(const Ptr<CurrencyConfig>& currency, int32_t count) {
    Fly(_crystalKeysTransform, currency, count);
}

void PatrolShopView::FlyFromFree(const Ptr<CurrencyConfig>& currency, int32_t count) {
    Fly(_advKeysTransform, currency, count);
}

void PatrolShopView::SetKeyCurrency(int32_t count) {
    if (_currentKeyCount)
        _currentKeyCount->SetText(std::to_string(count));
}

} // namespace corvane
