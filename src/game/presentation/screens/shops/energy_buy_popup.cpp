/*
 * Runs the energy refill popup from opening to closing: the presenter looks up the pack and its
 * limit, and the popup turns them into texts and button states. Taps travel back as events, which
 * the presenter subscribes to in OnOpen and drops in OnClose. A purchase blocks further ones until
 * its answer comes; then rewards fly, and the popup refreshes or, in the not-enough form, closes
 * after a delay. The presenter holds its view just between OnOpen and OnClose, so callbacks that
 * may come later test it first.
 */
#include "game/presentation/screens/shops/energy_buy_popup.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/energy_buy_opener.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/shop/price_item_data.h"
#include "game/presentation/screens/shops/premium_popup.h"

namespace corvane {
namespace {

const Registered<EnergyBuyPopup> registered;

// What the buy-currency manager and the briefings open through the model's opener.
class EnergyBuyPopupOpener final : public IEnergyBuyOpener {
public:
    EnergyBuyPopupOpener() { Register(this); }
    void OpenEnergyBuy(bool noEnoughMode) override { EnergyBuyPopup::Open(noEnoughMode); }
};

// Constructed with the file's statics, before app services can be counted on, so its constructor
// does no more than register.
const EnergyBuyPopupOpener opener;

// Null means that the limit manager or the mechanics config is not there, or that the config names
// no limit. The popup then sets no limit text, while the premium button treats it like a limit
// that is used up.
Ptr<ILimitData> EnergyBuyLimit() {
    const Ref<ILimitManager> limits = AppController::Limit();
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    return limits && mechanics && mechanics->EnergyBuyLimit ? limits->Limit(mechanics->EnergyBuyLimit.Id()) : nullptr;
}

// Shared by the refill purchase and the premium popup opened from here, so both carry the same
// placement. Without the shop config it is an empty id.
ConfigId<BuyPlacementConfig> EnergyPlacement() {
    const Ptr<ShopManagerConfig>& shop = ShopManagerConfig::Instance();
    return shop ? ConfigId<BuyPlacementConfig>(shop->EnergyPopupBuyPlacement.ConfigId())
                : ConfigId<BuyPlacementConfig>();
}

} // namespace

// The view is stored first because UpdateView at the end does nothing without it. The tick
// refreshes just the countdown, not the pack or the limit.
void EnergyBuyPresenter::OnOpen(IEnergyBuyView& view) {
    _view = &view;
    view.BuyEvent.Add(this, &EnergyBuyPresenter::OnBuyClicked);
    view.PremiumEvent.Add(this, &EnergyBuyPresenter::OnPremiumClicked);
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.Add(this, &EnergyBuyPresenter::UpdateEnergyTimer);
    UpdateView();
}

// Undoes OnOpen handler by handler, so a handler added there needs its removal here. _buying is
// left alone, as OnBuy clears it when the answer comes.
void EnergyBuyPresenter::OnClose(IEnergyBuyView& view) {
    _closeTimer = nullptr;
    view.BuyEvent.Remove(this, &EnergyBuyPresenter::OnBuyClicked);
    view.PremiumEvent.Remove(this, &EnergyBuyPresenter::OnPremiumClicked);
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.Remove(this, &EnergyBuyPresenter::UpdateEnergyTimer);
    _view = nullptr;
}

void EnergyBuyPresenter::UpdateView() {
    if (!_view)
        return;
    // Kept in a member because OnBuyClicked buys this same pack: what the button shows and what is
    // bought cannot drift apart between two lookups.
    _energyShopItem = ShopUtility::FindEnergyBuyItem();
    const Ptr<ILimitData> limit = EnergyBuyLimit();
    _view->SetData(_energyShopItem, limit.Get(), _noEnoughCurrencyMode);
    UpdateEnergyTimer();
}

void EnergyBuyPresenter::UpdateEnergyTimer() {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ref<ITimeManager> time = AppController::Time();
    const Ptr<ICurrencyData> energy = currencies ? currencies->EnergyCurrency() : nullptr;
    if (!_view || !energy || !time)
        return;
    const ConfigId<CurrencyConfig> id(energy->Config());
    const DateTime next = currencies->GeneratorTime(id);
    // With a maximum of 30, a value of 29 shows the countdown and 30 or more hides it. A next time
    // of DateTime::MinValue hides it as well.
    const bool visible = energy->Value() < currencies->GeneratorMax(id) && next != DateTime::MinValue;
    _view->SetTimer(next - time->SystemTimeUTC(), visible);
}

void EnergyBuyPresenter::OnBuyClicked() {
    const Ref<IShopManager> shop = AppController::Shop();
    // _buying keeps a second tap from sending a second purchase while the first waits for its
    // answer.
    if (!_view || !_energyShopItem || !shop || _buying)
        return;
    const Ptr<ShopItemConfigPrice> real =
        _energyShopItem->Price ? shop->GetRealPrice(*_energyShopItem->Price) : nullptr;
    // A true result ends the tap here, before _buying is set, so a later tap can try again.
    // Without a real price the check is skipped.
    if (real && ShopUtility::ShowCurrencyBuyIfNeed(*real, ShopUtility::DefaultWarning))
        return;
    // Both steps come before Buy: should the answer arrive inside that call, OnBuy finds the flag
    // set and clears it. Set afterwards, the flag would stay up and block every later tap.
    _buying = true;
    _view->StartBuy();
    shop->Buy(_energyShopItem, {this, &EnergyBuyPresenter::OnBuy}, EnergyPlacement());
}

// An answer after the popup has closed does nothing.
void EnergyBuyPresenter::OnBuy(const IShopManager::Results& results) {
    // Cleared ahead of the view test, so an answer to a closed popup does not leave the presenter
    // blocked.
    _buying = false;
    if (!_view)
        return;
    _view->FinishBuy();
    if (results)
        for (const Ptr<RewardResultBase>& result : *results)
            if (const Ptr<RewardResultCurrency> currency = result.As<RewardResultCurrency>())
                _view->Fly(currency->Config.Load(), currency->Value);
    // The ordinary form stays open for another refill, so the pack and limit are looked up again
    // to replace those from before the purchase.
    if (!_noEnoughCurrencyMode) {
        UpdateView();
        return;
    }
    const Ref<ITimeManager> time = AppController::Time();
    if (!time)
        return;
    // The token is a member so that OnClose can drop it when the popup is closed before the delay
    // runs out. With the default delay of 1 the popup closes a second after the answer.
    _closeTimer =
        time->AddTimer(time->SystemTimeUTC().AddSeconds(_view->AutoCloseDelay()), Action{this, [this] {
                                                                                             if (_view)
                                                                                                 _view->ActionClose();
                                                                                         }});
}

// A premium purchase from here closes the energy popup as soon as it answers.
void EnergyBuyPresenter::OnPremiumClicked() {
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    const Ref<IWindowManager> windows = AppController::Window();
    if (!prefabs || !windows)
        return;
    const Ptr<PremiumPopup::Data> data = Make<PremiumPopup::Data>();
    data->BuyPlacement = EnergyPlacement();
    data->HighlightSpecial = true;
    // The energy popup may be gone by the time the premium popup answers, hence the view test
    // inside.
    data->BuyCallback = {this, [this] {
                             if (_view)
                                 _view->ActionClose();
                         }};
    windows->OpenWindow(prefabs->PremiumPopup.Id(), data, false, false);
}

const SceneObjectLinkSafe& EnergyBuyPopup::Prefab() {
    return UIPrefabConfig::Instance()->EnergyBuyPopup;
}

// Each opening gets its own presenter, so no pack, timer or _buying flag carries over from the
// last one.
void EnergyBuyPopup::Open(bool noEnoughMode) {
    if (const Ref<IViewManager> views = AppController::View())
        views->OpenPopup<IEnergyBuyView>(Prefab().Id(), Make<EnergyBuyPresenter>(noEnoughMode), false);
}

void EnergyBuyPopup::Describe(Fields<EnergyBuyPopup>& f) {
    f.Base<PopupContentView<IEnergyBuyView>>();
    f("_buyCount", &EnergyBuyPopup::_buyCount);
    f("_buyCountText", &EnergyBuyPopup::_buyCountText);
    f("_buyButton", &EnergyBuyPopup::_buyButton);
    f("_premiumButton", &EnergyBuyPopup::_premiumButton);
    f("_autoCloseDelay", &EnergyBuyPopup::_autoCloseDelay);
    f("_noEnoughBlock", &EnergyBuyPopup::_noEnoughBlock);
    f("_energyBuyHeader", &EnergyBuyPopup::_energyBuyHeader);
    f("_noEnoughHeader", &EnergyBuyPopup::_noEnoughHeader);
    f("_timerFormat", &EnergyBuyPopup::_timerFormat);
    f("NotAvailString", &EnergyBuyPopup::NotAvailString);
    f("NotAvailWarning", &EnergyBuyPopup::NotAvailWarning);
    f("NotAvailLimitWarning", &EnergyBuyPopup::NotAvailLimitWarning);
    f("AvailableLabelString", &EnergyBuyPopup::AvailableLabelString);
    f("OneCooldown", &EnergyBuyPopup::OneCooldown);
    f("RemainingPanel", &EnergyBuyPopup::RemainingPanel);
    f.Method("OnBuyClicked", &EnergyBuyPopup::OnBuyClicked);
    f.Method("ActionPremium", &EnergyBuyPopup::ActionPremium);
}

void EnergyBuyPopup::SetData(const Ptr<ShopItemConfig>& energyShopItem, const ILimitData* availableLimit,
                             bool noEnoughMode) {
    if (SetPopupHeader)
        SetPopupHeader(noEnoughMode ? _noEnoughHeader : _energyBuyHeader);
    if (_noEnoughBlock)
        _noEnoughBlock->SetActive(noEnoughMode);
    if (_buyCount)
        _buyCount->SetText(LocalizedOrKey(_buyCountText));
    UpdateBuyButton(energyShopItem, availableLimit);
    UpdatePremiumButton(availableLimit);
}

void EnergyBuyPopup::UpdateBuyButton(const Ptr<ShopItemConfig>& energyShopItem, const ILimitData* availableLimit) {
    if (!_buyButton)
        return;
    PriceItemData price;
    // Having a pack is all that counts here; the limit changes the texts below, not these flags.
    price.CanBuy = price.Available = static_cast<bool>(energyShopItem);
    // The balance is not looked at here. A shortage is met on the tap, when OnBuyClicked calls
    // ShowCurrencyBuyIfNeed.
    price.CurrencyEnough = true;
    price.NotAvailableText = NotAvailString;
    const Ref<IShopManager> shop = AppController::Shop();
    if (energyShopItem && energyShopItem->Price)
        price.Price = shop ? shop->GetRealPrice(*energyShopItem->Price) : energyShopItem->Price;
    // With 2 of 5 refills left the text gets 2 and 5 and the warning is the general one; with 0
    // left it becomes the limit warning.
    if (availableLimit) {
        price.LimitText = Localized(AvailableLabelString, availableLimit->ValueLeft(), availableLimit->Max());
        price.Warning = availableLimit->ValueLeft() > 0 ? NotAvailWarning : NotAvailLimitWarning;
    }
    _buyButton->SetData(price);
}

void EnergyBuyPopup::UpdatePremiumButton(const ILimitData* availableLimit) {
    if (!_premiumButton)
        return;
    // One refill or more gives Social; none left, or no limit at all, gives CallToAction, which
    // puts premium forward.
    const bool left = availableLimit && availableLimit->ValueLeft() > 0;
    _premiumButton->SetState(left ? ButtonState::Social : ButtonState::CallToAction);
}

// Taps while the purchase is under way show nothing.
void EnergyBuyPopup::StartBuy() {
    if (!_buyButton || !_buyButton->ButtonController())
        return;
    _buyButton->ButtonController()->SetEnabled(false, false, false);
    // Disabling alone would leave the old warning text in place. UpdateBuyButton passes a new one
    // with the next SetData.
    _buyButton->ButtonController()->WarningDisabledText.clear();
}

void EnergyBuyPopup::Fly(const Ptr<CurrencyConfig>& currency, int32_t count) {
    if (const Ref<FlyIconManager> flights = AppController::FlyIcon())
        flights->FlyCurrency(currency, count, Node().Position());
}

void EnergyBuyPopup::SetTimer(TimeSpan remaining, bool visible) {
    if (RemainingPanel)
        RemainingPanel->SetActive(visible);
    // Written just while visible, since the remaining time has no meaning when the presenter hides
    // the countdown.
    if (OneCooldown && visible)
        OneCooldown->SetText(Localized(_timerFormat, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

} // namespace corvane
