/*
 * Shows a currency's icon in the shared popup and, on a press of the buy button, gives way to the
 * purchase window. BeforeOpen keeps the popup's data in _data, and OnBuyClicked takes the currency
 * and the callback from there, so it needs the popup to have been opened first.
 */
#include "game/presentation/screens/shop/currency_buy_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/currency/currency_config.h"

namespace corvane {
namespace {

const Registered<CurrencyBuyPopup> registered;

} // namespace

void CurrencyBuyPopup::Describe(Fields<CurrencyBuyPopup>& f) {
    f.Base<PopupContent>();
    f("PopupHeader", &CurrencyBuyPopup::_popupHeader);
    f("CurrencyIcon", &CurrencyBuyPopup::CurrencyIcon);
    f.Method("OnBuyClicked", &CurrencyBuyPopup::OnBuyClicked);
}

const SceneObjectLinkSafe& CurrencyBuyPopup::Prefab() {
    return UIPrefabConfig::Instance()->CurrencyBuyPopup;
}

void CurrencyBuyPopup::BeforeOpen() {
    _data = GetData<Data>();
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    if (CurrencyIcon && _data && _data->CurrencyCfg)
        CurrencyIcon->SetSprite(_data->CurrencyCfg->Icon.Config());
}

void CurrencyBuyPopup::OnBuyClicked() {
    // A local pointer keeps the data alive until the last step, whatever closing does to the popup
    // and its _data.
    const Ptr<Data> data = _data;
    ActionClose();
    AppController::Window()->CloseAllOrphanWindows(false);
    if (data)
        AppController::BuyCurrency()->OpenBuyCurrencyWindow(data->CurrencyCfg, data->Callback);
}

} // namespace corvane
