#pragma once

#include "game/ground/connection/data/reward_records.h"

namespace corvane {

// A chest in a queue.
struct Chest {
    ResourceId Config;
    DateTime Start;
    DateTime Expire;
    ResourceId Offers; // The collection of offers that is shown with it.

    static void Describe(Fields<Chest>& f);
};

// A timed row of chests.
struct ChestQueue {
    ResourceId Config;
    WireArray<Chest> Chests;

    static void Describe(Fields<ChestQueue>& f);
};

// When an offer was last bought.
struct ChestOfferItem {
    ResourceId ShopItem;
    DateTime Time;

    static void Describe(Fields<ChestOfferItem>& f);
};

// The offers of a chest queue that have been bought.
struct ChestOffers {
    ResourceId Config; // That of the queue.
    WireArray<ChestOfferItem> Items;

    static void Describe(Fields<ChestOffers>& f);
};

// One draw from a loot box, and what it gave.
struct OpenLootBoxRewardWrapper {
    ResourceId LootBoxRewardId;
    WireArray<Ptr<RewardResponse>> Rewards;

    static void Describe(Fields<OpenLootBoxRewardWrapper>& f);
};

} // namespace corvane
