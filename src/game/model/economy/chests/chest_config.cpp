/*
 * Maps the chest configs' members to named fields, registers the types, and offers the main item's
 * craft after an opening. Each Describe passes member pointers to a Fields object, so a new member
 * also needs its line there. CheckGoal runs separately on a loaded config and keeps no state, so
 * it judges the player's items afresh on each call.
 */
#include "game/model/economy/chests/chest_config.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config_popup_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/shop/shop_item_config.h"

namespace corvane {

void ChestConfig::CheckGoal() const {
    // A chest without a main item has no goal to check.
    if (!View.MainItem)
        return;
    const Ref<IItemManager> items = AppContainerHolder::GetOptional<IItemManager>();
    // Without an item manager ownership cannot be told, so nothing is offered; one owned copy is
    // enough to end the offer.
    if (!items || items->Count(View.MainItem.Id()) >= 1)
        return;
    // A main item that cannot be crafted has nothing to offer.
    const Ptr<ShopItemConfig> craft = ItemManagerConfig::Instance()->GetCraftItem(View.MainItem.Id());
    // The craft must exist before CanPurchase dereferences it, so the order of these tests
    // matters.
    if (!craft || !CommonUtility::CanPurchase(*craft) || !View.MainItemWindow)
        return;
    if (const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>())
        windows->OpenWindow(View.MainItemWindow.Id(), Make<ItemConfigPopupData>(View.MainItem.Load()), false, false);
}

void ChestView::Describe(Fields<ChestView>& f) {
    // The result screen comes with the chest screens, which fill it in.
    f.With(LinksMayBeEmpty{});
    f("Description", &ChestView::Description);
    f("Icon", &ChestView::Icon);
    f("DetailedDescriptionStartFormat", &ChestView::DetailedDescriptionStartFormat);
    f("DetailedDescriptionProgressFormat", &ChestView::DetailedDescriptionProgressFormat);
    f("AltDetailedDescription", &ChestView::AltDetailedDescription);
    f("BattleshipElement", &ChestView::BattleshipElement);
    f("MainItem", &ChestView::MainItem);
    f("LeftItem", &ChestView::LeftItem);
    f("RightItem", &ChestView::RightItem);
    f("Chest", &ChestView::Chest);
    f("Podium", &ChestView::Podium);
    f("Window", &ChestView::Window);
    f("ResultWindow", &ChestView::ResultWindow);
    f("MainItemWindow", &ChestView::MainItemWindow);
    // This list and the two below are optional in the class, so a missing list differs from an
    // empty one and readers have to check before they use it.
    f("RollRewards", &ChestView::RollRewards);
    f("DemoRewards", &ChestView::DemoRewards);
    f("DropRewardsRate", &ChestView::DropRewardsRate);
}

void ChestConfig::Describe(Fields<ChestConfig>& f) {
    // The four configs in this file each carry a different type id, 2883 to 2886, and a new one
    // must not repeat any of them. The nested types have none.
    f.With(ConfigTypeId{2883});
    f("LootBoxConfig", &ChestConfig::LootBoxConfig);
    f("View", &ChestConfig::View);
}

void ChestOfferCollectionItem::Describe(Fields<ChestOfferCollectionItem>& f) {
    f("ShopItem", &ChestOfferCollectionItem::ShopItem);
    f("Icon", &ChestOfferCollectionItem::Icon);
    f("PrimaryDemoReward", &ChestOfferCollectionItem::PrimaryDemoReward);
    f("SecondaryDemoReward", &ChestOfferCollectionItem::SecondaryDemoReward);
}

void ChestOfferCollectionConfig::Describe(Fields<ChestOfferCollectionConfig>& f) {
    f.With(ConfigTypeId{2884});
    // Optional as well, unlike the queue's plain lists below, which are simply empty when they
    // hold nothing.
    f("OfferShopItems", &ChestOfferCollectionConfig::OfferShopItems);
}

void ChestQueueItem::Describe(Fields<ChestQueueItem>& f) {
    // The item is held by value in StartChestQueue, and the order of that list is the order of the
    // timetable.
    f("ChestConfig", &ChestQueueItem::ChestConfig);
    f("DurationDays", &ChestQueueItem::DurationDays);
    f("OfferCollectionConfig", &ChestQueueItem::OfferCollectionConfig);
}

void ChestQueueConfig::Describe(Fields<ChestQueueConfig>& f) {
    f.With(ConfigTypeId{2885});
    f("Enabled", &ChestQueueConfig::Enabled);
    f("StartChestQueue", &ChestQueueConfig::StartChestQueue);
    f("DefaultShopItems", &ChestQueueConfig::DefaultShopItems);
    f("OfferPresenter", &ChestQueueConfig::OfferPresenter);
    f("VideoPlacement", &ChestQueueConfig::VideoPlacement);
    f("BuyPlacement", &ChestQueueConfig::BuyPlacement);
}

void ChestQueueManagerConfig::Describe(Fields<ChestQueueManagerConfig>& f) {
    f.With(ConfigTypeId{2886});
    f("ChestQueues", &ChestQueueManagerConfig::ChestQueues);
    // The primary and secondary queues are links of their own beside the list, so naming a queue
    // here does not add it to ChestQueues.
    f("PrimaryQueue", &ChestQueueManagerConfig::PrimaryQueue);
    f("SecondaryQueue", &ChestQueueManagerConfig::SecondaryQueue);
}

namespace {
// Nothing calls this object: its construction at program start does the work.
// ChestOfferCollectionItem is listed with the configs because it is an object held through
// pointers, while ChestView and ChestQueueItem are plain values inside their configs and are left
// out.
const Registered<ChestConfig, ChestOfferCollectionItem, ChestOfferCollectionConfig, ChestQueueConfig,
                 ChestQueueManagerConfig>
    registered;
}

} // namespace corvane
