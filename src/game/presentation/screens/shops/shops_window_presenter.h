#pragma once

#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/offers/shops_window_parameters.h"
#include "game/presentation/screens/shops/shops_window.h"

namespace corvane {

class CrystalPresenter;
class DailyRewardsPresenter;
class StoreTabPresenter;
class ICurrencyManager;
class IDailyBonusManager;
class IIronSourceAdManager;
class IPlayerManager;
class IShopManager;
class ITimeManager;
class IViewManager;

// Opens and closes the presenter of the tab that the shops window shows, keeps its footer countdown, and while the
// window is open takes every request to buy crystals: to the crystal tab, or closed when that tab already shows.
class ShopsWindowPresenter final : public Object, public IWindowPresenter<IShopsView>, public IBuyCurrencyHandler {
public:
    struct Managers {
        Ref<ITimeManager> Time;
        Ref<IShopManager> Shop;
        Ref<IIronSourceAdManager> Ads;
        Ref<IBuyCurrencyManager> BuyCurrency;
        Ref<IDailyBonusManager> DailyBonus;
        Ref<ICurrencyManager> Currency;
        Ref<IPlayerManager> Player;
    };

    ShopsWindowPresenter(Managers managers, const Ptr<ShopsWindowPresenterParameters>& parameters);
    ~ShopsWindowPresenter() override;

    void OnOpen(IShopsView& view) override;
    void OnClose(IShopsView& view) override;
    void OnBuyCurrency(const Ptr<CurrencyConfig>& currency, Action closeCallback) override;

    const Ptr<CrystalPresenter>& Crystals() const { return _crystalPresenter; }
    const Ptr<StoreTabPresenter>& Store() const { return _storePresenter; }

private:
    void OnTabOpen(ITabView& tabView);
    void OnTabClose(ITabView& tabView);
    void OnOfferWall();
    void OnOfferWallAvailabilityChange(bool available);
    void UpdateFooterText();

    Managers _managers;
    ConfigId<AbstractStoreConfig> _store;
    ShopsWindowTab _tab;
    Action _callback;
    Ref<IShopsView> _view;
    Ptr<CrystalPresenter> _crystalPresenter;
    Ptr<StoreTabPresenter> _storePresenter;
    Ptr<DailyRewardsPresenter> _dailyPresenter;
};

class ShopsWindowPresenterFactory final : public Object, public IPresenterFactory<ShopsWindowPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<ShopsWindowPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<ShopsWindowPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    ShopsWindowPresenter::Managers _managers;
    Ref<IViewManager> _viewManager;
};

// The shops window with the tab that it opens on and the store that its store tab scrolls to.
class ShopsWindowPresenterConfig final
    : public PresenterConfig<ShopsWindowPresenterParameters, ShopsWindowPresenterFactory> {
public:
    int32_t Tab = 0;
    StoreConfigLink Store;

    static void Describe(Fields<ShopsWindowPresenterConfig>& f);

protected:
    Ptr<ShopsWindowPresenterParameters> Parameters() const override;
};

} // namespace corvane
