/*
 * Opens the shops window on a requested tab and gives the tab's content a presenter for as long as
 * it is open. The factory passes its injected managers to a new presenter and hands that to the
 * view manager. From then on the view leads: its open event builds the tab's presenter and its
 * close event takes it down. While the store or daily rewards tab is open, the time manager's
 * second event refreshes the footer. The same object also handles crystal purchase requests
 * between OnOpen and OnClose, and reads the presence of its crystal presenter to decide how to
 * answer them.
 */
#include "game/presentation/screens/shops/shops_window_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/screens/shops/crystal_tab.h"
#include "game/presentation/screens/shops/daily_rewards_tab.h"
#include "game/presentation/screens/shops/store_tab.h"

namespace corvane {

void ShopsWindowPresenterConfig::Describe(Fields<ShopsWindowPresenterConfig>& f) {
    f.With(ConfigTypeId{455});
    f("Tab", &ShopsWindowPresenterConfig::Tab);
    f("Store", &ShopsWindowPresenterConfig::Store);
    DescribePrefab(f);
}

const Registered<ShopsWindowPresenterConfig> registered;

// Builds a fresh parameters object on every call. The config has no callback to give, so Callback
// stays as the new object has it.
Ptr<ShopsWindowPresenterParameters> ShopsWindowPresenterConfig::Parameters() const {
    const Ptr<ShopsWindowPresenterParameters> parameters = Make<ShopsWindowPresenterParameters>();
    // The config keeps the tab as a plain int32_t, so its number must be one of the ShopsWindowTab
    // values.
    parameters->Tab = static_cast<ShopsWindowTab>(Tab);
    parameters->Store = corvane::ConfigId<AbstractStoreConfig>(Store.ConfigId());
    return parameters;
}

// The managers go straight into the struct that the presenter takes, so a further manager needs a
// field in Managers and a line here.
void ShopsWindowPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_managers.Time, "_timeManager");
    needs.Inject(_managers.Shop, "_shopManager");
    needs.Inject(_managers.Ads, "_adManager");
    needs.Inject(_managers.BuyCurrency, "_buyCurrencyManager");
    needs.Inject(_managers.DailyBonus, "_dailyBonusManager");
    needs.Inject(_managers.Currency, "_currencyManager");
    needs.Inject(_managers.Player, "_playerManager");
    needs.Inject(_viewManager, "_viewManager");
}

// Returns false without making a presenter when the prefab is not valid; otherwise the result is
// the view manager's. Null parameters are accepted, since the presenter's constructor has defaults
// for them.
bool ShopsWindowPresenterFactory::Open(PrefabId prefab, const Ptr<ShopsWindowPresenterParameters>& parameters,
                                       bool pushCurrentToStack) {
    if (!CanOpen(prefab, parameters))
        return false;
    const Ptr<ShopsWindowPresenter> presenter = Make<ShopsWindowPresenter>(_managers, parameters);
    return _viewManager->OpenScreen(prefab, Ptr<IWindowPresenter<IShopsView>>(presenter), pushCurrentToStack);
}

// Without parameters the window starts on the store tab, with no store to scroll to and no close
// callback.
ShopsWindowPresenter::ShopsWindowPresenter(Managers managers, const Ptr<ShopsWindowPresenterParameters>& parameters)
    : _managers(std::move(managers)),
      _store(parameters ? parameters->Store : ConfigId<AbstractStoreConfig>()),
      _tab(parameters ? parameters->Tab : ShopsWindowTab::Store),
      _callback(parameters ? parameters->Callback : Action()) {}

ShopsWindowPresenter::~ShopsWindowPresenter() = default;

// The order matters: _view and the event handlers are in place before SelectTab, so a tab opened
// during that call gets its presenter and footer at once. Without a currency manager the tabs
// count as unlocked.
void ShopsWindowPresenter::OnOpen(IShopsView& view) {
    _view = &view;
    view.OpenTabEvent.Add(this, &ShopsWindowPresenter::OnTabOpen);
    view.CloseTabEvent.Add(this, &ShopsWindowPresenter::OnTabClose);
    view.OfferWallEvent.Add(this, &ShopsWindowPresenter::OnOfferWall);
    view.SelectTab(_tab, _managers.BuyCurrency && _managers.BuyCurrency->IsShopLocked());
    if (_managers.BuyCurrency)
        _managers.BuyCurrency->AddHandler(Ptr<IBuyCurrencyHandler>(Ptr<ShopsWindowPresenter>(this)),
                                          CurrencyManagerConfig::Instance()->CrystalCurrency.Id());
}

// The close callback runs after the view has gone and before later crystal requests go back to whoever had them.
void ShopsWindowPresenter::OnClose(IShopsView& view) {
    // The countdown is dropped here as well as in OnTabClose, so that no tick is left subscribed
    // when the window goes.
    if (_managers.Time)
        _managers.Time->SecondEvent.Remove(this, &ShopsWindowPresenter::UpdateFooterText);
    view.OpenTabEvent.Remove(this, &ShopsWindowPresenter::OnTabOpen);
    view.CloseTabEvent.Remove(this, &ShopsWindowPresenter::OnTabClose);
    view.OfferWallEvent.Remove(this, &ShopsWindowPresenter::OnOfferWall);
    // Cleared before the callback, so OnBuyCurrency and UpdateFooterText return at once if the
    // callback leads back to this presenter.
    _view = nullptr;
    if (_callback)
        _callback();
    if (_managers.BuyCurrency)
        _managers.BuyCurrency->RemoveHandler(Ptr<IBuyCurrencyHandler>(Ptr<ShopsWindowPresenter>(this)),
                                             CurrencyManagerConfig::Instance()->CrystalCurrency.Id());
}

