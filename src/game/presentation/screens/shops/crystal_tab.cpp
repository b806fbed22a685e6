/*
 * Sells crystal packs and shows the premium strip, with a presenter that decides and a view that
 * draws. OnOpen binds the two: a tap on a row runs its BuyCallback, which raises the view's
 * BuyEvent and lands in OnBuy. The shop's answer then clears the processing flag, hides the
 * loading window, redraws the tab and, if it brings results, opens the rewards window. Pack rows
 * are rebuilt from scratch by SetShopItems, while the premium strip is refreshed on the time
 * manager's SecondEvent. OnClose has to take off the same handlers that OnOpen added.
 */
#include "game/presentation/screens/shops/crystal_tab.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/premium_manager_config.h"
#include "game/presentation/kit/rewards/crystals_reward_view.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/shops/premium_popup.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {
namespace {

const Registered<CrystalView, CrystalItemView> registered;

// A null currency matches nothing, so OnBuy treats a pack without a price currency like one paid
// from the player's holdings.
bool IsCurrency(const Ptr<ConfigBase>& currency, const CurrencyConfigLinkSafe& link) {
    return currency && currency->ConfigId() == link.ConfigId();
}

// Free is a currency of its own, not an amount: a price of 0 in another currency is not free here.
// A null price is not free either.
bool IsFree(const Ptr<ShopItemConfigPrice>& price) {
    return price && price->CurrencyConfig.ConfigId() == CurrencyManagerConfig::Instance()->FreeCurrency.ConfigId();
}

using Extensions::Show;

void Show(const Ref<Label>& label, bool active) {
    if (label)
        label->Node().SetActive(active);
}

} // namespace

CrystalPresenter::CrystalPresenter(Ref<IShopManager> shop, Ref<ICurrencyManager> currencies, Ref<IPlayerManager> player,
                                   Ref<ITimeManager> time)
    : _shopManager(std::move(shop)),
      _currencyManager(std::move(currencies)),
      _playerManager(std::move(player)),
      _timeManager(std::move(time)) {}

void CrystalPresenter::OnOpen(ICrystalView& view) {
    _view = &view;
    _processing = false;
    UpdateItems();
    UpdatePremium();
    view.BuyEvent.Add(this, &CrystalPresenter::OnBuy);
    view.PremiumEvent.Add(this, &CrystalPresenter::OnPremium);
    if (_shopManager)
        _shopManager->BuyEvent.Add(this, &CrystalPresenter::OnBuyEvent);
    if (_timeManager)
        _timeManager->SecondEvent.Add(this, &CrystalPresenter::OnSecond);
}

void CrystalPresenter::OnClose(ICrystalView& view) {
    // The loading window goes with the tab, but _processing stays set until the shop answers or
    // OnOpen runs again, so OnBuy still refuses a second purchase.
    DestroyLoadPopup();
    view.BuyEvent.Remove(this, &CrystalPresenter::OnBuy);
    view.PremiumEvent.Remove(this, &CrystalPresenter::OnPremium);
    if (_shopManager)
        _shopManager->BuyEvent.Remove(this, &CrystalPresenter::OnBuyEvent);
    if (_timeManager)
        _timeManager->SecondEvent.Remove(this, &CrystalPresenter::OnSecond);
}

int32_t CrystalPresenter::CountCrystals(const Ptr<ShopItemConfig>& pack) {
    const Ptr<IRewardObject> reward = pack ? pack->Reward.Load() : nullptr;
    const Ptr<RewardCurrency> currency = reward.As<RewardCurrency>();
    if (!currency || currency->Config.ConfigId() != CurrencyManagerConfig::Instance()->CrystalCurrency.ConfigId())
        return 0;
    return currency->Count;
}

// The -1 keeps a missing base pack apart from one that gives 0 crystals, which counts as a real
// base in ShowRewards and in the row's offer test.
int32_t CrystalPresenter::CountBaseCrystals(const Ptr<ShopItemConfig>& pack) {
    const Ptr<ShopItemConfig> base = pack ? pack->BaseShopItem.Load() : nullptr;
    return base ? CountCrystals(base) : -1;
}

int32_t CrystalPresenter::CountCrystals(const RewardResultBase::List* results) {
    if (!results)
        return 0;
    // A purchase may bring several entries: crystal results of 100 and 20 beside 5 of another
    // currency add up to 120.
    int32_t sum = 0;
    const ConfigId<CurrencyConfig> crystals(CurrencyManagerConfig::Instance()->CrystalCurrency.Id());
    for (const Ptr<RewardResultBase>& result : *results) {
        if (const Ptr<RewardResultCurrency> currency = result.As<RewardResultCurrency>();
            currency && currency->Config == crystals)
            sum += currency->Value;
    }
    return sum;
}

