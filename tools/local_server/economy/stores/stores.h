#pragma once

#include "game/ground/connection/events/economy_events.h"
#include "local_server/core/turn.h"

namespace corvane {

class ShopItemConfig;
class ShopItemConfigPrice;

// The server's side of the player's stores and offers: what each holds now, how often each product was bought, and
// until when. It lives beside the account, since the client's model holds none of it and hears of it only by
// "StoreChanged".
struct PlayerStore {
    ResourceId Store;
    std::vector<StoreChangedEventResponse::StoreItem> Items;
    DateTime Expire;
    // An offer that sold out or expired; it opens again when its generation limit has room.
    bool Closed = false;
    // Offers opened so far, for an offer that has no generation limit and opens once.
    int32_t Opened = 0;
    // Assortments drawn so far, which with the account and the store seed the next one.
    int32_t Rolls = 0;

    static void Describe(Fields<PlayerStore>& f);
};

struct PlayerStores {
    std::vector<PlayerStore> Stores;

    static void Describe(Fields<PlayerStores>& f);
};

namespace Stores {

// Renews each generated store whose reset limit has turned, opens the offers that may open and closes those that
// expired. With `announce` what changed is pushed; without, it is kept only, for a fresh start, whose stores request
// brings all of it.
void Follow(Turn& turn, bool announce);
// When Follow has something to do next: the earliest expiry of an open offer.
DateTime NextTurn(Turn& turn);
// Pushes every store and offer as it is now.
void PushAll(Turn& turn);
// Pays the reroll price of a generated store and gives it a new assortment.
void Reroll(Turn& turn, ResourceId store);

// What count units of the product cost in that store before discounts; refuses a product that the store does not
// hold now or that is used up there. Null for no store.
Ptr<ShopItemConfigPrice> RequireInStore(Turn& turn, const ShopItemConfig& product, ResourceId store, int32_t count);
// Counts the purchase in the store: a generated store adds to the product's uses, an auto-reset shop renews after its
// last product, and an offer loses the product.
void Bought(Turn& turn, const ShopItemConfig& product, ResourceId store, int32_t count);

} // namespace Stores
} // namespace corvane
