#pragma once

#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/ground/windows/window_views.h"

#include <string>

namespace corvane {

class Label;
class RewardLoot;
class RewardLootGrid;
class UI3DController;

// The core's chest popup as its presenter sees it.
class ICarrierAdvChestView : public IWindowView {
public:
    Signal<> WatchClicked;
    Signal<> ClosePressed;

    virtual void ApplyRewards(const RewardLoot& loot) = 0;
    virtual void ActionClosePressed() = 0;
    virtual void SetAvailableCount(int32_t count) = 0;
    virtual void ShowArtObject() = 0;
};

// How many of the core's chests wait and what one may hold, and a video that earns one. The close action hears
// true when a video was watched to the end; after a video it hears the result, then false as the popup closes.
class CarrierAdvChestPresenter final : public AbstractPresenter<ICarrierAdvChestView> {
public:
    explicit CarrierAdvChestPresenter(Callback<void(bool)> closeAction) : _closeAction(std::move(closeAction)) {}

    // Opens the popup, not queued.
    static void Open(Callback<void(bool)> closeAction);

    void OnWatchClicked();
    void OnClosePressed();

protected:
    void DoOpen(ICarrierAdvChestView& view) override;
    void DoClose(ICarrierAdvChestView& view) override;

private:
    Callback<void(bool)> _closeAction;
};

class CarrierAdvChestView final : public WindowView<ICarrierAdvChestView> {
public:
    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<CarrierAdvChestView>& f);

    void ApplyRewards(const RewardLoot& loot) override;
    void ActionClosePressed() override;
    void SetAvailableCount(int32_t count) override;
    void ShowArtObject() override;
    void ActionWatch();

private:
    Ref<Label> _buttonPlate;
    std::string _countText;
    SceneObjectLinkSafe _artObject;
    Ref<UI3DController> _view3D;
    Ref<RewardLootGrid> _lootGrid;
};

} // namespace corvane