// The kind of tab is found by casting to the view interfaces, and whatever is subscribed here must
// be removed in the matching branch of OnTabClose. A tab of another kind gets no presenter, just
// the footer update.
void ShopsWindowPresenter::OnTabOpen(ITabView& tabView) {
    if (auto* store = dynamic_cast<IStoreTabView*>(&tabView)) {
        if (_managers.Time)
            _managers.Time->SecondEvent.Add(this, &ShopsWindowPresenter::UpdateFooterText);
        _storePresenter = StoreTabPresenterFactory().Create(_store);
        _storePresenter->OnOpen(*store);
        // Only the first opening of the store tab scrolls to the store asked for.
        _store = {};
        if (_view)
            _view->SetOfferWall(false);
    }
    // This tab has no countdown, so it does not subscribe to the second event. It follows the
    // offer wall's availability instead, starting from the present value.
    if (auto* crystals = dynamic_cast<ICrystalView*>(&tabView)) {
        _crystalPresenter =
            Make<CrystalPresenter>(_managers.Shop, _managers.Currency, _managers.Player, _managers.Time);
        _crystalPresenter->OnOpen(*crystals);
        if (_view)
            _view->SetOfferWall(_managers.Ads && _managers.Ads->OfferWallAvailable());
        if (_managers.Ads)
            _managers.Ads->OfferWallAvailabilityChangeEvent.Add(this,
                                                                &ShopsWindowPresenter::OnOfferWallAvailabilityChange);
    }
    if (auto* daily = dynamic_cast<IDailyRewardsView*>(&tabView)) {
        if (_managers.Time)
            _managers.Time->SecondEvent.Add(this, &ShopsWindowPresenter::UpdateFooterText);
        _dailyPresenter = Make<DailyRewardsPresenter>(_managers.DailyBonus, AppController::Offer());
        _dailyPresenter->OnOpen(*daily);
        if (_view)
            _view->SetOfferWall(false);
    }
    // Sets the footer at once; otherwise the former tab's line would stay until the next second
    // event.
    UpdateFooterText();
}

// A branch runs just when the tab is of its kind and its presenter exists, so a repeated close
// does nothing. Setting the pointer to null also matters to OnBuyCurrency, which takes a crystal
// presenter as the sign that the crystal tab shows.
void ShopsWindowPresenter::OnTabClose(ITabView& tabView) {
    if (auto* daily = dynamic_cast<IDailyRewardsView*>(&tabView); daily && _dailyPresenter) {
        if (_managers.Time)
            _managers.Time->SecondEvent.Remove(this, &ShopsWindowPresenter::UpdateFooterText);
        _dailyPresenter->OnClose();
        _dailyPresenter = nullptr;
    }
    if (auto* store = dynamic_cast<IStoreTabView*>(&tabView); store && _storePresenter) {
        if (_managers.Time)
            _managers.Time->SecondEvent.Remove(this, &ShopsWindowPresenter::UpdateFooterText);
        _storePresenter->OnClose(*store);
        _storePresenter = nullptr;
    }
    if (auto* crystals = dynamic_cast<ICrystalView*>(&tabView); crystals && _crystalPresenter) {
        if (_managers.Ads)
            _managers.Ads->OfferWallAvailabilityChangeEvent.Remove(
                this, &ShopsWindowPresenter::OnOfferWallAvailabilityChange);
        _crystalPresenter->OnClose(*crystals);
        _crystalPresenter = nullptr;
    }
}

void ShopsWindowPresenter::OnOfferWall() {
    if (_managers.Ads)
        _managers.Ads->ShowOfferWall();
}

// Only opening the crystal tab shows the button again.
void ShopsWindowPresenter::OnOfferWallAvailabilityChange(bool available) {
    if (_view && !available)
        _view->SetOfferWall(false);
}

// Runs on opening a tab and on the second event. The remaining time is the target minus the
// current UTC time: a reward due at 18:00:00 shows 30 seconds at 17:59:30. A reward that is ready,
// a null tab or a missing manager hides the timer.
void ShopsWindowPresenter::UpdateFooterText() {
    if (!_view)
        return;
    ITabView* tab = _view->TabView();
    if (dynamic_cast<IDailyRewardsView*>(tab) && _managers.DailyBonus && _managers.Time) {
        if (_managers.DailyBonus->HasReward())
            _view->HideTimer();
        else
            _view->SetNextDailyRewardTimer(_managers.DailyBonus->NextTime() - _managers.Time->SystemTimeUTC());
    } else if (dynamic_cast<IStoreTabView*>(tab) && _managers.Shop && _managers.Time)
        _view->SetResetShopTimer(_managers.Shop->ResetTime() - _managers.Time->SystemTimeUTC());
    else
        _view->HideTimer();
}

// Ignores requests for another currency, comparing config ids and not pointers. With the crystal
// tab open the request closes the window; from another tab it switches to the crystals, reading
// the shop lock anew.
void ShopsWindowPresenter::OnBuyCurrency(const Ptr<CurrencyConfig>& currency, Action) {
    if (!_view || !currency || currency->ConfigId() != CurrencyManagerConfig::Instance()->CrystalCurrency.ConfigId())
        return;
    if (_crystalPresenter)
        _view->ActionClose();
    else
        _view->SelectTab(ShopsWindowTab::Crystals, _managers.BuyCurrency && _managers.BuyCurrency->IsShopLocked());
}

} // namespace corvane
