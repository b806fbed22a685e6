/*
 * Picks one window for an item and opens it. An item that is not owned, or that has a next rank,
 * goes to the craft window and the work ends there. For the others a slot is taken from the item
 * and replaced by that of the mate or ship data when such data exists. The slot then decides
 * between its own custom window and a popup, whose content falls back to the general info when the
 * slot brings none.
 */
#include "game/model/economy/items/upgrade/item_popup_interactor.h"

#include "game/ground/app/container/container.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/sources/craft_drone_presenter.h"

namespace corvane {

void ItemPopupInteractor::Declare(Dependencies& needs) {
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_shipManager, "_shipManager");
    needs.Inject(_mateManager, "_mateManager");
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
}

void ItemPopupInteractor::OpenPopup(const ItemConfig* itemConfig) {
    if (!itemConfig)
        return;
    const Ptr<ItemData> item = _itemManager->Item(*itemConfig);
    const bool owned = item && item->Count() > 0;
    // Still to be gained, or still to grow: the craft window shows the way.
    if (!owned || item->GetNextRankInfo()) {
        // A null item is dealt with here, since it counts as not owned, so the code below can use
        // the item without a check.
        CraftDronePresenter::Open(ResourceSystem::Load<ItemConfig>(itemConfig->ConfigId()));
        return;
    }
    Ptr<UnislotData> slot = item->GetSlotData();
    // Changes together with the slot, because the fallback content below is built from both and
    // they must describe the same object.
    Ptr<Object> shown = item;
    if (dynamic_cast<const MateConfig*>(itemConfig)) {
        if (const Ptr<MateData> mate = _mateManager->Mate(*itemConfig)) {
            slot = mate->GetSlotData();
            shown = mate;
        }
    } else if (dynamic_cast<const ShipConfig*>(itemConfig)) {
        if (const Ptr<ShipData> ship = _shipManager->ShipData(*itemConfig)) {
            slot = ShipUtility::GetSlotData(*ship);
            shown = ship;
        }
    }
    if (!slot)
        return;
    // Both parts are needed: a custom window whose data is absent or not a WindowData falls
    // through to the popup.
    if (const Ptr<WindowData> custom = slot->CustomWindowData.As<WindowData>(); slot->CustomWindow && custom) {
        _windowManager->OpenWindow(slot->CustomWindow.Id(), custom);
        return;
    }
    Ptr<PopupContentData> info = slot->InfoData.As<PopupContentData>();
    if (!info)
        info = Make<PopupInfoWindowData>(shown, slot);
    const PrefabId content = slot->InfoPrefab ? slot->InfoPrefab.Id() : UIPrefabConfig::Instance()->PopupInfo.Id();
    const auto data = Make<Popup::Data>(content, info);
    // Compared with the chosen content, so a slot that names this prefab itself gets the orphan
    // spawn type too.
    if (content == UIPrefabConfig::Instance()->PlatformPopupInfo.Id())
        data->WindowSpawnType = WindowSpawnType::Orphan;
    _windowManager->OpenWindow(Popup::Prefab().Id(), data);
}

} // namespace corvane
