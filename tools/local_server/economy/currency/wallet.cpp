/*
 * Keeps the currency balances and brings a refilling one up to date whenever it is read or
 * changed. Count, CountAndTell and Change all look up the balance and run Settle on it first, so
 * they work on a number that already holds what the refill has made. They differ in what the
 * client hears: Count pushes nothing, CountAndTell reports what the refill made, and Change
 * reports the change and passes it on to the counters and quests.
 */
#include "local_server/economy/currency/wallet.h"

#include "game/ground/connection/events/economy_events.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/energy_generator.h"
#include "local_server/economy/counters/counters.h"
#include "local_server/quests/quests.h"

namespace corvane::Wallet {
namespace {

// The first energy generator for the currency wins; generators of other types are passed over.
// Null means that the currency does not refill by itself.
Ptr<EnergyAsyncGeneratorConfig> RefillOf(ResourceId currency) {
    for (const CurrencyGeneratorAsyncBaseLinkSafe& link : CurrencyManagerConfig::Instance()->CurrencyAsyncGenerators)
        if (const auto energy = link.Load().As<EnergyAsyncGeneratorConfig>(); energy && energy->Currency == currency)
            return energy;
    return nullptr;
}

// A currency that the player never had gets a record of 0, so callers need no null check. The
// reference points into the list, and adding another currency may move it.
ServerData::Currency& Balance(ServerData& model, ResourceId currency) {
    auto& balances = model.currencies.value();
    auto found = std::ranges::find(balances, currency, &ServerData::Currency::config);
    if (found == balances.end())
        found = balances.insert(balances.end(), {currency, 0});
    return *found;
}

// A missing record starts at `since`.
ServerData::CurrencyGenerator& Record(ServerData& model, const EnergyAsyncGeneratorConfig& refill, DateTime since) {
    auto& records = model.generators.value();
    const ResourceId id = refill.ToResourceId();
    auto found = std::ranges::find(records, id, &ServerData::CurrencyGenerator::config);
    // A time-bound one makes nothing until time is bought for it.
    const DateTime stop = refill.TimeBound ? since : TimeUtils::FromUnixTime(NeverSeconds);
    // `since` and `stop` shape a new record only; one that exists keeps its times, so calling
    // AddGenerators again does not restart a refill.
    if (found == records.end())
        found = records.insert(records.end(), {id, since, stop});
    return *found;
}

// What the refill has made by now goes into the balance. Returns the record, or null for a currency without one.
ServerData::CurrencyGenerator* Settle(Turn& turn, ServerData::Currency& balance) {
    const Ptr<EnergyAsyncGeneratorConfig> refill = RefillOf(balance.config);
    if (!refill || !refill->NormalParameters)
        return nullptr;
    ServerData& model = turn.Me().Model();
    // An account from before the refill has no record, and the client then counts it as running since the beginning
    // of time: the balance is full for both, and settling moves the new record's event time to now.
    const DateTime since = refill->TimeBound ? turn.Now : DateTime::MinValue;
    ServerData::CurrencyGenerator& record = Record(model, *refill, since);
    // Nothing is made after the stop time: with a stop at 10:00, a call at 12:00 reckons up to
    // 10:00.
    const DateTime time = std::min(turn.Now, record.stopTime);
    const DateTime premium = model.player ? model.player->Premium : DateTime::MinValue;
    // Produced and Settled must both see the old count and the old event time, so the balance
    // grows only after both have run.
    const int32_t made = refill->Produced(balance.count, record.eventTime, time, premium);
    record.eventTime = refill->Settled(balance.count, record.eventTime, time, premium);
    balance.count += made;
    turn.Counted(balance.config, made);
    return &record;
}

} // namespace

void AddGenerators(ServerData& model, DateTime now) {
    for (const CurrencyGeneratorAsyncBaseLinkSafe& link : CurrencyManagerConfig::Instance()->CurrencyAsyncGenerators)
        if (const auto energy = link.Load().As<EnergyAsyncGeneratorConfig>())
            Record(model, *energy, now);
}

int32_t Count(Turn& turn, ResourceId currency) {
    ServerData::Currency& balance = Balance(turn.Me().Model(), currency);
    Settle(turn, balance);
    return balance.count;
}

int32_t CountAndTell(Turn& turn, ResourceId currency) {
    ServerData::Currency& balance = Balance(turn.Me().Model(), currency);
    const int32_t held = balance.count;
    Settle(turn, balance);
    // No event goes out when the refill made nothing.
    if (balance.count != held) {
        CurrencyChangedEventResponse changed;
        changed.Data = {.Config = currency, .Count = balance.count, .Delta = balance.count - held};
        turn.Me().Push(changed);
    }
    return balance.count;
}

int32_t Change(Turn& turn, ResourceId currency, int32_t delta) {
    ServerData::Currency& balance = Balance(turn.Me().Model(), currency);
    // Settling comes before the check, so fresh units can pay: with 3 stored, 4 made since and a
    // delta of -5, the change passes and leaves 2.
    const ServerData::CurrencyGenerator* record = Settle(turn, balance);
    // Negated in 64 bits, since -INT32_MIN does not fit in 32.
    Require(delta >= 0 || balance.count >= -int64_t{delta}, "Not enough of the currency");
    Require(delta <= 0 || balance.count <= INT32_MAX - delta, "The balance would overflow");
    balance.count += delta;
    turn.Counted(currency, delta);
    CurrencyChangedEventResponse changed;
    // Count includes what the refill made, while Delta is the requested change alone.
    changed.Data = {.Config = currency, .Count = balance.count, .Delta = delta};
    turn.Me().Push(changed);
    Counters::CountCurrency(turn, currency, delta);
    Quests::CountCurrency(turn, currency, delta);
    if (record) {
        GeneratorChangedEventResponse generator;
        generator.Data = *record;
        turn.Me().Push(generator);
    }
    return balance.count;
}

} // namespace corvane::Wallet
