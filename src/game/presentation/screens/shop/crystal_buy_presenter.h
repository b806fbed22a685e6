#pragma once

#include "base/callback.h"
#include "base/object.h"
#include "base/signal.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/shop/crystal_buy_parameters.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

class ICurrencyManager;
class IShopManager;
class IViewManager;
class ShopItemConfig;

// The small window that sells one crystal pack in the middle of a battle.
class ICrystalBuyView {
public:
    virtual ~ICrystalBuyView() = default;

    Signal<> BuyClickEvent;

    virtual void SetCurrencyCount(int32_t count) = 0;
    virtual void SetPrice(const std::string& price) = 0;
    virtual void SetFreePrice() = 0;
    virtual void StartBuy() = 0;
    virtual void FinishBuy() = 0;
    virtual void ShowNoCurrencyWarning() = 0;
};

// Sells the smallest qualifying pack and reports once, when its window closes, whether it was bought.
class CrystalBuyPresenter final : public Object, public IWindowPresenter<ICrystalBuyView> {
public:
    // Chooses the pack at once.
    CrystalBuyPresenter(Ref<IShopManager> shop, CrystalBuyPresenterParameters parameters);

    // The pack of fewest crystals among those that give exactly currency and whose condition holds, the earliest on
    // ties; null, with a count of -1, when none qualifies.
    const Ptr<ShopItemConfig>& Pack() const { return _itemConfig; }
    int32_t CurrencyCount() const { return _currencyCount; }

    void OnOpen(ICrystalBuyView& view) override;
    void OnClose(ICrystalBuyView& view) override;
    void OnBuy();
    // The window closes after a purchase's answer; the view's owner hands it this.
    std::function<void()> CloseView;

private:
    Ref<IShopManager> _shopManager;
    CrystalBuyPresenterParameters _parameters;
    Ptr<ShopItemConfig> _itemConfig;
    int32_t _currencyCount = -1;
    bool _buy = false;
    bool _buying = false;
    ICrystalBuyView* _view = nullptr;
};

// Opens the purchase with its pack chosen. Without a qualifying pack it opens nothing and reports no purchase at once,
// so that the countdown behind it goes on.
class CrystalBuyPresenterFactory final : public Object, public IPresenterFactory<CrystalBuyPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId, const Ptr<CrystalBuyPresenterParameters>&) override { return true; }
    bool Open(PrefabId prefab, const Ptr<CrystalBuyPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IShopManager> _shopManager;
    Ref<ICurrencyManager> _currencyManager;
};

// The template of the battle's crystal purchase; its parameters come from the resurrect offer that opens it.
class CrystalBuyPresenterConfig final
    : public PresenterConfig<CrystalBuyPresenterParameters, CrystalBuyPresenterFactory> {
public:
    static void Describe(Fields<CrystalBuyPresenterConfig>& f);

protected:
    Ptr<CrystalBuyPresenterParameters> Parameters() const override { return Make<CrystalBuyPresenterParameters>(); }
};

} // namespace corvane
