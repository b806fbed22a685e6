#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/windows/presenter.h"

#include <string>

namespace corvane {

class IItemSource;
class ITimeManager;
class ItemConfig;

// The drone craft window as its presenter sees it.
class ICraftDroneView : public IWindowView {
public:
    Signal<> OpenOffer;

    virtual void SetItem(const ItemConfig& itemConfig) = 0;
    virtual void SetButtonVisual(const std::string& buttonTitle, bool isLimited, bool buttonEnabled) = 0;
    virtual void ShowOfferDescription(const std::string& description) = 0;
    virtual void HideOffer() = 0;
    virtual void HideButton() = 0;
    virtual void SetRemaining(TimeSpan remaining) = 0;
};

// Shows a ship or a drone that the player lacks or can still rank up, and, opened from where it can be had, that
// place with the way there and, for a place that lasts a while, its time.
class CraftDronePresenter final : public Object, public IWindowPresenter<ICraftDroneView> {
public:
    CraftDronePresenter(Ptr<IItemSource> source, bool sourceButtonActive, Ref<ITimeManager> timeManager);
    explicit CraftDronePresenter(Ptr<ItemConfig> itemConfig);
    ~CraftDronePresenter() override;

    void OnOpen(ICraftDroneView& view) override;
    void OnClose(ICraftDroneView& view) override;

    // The window of the source's item, with the source's button.
    static bool Open(Ptr<IItemSource> source);
    // The window of the item alone.
    static bool Open(Ptr<ItemConfig> item);

private:
    // Subscribes the button on the first setup only: a later one refreshes what the source shows.
    void SetSource(bool first);
    void OnSecond();
    void OnOpenOffer();

    Ptr<ItemConfig> _item;
    Ptr<IItemSource> _source;
    bool _sourceButtonActive = false;
    Ref<ITimeManager> _timeManager;
    Ref<ICraftDroneView> _view;
};

} // namespace corvane
