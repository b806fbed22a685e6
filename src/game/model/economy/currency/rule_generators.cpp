/*
 * Extrapolates currencies whose refill or reset follows the active interval of a schedule rule.
 * The config classes hold the arithmetic as functions of plain values and times. The generator
 * classes gather the live inputs, namely the rule's interval start, the currency's limit, the
 * event time and the present time, and pass them on. CreateGenerator joins the two by handing the
 * config itself to the new generator. The position of the event time relative to the interval
 * start decides whether the server's value still belongs to the current interval.
 */
#include "game/model/economy/currency/rule_generators.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"

namespace corvane {
namespace {

// The moment at which the given number of units has been made, at maxValue units per capacity
// seconds. With a capacity of 3600 and a maximum of 10, 3 units take 1080 seconds. The product is
// 64-bit so that it cannot overflow, and fractions of a second are dropped. The quotient must fit
// 32 bits. A maximum of 0 returns the start itself.
DateTime After(DateTime start, int32_t capacity, int64_t units, int32_t maxValue) {
    const int64_t seconds = maxValue == 0 ? 0 : int64_t{capacity} * units / maxValue;
    return start.AddSeconds(static_cast<double>(static_cast<int32_t>(seconds)));
}

} // namespace

int32_t TournamentCurrencyGeneratorConfig::Delta(int32_t value, int32_t maxValue, DateTime intervalStart,
                                                 DateTime eventTime, DateTime time) const {
    if (time < intervalStart)
        return 0;
    // The last event predates this interval, so the currency counts as full: with 30 of 50 the
    // delta is 20. The clamp keeps a value above the maximum, such as 60, from being reduced.
    if (eventTime < intervalStart)
        return std::max(0, maxValue - value);
    return GetOfflineDelta(maxValue, value, time, eventTime, TimeCapacity);
}

DateTime TournamentCurrencyGeneratorConfig::NextTick(int32_t value, int32_t maxValue, DateTime intervalStart,
                                                     DateTime eventTime, DateTime time) const {
    if (time < intervalStart)
        return intervalStart;
    const bool renewed = eventTime < intervalStart;
    const DateTime from = renewed ? intervalStart : eventTime;
    // After a renewal the count starts from a full store at the interval's start, which matches
    // what Delta reports. Otherwise it starts from the server's value at the event time.
    const int32_t made = GetOfflineDelta(maxValue, renewed ? maxValue : value, time, from, TimeCapacity);
    // One unit more than those already made, measured from the same starting point. If 2 were made
    // with a capacity of 3600 and a maximum of 10, the third is due 1080 seconds after it.
    // Widening before the addition avoids overflow.
    return After(from, TimeCapacity, int64_t{made} + 1, maxValue);
}

DateTime TournamentCurrencyGeneratorConfig::TimeToFull(int32_t value, int32_t maxValue, DateTime intervalStart,
                                                       DateTime time) const {
    if (time < intervalStart)
        return intervalStart;
    // Only the missing units count, from the present time: 4 of 10 with a capacity of 3600 leaves
    // 6 units, or 2160 seconds.
    return After(time, TimeCapacity, int64_t{maxValue} - value, maxValue);
}

// Returns the negated value, so that adding it to the value gives 0. Both comparisons are strict:
// with 7 held, an event at 9:00 and an interval from 10:00, the result is 0 at 10:00 and -7 just
// after. Once an event falls at or after the start, the delta is 0 again and the new value stands.
int32_t AsyncResetGeneratorConfig::Delta(int32_t value, DateTime intervalStart, DateTime eventTime, DateTime time) {
    return time > intervalStart && intervalStart > eventTime ? -value : 0;
}

Ptr<IAsyncGenerator>
TournamentCurrencyGeneratorConfig::CreateGenerator(IContainer& container,
                                                   const std::optional<ServerData::CurrencyGenerator>& record) const {
    // The cast is needed because this method is const while the generator takes a pointer to a
    // non-const config.
    return Make<TournamentCurrencyGenerator>(
        container, Ptr<CurrencyGeneratorAsyncBase>(const_cast<TournamentCurrencyGeneratorConfig*>(this)), record);
}

Ptr<IAsyncGenerator>
AsyncResetGeneratorConfig::CreateGenerator(IContainer& container,
                                           const std::optional<ServerData::CurrencyGenerator>& record) const {
    return Make<AsyncResetGenerator>(
        container, Ptr<CurrencyGeneratorAsyncBase>(const_cast<AsyncResetGeneratorConfig*>(this)), record);
}

TournamentCurrencyGenerator::TournamentCurrencyGenerator(IContainer& container, Ptr<CurrencyGeneratorAsyncBase> config,
                                                         const std::optional<ServerData::CurrencyGenerator>& record)
    : AsyncGeneratorBase(container.Get<ITimeManager>(), std::move(config), record),
      _rules(container.Get<IRuleManager>()) {
    // The currency is listed in the manager's config, so its data exists before any generator.
    _currency = container.Get<ICurrencyManager>()->Currency(_config->Currency.Id());
}

// An unchecked downcast, valid because CreateGenerator passes a config of this type. Other callers
// of the constructor must do the same.
const TournamentCurrencyGeneratorConfig& TournamentCurrencyGenerator::Tournament() const {
    return static_cast<const TournamentCurrencyGeneratorConfig&>(Config());
}

// The minimum date-time when the rule is missing, so that the interval counts as begun long ago.
DateTime TournamentCurrencyGenerator::IntervalStart() const {
    // Looked up on each call, so a new interval is noticed without rebuilding the generator. With
    // the minimum date-time as fallback, no event time can be earlier, so the full-store case does
    // not apply.
    const Ref<IRuleData> rule = _rules ? _rules->Rule(Tournament().Rule.Id()) : nullptr;
    return rule ? rule->Period().ActiveInterval.Start : DateTime::MinValue;
}

// Without currency data the maximum is 0, which After handles without dividing.
int32_t TournamentCurrencyGenerator::MaxValue() const {
    return _currency ? _currency->Limit() : 0;
}

int32_t TournamentCurrencyGenerator::Delta(int32_t currencyValue) const {
    return Tournament().Delta(currencyValue, MaxValue(), IntervalStart(), _eventTime, Time());
}

DateTime TournamentCurrencyGenerator::NextTick(int32_t currencyValue) const {
    return Tournament().NextTick(currencyValue, MaxValue(), IntervalStart(), _eventTime, Time());
}

DateTime TournamentCurrencyGenerator::TimeToFull(int32_t currencyValue) const {
    return Tournament().TimeToFull(currencyValue, MaxValue(), IntervalStart(), Time());
}

AsyncResetGenerator::AsyncResetGenerator(IContainer& container, Ptr<CurrencyGeneratorAsyncBase> config,
                                         const std::optional<ServerData::CurrencyGenerator>& record)
    : AsyncGeneratorBase(container.Get<ITimeManager>(), std::move(config), record),
      _rules(container.Get<IRuleManager>()) {}

const AsyncResetGeneratorConfig& AsyncResetGenerator::Reset() const {
    return static_cast<const AsyncResetGeneratorConfig&>(Config());
}

// Without the rule there is no interval to compare with, so the value is left alone.
int32_t AsyncResetGenerator::Delta(int32_t currencyValue) const {
    const Ref<IRuleData> rule = _rules ? _rules->Rule(Reset().Rule.Id()) : nullptr;
    return rule ? AsyncResetGeneratorConfig::Delta(currencyValue, rule->Period().ActiveInterval.Start, _eventTime,
                                                   Time())
                : 0;
}

// The held amount plays no part, since only the schedule causes a reset. The maximum date-time
// stands for no reset in sight.
DateTime AsyncResetGenerator::NextTick(int32_t) const {
    const Ref<IRuleData> rule = _rules ? _rules->Rule(Reset().Rule.Id()) : nullptr;
    return rule ? rule->GetNextSwitchTo(RuleStateMask::Active) : DateTime::MaxValue;
}

void TournamentCurrencyGeneratorConfig::Describe(Fields<TournamentCurrencyGeneratorConfig>& f) {
    f.With(ConfigTypeId{1236});
    f("TimeCapacity", &TournamentCurrencyGeneratorConfig::TimeCapacity);
    f("Rule", &TournamentCurrencyGeneratorConfig::Rule);
    DescribeShared(f);
}

void AsyncResetGeneratorConfig::Describe(Fields<AsyncResetGeneratorConfig>& f) {
    f.With(ConfigTypeId{1237});
    f("Rule", &AsyncResetGeneratorConfig::Rule);
    DescribeShared(f);
}

namespace {
const Registered<TournamentCurrencyGeneratorConfig, AsyncResetGeneratorConfig> registered;
}

} // namespace corvane
