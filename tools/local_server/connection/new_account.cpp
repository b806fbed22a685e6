/*
 * Builds the model that a new player starts with, and later keeps the player's rule records in
 * step with the content. MakeNewAccount first makes the arrays present, then fills them from
 * NewAccountConfig, and lets the wallet, the limits and the chest queues add their parts. It works
 * on a bare model without a Turn, so it pushes no events. FollowTheCalendar works on the account
 * of a turn and pushes an event for each rule it adds or replaces. Both make their records through
 * MakeServerRule, so an account just made has no differences to report while the content stays the
 * same.
 */
#include "local_server/connection/new_account.h"

#include "base/numbers.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/new_account_config.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/rules/rule_config.h"
#include "game/model/mechanics/rules/rule_manager.h"
#include "local_server/core/turn.h"
#include "local_server/economy/chests/chest_queues.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/economy/limits/limits.h"

namespace corvane {
namespace {

constexpr DateTime NoTime = TimeUtils::Epoch;

// The fold calls emplace on each argument in turn. An optional array added to the model later has
// to be named here too, or new accounts will lack it.
void MakeEmpty(ServerData& model) {
    const auto present = [](auto&... parts) { (parts.emplace(), ...); };
    present(model.items, model.currencies, model.generators, model.slots, model.quests, model.modes, model.rules,
            model.limits, model.counters, model.Chunks, model.carrier, model.technologies, model.tournament,
            model.chestQueues, model.chestOffers, model.amulets, model.gameBoards, model.syncGameEvents,
            model.dailyRewardGenerators, model.battlePasses, model.bonusShips, model.modifiers,
            model.changedModePoints);
    // These lie inside the carrier and the tournament, so they can only be made once the call
    // above has made those two.
    present(model.carrier->inventory, model.carrier->turrets, model.tournament->Ships);
    // The record is present even with no deletion pending, because the deletion handlers read it
    // with value(), which throws on an empty optional.
    model.accountDeletion = {.RestoreExpireTime = NoTime, .TicketId = 0};
}

// The nickname is the prefix followed by the uid, so uid 42 gives the prefix and then 42. The mask
// ~0 has every bit set. The last core reward is dated now and not at the epoch, so the time since
// it starts at the account's making.
ServerData::Player MakeProfile(const NewAccountConfig& config, int32_t uid, DateTime now) {
    return {
        .Level = config.Level,
        .Nickname = config.NicknamePrefix + std::to_string(uid),
        .DailyBonus = {{.next = NoTime, .reset = NoTime}},
        .Premium = NoTime,
        .CreateTime = now,
        .CoreLevel = config.CoreLevel,
        .LabLevel = 1, // The laboratory is counted from 1.
        .NotificationSettings = {{.From = config.NotifyFrom, .To = config.NotifyTo, .Mask = ~0}},
        .ChangeLocalTimeExpire = NoTime,
        .LastCoreRewardTime = now,
        .ShieldTime = NoTime,
    };
}

void AddItem(ServerData& model, const NewAccountConfig::Item& item, DateTime now) {
    // The size before the addition is the index of the first new record. With 4 items held it is
    // 4, and the slot gets the item at index 4. If the addition appended nothing, the size is
    // still 4 and the slot stays unfilled. A negative slot means that the item goes into none.
    const size_t first = model.items->size();
    Inventory::Add(model, *item.Config.Config(), item.Count, item.Level, now);
    if (item.Slot >= 0 && first < model.items->size())
        model.slots->push_back({item.Slot, (*model.items)[first].Id});
}

void AddPlatform(ServerData& model, const NewAccountConfig::Platform& platform) {
    auto& inventory = *model.carrier->inventory;
    // Ids count from 1 in the order of the config: the inventory holds 0 platforms before the
    // first, which gets id 1, and 2 before the third, which gets id 3. This keeps them distinct as
    // long as platforms are only appended.
    inventory.push_back({
        .persistentId = PlatformId(static_cast<int32_t>(inventory.size()) + 1),
        .geometryId = platform.Geometry,
        .statId = platform.Stats,
        .level = static_cast<int16_t>(platform.Level),
        .position = static_cast<int16_t>(platform.Stage),
        .turrets = std::vector<ResourceId>(),
    });
}

} // namespace

Ptr<ServerData::ServerRule> MakeServerRule(const RuleConfig& config) {
    const auto rule = Make<ServerData::ServerRule>();
    rule->resourceId = config.ToResourceId();
    rule->interval = {.begin = config.BeginTime, .end = config.EndTime};
    rule->offsets = {.beginOffset = RoundToInt(config.BeginOffset), .endOffset = RoundToInt(config.EndOffset)};
    rule->notificationOffset = RoundToInt(config.NotificationOffset);
    rule->period.period = config.Period;
    rule->period.customPeriod = RoundToInt(config.CustomPeriod);
    // The day lists are filled only for the period that uses them. For other periods both stay
    // unset, which also matters to the comparison in FollowTheCalendar.
    if (config.Period == TimeAccuracy::WeekDays)
        rule->period.weekDays = ServerData::Week{.days = config.WeekDays, .joinDays = config.JoinDays};
    if (config.Period == TimeAccuracy::YearDays) {
        ServerData::YearDays days{.joinDays = config.JoinDays};
        for (const YearDateRule& date : OrEmpty(config.YearDays))
            days.days->push_back({static_cast<uint8_t>(date.Month), static_cast<uint8_t>(date.Day)});
        rule->period.yearDays = std::move(days);
    }
    return rule;
}

// Walks the content's rules and not the player's, so a record whose rule is no longer in the
// content is left as it is.
void FollowTheCalendar(Turn& turn) {
    WireArray<Ptr<ServerData::ServerRule>>& records = turn.Me().Model().rules;
    if (!records)
        records.emplace();
    for (const RuleConfigLinkSafe& link : OrEmpty(RuleManagerConfig::Instance()->Rules)) {
        const Ptr<RuleConfig> config = link.Load();
        if (!config)
            continue;
        Ptr<ServerData::ServerRule> wanted = MakeServerRule(*config);
        auto held = std::ranges::find_if(*records, [&](const Ptr<ServerData::ServerRule>& record) {
            return record && record->resourceId == wanted->resourceId;
        });
        // The records are compared in their JSON form, so a difference in any field written there
        // counts as a change. A rule that matches is skipped, and a second call with the same
        // content pushes nothing.
        if (held != records->end() && ToPlainJson(*held) == ToPlainJson(wanted))
            continue;
        // A changed rule is replaced where it stands and keeps its place in the array, while a new
        // one goes to the end.
        if (held == records->end())
            records->push_back(wanted);
        else
            *held = wanted;
        RuleChangedEventResponse event;
        // The move gives the record up to the event, so it has to come after the record was put
        // into the player's rules.
        event.Data = std::move(wanted);
        turn.Me().Push(event);
    }
}

Ptr<ServerData> MakeNewAccount(int32_t uid, DateTime now) {
    const NewAccountConfig& config = *NewAccountConfig::Instance();
    const auto model = Make<ServerData>();
    // Must come first: the steps below dereference the model's arrays without checking them.
    MakeEmpty(*model);
    model->uid = PlayerId(uid);
    model->ts = now;
    model->player = MakeProfile(config, uid, now);
    for (const NewAccountConfig::Item& item : config.Items)
        AddItem(*model, item, now);
    for (const NewAccountConfig::Balance& balance : config.Currencies)
        model->currencies->push_back({balance.Currency, balance.Count});
    for (const NewAccountConfig::Platform& platform : config.Platforms)
        AddPlatform(*model, platform);
    Wallet::AddGenerators(*model, now);
    Limits::Refresh(*model, now);
    ChestQueues::Refresh(*model, now);
    // Appends without looking for an earlier record of the rule, which is enough because the array
    // was made empty above.
    for (const RuleConfigLinkSafe& rule : OrEmpty(RuleManagerConfig::Instance()->Rules))
        model->rules->push_back(MakeServerRule(*rule.Config()));
    return model;
}

} // namespace corvane
