#pragma once

#include "game/ground/app/container/manager.h"

namespace corvane {

class IItemManager;
class IMateManager;
class IShipManager;
class IViewManager;
class IWindowManager;
class ItemConfig;

// Opens the detail popup of an item that a reward or an offer shows: the craft window while the player can still
// gain or grow the item, else the window or popup that the item's slot names, else the full info popup.
class ItemPopupInteractor final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;

    // Nothing for no config.
    void OpenPopup(const ItemConfig* itemConfig);

private:
    Ref<IItemManager> _itemManager;
    Ref<IShipManager> _shipManager;
    Ref<IMateManager> _mateManager;
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
};

} // namespace corvane
