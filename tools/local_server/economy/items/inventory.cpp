/*
 * Adds, takes and counts the player's items, and teaches the reward system to grant items and
 * ships. Rewards go through GrantPieces to Inventory::Grant, which cuts the amount to the config's
 * cap, writes the records and pushes them; Take is the way back. For an item tied to a game event,
 * the event time of a record is the start of the run it belongs to, and RunOf supplies the current
 * start that Grant and Take compare it with. Records refer to their slots by id, so a used-up
 * record has to leave its slots before it is dropped.
 */
#include "local_server/economy/items/inventory.h"

#include "game/ground/connection/events/economy_events.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/rules/rule_data.h"
#include "local_server/core/grant.h"
#include "local_server/economy/bonuses/battle_passes.h"
#include "local_server/quests/quests.h"

#include <algorithm>

namespace corvane {
namespace {

// Refuses an unknown config here, so callers can use the result without a null check.
Ptr<ItemConfig> LoadItem(ResourceId config) {
    Ptr<ItemConfig> item = ConfigId<ItemConfig>(config.Id).Load();
    Require(item != nullptr, "There is no such item");
    return item;
}

// One above the highest id held: 3 and 7 give 8, and an empty list gives 1, which keeps 0 free to
// mean an empty slot.
ItemId NextId(const ServerData& model) {
    int64_t last = 0;
    for (const ServerData::Item& item : OrEmpty(model.items))
        last = std::max(last, item.Id.Id);
    return ItemId(last + 1);
}

// The start of the current run of the item's game event, in whole seconds as the wire carries them; none for an item
// of no event. The client shows an event's item only in the run that it names, so none is granted between runs.
std::optional<DateTime> RunOf(Turn& turn, const ItemConfig& config) {
    for (const auto& entry : ItemManagerConfig::Instance()->GameEventItems) {
        // The first entry that names the item decides; later entries for the same item are not
        // looked at.
        if (!entry || entry->Item != config.ToResourceId())
            continue;
        const Ptr<AbstractGameEventConfig> event = entry->GameEvent.Load();
        Require(event != nullptr, "There is no such game event");
        for (const Ptr<ServerData::ServerRule>& rule : OrEmpty(turn.Me().Model().rules)) {
            if (!rule || rule->resourceId != ResourceId(event->ActiveRule.ConfigId()))
                continue;
            RuleSwitchTime switches;
            RulePeriod period;
            Require(RuleData::CalcActive(switches, period, *rule, turn.Now) == RuleState::Active,
                    "The item's game event is not running");
            // InRun compares this with the stored event time by ==, so the start has to come out
            // the same on every call. Going through whole seconds drops any fraction that would
            // break the match.
            return TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(period.ActiveInterval.Start));
        }
        // Reached when the player's model has no rule record for the event.
        throw Refusal("The item's game event is not running");
    }
    return std::nullopt;
}

// Pieces of an earlier run of their game event are out of the player's sight: they are neither owned nor counted.
bool InRun(const ServerData::Item& item, const std::optional<DateTime>& run) {
    return !run || item.EventTime == *run;
}

// Without a run every record of the config counts, since InRun then accepts them all.
int32_t Held(const ServerData& model, ResourceId config, const std::optional<DateTime>& run) {
    int32_t sum = 0;
    for (const ServerData::Item& item : OrEmpty(model.items))
        if (item.Config == config && InRun(item, run))
            sum += item.Count;
    return sum;
}

// Single overrides Max, so a single item with a Max of 50 still has a cap of 1. A Max of 0 or
// below means no cap.
int32_t CapOf(const ItemConfig& config) {
    if (config.Single)
        return 1;
    return config.Max < 1 ? ItemConfig::NoCap : config.Max;
}

void PushItem(Turn& turn, const ServerData::Item& item, int32_t delta) {
    ItemChangedEventResponse event;
    event.Data = ItemChangedEventResponse::ItemChangedData{
        .Config = item.Config,
        .Count = item.Count,
        .CountDelta = delta,
        .EventTime = item.EventTime,
        .Experience = item.Experience,
        .ExperienceDelta = 0,
        .Id = item.Id,
        .Level = item.Level,
        .LevelShift = item.LevelShift,
        .Rank = item.Rank,
    };
    turn.Me().Push(event);
    // Runs after the event is queued, so whatever the battle passes do in response follows the
    // item's own change.
    BattlePasses::ItemChanged(turn, item.Config);
}

// Empties every slot that holds the item.
void Unslot(Turn& turn, ItemId id) {
    for (ServerData::Slot& slot : *turn.Me().Model().slots) {
        if (slot.item != id)
            continue;
        slot.item = ItemId();
        SlotChangedEventResponse event;
        event.Data = slot;
        turn.Me().Push(event);
    }
}

// The pieces that a reward adds, at the reward's level. The record names the newest piece of the config.
void GrantPieces(Grant::Context& context, ResourceId config, int64_t count, int32_t level) {
    // Grant may add less than was asked, so the record reports the measured difference: with a cap
    // of 10 and 8 held, a reward of 5 gives a CountDelta of 2. The clamp turns a reward count of 0
    // into one piece, as Grant refuses anything below 1.
    const int32_t before = Inventory::Count(context.Turn.Me().Model(), config);
    Inventory::Grant(context.Turn, config, static_cast<int32_t>(std::clamp<int64_t>(count, 1, INT32_MAX)),
                     std::max(level, 1));
    auto record = Make<ItemRewardResponse>();
    record->Config = config;
    record->CountDelta = Inventory::Count(context.Turn.Me().Model(), config) - before;
    // New records are appended, so the last match is the newest. If the cap let nothing in, this
    // is a piece that was already held.
    for (const ServerData::Item& item : OrEmpty(context.Turn.Me().Model().items))
        if (item.Config == config)
            record->Id = item.Id;
    context.Add(record);
}

// As the client judges it: the extra of the first entry that holds.
int32_t VipExtra(Turn& turn, const RewardItemVip& reward) {
    for (const Ptr<ItemVipRewardEntry>& entry : reward.VipRewards)
        if (entry && Grant::Holds(turn, entry->Condition.Get()))
            return entry->VipCount;
    return 0;
}

// An item that can be owned once stands aside while a piece of it is held, as does any ship.
bool SingleHeld(Grant::Context& context, const RewardItem& reward) {
    return LoadItem(reward.Config)->Single && Inventory::Count(context.Turn.Me().Model(), reward.Config) > 0;
}

const Grant::Kind<RewardItem>
    items([](Grant::Context& context,
             const RewardItem& reward) { GrantPieces(context, reward.Config, reward.Count, reward.Level); },
          SingleHeld);
const Grant::Kind<RewardItemVip> vipItems(
    [](Grant::Context& context, const RewardItemVip& reward) {
        // Added in 64 bits, so a large count plus the extra reaches the clamp in GrantPieces
        // without overflowing.
        GrantPieces(context, reward.Config, int64_t{reward.Count} + VipExtra(context.Turn, reward), reward.Level);
    },
    SingleHeld);
const Grant::Kind<RewardShip> ships(
    [](Grant::Context& context, const RewardShip& reward) { GrantPieces(context, reward.Config, 1, reward.Level); },
    [](Grant::Context& context, const RewardShip& reward) {
        return Inventory::Count(context.Turn.Me().Model(), reward.Config) > 0;
    });

} // namespace

