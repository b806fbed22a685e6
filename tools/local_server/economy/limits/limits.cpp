/*
 * Counts how often a player has used each limit and starts the count again when its period ends.
 * The state is the list of limit records in the turn's model; Refresh brings the whole list up to
 * date, while the other calls work on single records, which Record creates on first need. Check
 * and Raise do not renew a record whose period is over: they rely on the follow-up at the end,
 * which runs Renew at sign-in and when a period turns. Announce sends a changed record to the
 * client, whereas Refresh and Record only change the model.
 */
#include "local_server/economy/limits/limits.h"

#include "base/log.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "local_server/core/folder_configs.h"
#include "local_server/core/follow_ups.h"

namespace corvane::Limits {
namespace {

// The ends of the date range are no times to shift.
DateTime Shift(DateTime time, int64_t seconds) {
    if (time == DateTime::MinValue || time == DateTime::MaxValue)
        return time;
    // A sum that falls outside the range of dates stops at its nearest end, so an early or late
    // time cannot give an invalid DateTime.
    return DateTime(std::clamp(time.Ticks() + seconds * TimeSpan::TicksPerSecond, int64_t{0}, DateTime::MaxTicks),
                    time.Kind());
}

bool Renews(LimitType type) {
    return type == LimitType::Day || type == LimitType::Week || type == LimitType::Month || type == LimitType::WeekDays;
}

// The pointer leads into the model's own list, so it holds only until another record is appended.
ServerData::Limit* Find(ServerData& model, ResourceId limit) {
    auto& records = model.limits.value();
    const auto found = std::ranges::find(records, limit, &ServerData::Limit::config);
    return found == records.end() ? nullptr : &*found;
}

ServerData::Limit Fresh(const LimitConfig& config, DateTime now, const ServerData::Player* player) {
    return {.config = config.ToResourceId(), .count = config.Start, .expire = ExpireOf(config, now, player)};
}

void Announce(Turn& turn, const ServerData::Limit& record) {
    LimitChangedEventResponse event;
    event.Data = record;
    turn.Me().Push(event);
}

// Gives the account's record and adds a fresh one when there is none, without telling the client.
// Only that creation tests the config: an unknown or disabled limit is refused there, while a
// record that exists is returned as it is. The reference is good until the next record is
// appended.
ServerData::Limit& Record(Turn& turn, ResourceId limit) {
    ServerData& model = turn.Me().Model();
    if (ServerData::Limit* record = Find(model, limit))
        return *record;
    const Ptr<LimitConfig> config = ConfigId<LimitConfig>(limit.Id).Load();
    Require(config && config->Enabled, "There is no such limit");
    return model.limits->emplace_back(Fresh(*config, turn.Now, model.player ? &*model.player : nullptr));
}

} // namespace

std::vector<Ptr<LimitConfig>> All() {
    std::vector<Ptr<LimitConfig>> limits = ConfigsIn<LimitConfig>(Folder);
    std::erase_if(limits, [](const Ptr<LimitConfig>& limit) { return !limit->Enabled; });
    return limits;
}

// Only the calendar periods end on their own; the others end when the server says so.
DateTime ExpireOf(const LimitConfig& config, DateTime now, const ServerData::Player* player) {
    if (!Renews(config.Type))
        return Never();
    // With local time, the period is worked out on the player's clock and its end is brought back
    // to UTC. With an offset of 7200 seconds, 23:00 UTC is 01:00 of the next local day, and an end
    // at the following local midnight is stored as 22:00 UTC.
    const int64_t offset =
        config.UseLocalTime && player ? int64_t{player->CurrentLocalTimeOffset} + player->RandomLocalTimeOffset : 0;
    const DateTime local = Shift(now, offset);
    const DateTime expire = config.GetDefaultExpire(local);
    // A day that a WeekDays limit leaves out: closed since its start.
    if (expire == DateTime::MinValue)
        return Shift(local.Date(), -offset);
    return expire == DateTime::MaxValue ? Never() : Shift(expire, -offset);
}

// A closed day is looked at again at the next midnight of the server; an hour's offset waits for the check after.
DateTime NextTurn(const ServerData& model, DateTime now) {
    // Takes the earliest end among the records. One whose end has passed counts as the next
    // midnight, so the result is later than now and the follow-up is not due again at once.
    // Without records the answer is never.
    DateTime next = Never();
    for (const ServerData::Limit& record : OrEmpty(model.limits))
        next = std::min(next, record.expire > now ? record.expire : now.Date().AddDays(1));
    return next;
}

// Compares every enabled config with the account's records. The result holds copies, so it stays
// usable while the model's list grows.
std::vector<ServerData::Limit> Refresh(ServerData& model, DateTime now) {
    std::vector<ServerData::Limit> changed;
    const ServerData::Player* player = model.player ? &*model.player : nullptr;
    for (const Ptr<LimitConfig>& config : All()) {
        ServerData::Limit* record = Find(model, config->ToResourceId());
        if (!record) {
            changed.push_back(model.limits->emplace_back(Fresh(*config, now, player)));
            continue;
        }
        // The end itself belongs to the next period: a record that expires at 00:00 is renewed at
        // exactly 00:00.
        if (now < record->expire)
            continue;
        const ServerData::Limit fresh = Fresh(*config, now, player);
        // Through the days that a WeekDays limit leaves out it stays closed, and nobody needs to hear that again.
        if (fresh.expire <= now && record->count == fresh.count && record->expire <= now)
            continue;
        *record = fresh;
        changed.push_back(fresh);
    }
    return changed;
}

void Renew(Turn& turn) {
    for (const ServerData::Limit& record : Refresh(turn.Me().Model(), turn.Now))
        Announce(turn, record);
}

void Raise(Turn& turn, ResourceId limit, int32_t count) {
    ServerData::Limit& record = Record(turn, limit);
    // The sum is made in 64 bits, so 2147483647 plus 1 stays at 2147483647 instead of overflowing.
    // A negative count gives uses back, down to 0.
    record.count = static_cast<int32_t>(std::clamp<int64_t>(int64_t{record.count} + count, 0, INT32_MAX));
    Announce(turn, record);
}

void RaiseResource(Turn& turn, ResourceId resource, int32_t count) {
    // Without this, a resource id of 0 would match every limit whose own resource id is 0 and
    // raise them all.
    if (resource.Id == 0)
        return;
    for (const Ptr<LimitConfig>& config : All())
        if (config->Resource.ConfigId() == resource.Id)
            Raise(turn, config->ToResourceId(), count);
}

void ResetGameplay(Turn& turn) {
    ServerData& model = turn.Me().Model();
    for (const Ptr<LimitConfig>& config : All()) {
        if (config->Type != LimitType::Gameplay)
            continue;
        ServerData::Limit& record = Record(turn, config->ToResourceId());
        // Only the count decides here. A record that was just created already stands at Start, so
        // it is not announced.
        if (record.count == config->Start)
            continue;
        record = Fresh(*config, turn.Now, model.player ? &*model.player : nullptr);
        Announce(turn, record);
    }
}

void Reset(Turn& turn, ResourceId limit) {
    // Record comes first because it refuses a limit that does not exist. If it had to create the
    // record, the comparison below finds nothing to change and no event goes out.
    ServerData::Limit& record = Record(turn, limit);
    const ServerData& model = turn.Me().Model();
    const ServerData::Limit fresh =
        Fresh(*ConfigId<LimitConfig>(limit.Id).Load(), turn.Now, model.player ? &*model.player : nullptr);
    if (record.count == fresh.count && record.expire == fresh.expire)
        return;
    record = fresh;
    Announce(turn, record);
}

bool Check(Turn& turn, const LimitCondition* condition) {
    if (!condition)
        return true;
    const Ptr<LimitConfig> config = condition->LimitConfig.Load();
    // Judging a limit can add its missing record to the model. A disabled or unknown limit leaves
    // the pointer null.
    const ServerData::Limit* record = config && config->Enabled ? &Record(turn, config->ToResourceId()) : nullptr;
    // Available means that there is room and the period is running; a condition with limit id 0
    // counts as available. With Max 3, a count of 2 is available and a count of 3 is not.
    const bool available =
        condition->LimitConfig.ConfigId() == 0 ||
        (record && config->Type != LimitType::None && record->count < config->Max && turn.Now <= record->expire);
    // Comparing with Not by != flips the answer when Not is set. OnlyAvailable ends here, without
    // looking at the count's comparison.
    if (condition->OnlyAvailable)
        return available != condition->Not;
    // Returning Not gives "does not hold", already inverted where the condition asks for it. The
    // test for a missing record below does the same and keeps the dereference after it valid.
    if (condition->NeedAvailable && !available)
        return condition->Not;
    if (!record)
        return condition->Not;
    // The comparison is against the condition's Value, not the limit's Max. A count of 3 with Less
    // and Value 5 holds, and with Not set the same case fails. An EqualType outside the cases
    // counts as not holding.
    const int32_t value = record->count;
    bool holds = false;
    switch (condition->EqualType) {
    case EqualType::Less: holds = value < condition->Value; break;
    case EqualType::LessOrEqual: holds = value <= condition->Value; break;
    case EqualType::Equal: holds = value == condition->Value; break;
    case EqualType::MoreOrEqual: holds = value >= condition->Value; break;
    case EqualType::More: holds = value > condition->Value; break;
    }
    return holds != condition->Not;
}

namespace {

// After the quests, whose changes the client reads first, and before the stores, which renew with their reset limits.
const FollowUp followUp(
    "limits", 200, {Moment::SignIn, Moment::PeriodTurn}, [](Turn& turn, const Occasion&) { Renew(turn); },
    [](Turn& turn) { return NextTurn(turn.Me().Model(), turn.Now); });

} // namespace
} // namespace corvane::Limits
