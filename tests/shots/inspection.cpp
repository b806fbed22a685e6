/*
 * Pictures the item info popups and the inspection screens of ships and drones. The popups are
 * built from sample configs and handed to ShootPopup with their data, so no screen has to lead to
 * them. The inspections are opened through the ship and mate utilities, pictured on the page they
 * start with, and then moved to a locked item by tapping its inventory slot. SampleRecord finds
 * the configs by folder and name for all three scenarios.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/inspection/info_blocks.h"
#include "game/presentation/screens/inspection/inspection_inventory.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Builds the asset's path and loads the record behind its id: "ships" and "Kestrel" give
// Assets/Editor/Configs/ships/Kestrel.asset. T has to be the type of that record, as nothing here
// checks it.
template <class T>
Ptr<T> SampleRecord(std::string_view file, std::string_view name) {
    return ResourceSystem::Load<T>(AssetResolver::MakeId(std::string("Assets/Editor/Configs/") + std::string(file) +
                                                         "/" + std::string(name) + ".asset"));
}

// The item info popups: the player's ship with its ability, a ship still to get, a blueprint as the recipe of its
// ship, a currency with its buy button, and the two help texts.
TEST(Shots, InfoPopups) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    // For an owned ship the popup gets the player's ShipData and slot data made from it, not the
    // bare config.
    const Ptr<ShipData> kestrel = AppController::Ship()->ShipData(*SampleRecord<ShipConfig>("ships", "Kestrel"));
    ShootPopup<PopupInfo>(client, PopupInfo::Prefab(),
                          Make<PopupInfoWindowData>(kestrel, ShipUtility::GetSlotData(*kestrel)), "info-ship");
    // Here the config itself is the popup's data, with no ShipData from the manager, which gives
    // the view of a ship that isn't owned.
    const Ptr<ShipConfig> vanta = SampleRecord<ShipConfig>("ships", "Vanta");
    ShootPopup<PopupInfo>(client, PopupInfo::Prefab(), Make<PopupInfoWindowData>(vanta, vanta->GetSlotData()),
                          "info-ship-locked");
    const Ptr<ItemConfig> card = SampleRecord<ItemConfig>("evolution_cards", "KestrelCard");
    ShootPopup<PopupInfo>(client, PopupInfo::Prefab(), Make<PopupInfoWindowData>(card, card->GetSlotData()),
                          "info-recipe");

    const Ptr<CurrencyConfig> crystals = SampleRecord<CurrencyConfig>("currencies", "Crystals");
    // The purchase is put together by hand: both flags are set to true and the price is 250 coins.
    // What the player really holds is therefore not asked, and the buy button looks the same
    // whatever the account has.
    const auto offer = Make<PopupInfoWindowData>(crystals, crystals->GetSlotData());
    offer->BuyData = Make<PopupInfoBuyData>();
    offer->BuyData->CanBuy = true;
    offer->BuyData->CurrencyEnough = true;
    offer->BuyData->Price = Make<ShopItemConfigPrice>();
    // The price refers to its currency by a link made from the config's id, so the loaded coins
    // record is turned into an id first.
    offer->BuyData->Price->CurrencyConfig =
        CurrencyConfigLink(ConfigId<CurrencyConfig>(SampleRecord<CurrencyConfig>("currencies", "Coins")->ConfigId()));
    offer->BuyData->Price->Value = 250;
    ShootPopup<PopupSmallInfo>(client, PopupSmallInfo::Prefab(), offer, "info-small");

    const auto ability = ResourceSystem::Load<AbilityConfig>(ConfigUtils::IdOf("abilities/LabPlatingWard"));
    // Not every ability's slot data brings a valid icon. The ability's own icon steps in only
    // then, so an icon that is already there is kept.
    const Ptr<UnislotData> abilitySlot = CommonUtility::GetSlotData(Ptr<Object>(ability));
    if (!abilitySlot->Icon().Valid())
        abilitySlot->SetIcon(ability->Icon);
    ShootPopup<PopupSmallInfo>(client, UIPrefabConfig::Instance()->PopupAbilityInfo,
                               Make<PopupInfoWindowData>(ability, abilitySlot), "info-ability");

    // The two help popups get null as their data, since their text doesn't depend on an item.
    ShootPopup<InspectionStatsHelpPopup>(client, InspectionStatsHelpPopup::Prefab(), nullptr, "info-stats-help");
    ShootPopup<PopupExpInfo>(client, PopupExpInfo::Prefab(), nullptr, "info-exp-help");
}

// The ship screen of a new pilot: Kestrel's page, then Vanta's locked one.
TEST(Shots, ShipInspection) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    ShipUtility::OpenInspection(false);
    // Waits for exactly one inspection in the world, so that front() below can't pick another one.
    // The extra time lets the page come to rest before the picture.
    client.WaitUntil([] { return World::Current().FindComponents<InspectionView>().size() == 1; });
    client.Run(1.5f);
    Shot("inspection-ship");
    const Ref<InspectionView> screen = World::Current().FindComponents<InspectionView>().front();
    // Held as an Object because the slots hand out their data without a more exact type, and the
    // two are compared below.
    const Ptr<Object> vanta = AppController::Ship()->ShipData(*SampleRecord<ShipConfig>("ships", "Vanta"));
    // Finds Vanta's slot by its data rather than by its place, so the order of the inventory may
    // change. If no slot matched, nothing would be tapped and the next picture would show the
    // first page again.
    for (const Ref<UniSlot>& slot : screen->Inventory()->Slots())
        if (slot->Data() == vanta)
            client.Tap(Ref<SceneObject>(&slot->Node()));
    client.Run(2);
    Shot("inspection-ship-locked");
}

// The drone bay of a new pilot from the carrier's left drone: Wasp's page, then Moth's locked one.
TEST(Shots, DroneInspection) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    MateUtility::OpenInspection(false);
    // As with the ships, a single inspection must be there before front() is used.
    client.WaitUntil([] { return World::Current().FindComponents<InspectionView>().size() == 1; });
    client.Run(1.5f);
    Shot("inspection-drone");
    const Ref<InspectionView> screen = World::Current().FindComponents<InspectionView>().front();
    // The drone's record comes from the mate manager by config id. It has to be the manager's
    // record and not the config, because that is what the inventory slots are compared with.
    const Ptr<Object> moth =
        AppController::Mate()->Mate(ConfigId<MateConfig>(SampleRecord<MateConfig>("drones", "Moth")));
    for (const Ref<UniSlot>& slot : screen->Inventory()->Slots())
        if (slot->Data() == moth)
            client.Tap(Ref<SceneObject>(&slot->Node()));
    client.Run(2);
    Shot("inspection-drone-locked");
}

} // namespace
} // namespace corvane