// The pack must not be null, but its price may be. The real price serves the free test; the text
// of a paid pack comes from GetFormattedPrice on the pack itself.
std::string CrystalPresenter::PriceText(const Ptr<ShopItemConfig>& pack) const {
    const Ptr<ShopItemConfigPrice> real =
        pack->Price && _shopManager ? _shopManager->GetRealPrice(*pack->Price) : pack->Price;
    if (!IsFree(real))
        return _shopManager ? _shopManager->GetFormattedPrice(pack) : std::string("???");
    const Ptr<LocalizationKeysConfig>& keys = LocalizationKeysConfig::Instance();
    return LocalizedOrKey(keys && keys->Store ? keys->Store->PriceFree : std::string("shop_price_free"));
}

std::vector<ShopItemViewData> CrystalPresenter::Items() const {
    std::vector<ShopItemViewData> items;
    const Ptr<ShopManagerConfig>& config = ShopManagerConfig::Instance();
    if (!config)
        return items;
    for (const ShopItemConfigLinkSafe& link : config->BuyCrystalShopItems) {
        const Ptr<ShopItemConfig> pack = link.Load();
        const Ptr<IRewardObject> reward = pack ? pack->Reward.Load() : nullptr;
        // A missing pack has no reward and is dropped by the first test, so the condition is read
        // from a pack that exists. The test asks for a currency reward, not for crystals: a pack
        // that gives another currency is listed with a count of 0.
        if (!reward.As<RewardCurrency>() || (pack->Condition && !pack->Condition->Check()))
            continue;
        items.push_back({pack, PriceText(pack), CountCrystals(pack), CountBaseCrystals(pack)});
    }
    return items;
}

void CrystalPresenter::UpdateItems() {
    if (_view)
        _view->SetShopItems(Items());
}

void CrystalPresenter::UpdatePremium() {
    if (!_view || !_playerManager || !_timeManager)
        return;
    const DateTime now = _timeManager->SystemTimeUTC();
    const DateTime expire = _playerManager->PremiumExpire();
    // Turns negative once premium has run out, which also counts as below the limit. The text
    // built in that case is not used, because SetPremiumDisabled writes the view's own.
    const TimeSpan remaining = expire - now;
    std::string buttonText;
    const Ptr<PremiumManagerConfig>& premium = PremiumManagerConfig::Instance();
    // Premium can be extended while less than the limit is left. With a limit of 3 days, 2 days
    // left may yield a button text, while 5 days left keep it empty.
    if (premium && remaining < premium->GetPremiumLimitTimeForBuy()) {
        const Ptr<ShopItemConfig> subscription = premium->PremiumSubscription.Load();
        const Ptr<ShopItemConfigPrice> real = subscription && subscription->Price && _shopManager
                                                  ? _shopManager->GetRealPrice(*subscription->Price)
                                                  : nullptr;
        if (subscription && !IsFree(real)) {
            uint32_t duration = 0;
            if (const Ptr<IRewardObject> reward = subscription->Reward.Load()) {
                // A reward may consist of several parts; the first premium part gives the
                // duration, and without one it stays 0.
                for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards()) {
                    if (const Ptr<RewardPremium> time = simple.As<RewardPremium>()) {
                        duration = time->Duration;
                        break;
                    }
                }
            }
            const std::string price = _shopManager->GetFormattedPrice(subscription);
            buttonText = remaining > TimeSpan::Zero
                             ? Args("+{0} {1}",
                                    CommonUtility::FormatTimeSpan(TimeSpan::FromSeconds(duration), 1, true, " "), price)
                             : price;
        }
    }
    if (expire > now)
        _view->SetPremiumActive(remaining, buttonText);
    else
        _view->SetPremiumDisabled();
}

// The popup's purchase is its own; after it the tab only shows the new state, and never buys a second time.
void CrystalPresenter::OnPremium() {
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    const Ref<IWindowManager> windows = AppController::Window();
    if (!prefabs || !windows)
        return;
    const Ptr<PremiumPopup::Data> data = Make<PremiumPopup::Data>();
    data->HighlightSpecial = true;
    data->ResultCallback = {this, &CrystalPresenter::OnPremiumBought};
    windows->OpenWindow(prefabs->PremiumPopup.Id(), data, false, false);
}