ServerData::Item Inventory::MakeItem(const ItemConfig& config, ItemId id, int32_t count, int32_t level, DateTime now) {
    return {.Config = config.ToResourceId(),
            .Rank = config.GetMinRankForLevel(level),
            .Level = level,
            .Id = id,
            .Count = count,
            .EventTime = now};
}

// The cap applies to this call alone, as pieces already in the model are not looked at. With a cap
// of 5 and a count of 8, a stacking config gets one record of 5 and any other gets five records of
// 1. NextId runs again for each record, so their ids differ.
void Inventory::Add(ServerData& model, const ItemConfig& config, int32_t count, int32_t level, DateTime now) {
    const int32_t pieces = config.Stacking ? 1 : std::min(count, CapOf(config));
    for (int32_t i = 0; i < pieces; ++i)
        model.items->push_back(
            MakeItem(config, NextId(model), config.Stacking ? std::min(count, CapOf(config)) : 1, level, now));
}

void Inventory::Push(Turn& turn, const ServerData::Item& item, int32_t delta) {
    PushItem(turn, item, delta);
}

// Sums the records whatever their event time; Held is the sum that can be limited to a run.
int32_t Inventory::Count(const ServerData& model, ResourceId config) {
    int32_t sum = 0;
    for (const ServerData::Item& item : OrEmpty(model.items))
        if (item.Config == config)
            sum += item.Count;
    return sum;
}

