/*
 * Turns finished missions and currency changes into running totals and tells the client about
 * them. CountMission and CountCurrency walk the configured counters, work out a delta for those
 * that match, and hand it to Add, which stores the sum in the model's `counters` and pushes the
 * event. Matching goes by the config's runtime type, so a new kind of counter stays still until it
 * gets a branch in MissionDelta or CountCurrency.
 */
#include "local_server/economy/counters/counters.h"

#include "game/ground/connection/events/economy_events.h"
#include "game/model/economy/counters/counter_config.h"
#include "local_server/core/folder_configs.h"

namespace corvane::Counters {
namespace {

// An enemy entry counts once even if several of the counter's tags equal its tag. Entries of 3 and
// 4 with a listed tag and 5 with another give 7.
int32_t KillsOf(const EnemyKillCounterConfig& counter, const MissionResultData& result) {
    int64_t kills = 0;
    for (const ResultTagData& enemy : OrEmpty(result.Enemies))
        if (std::ranges::any_of(OrEmpty(counter.EnemyTags),
                                [&](const TagConfigLink& tag) { return tag.ConfigId() == enemy.Tag; }))
            kills += enemy.Count;
    return static_cast<int32_t>(std::min<int64_t>(kills, INT32_MAX));
}

int32_t MissionDelta(const CounterConfig& counter, ResourceId mode, const MissionResultData& result) {
    if (const auto* played = dynamic_cast<const MissionPlayCounterConfig*>(&counter)) {
        const bool outcome = result.IsVictory ? played->Victory : played->Fail;
        // A counter without a mode accepts missions of any mode.
        return outcome && (!played->Mode || played->Mode.ConfigId() == mode.Id) ? 1 : 0;
    }
    if (const auto* kills = dynamic_cast<const EnemyKillCounterConfig*>(&counter))
        return KillsOf(*kills, result);
    if (dynamic_cast<const DistanceCounterConfig*>(&counter))
        return std::max(result.Distance, 0);
    // Currency counters end up here, and Add drops a delta of 0 without a record or an event.
    return 0;
}

} // namespace

void Add(Turn& turn, ResourceId counter, int32_t delta) {
    if (delta == 0)
        return;
    auto& records = turn.Me().Model().counters.value();
    auto found = std::ranges::find_if(
        records, [&](const Ptr<ServerData::Counter>& record) { return record && record->config == counter; });
    if (found == records.end()) {
        const auto record = Make<ServerData::Counter>();
        record->config = counter;
        found = records.insert(records.end(), record);
    }
    ServerData::Counter& record = **found;
    // Summed in 64 bits, so a total near INT32_MAX stops there instead of wrapping.
    record.value = static_cast<int32_t>(std::clamp<int64_t>(int64_t{record.value} + delta, 0, INT32_MAX));
    CounterChangedEventResponse event;
    event.Data = Make<CounterChangedEventResponse::CounterChangedData>();
    event.Data->config = record.config;
    event.Data->value = record.value;
    event.Data->Delta = delta;
    turn.Me().Push(event);
}

void CountMission(Turn& turn, ResourceId mode, const MissionResultData& result) {
    for (const Ptr<CounterConfig>& counter : ConfigsIn<CounterConfig>(Folder))
        Add(turn, counter->ToResourceId(), MissionDelta(*counter, mode, result));
}

void CountCurrency(Turn& turn, ResourceId currency, int32_t delta) {
    for (const Ptr<CounterConfig>& counter : ConfigsIn<CounterConfig>(Folder)) {
        if (const auto collected = counter.As<CollectCurrencyCounterConfig>();
            collected && delta > 0 && collected->CurrencyConfig.ConfigId() == currency.Id)
            Add(turn, counter->ToResourceId(), delta);
        // A delta of -30 adds 30 to the spent total. INT32_MIN has no positive int32_t
        // counterpart, so INT32_MAX stands in for it.
        if (const auto spent = counter.As<SpentCurrencyCounterConfig>();
            spent && delta < 0 && spent->CurrencyConfig.ConfigId() == currency.Id)
            Add(turn, counter->ToResourceId(), delta == INT32_MIN ? INT32_MAX : -delta);
    }
}

} // namespace corvane::Counters
