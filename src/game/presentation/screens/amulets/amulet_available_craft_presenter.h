#pragma once

#include "base/signal.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"

namespace corvane {

class IAmuletManager;
class IShopManager;
class IViewManager;
class ShopItemConfig;

struct AmuletAvailableCraftPresenterParameters : Object, IPresenterParameters {
    ConfigId<ShopItemConfig> AmuletItem; // The shop item that sells the amulet.
};

// The window that tells the player that an amulet can be bought now, as its presenter sees it.
class IAmuletAvailableCraftView : public IWindowView {
public:
    Signal<> CraftEvent;
};

// Buys the amulet; the amulet manager then takes the player to its craft screen.
class AmuletAvailableCraftPresenter final : public Object, public IWindowPresenter<IAmuletAvailableCraftView> {
public:
    AmuletAvailableCraftPresenter(Ref<IAmuletManager> amuletManager,
                                  Ptr<AmuletAvailableCraftPresenterParameters> parameters);

    void OnOpen(IAmuletAvailableCraftView& view) override;
    void OnClose(IAmuletAvailableCraftView& view) override;

private:
    void OnCraft();

    Ref<IAmuletManager> _amuletManager;
    Ptr<AmuletAvailableCraftPresenterParameters> _parameters;
    Ref<IAmuletAvailableCraftView> _view;
};

// Opens only while the player can pay the amulet's shop item. The push flag is handed on as the window's queued flag.
class AmuletAvailableCraftPresenterFactory final : public Object,
                                                   public IPresenterFactory<AmuletAvailableCraftPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<AmuletAvailableCraftPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<AmuletAvailableCraftPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<AmuletAvailableCraftPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
    Ref<IAmuletManager> _amuletManager;
    Ref<IShopManager> _shopManager;
};

class AmuletAvailableCraftPresenterConfig final
    : public PresenterConfig<AmuletAvailableCraftPresenterParameters, AmuletAvailableCraftPresenterFactory> {
public:
    ShopItemConfigLinkSafe AmuletItem;

    static void Describe(Fields<AmuletAvailableCraftPresenterConfig>& f);

protected:
    Ptr<AmuletAvailableCraftPresenterParameters> Parameters() const override;
};

class AmuletAvailableCraftView final : public WindowView<IAmuletAvailableCraftView> {
public:
    static void Describe(Fields<AmuletAvailableCraftView>& f);

    void ActionCraft() {
        if (CraftEvent.HasListeners())
            CraftEvent();
    }
};

} // namespace corvane
