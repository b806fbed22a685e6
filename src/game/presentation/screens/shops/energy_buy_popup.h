#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/model/economy/shop/i_shop_manager.h"

#include <string>

namespace corvane {

class ButtonController;
class CurrencyConfig;
class ILimitData;
class Label;
class PriceButton;
class ShopItemConfig;

// The energy purchase popup as its presenter sees it.
class IEnergyBuyView : public IWindowView {
public:
    Signal<> BuyEvent;
    Signal<> PremiumEvent;

    // Seconds after a purchase in the not-enough form before the popup closes.
    virtual float AutoCloseDelay() const = 0;
    // No pack: the button says it is not available; no limit: no plate.
    virtual void SetData(const Ptr<ShopItemConfig>& energyShopItem, const ILimitData* availableLimit,
                         bool noEnoughMode) = 0;
    virtual void StartBuy() = 0;
    virtual void FinishBuy() = 0;
    virtual void Fly(const Ptr<CurrencyConfig>& currency, int32_t count) = 0;
    virtual void SetTimer(TimeSpan remaining, bool visible) = 0;
};

// Sells one energy refill at a time, with the refills left in the period, the time to the next unit and premium as the
// other way. The not-enough form, which a briefing without energy opens, closes itself soon after a purchase.
class EnergyBuyPresenter final : public Object, public IWindowPresenter<IEnergyBuyView> {
public:
    explicit EnergyBuyPresenter(bool noEnoughCurrencyMode) : _noEnoughCurrencyMode(noEnoughCurrencyMode) {}

    void OnOpen(IEnergyBuyView& view) override;
    void OnClose(IEnergyBuyView& view) override;

    void OnBuyClicked();
    void OnPremiumClicked();
    void UpdateView();
    void UpdateEnergyTimer();

private:
    void OnBuy(const IShopManager::Results& results);

    Ref<IEnergyBuyView> _view;
    bool _noEnoughCurrencyMode;
    Ptr<ShopItemConfig> _energyShopItem;
    Token _closeTimer;
    bool _buying = false;
};

// The energy purchase popup inside the popup shell: the refill, its price with the refills left on its plate, the
// countdown to the next unit and the way to premium.
class EnergyBuyPopup final : public PopupContentView<IEnergyBuyView> {
public:
    static const SceneObjectLinkSafe& Prefab();
    // Opens it from the buy-currency manager and the briefings.
    static void Open(bool noEnoughMode);

    static void Describe(Fields<EnergyBuyPopup>& f);

    float AutoCloseDelay() const override { return _autoCloseDelay; }
    void SetData(const Ptr<ShopItemConfig>& energyShopItem, const ILimitData* availableLimit,
                 bool noEnoughMode) override;
    void StartBuy() override;
    void FinishBuy() override {}
    void Fly(const Ptr<CurrencyConfig>& currency, int32_t count) override;
    void SetTimer(TimeSpan remaining, bool visible) override;

    void OnBuyClicked() { BuyEvent(); }
    void ActionPremium() { PremiumEvent(); }

    const Ref<PriceButton>& BuyButton() const { return _buyButton; }
    const Ref<ButtonController>& PremiumButton() const { return _premiumButton; }

    std::string NotAvailString = "common_not_available_btn";
    std::string NotAvailWarning = "energy_not_available_warning";
    std::string NotAvailLimitWarning = "energy_not_available_limit_warning";
    std::string AvailableLabelString;
    Ref<Label> OneCooldown;
    Ref<SceneObject> RemainingPanel;

private:
    void UpdateBuyButton(const Ptr<ShopItemConfig>& energyShopItem, const ILimitData* availableLimit);
    void UpdatePremiumButton(const ILimitData* availableLimit);

    Ref<Label> _buyCount;
    std::string _buyCountText;
    Ref<PriceButton> _buyButton;
    Ref<ButtonController> _premiumButton;
    float _autoCloseDelay = 1;
    Ref<SceneObject> _noEnoughBlock;
    std::string _energyBuyHeader;
    std::string _noEnoughHeader;
    std::string _timerFormat;
};

} // namespace corvane
