/*
 * Decides whether the life-relay popup may open, then runs it between the battle's resurrect
 * system and the view. CanOpen collects the resurrect system, the price and two flags in the
 * factory, and Open hands them to a new presenter. From OnOpen to OnClose the presenter listens to
 * the view's two buttons and to a time event that drives the countdown to UTC midnight. An
 * accepted press ends in Answer, which passes the choice and a close function to the caller's
 * callback.
 */
#include "game/presentation/screens/battle/life_relay_popup_presenter.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/window_base.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {
namespace {

const Registered<LifeRelayPopupPresenterConfig> registered;

} // namespace

void LifeRelayPopupPresenterConfig::Describe(Fields<LifeRelayPopupPresenterConfig>& f) {
    f.With(ConfigTypeId{425});
    DescribePrefab(f);
}

void LifeRelayPopupPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_shopManager, "_shopManager");
}

// Does more than test: it stores what Open needs, and those fields belong together only after it
// has returned true. A price the player can't pay doesn't make it fail, since the popup then opens
// with its back-up button in the disabled state.
bool LifeRelayPopupPresenterFactory::CanOpen(PrefabId prefab,
                                             const Ptr<LifeRelayPopupPresenterParameters>& parameters) {
    if (!prefab.Valid() || !parameters || !parameters->ResultCallback)
        return false;
    const Ref<GameplayManager> controller = AppController::Gameplay();
    const Ref<GameplayContext> context = controller ? controller->Context() : nullptr;
    if (!context)
        return false;
    _isCoop = controller->Data() && controller->Data()->Coop;
    _resurrect = context->Resurrect();
    if (!_resurrect)
        return false;
    _price = _resurrect->LifeRelayPrice();
    if (_price && _shopManager)
        if (const Ptr<ShopItemConfigPrice> real = _shopManager->GetRealPrice(*_price))
            _price = real;
    // With no price or no shop manager the relay counts as affordable.
    _priceEnough = !_price || !_shopManager || _shopManager->CheckPrice(*_price);
    return std::ranges::any_of(ShipUtility::GetShipsForLifeRelay(), [&](const Ptr<ShipData>& ship) {
        return ship && _resurrect->IsLifeRelayShipAvailable(*ship);
    });
}

bool LifeRelayPopupPresenterFactory::Open(PrefabId prefab, const Ptr<LifeRelayPopupPresenterParameters>& parameters,
                                          bool pushCurrentToStack) {
    // CanOpen has to run here even if the caller has just asked it, because it fills the fields
    // passed on below.
    if (!CanOpen(prefab, parameters) || !_viewManager)
        return false;
    // The ships go in as a function, not as a list, so that Refresh reads them anew when the day
    // changes.
    const Ptr<LifeRelayPopupPresenter> presenter =
        Make<LifeRelayPopupPresenter>(*parameters, _timeManager, _resurrect, _price, _isCoop, _priceEnough,
                                      [] { return ShipUtility::GetShipsForLifeRelay(); });
    return _viewManager->OpenWindow<ILifeRelayPopupView>(prefab, presenter, pushCurrentToStack);
}

// Needs no running battle: the pool is found through the prefab's own window component. A prefab
// without that component or without a pool is skipped with no error logged.
void LifeRelayPopupPresenterFactory::Preload(PrefabId prefab, const Ptr<LifeRelayPopupPresenterParameters>&) {
    const Ref<SceneObject> template_ = prefab.Valid() ? corvane::Load(prefab) : nullptr;
    if (!template_) {
        Log::Error("Error on preloading in LifeRelayPresenterFactory - prefab can't be loaded");
        return;
    }
    const Ref<WindowBase> window = template_->GetComponent<WindowBase>();
    if (const Ref<SpawnPool> pool = window ? window->Pool() : nullptr)
        pool->EnsurePrefabPool(template_, 1);
}

LifeRelayPopupPresenter::LifeRelayPopupPresenter(LifeRelayPopupPresenterParameters parameters, Ref<ITimeManager> time,
                                                 Ref<IGameplayResurrectSystem> resurrect,
                                                 Ptr<ShopItemConfigPrice> price, bool isCoop, bool priceEnough,
                                                 Ships ships)
    : _parameters(std::move(parameters)),
      _time(std::move(time)),
      _resurrect(std::move(resurrect)),
      _price(std::move(price)),
      _isCoop(isCoop),
      _priceEnough(priceEnough),
      _ships(std::move(ships)) {}

