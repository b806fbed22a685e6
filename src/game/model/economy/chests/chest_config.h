#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/model/economy/chests/loot_box_config.h"

namespace corvane {

// How a chest looks on the lobby's carrier, its screen, its result screen and its popups.
struct ChestView {
    std::string Description;
    SpriteLink Icon;
    // With the main item's rank: while the main item is not owned and has a craft item.
    std::string DetailedDescriptionStartFormat;
    // With the main item's next rank.
    std::string DetailedDescriptionProgressFormat;
    std::string AltDetailedDescription;
    SceneObjectLink BattleshipElement;
    // The chest's main prize, by which item sources find it.
    ItemConfigLink MainItem;
    SceneObjectLink LeftItem;
    SceneObjectLink RightItem;
    SceneObjectLink Chest;
    SceneObjectLink Podium;
    // The chest screen; a chest without one cannot open its screen.
    SceneObjectLink Window;
    SceneObjectLinkSafe ResultWindow;
    // The popup that offers the main item's craft after an opening.
    SceneObjectLink MainItemWindow;
    std::optional<std::vector<Ptr<LootBoxReward>>> RollRewards;
    std::optional<std::vector<Ptr<LootBoxReward>>> DemoRewards;
    std::optional<std::vector<Ptr<DropRewardRate>>> DropRewardsRate;

    static void Describe(Fields<ChestView>& f);
};

// A loot box with its presentation.
class ChestConfig final : public ConfigBase {
public:
    LootBoxConfigLinkSafe LootBoxConfig;
    ChestView View;

    // After an opening's rewards are collected: offers the main item's craft while the player lacks the item and can
    // pay for it.
    void CheckGoal() const;

    static void Describe(Fields<ChestConfig>& f);
};

class ChestOfferCollectionItem final : public Object {
public:
    ShopItemConfigLinkSafe ShopItem;
    SpriteLink Icon;
    IRewardObjectLinkSafe PrimaryDemoReward;
    IRewardObjectLink SecondaryDemoReward;

    static void Describe(Fields<ChestOfferCollectionItem>& f);
};

// The chest offers of one chest period; each sells once in it.
class ChestOfferCollectionConfig final : public ConfigBase {
public:
    std::optional<std::vector<Ptr<ChestOfferCollectionItem>>> OfferShopItems;

    static void Describe(Fields<ChestOfferCollectionConfig>& f);
};

// One step of a queue's timetable as configured: the server repeats them in order.
struct ChestQueueItem {
    ChestConfigLink ChestConfig;
    int32_t DurationDays = 0;
    ChestOfferCollectionConfigLink OfferCollectionConfig;

    static void Describe(Fields<ChestQueueItem>& f);
};

// A server-kept timetable of chests. The client takes the timetable from the server; the configured one is what the
// server repeats.
class ChestQueueConfig final : public ConfigBase {
public:
    // A disabled queue has no current chest and no offers.
    bool Enabled = true;
    std::vector<ChestQueueItem> StartChestQueue;
    std::vector<ShopItemConfigLinkSafe> DefaultShopItems;
    // The queue's offer window.
    PresenterConfigLink OfferPresenter;
    // For a free opening of the chest screen.
    corvane::VideoPlacement VideoPlacement = corvane::VideoPlacement::Chest;
    BuyPlacementConfigLink BuyPlacement;

    static void Describe(Fields<ChestQueueConfig>& f);
};

class ChestQueueManagerConfig final : public ManagerConfig<ChestQueueManagerConfig> {
public:
    // The queues the client mirrors, in this order.
    std::vector<ChestQueueConfigLinkSafe> ChestQueues;
    ChestQueueConfigLink PrimaryQueue;
    ChestQueueConfigLink SecondaryQueue;

    static void Describe(Fields<ChestQueueManagerConfig>& f);
};

} // namespace corvane
