/*
 * Lays out each chest queue as a timetable of two successive chests and keeps the player's copy
 * current. Timetables are computed from the configured steps and the day alone; RefreshOne stores
 * a new one when the old has run out, and RenewOne also tells the client. Functions that look for
 * a current chest renew first, so an ended timetable isn't mistaken for a closed queue. Offers
 * bought from a chest are kept in a separate list: RequireOffer reads it to refuse a second
 * purchase in the same chest period, which works only if RecordOffer is called after the purchase.
 */
#include "local_server/economy/chests/chest_queues.h"

#include "game/ground/connection/events/economy_events.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "local_server/core/follow_ups.h"

namespace corvane {
namespace {

// A queue has to be in the manager's list as well as enabled in its own config, so an id from a
// request that names no listed queue counts as closed.
bool IsEnabled(ResourceId queue) {
    for (const ChestQueueConfigLinkSafe& link : ChestQueueManagerConfig::Instance()->ChestQueues)
        if (link.Id().Id == queue.Id) {
            const Ptr<ChestQueueConfig> config = link.Load();
            return config && config->Enabled;
        }
    return false;
}

// The pointer leads into the model's vector and holds only until a record is added to it.
ChestQueue* RecordOf(ServerData& model, ResourceId queue) {
    for (ChestQueue& record : *model.chestQueues)
        if (record.Config == queue)
            return &record;
    return nullptr;
}

// The start is included and the expiry is not, so at the moment one chest ends the next is current
// and two never overlap.
const Chest* CurrentOf(const ChestQueue& record, DateTime now) {
    for (const Chest& chest : OrEmpty(record.Chests))
        if (chest.Start <= now && now < chest.Expire)
            return &chest;
    return nullptr;
}

// A record without chests gives the minimum time, so RefreshOne treats it as ended and replaces
// it.
DateTime LatestExpiry(const ChestQueue& record) {
    DateTime latest = DateTime::MinValue;
    for (const Chest& chest : OrEmpty(record.Chests))
        latest = std::max(latest, chest.Expire);
    return latest;
}

void Push(Turn& turn, const ChestQueue& record) {
    ChestChangedEventResponse event;
    event.Data = record;
    turn.Me().Push(event);
}

// Replaces a timetable that has ended; gives the record when it did.
ChestQueue* RefreshOne(ServerData& model, ResourceId queue, DateTime now) {
    ChestQueue* record = RecordOf(model, queue);
    // The last chest decides: while the second one is still to come or running, the timetable
    // stays, even though the first is over.
    if (record && LatestExpiry(*record) > now)
        return nullptr;
    // If the config gives no timetable, an old record is left as it is.
    std::optional<ChestQueue> fresh = ChestQueues::Timetable(queue, now);
    if (!fresh)
        return nullptr;
    if (record)
        *record = std::move(*fresh);
    else
        record = &model.chestQueues->emplace_back(std::move(*fresh));
    // In the case of a new record, the pointer is the one that emplace_back gave, so it is valid
    // after the vector has grown.
    return record;
}

// Tells whether a new timetable was pushed, so that Resend doesn't send the same one twice.
bool RenewOne(Turn& turn, ResourceId queue) {
    const ChestQueue* record = RefreshOne(turn.Me().Model(), queue, turn.Now);
    if (record)
        Push(turn, *record);
    return record != nullptr;
}

// The reference leads into the stored timetable and is good only until that queue's record is
// replaced or the list of records grows.
const Chest& RequireCurrent(Turn& turn, ResourceId queue) {
    Require(IsEnabled(queue), "The chest queue is not open");
    RenewOne(turn, queue);
    const ChestQueue* record = RecordOf(turn.Me().Model(), queue);
    const Chest* current = record ? CurrentOf(*record, turn.Now) : nullptr;
    Require(current != nullptr, "The chest queue has no current chest");
    return *current;
}

// A new record starts with an empty list and not an absent one, because RecordOffer dereferences
// Items.
ChestOffers& OffersOf(ServerData& model, ResourceId queue) {
    for (ChestOffers& record : *model.chestOffers)
        if (record.Config == queue)
            return record;
    return model.chestOffers->emplace_back(ChestOffers{queue, std::vector<ChestOfferItem>()});
}

} // namespace

std::optional<ChestQueue> ChestQueues::Timetable(ResourceId queue, DateTime now) {
    const Ptr<ChestQueueConfig> config = ConfigId<ChestQueueConfig>(queue.Id).Load();
    if (!config || !config->Enabled)
        return std::nullopt;
    std::vector<const ChestQueueItem*> steps;
    int64_t cycleDays = 0;
    // Steps shorter than a day or without a chest are left out. Each step kept therefore adds at
    // least 1 to cycleDays, which makes the modulo below valid.
    for (const ChestQueueItem& step : config->StartChestQueue)
        if (step.DurationDays >= 1 && step.ChestConfig) {
            steps.push_back(&step);
            cycleDays += step.DurationDays;
        }
    if (steps.empty())
        return std::nullopt;

    // Days are counted from the epoch and nothing of the player enters, so all players see the
    // same chest on the same day.
    const int64_t today = (now - TimeUtils::Epoch).Ticks() / TimeSpan::TicksPerDay;
    int64_t intoCycle = today % cycleDays;
    size_t index = 0;
    // With steps of 3, 2 and 4 days and day 20005, the cycle of 9 leaves 7; taking off 3 and 2
    // leaves 2 days into the third step, which began on day 20003. The remainder is below the sum
    // of the steps, so the index stays in range.
    while (intoCycle >= steps[index]->DurationDays)
        intoCycle -= steps[index++]->DurationDays;
    DateTime start = TimeUtils::Epoch + TimeSpan::FromTicks((today - intoCycle) * TimeSpan::TicksPerDay);

    ChestQueue record{queue, std::vector<Chest>()};
    // The index wraps round, so the first step follows the last; with a single step both entries
    // hold the same chest. In the example above, the entries cover days 20003 to 20007 and 20007
    // to 20010.
    for (int entry = 0; entry < 2; ++entry, index = (index + 1) % steps.size()) {
        const ChestQueueItem& step = *steps[index];
        const DateTime expire = start + TimeSpan::FromTicks(step.DurationDays * TimeSpan::TicksPerDay);
        record.Chests->push_back(
            {ResourceId(step.ChestConfig.Id().Id), start, expire, ResourceId(step.OfferCollectionConfig.Id().Id)});
        start = expire;
    }
    return record;
}

// Works on a bare model without a turn, so the client isn't told; Renew does the same work and
// pushes what changed.
void ChestQueues::Refresh(ServerData& model, DateTime now) {
    for (const ChestQueueConfigLinkSafe& link : ChestQueueManagerConfig::Instance()->ChestQueues)
        if (IsEnabled(ResourceId(link.Id().Id)))
            RefreshOne(model, ResourceId(link.Id().Id), now);
}

void ChestQueues::Renew(Turn& turn) {
    for (const ChestQueueConfigLinkSafe& link : ChestQueueManagerConfig::Instance()->ChestQueues)
        if (IsEnabled(ResourceId(link.Id().Id)))
            RenewOne(turn, ResourceId(link.Id().Id));
}

void ChestQueues::Resend(Turn& turn, const std::vector<ResourceId>& queues) {
    for (const ResourceId queue : queues) {
        // A renewed timetable has already been pushed by RenewOne, so only an unchanged one still
        // needs sending.
        if (!IsEnabled(queue) || RenewOne(turn, queue))
            continue;
        if (const ChestQueue* record = RecordOf(turn.Me().Model(), queue))
            Push(turn, *record);
    }
}

// The box may be in the current chest of any open queue, so the search ends at the first match and
// refuses only after all have been tried.
void ChestQueues::RequireCurrentBox(Turn& turn, const LootBoxConfig& box) {
    for (const ChestQueueConfigLinkSafe& link : ChestQueueManagerConfig::Instance()->ChestQueues) {
        const ResourceId queue(link.Id().Id);
        if (!IsEnabled(queue))
            continue;
        RenewOne(turn, queue);
        const ChestQueue* record = RecordOf(turn.Me().Model(), queue);
        const Chest* current = record ? CurrentOf(*record, turn.Now) : nullptr;
        const Ptr<ChestConfig> chest = current ? ConfigId<ChestConfig>(current->Config.Id).Load() : nullptr;
        if (chest && chest->LootBoxConfig.Id().Id == box.ConfigId())
            return;
    }
    throw Refusal("No current chest holds the box");
}

// The reference to the current chest stays good throughout: OffersOf may add a record, but to the
// list of offers and not to the timetables.
void ChestQueues::RequireOffer(Turn& turn, ResourceId queue, const ShopItemConfig& product) {
    const Chest& current = RequireCurrent(turn, queue);
    const Ptr<ChestOfferCollectionConfig> collection = ConfigId<ChestOfferCollectionConfig>(current.Offers.Id).Load();
    Require(collection != nullptr, "The current chest offers nothing");
    bool offered = false;
    for (const Ptr<ChestOfferCollectionItem>& item : OrEmpty(collection->OfferShopItems))
        offered = offered || (item && item->ShopItem.Id().Id == product.ConfigId());
    Require(offered, "The current chest does not offer the product");
    // Only a purchase since the current chest began counts. If the chest started on day 20003, a
    // purchase on day 20001 doesn't stand in the way, while one on day 20004 does.
    for (const ChestOfferItem& bought : OrEmpty(OffersOf(turn.Me().Model(), queue).Items))
        Require(bought.ShopItem != product.ToResourceId() || bought.Time < current.Start,
                "The chest offer was bought in this chest period");
}

void ChestQueues::RecordOffer(Turn& turn, ResourceId queue, const ShopItemConfig& product) {
    ChestOffers& record = OffersOf(turn.Me().Model(), queue);
    bool stored = false;
    // A product keeps one entry, whose time is overwritten: RequireOffer needs only the latest
    // purchase, and the list doesn't grow with repeated ones.
    for (ChestOfferItem& bought : *record.Items)
        if (bought.ShopItem == product.ToResourceId()) {
            bought.Time = turn.Now;
            stored = true;
        }
    if (!stored)
        record.Items->push_back({product.ToResourceId(), turn.Now});
    ChestOffersChangedEventResponse event;
    event.ChestOffers = record;
    turn.Me().Push(event);
}

namespace {

// At a sign-in only, after what a period's turn repeats: while the player plays, the client asks for a new timetable
// when the last one ends.
const FollowUp followUp("chest queues", 700, {Moment::SignIn},
                        [](Turn& turn, const Occasion&) { ChestQueues::Renew(turn); });

} // namespace
} // namespace corvane
