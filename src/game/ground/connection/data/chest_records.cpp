/*
 * Describes chests, their queues, the offers bought and loot box draws for serialization, and
 * gives each record its type id.
 */
#include "game/ground/connection/data/chest_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void Chest::Describe(Fields<Chest>& f) {
    f("Config", &Chest::Config);
    // Start and Expire share one JSON mode, which ChestOfferItem uses for its Time too.
    f("Start", &Chest::Start).With(JsonMode::RealSeconds);
    f("Expire", &Chest::Expire).With(JsonMode::RealSeconds);
    f("Offers", &Chest::Offers);
}

void ChestQueue::Describe(Fields<ChestQueue>& f) {
    f("Config", &ChestQueue::Config);
    // Has an explicit array mode in JSON, which the Items of ChestOffers do without.
    f("Chests", &ChestQueue::Chests).With(JsonMode::AsArray);
}

void ChestOfferItem::Describe(Fields<ChestOfferItem>& f) {
    f("ShopItem", &ChestOfferItem::ShopItem);
    f("Time", &ChestOfferItem::Time).With(JsonMode::RealSeconds);
}

void ChestOffers::Describe(Fields<ChestOffers>& f) {
    f("Config", &ChestOffers::Config);
    f("Items", &ChestOffers::Items);
}

void OpenLootBoxRewardWrapper::Describe(Fields<OpenLootBoxRewardWrapper>& f) {
    f("LootBoxRewardId", &OpenLootBoxRewardWrapper::LootBoxRewardId);
    // The rewards are held by pointer, so one draw can mix different classes derived from
    // RewardResponse.
    f("Rewards", &OpenLootBoxRewardWrapper::Rewards);
}

namespace {

const WireTypes types = {
    WireScope::Data,
    Wire<Chest>(7065221),
    Wire<ChestQueue>(460175845),
    Wire<ChestOfferItem>(1819356267),
    Wire<ChestOffers>(4116828364),
    Wire<OpenLootBoxRewardWrapper>(2646716193),
};

} // namespace
} // namespace corvane
