#pragma once

#include "base/date_time.h"
#include "base/object.h"
#include "base/signal.h"
#include "game/battle/controller/i_gameplay_systems.h"
#include "game/content/configs/config_links.h"
#include "game/ui/framework/presenter.h"

#include <functional>
#include <vector>

namespace corvane {

class ITimeManager;

// What the life-relay popup is opened with: whom to tell whether a ship is sent in, with what closes the popup.
struct LifeRelayPopupPresenterParameters : IPresenterParameters {
    IGameplayResurrectSystem::LifeRelayResult ResultCallback;
};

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
    void OnBackUp(const Ptr<ShipData>& ship);
    void OnLeave();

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

} // namespace corvane
