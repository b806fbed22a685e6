/*
 * Shows how much of the wall currency the player holds and collects it through the server. A
 * static source supplies the window data with a new presenter for each request. While the popup is
 * open, the presenter follows balance changes and the view's collect signal. A collect ends in the
 * view's Close, which flies the amount and closes the window. The presenter's view reference is
 * set only between open and close, so whatever can arrive late checks it first.
 */
#include "game/presentation/screens/shops/offerwall_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/tweens/tween.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/ads/offerwall_view_source.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"

namespace corvane {
namespace {

const Registered<OfferwallPopup> registered;

// The constructor registers the object, so the static instance below is enough to make the popup's
// data obtainable; nothing else in here refers to it.
class OfferwallSource final : public IOfferwallViewSource {
public:
    OfferwallSource() { Register(this); }
    Ptr<WindowData> MakeOfferwallData() override {
        return Make<WindowViewData<IOfferwallView>>(Make<OfferwallPresenter>());
    }
};

const OfferwallSource source;

// Loaded anew at each call and possibly null, so callers test it before use.
Ptr<CurrencyConfig> WallCurrency() {
    return CurrencyManagerConfig::Instance()->OfferWallRewardCurrency.Load();
}

} // namespace

void OfferwallPresenter::OnOpen(IOfferwallView& view) {
    // Stored before UpdateCurrencyCount, which does nothing without a view.
    _view = &view;
    view.CollectAction.Add(this, &OfferwallPresenter::OnCollect);
    UpdateCurrencyCount();
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.Add(this, &OfferwallPresenter::OnCurrencyChange);
}

void OfferwallPresenter::OnClose(IOfferwallView& view) {
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.Remove(this, &OfferwallPresenter::OnCurrencyChange);
    view.CollectAction.Remove(this, &OfferwallPresenter::OnCollect);
    // A server answer that arrives after this finds no view and closes nothing.
    _view = nullptr;
}

void OfferwallPresenter::UpdateCurrencyCount() {
    const Ptr<CurrencyConfig> wall = WallCurrency();
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> data = wall && currencies ? currencies->Currency(ConfigId<CurrencyConfig>(wall)) : nullptr;
    if (_view && data)
        _view->SetCurrencyCount(wall->TextIconId, data->Value());
}

void OfferwallPresenter::OnCurrencyChange(const Ptr<CurrencyConfig>& currency) {
    const Ptr<CurrencyConfig> wall = WallCurrency();
    // Matched by config id, so a change in another currency leaves the text untouched.
    if (currency && wall && currency->ConfigId() == wall->ConfigId())
        UpdateCurrencyCount();
}

// Once an opening: further taps do nothing.
void OfferwallPresenter::OnCollect() {
    if (!_view)
        return;
    // Removed before the request goes out, and only OnOpen adds it again; a failed answer
    // therefore gives no second try within the same opening.
    _view->CollectAction.Remove(this, &OfferwallPresenter::OnCollect);
    const Ptr<CurrencyConfig> wall = WallCurrency();
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> data = wall && currencies ? currencies->Currency(ConfigId<CurrencyConfig>(wall)) : nullptr;
    const Ref<IServerManager> server = AppController::Server();
    // With a balance of 0, no data or no server there is nothing to request, and the amount of 0
    // makes the view close without a flight.
    if (!data || data->Value() < 1 || !server) {
        _view->Close(wall, 0);
        return;
    }
    // The lambda keeps the currency found at the tap for the flight. Only currency results count:
    // values of 30 and 20 beside another kind of reward give 50. An answer without results leaves
    // the sum at 0, so the popup still closes.
    server->OfferwallCollect({this, [this, wall](const std::optional<RewardResults>& results) {
                                  int32_t sum = 0;
                                  if (results)
                                      for (const Ptr<RewardResultBase>& result : *results)
                                          if (const Ptr<RewardResultCurrency> currency =
                                                  result.As<RewardResultCurrency>())
                                              sum += currency->Value;
                                  if (_view)
                                      _view->Close(wall, sum);
                              }});
}

void OfferwallPopup::Describe(Fields<OfferwallPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_currencyText", &OfferwallPopup::_currencyText);
    f("_textSprite", &OfferwallPopup::_textSprite);
    f("_currencyFormatKey", &OfferwallPopup::_currencyFormatKey);
    f.Method("ActionCollect", &OfferwallPopup::ActionCollect);
}

void OfferwallPopup::SetCurrencyCount(int32_t currencyId, int32_t count) {
    if (_currencyText && count != 0)
        _currencyText->SetText(Localized(_currencyFormatKey, currencyId, count));
}

// Without a flight, for nothing to fly or no counter to fly to, it closes at once.
void OfferwallPopup::Close(const Ptr<CurrencyConfig>& config, int32_t count) {
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    // The flight starts at the text's sprite, or at the popup's own node when the layout has none.
    const Vector3 start = _textSprite ? _textSprite->Position() : Node().Position();
    const Ref<TweenSequence> flight =
        flights && config && count > 0 ? flights->FlyCurrency(config, count, start) : nullptr;
    // The popup stays open until the flight completes, and only then closes itself.
    if (flight)
        flight->OnComplete({this, [this] { ActionClose(); }});
    else
        ActionClose();
}

} // namespace corvane
