/*
 * Keeps what each store and offer holds for an account: it draws the goods, follows the periods,
 * and checks and records purchases. The state is one PlayerStores value, which is loaded from the
 * server's store as a copy, changed in memory and lost unless Save writes it back. FollowAll is
 * the shared step that brings this copy up to date; listing, rerolling and buying all run it
 * first. A purchase calls RequireInStore before the payment and Bought after it, in the same turn.
 * A regular store takes its end from its reset limit's record, so the limits must be renewed
 * before the stores.
 */
#include "local_server/economy/stores/stores.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/serialization/wire_fields.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/offers/offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/store_data.h"
#include "local_server/core/follow_ups.h"
#include "local_server/core/grant.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/economy/shop/prices.h"

#include <algorithm>

namespace corvane {

// These names are the keys of the saved JSON, so a renamed one no longer matches what accounts
// have stored.
void PlayerStore::Describe(Fields<PlayerStore>& f) {
    f("Store", &PlayerStore::Store);
    f("Items", &PlayerStore::Items);
    f("Expire", &PlayerStore::Expire);
    f("Closed", &PlayerStore::Closed);
    f("Opened", &PlayerStore::Opened);
    f("Rolls", &PlayerStore::Rolls);
}

void PlayerStores::Describe(Fields<PlayerStores>& f) {
    f("Stores", &PlayerStores::Stores);
}

namespace {
// Kept only in the server's own store, in the plain JSON form.
const WireTypes types = {"LocalServer.", Wire<PlayerStore>(NoTypeId), Wire<PlayerStores>(NoTypeId)};
} // namespace

namespace Stores {
namespace {

using Items = std::vector<StoreChangedEventResponse::StoreItem>;

DateTime Never() {
    return Limits::Never();
}

// What a closed offer is sent with, so that it reads as over.
DateTime Over() {
    return TimeUtils::FromUnixTime(0);
}

// Links that do not load are left out. The order of the manager's list is kept and is the order in
// which stores are followed and pushed.
std::vector<Ptr<AbstractStoreConfig>> Configs() {
    std::vector<Ptr<AbstractStoreConfig>> configs;
    for (const AbstractStoreConfigLink& link : OrEmpty(OfferManagerConfig::Instance()->Stores))
        if (const Ptr<AbstractStoreConfig> config = link.Load())
            configs.push_back(config);
    return configs;
}

// An account with nothing saved starts without stores. Each call parses a separate copy, so two
// copies changed side by side would overwrite each other on Save.
PlayerStores Load(Turn& turn) {
    const std::string text = turn.Store().Stores(turn.Me().Uid());
    return text.empty() ? PlayerStores{} : FromPlainJson<PlayerStores>(text);
}

void Save(Turn& turn, const PlayerStores& stores) {
    turn.Store().SetStores(turn.Me().Uid(), ToPlainJson(stores));
}

// The pointer leads into the list and may be stale once Renew has appended a store.
PlayerStore* Find(PlayerStores& stores, ResourceId store) {
    const auto found = std::ranges::find(stores.Stores, store, &PlayerStore::Store);
    return found == stores.Stores.end() ? nullptr : &*found;
}

// A condition that the server cannot judge yet does not hold: its store, offer or product stays closed, as a quest
// stays back, where a refusal would end every request that follows the stores, the login among them.
bool Holds(Turn& turn, const Ptr<Condition>& condition) {
    if (!condition)
        return true;
    // Only a Refusal is turned into "does not hold"; any other exception goes on to the caller.
    try {
        return Grant::Holds(turn, condition.Get());
    } catch (const Refusal& refusal) {
        Log::Info("[Server] A condition of the stores is not judged: {0}", refusal.what());
        return false;
    }
}

// Asked when a player buys or rerolls, not by FollowAll: a store whose condition fails can still
// get an assortment, but sells nothing from it.
bool IsOpen(Turn& turn, const AbstractStoreConfig& config) {
    return config.Enabled && Holds(turn, config.Condition) && Holds(turn, config.ShowCondition);
}

// A product that does not load never qualifies, which is why the draws below may use Item.Load()
// without a test.
bool Qualifies(Turn& turn, const AbstractStoreItemInfo& info) {
    const Ptr<ShopItemConfig> product = info.Item.Load();
    return product && product->Enabled && Holds(turn, info.Condition) &&
           (!info.CheckShopItemCondition || Holds(turn, product->Condition));
}

// An assortment is drawn from the account, the store and the number of assortments that it has had, never from the
// wall clock: an account that goes the same way sees the same goods in the same order on every run, and each new
// period, reroll or renewal still brings a new draw.
uint64_t RollSeed(Turn& turn, PlayerStores& stores, const AbstractStoreConfig& config) {
    // The count before the draw goes into the seed, 0 for a store without a record. Renew raises
    // it afterwards, so the seed must be taken before Renew changes the record.
    const PlayerStore* record = Find(stores, config.ToResourceId());
    const auto rolls = static_cast<uint64_t>(record ? record->Rolls : 0);
    // Each part is multiplied by its own factor before the XOR. With a plain XOR, store 4 on roll
    // 5 and store 5 on roll 4 would share a seed. The uid goes through 32 bits first, so that a
    // negative one does not fill the upper half. Changing a factor changes every later draw.
    return static_cast<uint64_t>(static_cast<uint32_t>(turn.Me().Uid())) * 0x9E3779B97F4A7C15ull ^
           static_cast<uint64_t>(config.ToResourceId().Id) * 0xC2B2AE3D27D4EB4Full ^ rolls * 0x165667B19E3779F9ull;
}

// Up to Max qualifying products of each block, drawn by weight without putting back.
Items Draw(Turn& turn, uint64_t seed, const std::optional<std::vector<std::optional<StoreBlockInfo>>>& blocks) {
    // The seeded generator serves Random::Current() while this object lives. The goods therefore
    // depend on the number and order of draws, and an extra one would shift all that follow.
    const ScopedRandom roll(seed);
    Items items;
    for (const std::optional<StoreBlockInfo>& block : OrEmpty(blocks)) {
        if (!block)
            continue;
        std::vector<const StoreItemInfo*> candidates;
        // A weight of 0 or less takes a product out of the draw.
        for (const std::optional<StoreItemInfo>& info : OrEmpty(block->Items))
            if (info && info->Weight > 0 && Qualifies(turn, *info))
                candidates.push_back(&*info);
        for (int32_t drawn = 0; drawn < block->Max && !candidates.empty(); ++drawn) {
            double total = 0;
            for (const StoreItemInfo* info : candidates)
                total += info->Weight;
            // A point on the summed weights picks the product. With weights 5, 3 and 2 and r at 6,
            // the first leaves 1 and the second brings it below 0, so the second is drawn.
            double r = Random::Current().NextDouble() * total;
            // The last candidate stands ready in case rounding leaves r at 0 or above after all
            // weights.
            size_t pick = candidates.size() - 1;
            for (size_t i = 0; i < candidates.size(); ++i)
                if ((r -= candidates[i]->Weight) < 0) {
                    pick = i;
                    break;
                }
            items.push_back({.Item = candidates[pick]->Item.Load()->ToResourceId()});
            // What was drawn leaves the pool, so the total is summed anew for the next one. A
            // block with fewer candidates than Max simply gives fewer.
            candidates.erase(candidates.begin() + static_cast<ptrdiff_t>(pick));
        }
    }
    return items;
}

template <class Info>
void PickOne(Turn& turn, const std::optional<std::vector<std::optional<Info>>>& infos, Items& items) {
    // Picks with equal chances, from the generator that the caller has seeded. With no candidate
    // it adds nothing and uses no random number.
    std::vector<const Info*> candidates;
    for (const std::optional<Info>& info : OrEmpty(infos))
        if (info && Qualifies(turn, *info))
            candidates.push_back(&*info);
    if (candidates.empty())
        return;
    const Info* pick = candidates[Random::Current().Range(0, static_cast<int>(candidates.size()))];
    items.push_back({.Item = pick->Item.Load()->ToResourceId()});
}

// One product a slot, or one ship.
Items OfferItems(Turn& turn, uint64_t seed, const OfferStoreConfig& config) {
    // An offer config of neither kind gives an empty list, which FollowOffer takes as a reason not
    // to open it.
    const ScopedRandom roll(seed);
    Items items;
    if (const auto* multi = dynamic_cast<const MultiOfferStoreConfig*>(&config)) {
        for (const std::optional<OfferStoreBlockInfo>& slot : OrEmpty(multi->Slots))
            if (slot)
                PickOne(turn, slot->Items, items);
    } else if (const auto* ships = dynamic_cast<const ShipOfferStoreConfig*>(&config)) {
        if (ships->ShipItems)
            PickOne(turn, ships->ShipItems->Ships, items);
    }
    return items;
}

// Only reads the limit's record and does not create one. Until the limit has a record the store
// has no end.
DateTime ResetExpire(Turn& turn, const LimitedStoreConfig& config) {
    for (const ServerData::Limit& limit : OrEmpty(turn.Me().Model().limits))
        if (limit.config == ResourceId(config.ResetLimitConfig.ConfigId()))
            return limit.expire;
    return Never();
}

// A closed store is sent with its old items and an end in the past; the record keeps its real
// Expire.
void Push(Turn& turn, const PlayerStore& store) {
    StoreChangedEventResponse event;
    event.Data = StoreChangedEventResponse::EventData{
        .Expire = store.Closed ? Over() : store.Expire, .Items = store.Items, .Store = store.Store};
    turn.Me().Push(event);
}

// Puts a new assortment into the store's record, creating it if needed, and pushes it. Replacing
// the items also drops their usage counts. The result is a reference into the list, good until
// another store is appended.
PlayerStore& Renew(Turn& turn, PlayerStores& stores, const AbstractStoreConfig& config, Items items, DateTime expire) {
    PlayerStore* record = Find(stores, config.ToResourceId());
    if (!record)
        record = &stores.Stores.emplace_back(PlayerStore{.Store = config.ToResourceId()});
    record->Items = std::move(items);
    ++record->Rolls;
    record->Expire = expire;
    record->Closed = false;
    Push(turn, *record);
    return *record;
}

// Without a counting limit an offer opens once per account, as Opened never goes back to 0. With
// one, the limit decides how often. Condition and ShowCondition are not asked here; IsOpen judges
// them at the purchase.
bool MayOpen(Turn& turn, const OfferStoreConfig& config, const PlayerStore* record) {
    if (!config.Enabled)
        return false;
    for (const Ptr<Condition>& condition : OrEmpty(config.GenerateConditions))
        if (!Holds(turn, condition))
            return false;
    if (!config.CountGenerateLimitConfig)
        return !record || record->Opened == 0;
    LimitCondition room;
    room.LimitConfig = config.CountGenerateLimitConfig;
    return Limits::Check(turn, &room);
}

void FollowOffer(Turn& turn, PlayerStores& stores, const OfferStoreConfig& config) {
    PlayerStore* record = Find(stores, config.ToResourceId());
    // An offer that has run out is closed first and may open again in the same call, in which case
    // the client gets both events, the closing one first.
    if (record && !record->Closed && turn.Now >= record->Expire) {
        record->Closed = true;
        Push(turn, *record);
    }
    if ((record && !record->Closed) || !MayOpen(turn, config, record))
        return;
    // If nothing qualifies, neither Rolls nor Opened nor the limit moves, so the offer is tried
    // again with the same seed at the next follow.
    Items items = OfferItems(turn, RollSeed(turn, stores, config), config);
    if (items.empty())
        return;
    const DateTime expire =
        config.OfferForever ? Never() : turn.Now + TimeSpan::FromSeconds(static_cast<double>(config.OfferDuration));
    PlayerStore& opened = Renew(turn, stores, config, std::move(items), expire);
    // Both counters rise only after the offer has really opened, since MayOpen reads them to
    // decide about the next one.
    ++opened.Opened;
    if (config.CountGenerateLimitConfig)
        Limits::Raise(turn, ResourceId(config.CountGenerateLimitConfig.ConfigId()), 1);
}

void FollowAll(Turn& turn, PlayerStores& stores) {
    for (const Ptr<AbstractStoreConfig>& config : Configs()) {
        const PlayerStore* record = Find(stores, config->ToResourceId());
        if (const auto* store = dynamic_cast<const StoreConfig*>(config.Get())) {
            const DateTime expire = ResetExpire(turn, *store);
            // The store's end is a copy of its reset limit's end, and any difference means that
            // the limit has started again. If the limit moves from Monday 00:00 to Tuesday 00:00,
            // the record still says Monday and the goods are drawn anew.
            if (!record || record->Expire != expire)
                Renew(turn, stores, *store, Draw(turn, RollSeed(turn, stores, *store), store->Blocks), expire);
        } else if (const auto* shop = dynamic_cast<const AutoResetShopConfig*>(config.Get())) {
            // Only the first assortment is made here; later ones come from Bought, once every
            // product has been bought.
            if (!record)
                Renew(turn, stores, *shop, Draw(turn, RollSeed(turn, stores, *shop), shop->Blocks), Never());
        } else if (const auto* offer = dynamic_cast<const OfferStoreConfig*>(config.Get())) {
            FollowOffer(turn, stores, *offer);
        }
    }
}

// Gives the entry inside the record, so that callers can change its usage in place. Replacing or
// erasing items ends the reference.
StoreChangedEventResponse::StoreItem& RequireItem(PlayerStore* record, const ShopItemConfig& product) {
    Require(record != nullptr && !record->Closed, "The store holds nothing now");
    const auto found =
        std::ranges::find(record->Items, product.ToResourceId(), &StoreChangedEventResponse::StoreItem::Item);
    Require(found != record->Items.end(), "The store does not hold the product");
    return *found;
}

} // namespace

void Follow(Turn& turn, bool announce) {
    PlayerStores stores = Load(turn);
    // Without an announcement the pushes are collected in this local list and vanish with it,
    // while the changed stores are still saved. The earlier holder is put back afterwards, so that
    // later pushes of the turn go where they went before.
    Turn::HeldPushes dropped;
    Turn::HeldPushes* const before = announce ? nullptr : turn.Hold(&dropped);
    FollowAll(turn, stores);
    if (!announce)
        turn.Hold(before);
    Save(turn, stores);
}

DateTime NextTurn(Turn& turn) {
    DateTime next = DateTime::MaxValue;
    // Only open offers have an end of their own to wait for. Regular stores move with their reset
    // limits, which report their next turn themselves.
    for (const PlayerStore& store : Load(turn).Stores)
        if (!store.Closed && ResourceSystem::Load<OfferStoreConfig>(store.Store.Id))
            next = std::min(next, store.Expire);
    return next;
}

// Sends every configured store that has a record, changed or not. One that FollowAll has just
// renewed is therefore sent twice, with the same content.
void PushAll(Turn& turn) {
    PlayerStores stores = Load(turn);
    FollowAll(turn, stores);
    for (const Ptr<AbstractStoreConfig>& config : Configs())
        if (const PlayerStore* record = Find(stores, config->ToResourceId()))
            Push(turn, *record);
    Save(turn, stores);
}

void Reroll(Turn& turn, ResourceId id) {
    const Ptr<StoreConfig> config = ResourceSystem::Load<StoreConfig>(id.Id);
    Require(config != nullptr, "There is no such store");
    Require(IsOpen(turn, *config), "The store is closed");
    PlayerStores stores = Load(turn);
    // Brings the stores up to date before the payment. The copy is saved only at the end, so a
    // refusal on the way leaves the saved stores untouched.
    FollowAll(turn, stores);
    const auto& prices = OrEmpty(config->ResetPrices);
    if (!prices.empty()) {
        int32_t used = 0;
        for (const ServerData::Limit& limit : OrEmpty(turn.Me().Model().limits))
            if (limit.config == ResourceId(config->ResetPriceLimitConfig.ConfigId()))
                used = limit.count;
        // The number of rerolls so far picks the price, and the last price holds from then on.
        // With three prices, 0 uses picks the first, 2 the third, and 7 still the third. An empty
        // entry makes that reroll free.
        const Ptr<ShopItemConfigPrice>& price =
            prices[std::clamp<size_t>(static_cast<size_t>(std::max(used, 0)), 0, prices.size() - 1)];
        if (price) {
            Require(!price->CurrencyConfig.Load() || !price->CurrencyConfig.Load()->IsRealMoney,
                    "Real money is paid in the store");
            Prices::Pay(turn, *Prices::Real(turn, *price, 1), 1);
        }
    }
    // Counted after the payment, so this reroll pays the price of the old count and the next one
    // moves up.
    if (config->ResetPriceLimitConfig)
        Limits::Raise(turn, ResourceId(config->ResetPriceLimitConfig.ConfigId()), 1);
    // The end stays that of the reset limit. Any other date would look like a new period to
    // FollowAll and replace the goods again.
    Renew(turn, stores, *config, Draw(turn, RollSeed(turn, stores, *config), config->Blocks),
          ResetExpire(turn, *config));
    Save(turn, stores);
}

// Checks that the store sells count more of the product now and gives the price of one unit. No
// price means that no store is involved and the caller uses the product's own.
Ptr<ShopItemConfigPrice> RequireInStore(Turn& turn, const ShopItemConfig& product, ResourceId id, int32_t count) {
    if (!id.Valid() || product.BuyWithoutStore)
        return nullptr;
    const Ptr<AbstractStoreConfig> config = ResourceSystem::Load<AbstractStoreConfig>(id.Id);
    Require(config != nullptr, "There is no such store");
    Require(IsOpen(turn, *config), "The store is closed");
    // The followed state is saved before the checks, so that Bought later loads the same
    // assortment. The record is looked up only after FollowAll, which may move the list.
    PlayerStores stores = Load(turn);
    FollowAll(turn, stores);
    Save(turn, stores);
    PlayerStore* record = Find(stores, id);
    const StoreChangedEventResponse::StoreItem& item = RequireItem(record, product);
    const Ptr<ShopItemConfigPrice> price = product.Price ? product.Price : ShopItemConfigPrice::Free();
    if (const auto* store = dynamic_cast<const StoreConfig*>(config.Get())) {
        // Earlier purchases and this one are summed: with a maximum of 5 and 3 used, 2 more pass
        // and 3 are refused.
        Require(item.UsageCount + count <= store->MaxUsageOf(ConfigId<ShopItemConfig>(product.ConfigId())),
                "The product is used up in this store");
        const Ptr<CurrencyConfig> currency = price->CurrencyConfig.Load();
        if (currency && currency->IsRealMoney)
            return price;
        // The growth goes into a copy, because the price belongs to the shared config. It follows
        // the usage so far, so an unused product has a usage of 0.
        auto grown = Make<ShopItemConfigPrice>(*price);
        grown->Value = StoreItem::GrownPrice(price->Value, store->PriceMultiplier, item.UsageCount);
        return grown;
    }
    if (dynamic_cast<const AutoResetShopConfig*>(config.Get()))
        Require(item.UsageCount + count <= 1, "The product is used up in this store");
    else
        Require(turn.Now < record->Expire, "The offer is over");
    return price;
}

// Records a purchase that is already paid for. It loads what RequireInStore saved and does not
// follow the stores again, so the goods cannot change between the check and the record.
void Bought(Turn& turn, const ShopItemConfig& product, ResourceId id, int32_t count) {
    if (!id.Valid() || product.BuyWithoutStore)
        return;
    const Ptr<AbstractStoreConfig> config = ResourceSystem::Load<AbstractStoreConfig>(id.Id);
    PlayerStores stores = Load(turn);
    PlayerStore* record = Find(stores, id);
    StoreChangedEventResponse::StoreItem& item = RequireItem(record, product);
    if (const auto* shop = dynamic_cast<const AutoResetShopConfig*>(config.Get())) {
        item.UsageCount += count;
        // A purchase is not pushed, since the client counts it itself; the renewal after the last one is. The
        // renewal takes the update price of the currency that opens the products, no more than is held, so that
        // the products open again from what is left; the change goes out before the answer.
        if (std::ranges::all_of(record->Items, [](const auto& entry) { return entry.UsageCount > 0; })) {
            if (shop->UpdatePrice && shop->UpdatePrice->CurrencyConfig && shop->UpdatePrice->Value > 0) {
                const ResourceId currency(shop->UpdatePrice->CurrencyConfig.ConfigId());
                // With an update price of 100 and 30 held, 30 are taken; with nothing held the
                // wallet is left alone and the renewal still happens.
                const int32_t taken = std::min(shop->UpdatePrice->Value, Wallet::Count(turn, currency));
                if (taken > 0)
                    Wallet::Change(turn, currency, -taken);
            }
            // This replaces the record's items, so item must not be used after this line.
            Renew(turn, stores, *shop, Draw(turn, RollSeed(turn, stores, *shop), shop->Blocks), Never());
        }
    } else if (dynamic_cast<const OfferStoreConfig*>(config.Get())) {
        // A purchase takes its product out of the offer, and the last one closes it instead. An
        // offer of three shrinks to two, then to one, and the third purchase closes it with that
        // item still in the list.
        if (record->Items.size() == 1) {
            record->Closed = true;
        } else {
            // The position comes from the address of item within the vector. The erase ends that
            // reference, so only the record is used below.
            record->Items.erase(record->Items.begin() + (&item - record->Items.data()));
        }
        Push(turn, *record);
    } else {
        // A regular store keeps the product and only counts. RequireInStore reads this count for
        // both the maximum and the grown price.
        item.UsageCount += count;
    }
    Save(turn, stores);
}

namespace {

// After the limits: a store renews with its reset limit, and an offer closes at its expiry. A fresh mirror's stores
// request brings all of it, so a sign-in that does not resume keeps it only.
const FollowUp followUp(
    "stores", 300, {Moment::SignIn, Moment::PeriodTurn},
    [](Turn& turn, const Occasion& occasion) { Follow(turn, occasion.When != Moment::SignIn || occasion.Resumes); },
    NextTurn);

} // namespace
} // namespace Stores
} // namespace corvane
