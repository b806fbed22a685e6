#pragma once

#include "base/date_time.h"
#include "base/object.h"
#include "base/signal.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/controller/life_relay_parameters.h"

#include <functional>
#include <vector>

namespace corvane {

class GameplayManager;
class IShopManager;
class ITimeManager;
class IViewManager;

// The list of the player's ships that could be sent in after a death, with their uses left.
class ILifeRelayPopupView {
public:
    virtual ~ILifeRelayPopupView() = default;

    Signal<> LeaveEvent;
    Signal<const Ptr<ShipData>&> BackUpEvent;

    virtual void SetLeaveButtonState(bool isCoop) = 0;
    virtual void SetBackupButtonPrice(CurrencyConfigLink currency, int32_t price) = 0;
    virtual void SetBackupButtonFreePrice() = 0;
    virtual void SetBackupButtonState(bool priceEnough) = 0;
    virtual void SetRemaining(TimeSpan remaining) = 0;
    virtual void SetScroll(int32_t count) = 0;
    virtual void AddShip(const Ptr<ShipData>& ship, int32_t count, int32_t maxCount) = 0;
    // Also forgets the selection, whose slot goes back to the pool.
    virtual void ClearShips() = 0;
    virtual void ShowNoEnoughPriceWarning() = 0;
    virtual void Close() = 0;
};

// Drives the life-relay popup. It waits without a time limit, rebuilds its list when a UTC day begins, and takes one
// answer only: once it has told its caller, both buttons are ignored.
class LifeRelayPopupPresenter final : public Object, public IWindowPresenter<ILifeRelayPopupView> {
public:
    using Ships = std::function<std::vector<Ptr<ShipData>>()>;

    LifeRelayPopupPresenter(LifeRelayPopupPresenterParameters parameters, Ref<ITimeManager> time,
                            Ref<IGameplayResurrectSystem> resurrect, Ptr<ShopItemConfigPrice> price, bool isCoop,
                            bool priceEnough, Ships ships);

    void OnOpen(ILifeRelayPopupView& view) override;
    void OnClose(ILifeRelayPopupView& view) override;

    void OnSecond();
    void OnBackUpClick(const Ptr<ShipData>& ship);
    void OnLeaveClick();

private:
    void Refresh();
    void Answer(bool resurrect);

    LifeRelayPopupPresenterParameters _parameters;
    Ref<ITimeManager> _time;
    Ref<IGameplayResurrectSystem> _resurrect;
    Ptr<ShopItemConfigPrice> _price;
    bool _isCoop = false;
    bool _priceEnough = true;
    Ships _ships;
    // The start of the next UTC day; the list is rebuilt once it has passed.
    DateTime _nextMidnight;
    bool _answered = false;
    ILifeRelayPopupView* _view = nullptr;
};

// Opens the life-relay popup of the running battle, when its resurrect system has a ship that could be sent in.
class LifeRelayPopupPresenterFactory final : public Object,
                                             public IPresenterFactory<LifeRelayPopupPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<LifeRelayPopupPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<LifeRelayPopupPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    void Preload(PrefabId prefab, const Ptr<LifeRelayPopupPresenterParameters>& parameters) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<ITimeManager> _timeManager;
    Ref<IShopManager> _shopManager;
    // What CanOpen found, for Open.
    Ref<IGameplayResurrectSystem> _resurrect;
    Ptr<ShopItemConfigPrice> _price;
    bool _isCoop = false;
    bool _priceEnough = true;
};

class LifeRelayPopupPresenterConfig final
    : public PresenterConfig<LifeRelayPopupPresenterParameters, LifeRelayPopupPresenterFactory> {
public:
    static void Describe(Fields<LifeRelayPopupPresenterConfig>& f);

protected:
    Ptr<LifeRelayPopupPresenterParameters> Parameters() const override {
        return Make<LifeRelayPopupPresenterParameters>();
    }
};

} // namespace corvane