// A real-money pack is never held back here: nobody holds that currency, and the store itself is the check.
void CrystalPresenter::OnBuy(const Ptr<ShopItemConfig>& pack) {
    if (!pack || !pack->Price)
        return;
    const Ptr<ConfigBase> priceCurrency = pack->PriceCurrency();
    const Ptr<CurrencyManagerConfig>& currencies = CurrencyManagerConfig::Instance();
    // Holding 50 against a price of 80 leads to the currency offer and ends here, while exactly 80
    // goes on. Without data on the currency the purchase goes on too, and the shop decides. This
    // runs before _processing is set, so the early return has nothing to undo.
    if (_currencyManager && !IsCurrency(priceCurrency, currencies->PurchaseCurrency)) {
        const Ptr<ICurrencyData> held =
            _currencyManager->Currency(ConfigId<CurrencyConfig>(pack->Price->CurrencyConfig.ConfigId()));
        if (held && held->Value() < pack->Price->Value) {
            ShopUtility::ShowCurrencyBuy(held->Config(), ShopUtility::DefaultWarning);
            return;
        }
    }
    if (_processing || !_shopManager)
        return;
    // Set before Buy, so that an answer given inside the call itself clears the flag and is not
    // overwritten afterwards.
    _processing = true;
    // The window hands itself over through the callback; keeping it lets DestroyLoadPopup hide it
    // on the answer or when the tab closes.
    LoadWindow::Show({this, [this](LoadWindow& window) { _loadPopup = &window; }}, LoadWindow::MaxTimeToLive, {});
    // The purchase keeps the presenter alive until it answers: a tab closed meanwhile still shows what was bought.
    const Ptr<CrystalPresenter> self(this);
    _shopManager->Buy(pack, {this, [self, pack](const IShopManager::Results& results) {
                                 self->_processing = false;
                                 self->OnAfterBuy();
                                 // An answer without results has still released the flag and the
                                 // loading window above; it just opens no rewards.
                                 if (results)
                                     self->ShowRewards(pack, *results);
                             }});
}

void CrystalPresenter::ShowRewards(const Ptr<ShopItemConfig>& pack, const RewardResultBase::List& results) {
    const int32_t crystals = CountCrystals(&results);
    const int32_t base = CountBaseCrystals(pack);
    const Ptr<CurrencyConfig> currency = CurrencyManagerConfig::Instance()->CrystalCurrency.Load();
    // The offset cancels the new crystals on the counter: for 120 bought it is -120, until the
    // callback below resets it.
    if (const Ref<FlyIconManager> flights = AppController::FlyIcon())
        flights->AddAdditionalValue(currency, -crystals);
    // 120 crystals over a base of 100 are shown as 100 and a bonus of 20. With a base of -1, or
    // one not below the crystals, the whole amount is shown with a bonus of 0.
    const bool bonus = base >= 0 && crystals > base;
    const Ptr<CommonRewardsContainer> container = Make<CommonRewardsContainer>();
    container->AddRewardView<ICrystalsRewardView>(
        UIPrefabConfig::Instance()->CrystalsRewardPopup.Id(),
        Make<CrystalsRewardPresenter>(bonus ? base : crystals, bonus ? crystals - base : 0));
    container->WindowSpawnType = WindowSpawnType::Screen;
    // The callback has no owner and holds just the currency, so the reset does not depend on the
    // presenter still being there. It asks for the icon manager afresh, as that may have gone as
    // well.
    container->ShowRewards({Owner::None(),
                            [currency] {
                                if (const Ref<FlyIconManager> flights = AppController::FlyIcon())
                                    flights->ResetAdditionalValue(currency);
                            }},
                           false);
}

// Shared by both ways to buy, so it has to work without a loading window: the premium popup's
// purchase shows none through this presenter.
void CrystalPresenter::OnAfterBuy() {
    DestroyLoadPopup();
    UpdateItems();
    UpdatePremium();
}

void CrystalPresenter::DestroyLoadPopup() {
    // The field is emptied before Hide, so a later call, such as closing the tab after the answer,
    // finds nothing to hide.
    if (const Ref<LoadWindow> popup = std::exchange(_loadPopup, nullptr))
        popup->Hide();
}

void CrystalView::Describe(Fields<CrystalView>& f) {
    f("Placement", &CrystalView::_placement);
    f("CrystalsPrefab", &CrystalView::_crystalsPrefab);
    f("CrystalsHolder", &CrystalView::_crystalsHolder);
    f("PremiumActivePanel", &CrystalView::_premiumActivePanel);
    f("PremiumDisabledPanel", &CrystalView::_premiumDisabledPanel);
    f("BuyButton", &CrystalView::_buyButton);
    f("BuyButtonText", &CrystalView::_buyButtonText);
    f("PremiumTimerText", &CrystalView::_premiumTimerText);
    f("TimerTextKey", &CrystalView::_timerTextKey);
    f("ViewTextKey", &CrystalView::_viewTextKey);
    f.Method("OnPremiumClick", &CrystalView::OnPremiumClick);
}

