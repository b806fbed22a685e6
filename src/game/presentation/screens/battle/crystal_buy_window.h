#pragma once

#include "game/ground/windows/window_views.h"
#include "game/presentation/screens/shop/crystal_buy_presenter.h"

namespace corvane {

class ButtonController;
class Label;

// The small window that sells one crystal pack in the middle of a battle.
class CrystallBuyWindow final : public WindowView<ICrystalBuyView> {
public:
    Ref<Label> Price;
    Ref<Label> CrystallCount;
    Ref<ButtonController> BuyButton;

    static void Describe(Fields<CrystallBuyWindow>& f);

    void SetCurrencyCount(int32_t count) override;
    void SetPrice(const std::string& price) override;
    void SetFreePrice() override;
    void StartBuy() override;
    void FinishBuy() override;
    void ShowNoCurrencyWarning() override;

    void OnBuyButtonPressed();
    // Does nothing while a purchase is under way.
    void OnCloseButtonPressed();

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    bool _buying = false;
};

} // namespace corvane
