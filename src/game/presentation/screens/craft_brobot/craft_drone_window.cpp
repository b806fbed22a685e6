/*
 * Draws one ship or drone config in a window and, separately, the offer through which it can be
 * had. SetItem fills the title, models, rank, stats and abilities, while the remaining setters
 * touch just the offer's title, button and timer panels. The presenter side drives these through
 * ICraftDroneView, and the view keeps no copy of the item or the offer between calls. What is
 * visible therefore depends on the last call made for each panel.
 */
#include "game/presentation/screens/craft_brobot/craft_drone_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "game/presentation/screens/inspection/info_ability_container.h"
#include "game/presentation/screens/inspection/info_blocks.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"

#include <typeinfo>

namespace corvane {

void CraftDroneWindow::Describe(Fields<CraftDroneWindow>& f) {
    f.Base<WindowBehaviour>();
    f("_title", &CraftDroneWindow::_title);
    f("_droneController", &CraftDroneWindow::_droneController);
    f("_podiumController", &CraftDroneWindow::_podiumController);
    f("_podiumObject", &CraftDroneWindow::_podiumObject);
    f("_shipScale", &CraftDroneWindow::_shipScale);
    f("_droneScale", &CraftDroneWindow::_droneScale);
    f("_rank", &CraftDroneWindow::_rank);
    f("_rankFormat", &CraftDroneWindow::_rankFormat);
    f("_infoStats", &CraftDroneWindow::_infoStats);
    f("_abilityContainer", &CraftDroneWindow::_abilityContainer);
    f("_offerTitlePanel", &CraftDroneWindow::_offerTitlePanel);
    f("_offerButtonPanel", &CraftDroneWindow::_offerButtonPanel);
    f("_offerTimerPanel", &CraftDroneWindow::_offerTimerPanel);
    f.Method("ActionOpenOffer", &CraftDroneWindow::ActionOpenOffer);
}

// Can be called again for another item: the texts are set anew, and the abilities are either
// replaced or reset. The widgets checked here for null may be left out of a layout without
// stopping the rest.
void CraftDroneWindow::SetItem(const ItemConfig& itemConfig) {
    if (_title)
        _title->SetText(Localized(itemConfig.Title));
    if (_droneController) {
        // The typeid test matches ShipConfig exactly, so a config of a class derived from it would
        // get the drone scale. The same test picks the ability owner below.
        _droneController->Node().SetLocalScale(typeid(itemConfig) == typeid(ShipConfig) ? _shipScale : _droneScale);
        _droneController->Spawn(itemConfig.GetUIPrefab().Id());
    }
    if (_podiumController)
        _podiumController->Spawn(_podiumObject.Id());
    if (_rank) {
        const Ref<IItemManager> items = AppController::Item();
        // The item manager gives the item's current rank. Without a manager the config's lowest
        // rank stands in, so the label still gets a text.
        const Rank rank = items ? items->Rank(ConfigId<ItemConfig>(itemConfig.ConfigId())) : itemConfig.MinRank();
        // The rank is first made into text for this label's font size, with the fraction cut off
        // (36.5 becomes 36), and that text then fills the localized format.
        _rank->SetText(
            Localized(_rankFormat, UIRank::GetRankWithFormat(rank, static_cast<int32_t>(_rank->FontSize()))));
    }
    // Only a reference is at hand here, so the config is loaded again by its id to get the pointer
    // that GetStats takes.
    InfoStatIconItem::ApplyStats(_infoStats,
                                 InspectionItemInfo::GetStats(ConfigId<ItemConfig>(itemConfig.ConfigId()).Load()));
    // The owner stays null for a config that is neither kind, without the manager, or when the
    // manager has no object to give. The container is then reset, or it would go on showing the
    // abilities of the item before.
    if (_abilityContainer) {
        Ptr<Object> owner;
        if (typeid(itemConfig) == typeid(ShipConfig)) {
            if (const Ref<IShipManager> ships = AppController::Ship())
                owner = ships->ShipData(itemConfig);
        } else if (dynamic_cast<const MateConfig*>(&itemConfig)) {
            if (const Ref<IMateManager> mates = AppController::Mate())
                owner = mates->Mate(itemConfig);
        }
        if (owner)
            _abilityContainer->ApplyObject(owner);
        else
            _abilityContainer->ResetData();
    }
}

void CraftDroneWindow::SetButtonVisual(const std::string& buttonTitle, bool isLimited, bool buttonEnabled) {
    PanelExtensions::Show(&_offerButtonPanel);
    if (const Ref<ButtonController>& button = _offerButtonPanel.Content()) {
        button->SetEnabled(buttonEnabled);
        // Being disabled outranks being limited: a limited offer with buttonEnabled false gets the
        // Disabled state, and its timer is hidden below.
        button->SetState(!buttonEnabled ? ButtonState::Disabled
                         : isLimited    ? ButtonState::CallToAction
                                        : ButtonState::Normal);
        button->SetText(buttonTitle, 25);
    }
    if (isLimited && buttonEnabled)
        PanelExtensions::Show(&_offerTimerPanel);
    else
        PanelExtensions::Hide(&_offerTimerPanel);
}

void CraftDroneWindow::ShowOfferDescription(const std::string& description) {
    PanelExtensions::Show(&_offerTitlePanel, description);
}

void CraftDroneWindow::HideOffer() {
    PanelExtensions::Hide(&_offerTitlePanel);
}

void CraftDroneWindow::HideButton() {
    PanelExtensions::Hide(&_offerButtonPanel);
    PanelExtensions::Hide(&_offerTimerPanel);
}

// Only writes the time. Whether the timer can be seen is decided by SetButtonVisual and
// HideButton, so this may be called in either state.
void CraftDroneWindow::SetRemaining(TimeSpan remaining) {
    if (_offerTimerPanel.Panel())
        _offerTimerPanel.Content().Set(remaining);
}

namespace {
const Registered<CraftDroneWindow> registered;
}

} // namespace corvane