// This and SetPremiumActive both set the panels, the button and the timer, because either state
// may follow the other on the next second.
void CrystalView::SetPremiumDisabled() {
    Show(_premiumDisabledPanel, true);
    Show(_premiumActivePanel, false);
    Show(_buyButton, true);
    if (_buyButtonText)
        _buyButtonText->SetText(LocalizedOrKey(_viewTextKey));
    Show(_premiumTimerText, false);
}

void CrystalView::SetPremiumActive(TimeSpan remaining, const std::string& buttonText) {
    Show(_premiumDisabledPanel, false);
    Show(_premiumActivePanel, true);
    Show(_buyButton, !buttonText.empty());
    if (_buyButtonText && !buttonText.empty())
        _buyButtonText->SetText(buttonText);
    if (_premiumTimerText) {
        _premiumTimerText->SetText(Localized(_timerTextKey, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
        Show(_premiumTimerText, true);
    }
}

void CrystalView::SetShopItems(const std::vector<ShopItemViewData>& items) {
    DestroyCrystals();
    const Ref<SceneObject> prefab = _crystalsPrefab.Config();
    if (!prefab)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent = _crystalsHolder ? _crystalsHolder : Ref<SceneObject>(&Node());
    for (const ShopItemViewData& item : items) {
        if (!item.Config)
            continue;
        // The callback passed to Spawn empties the row's BuyCallback, which points at this view
        // and one pack, so a row that went through it no longer buys anything.
        const Ref<SceneObject> row =
            pool ? pool->Spawn(prefab, parent,
                               {this,
                                [](Ref<SceneObject> object) {
                                    if (const Ref<CrystalItemView> view =
                                            object ? object->GetComponent<CrystalItemView>() : nullptr)
                                        view->BuyCallback = {};
                                }})
                 : Instantiate(prefab, parent);
        if (!row)
            continue;
        if (const Ref<CrystalItemView> view = row->GetComponent<CrystalItemView>()) {
            view->SetData(item);
            // The pack is captured by value: the list belongs to the caller and may be gone by the
            // time of the tap.
            view->BuyCallback = {this, [this, config = item.Config] { BuyEvent(config); }};
        }
        // Kept even without a CrystalItemView, so that DestroyCrystals can clear the row away.
        _crystals.push_back(row);
    }
}

void CrystalView::DestroyCrystals() {
    for (const Ref<SceneObject>& row : std::exchange(_crystals, {}))
        if (row)
            DestroyOrMoveToPool(row);
}

void CrystalItemView::Describe(Fields<CrystalItemView>& f) {
    f("OfferPanel", &CrystalItemView::_offerPanel);
    f("PackIcon", &CrystalItemView::_packIcon);
    f("Count", &CrystalItemView::_count);
    f("OldCount", &CrystalItemView::_oldCount);
    f("MoreText", &CrystalItemView::_moreText);
    f("MoreFormat", &CrystalItemView::_moreFormat);
    f("BuyButton", &CrystalItemView::_buyButton);
    f("PriceText", &CrystalItemView::_priceText);
    f.Method("OnButtonClick", &CrystalItemView::OnButtonClick);
}

void CrystalItemView::SetData(const ShopItemViewData& data) {
    // A row under an inactive parent is left as it is, and stays unfilled until data is set again
    // while it is active.
    if (!Node().IsActiveInHierarchy() || !data.Config)
        return;
    if (_packIcon) {
        _packIcon->SetColor(Color::White);
        if (const SpriteLink icon = data.Config->Icon(); icon)
            _packIcon->SetSprite(icon.Config());
    }
    if (_buyButton)
        _buyButton->SetEnabled(true);
    if (_priceText)
        _priceText->SetText(data.PriceText);
    if (_count)
        _count->SetText(std::to_string(data.Count));
    // With 120 crystals over a base of 100 the offer shows and the bonus text gets 20. A base of
    // -1, or of 120 and more, makes no offer.
    const bool offer = data.OldCount >= 0 && data.OldCount < data.Count;
    // Called without an offer as well, since a row from the pool may still show the offer of its
    // last pack.
    SetOfferVisual(offer);
    if (!offer)
        return;
    if (_oldCount)
        _oldCount->SetText(std::to_string(data.OldCount));
    if (_moreText)
        _moreText->SetText(Localized(_moreFormat, std::to_string(data.Count - data.OldCount)));
}

void CrystalItemView::SetOfferVisual(bool visible) {
    Show(_offerPanel, visible);
    Show(_moreText, visible);
    Show(_oldCount, visible);
}

} // namespace corvane
