/*
 * Shows the price and amount of a crystal purchase and locks the window while the purchase runs.
 * StartBuy and FinishBuy bracket it: the first disables the buy button and puts up the loading
 * window, the second undoes both. Between them _buying is set, which blocks the close button and
 * tells AfterClose that a loading window is still up.
 */
#include "game/presentation/screens/battle/crystal_buy_window.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/content/strings/string_system.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

// Long enough that FinishBuy or AfterClose, not the lifetime, is what normally takes the loading
// window down.
constexpr float LoadingLifetime = 999999.0f;

const Registered<CrystallBuyWindow> registered;

} // namespace

void CrystallBuyWindow::Describe(Fields<CrystallBuyWindow>& f) {
    f.Base<WindowBehaviour>();
    f("Price", &CrystallBuyWindow::Price);
    f("CrystallCount", &CrystallBuyWindow::CrystallCount);
    f("BuyButton", &CrystallBuyWindow::BuyButton);
    f.Method("OnBuyButtonPressed", &CrystallBuyWindow::OnBuyButtonPressed);
    f.Method("OnCloseButtonPressed", &CrystallBuyWindow::OnCloseButtonPressed);
}

void CrystallBuyWindow::BeforeOpen() {
    _buying = false;
    // The presenter closes the window itself once the shop has answered.
    if (const Ptr<WindowViewData<ICrystalBuyView>> data = Data())
        if (auto* presenter = dynamic_cast<CrystalBuyPresenter*>(data->Presenter.Get()))
            presenter->CloseView = [self = Ref<CrystallBuyWindow>(this)] {
                // Tested when the presenter calls, which may be long after this method has
                // returned.
                if (self)
                    self->ActionClose();
            };
    WindowView<ICrystalBuyView>::BeforeOpen();
    // A window closed in the middle of a purchase leaves its button disabled, so each opening
    // enables it again.
    if (BuyButton)
        BuyButton->SetEnabled(true);
}

void CrystallBuyWindow::AfterClose() {
    // Hides the loading window only if a purchase was still running; after FinishBuy the flag is
    // clear and nothing is hidden twice.
    if (std::exchange(_buying, false))
        LoadWindow::HideSingle();
    WindowView<ICrystalBuyView>::AfterClose();
}

void CrystallBuyWindow::SetCurrencyCount(int32_t count) {
    if (CrystallCount)
        CrystallCount->SetText(Args("{0}", count));
}

void CrystallBuyWindow::SetPrice(const std::string& price) {
    if (Price)
        Price->SetText(price);
}

void CrystallBuyWindow::SetFreePrice() {
    if (Price)
        Price->SetText(Localized("shop_price_free"));
}

void CrystallBuyWindow::StartBuy() {
    _buying = true;
    if (BuyButton)
        BuyButton->SetEnabled(false);
    LoadWindow::ShowSingle(LoadingLifetime, {});
}

void CrystallBuyWindow::FinishBuy() {
    _buying = false;
    LoadWindow::HideSingle();
    if (BuyButton)
        BuyButton->SetEnabled(true);
}

void CrystallBuyWindow::ShowNoCurrencyWarning() {
    WarningWindow::Show("Not enough currency. Should be CurrencyBuy window", true);
}

void CrystallBuyWindow::OnBuyButtonPressed() {
    BuyClickEvent();
}

void CrystallBuyWindow::OnCloseButtonPressed() {
    // Only the player's button is held back during a purchase; the presenter's CloseView still
    // closes the window.
    if (!_buying)
        ActionClose();
}

} // namespace corvane
