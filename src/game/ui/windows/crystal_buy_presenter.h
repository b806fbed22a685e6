#pragma once

#include "base/callback.h"
#include "base/object.h"
#include "base/signal.h"
#include "game/content/configs/config_links.h"
#include "game/ui/framework/presenter.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

class IShopManager;
class ShopItemConfig;

// What the battle's crystal purchase is opened with: the packs it may sell, and whom to tell whether one was bought.
struct CrystalBuyPresenterParameters : IPresenterParameters {
    std::vector<ShopItemConfigLinkSafe> ShopItems;
    std::function<void(bool)> BuyCallback;
};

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

} // namespace corvane