void LifeRelayPopupPresenter::OnOpen(ILifeRelayPopupView& view) {
    _view = &view;
    // Set before OnSecond, which compares the clock with it: opened at 22:30 UTC, the popup starts
    // with 1:30 left. Too early a value would make OnSecond fill the list, and the Refresh at the
    // end would then add the same ships again.
    if (_time)
        _nextMidnight = _time->SystemTimeTodayUTC().AddDays(1);
    // Called once directly so that the countdown doesn't wait for the next event.
    OnSecond();
    if (_time)
        _time->SecondEvent.Add(this, &LifeRelayPopupPresenter::OnSecond);
    view.LeaveEvent.Add(this, &LifeRelayPopupPresenter::OnLeaveClick);
    view.BackUpEvent.Add(this, &LifeRelayPopupPresenter::OnBackUpClick);
    // A price of 0 is shown as free, just like no price at all.
    if (_price && _price->Value != 0)
        view.SetBackupButtonPrice(_price->CurrencyConfig, _price->Value);
    else
        view.SetBackupButtonFreePrice();
    view.SetLeaveButtonState(_isCoop);
    view.SetBackupButtonState(_priceEnough);
    Refresh();
}

void LifeRelayPopupPresenter::OnClose(ILifeRelayPopupView& view) {
    if (_time)
        _time->SecondEvent.Remove(this, &LifeRelayPopupPresenter::OnSecond);
    view.LeaveEvent.Remove(this, &LifeRelayPopupPresenter::OnLeaveClick);
    view.BackUpEvent.Remove(this, &LifeRelayPopupPresenter::OnBackUpClick);
    // From here on OnSecond, Refresh and both click handlers return early, and a close function
    // that the callback still holds does nothing.
    _view = nullptr;
}

// Adds to whatever the view already lists, so a rebuild must call ClearShips first. Without a
// resurrect system a ship keeps 0 of 0 uses, and the view then won't preselect it.
void LifeRelayPopupPresenter::Refresh() {
    if (!_view)
        return;
    const std::vector<Ptr<ShipData>> ships = _ships ? _ships() : std::vector<Ptr<ShipData>>();
    _view->SetScroll(static_cast<int32_t>(ships.size()));
    for (const Ptr<ShipData>& ship : ships) {
        int32_t left = 0, max = 0;
        if (_resurrect && ship)
            _resurrect->LifeRelayShipCount(*ship, left, max);
        _view->AddShip(ship, left, max);
    }
}

void LifeRelayPopupPresenter::OnSecond() {
    if (!_view || !_time)
        return;
    const DateTime now = _time->SystemTimeUTC();
    if (now >= _nextMidnight) {
        // A new day brings new counts.
        _nextMidnight = _time->SystemTimeTodayUTC().AddDays(1);
        _view->ClearShips();
        Refresh();
    }
    // On a new day _nextMidnight has already moved on, so at 00:00:00 this shows a full 24 hours
    // and not zero or less.
    _view->SetRemaining(_nextMidnight - now);
}

void LifeRelayPopupPresenter::OnBackUpClick(const Ptr<ShipData>& ship) {
    if (!_view || _answered)
        return;
    // Leaves _answered false, so after the warning the player can still press either button.
    if (!_priceEnough) {
        _view->ShowNoEnoughPriceWarning();
        return;
    }
    // The callback is told only yes or no, so the chosen ship must reach the resurrect system
    // before Answer runs.
    if (_resurrect)
        _resurrect->SetLifeRelayShip(ship);
    Answer(true);
}

void LifeRelayPopupPresenter::OnLeaveClick() {
    if (_view && !_answered)
        Answer(false);
}

void LifeRelayPopupPresenter::Answer(bool resurrect) {
    // The paid request may be on its way: a second press would fail the mission paid for, or fly another ship.
    _answered = true;
    const Ref<LifeRelayPopupPresenter> self(this);
    // Closing is left to the callback, which may call this at once or later, hence the check that
    // a view is still attached.
    const std::function<void()> close = [self] {
        if (self && self->_view)
            self->_view->Close();
    };
    if (_parameters.ResultCallback)
        _parameters.ResultCallback(resurrect, close);
    else
        close();
}

} // namespace corvane
