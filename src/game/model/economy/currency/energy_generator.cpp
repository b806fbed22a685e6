/*
 * Computes the energy refill, which runs at one rate under premium and at another without it. The
 * config does the arithmetic from times passed in as arguments, and the generator supplies them
 * from the server's record, the capped clock and the player's premium. An interval in which the
 * premium ends is split there, and the second part starts from the count that the first has
 * reached.
 */
#include "game/model/economy/currency/energy_generator.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"

namespace corvane {
namespace {

// Takes the start before the end, whereas GetOfflineDelta takes them the other way round. A
// missing entry produces nothing.
int32_t Formula(const std::optional<EnergyGeneratorEntry>& entry, int32_t value, DateTime from, DateTime to) {
    return entry ? entry->GetOfflineDelta(value, to, from) : 0;
}

// The time at which a number of units is complete: with capacity 1000 and maxValue 100, 3 units
// take 30 seconds. The product is formed in 64 bits, and a maxValue of 0 gives start itself.
// Negative units give a time before start.
DateTime After(DateTime start, int32_t capacity, int64_t units, int32_t maxValue) {
    const int64_t seconds = maxValue == 0 ? 0 : int64_t{capacity} * units / maxValue;
    return start.AddSeconds(static_cast<double>(static_cast<int32_t>(seconds)));
}

} // namespace

// Say a unit takes 10 seconds normally and 5 under premium, and the premium ends 50 seconds into
// an interval of 100. From 0, the premium part makes 10 units and the normal part 5, so the result
// is 15.
int32_t EnergyAsyncGeneratorConfig::Produced(int32_t value, DateTime eventTime, DateTime time,
                                             DateTime premiumExpire) const {
    if (eventTime >= premiumExpire)
        return Formula(NormalParameters, value, eventTime, time);
    if (premiumExpire >= time)
        return Formula(PremiumParameters, value, eventTime, time);
    // The premium ended in between: the normal refill goes on from what the premium one reached, never twice from v.
    const int32_t premium = Formula(PremiumParameters, value, eventTime, premiumExpire);
    return premium + Formula(NormalParameters, value + premium, premiumExpire, time);
}

// Takes the same branches as Produced and has to change along with it, or the event time would no
// longer fit the units added.
DateTime EnergyAsyncGeneratorConfig::Settled(int32_t value, DateTime eventTime, DateTime time,
                                             DateTime premiumExpire) const {
    const auto settle = [](const std::optional<EnergyGeneratorEntry>& entry, int32_t v, DateTime from, DateTime to) {
        // Without an entry the event time stays at the start of the part, which is premiumExpire
        // when the interval was split.
        return entry ? GetOfflineEventTime(entry->MaxValue, v, to, from, entry->TimeCapacity) : from;
    };
    if (eventTime >= premiumExpire)
        return settle(NormalParameters, value, eventTime, time);
    if (premiumExpire >= time)
        return settle(PremiumParameters, value, eventTime, time);
    // The premium units are worked out again so that the normal part sees the same count as in
    // Produced, and with it the same moment of fullness.
    const int32_t premium = Formula(PremiumParameters, value, eventTime, premiumExpire);
    return settle(NormalParameters, value + premium, premiumExpire, time);
}

// With a unit every 10 seconds, 25 seconds after the event time 2 units are made and the third is
// due at 30. Without normal parameters the result is eventTime.
DateTime EnergyAsyncGeneratorConfig::NextTick(int32_t value, DateTime eventTime, DateTime time) const {
    const EnergyGeneratorEntry normal = NormalParameters.value_or(EnergyGeneratorEntry{});
    const int32_t produced = Formula(NormalParameters, value, eventTime, time);
    return After(eventTime, normal.TimeCapacity, int64_t{produced} + 1, normal.MaxValue);
}

// Counts from `time`, so value must already include what was produced until then. At 75 of 100
// with a capacity of 1000, 250 seconds remain.
DateTime EnergyAsyncGeneratorConfig::TimeToFull(int32_t value, DateTime time) const {
    const EnergyGeneratorEntry normal = NormalParameters.value_or(EnergyGeneratorEntry{});
    return After(time, normal.TimeCapacity, int64_t{normal.MaxValue} - value, normal.MaxValue);
}

Ptr<IAsyncGenerator>
EnergyAsyncGeneratorConfig::CreateGenerator(IContainer& container,
                                            const std::optional<ServerData::CurrencyGenerator>& record) const {
    // The const is cast away because the base holds a Ptr to a non-const config; the generator
    // reads it through the const Config().
    return Make<EnergyAsyncGenerator>(
        container, Ptr<CurrencyGeneratorAsyncBase>(const_cast<EnergyAsyncGeneratorConfig*>(this)), record);
}

EnergyAsyncGenerator::EnergyAsyncGenerator(IContainer& container, Ptr<CurrencyGeneratorAsyncBase> config,
                                           const std::optional<ServerData::CurrencyGenerator>& record)
    : AsyncGeneratorBase(container.Get<ITimeManager>(), std::move(config), record),
      _player(container.Get<IPlayerManager>()) {}

// The cast is unchecked and relies on CreateGenerator passing its own config, so any other caller
// must pass an EnergyAsyncGeneratorConfig too.
const EnergyAsyncGeneratorConfig& EnergyAsyncGenerator::Energy() const {
    return static_cast<const EnergyAsyncGeneratorConfig&>(Config());
}

// The normal maximum applies during premium as well, in line with NextTick and TimeToFull.
int32_t EnergyAsyncGenerator::MaxValue() const {
    return Energy().NormalParameters ? Energy().NormalParameters->MaxValue : 0;
}

int32_t EnergyAsyncGenerator::Delta(int32_t currencyValue) const {
    return Energy().Produced(currencyValue, _eventTime, Time(), _player->PremiumExpire());
}

DateTime EnergyAsyncGenerator::NextTick(int32_t currencyValue) const {
    return Energy().NextTick(currencyValue, _eventTime, Time());
}

DateTime EnergyAsyncGenerator::TimeToFull(int32_t currencyValue) const {
    return Energy().TimeToFull(currencyValue, Time());
}

void EnergyGeneratorEntry::Describe(Fields<EnergyGeneratorEntry>& f) {
    f("MaxValue", &EnergyGeneratorEntry::MaxValue);
    f("TimeCapacity", &EnergyGeneratorEntry::TimeCapacity);
}

void EnergyGeneratorEntryVip::Describe(Fields<EnergyGeneratorEntryVip>& f) {
    f("Parameters", &EnergyGeneratorEntryVip::Parameters);
    f("VipLevel", &EnergyGeneratorEntryVip::VipLevel);
}

void EnergyAsyncGeneratorConfig::Describe(Fields<EnergyAsyncGeneratorConfig>& f) {
    f.With(ConfigTypeId{1232});
    f("NormalParameters", &EnergyAsyncGeneratorConfig::NormalParameters);
    f("PremiumParameters", &EnergyAsyncGeneratorConfig::PremiumParameters);
    f("VipParameters", &EnergyAsyncGeneratorConfig::VipParameters);
    // A new field of this kind belongs above this call, as the shared ones come last.
    DescribeShared(f);
}

namespace {
// Separate from the object of the same name in currency_generator_config.cpp, since the unnamed
// namespace keeps each local to its file.
const Registered<EnergyAsyncGeneratorConfig> registered;
}

} // namespace corvane