void Inventory::Grant(Turn& turn, ResourceId config, int32_t count, int32_t level) {
    Require(count >= 1, "Nothing to grant");
    const Ptr<ItemConfig> item = LoadItem(config);
    // Refuses an event's item between runs, before anything has changed.
    const std::optional<DateTime> run = RunOf(turn, *item);
    // Otherwise the time of its last change.
    const DateTime eventTime = run.value_or(turn.Now);
    ServerData& model = turn.Me().Model();
    std::vector<ServerData::Item>& items = *model.items;
    if (item->Stacking) {
        const auto found = std::ranges::find(items, config, &ServerData::Item::Config);
        if (found != items.end()) {
            // What is left of an earlier run of its event does not carry over.
            const int32_t held = !run || found->EventTime == *run ? found->Count : 0;
            // With a cap of 100 and 95 held, a grant of 20 adds 5.
            const int32_t added = std::min<int64_t>(count, int64_t{CapOf(*item)} - held);
            if (added <= 0)
                return; // Already at the cap: nothing is doubled.
            // Written as a sum and not as an increment, so leftovers of an earlier run vanish: 7
            // left over and 3 granted make 3. The stack keeps its level and rank; the level
            // argument matters for new records only.
            found->Count = held + added;
            found->EventTime = eventTime;
            PushItem(turn, *found, added);
            Quests::CountItems(turn, *item, found->Rank, added);
            return;
        }
    }
    // Reached by configs that do not stack, and by a stacking one that has no record yet.
    const int32_t added = std::min<int64_t>(count, int64_t{CapOf(*item)} - Held(model, config, run));
    if (added <= 0)
        return;
    const int32_t pieces = item->Stacking ? 1 : added;
    for (int32_t i = 0; i < pieces; ++i) {
        items.push_back(MakeItem(*item, NextId(model), item->Stacking ? added : 1, level, eventTime));
        PushItem(turn, items.back(), items.back().Count);
    }
    // Told once with the total, although every new piece has pushed its own event.
    Quests::CountItems(turn, *item, item->GetMinRankForLevel(level), added);
}

void Inventory::Take(Turn& turn, ResourceId config, int32_t count) {
    Require(count >= 1, "Nothing to take");
    const std::optional<DateTime> run = RunOf(turn, *LoadItem(config));
    ServerData& model = turn.Me().Model();
    // The whole amount is checked before the first piece is touched, so a refusal cannot leave a
    // part taken.
    Require(Held(model, config, run) >= count, "The player does not own that many");
    std::vector<ServerData::Item>& items = *model.items;
    // The newest pieces go first.
    for (auto item = items.rbegin(); item != items.rend() && count > 0; ++item) {
        if (item->Config != config || !InRun(*item, run))
            continue;
        const int32_t taken = std::min(count, item->Count);
        item->Count -= taken;
        count -= taken;
        // An event's item keeps its run start; stamping it with now would put the rest of it
        // outside the run.
        if (!run)
            item->EventTime = turn.Now;
        // Pushed while the record still exists, so the client receives the count of 0.
        PushItem(turn, *item, -taken);
        if (item->Count == 0)
            Unslot(turn, item->Id);
    }
    // Erasing waits until the loop is over, because removing a record inside it would invalidate
    // the iterator.
    std::erase_if(items, [](const ServerData::Item& item) { return item.Count <= 0; });
}

} // namespace corvane
