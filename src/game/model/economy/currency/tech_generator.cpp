/*
 * Computes how the carrier's platforms fill the tech point store. The core level selects an entry
 * with a maximum and a fill time, and the platform count divides that time. The static functions
 * do the arithmetic on given inputs, while the member functions of the same names feed them the
 * live level, platform count and time. Missing entries and absent platforms turn into zeros, which
 * the formulas check for before dividing. Collecting is judged separately, from the entry alone.
 */
#include "game/model/economy/currency/tech_generator.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"

#include <cmath>

namespace corvane {
namespace {

constexpr float SecondsPerHour = 3600;

// An entry that is missing yields 0, the same as one whose maximum is 0, so callers need to handle
// just that one case.
int32_t MaximumFor(const TechCurrencyGeneratorConfig& config, int32_t level) {
    const TechCurrencyGeneratorEntry* entry = config.GetParams(level);
    return entry ? entry->MaxValue : 0;
}

} // namespace

// The rate of a single platform: a maximum of 100 in 7200 seconds is 50 per hour. A fill time of 0
// gives 0 instead of a division by zero.
float TechCurrencyGeneratorEntry::GetSpeedPerHour() const {
    return TimeCapacity == 0 ? 0.0f
                             : static_cast<float>(MaxValue) / (static_cast<float>(TimeCapacity) / SecondsPerHour);
}

// Scans the whole list, so the entries may be in any order. With levels 1, 5 and 10 listed, level
// 7 selects 5 and level 0 selects nothing. The pointer refers into Parameters and is valid only
// while that vector is unchanged.
const TechCurrencyGeneratorEntry* TechCurrencyGeneratorConfig::GetParams(int32_t level) const {
    const TechCurrencyGeneratorEntry* best = nullptr;
    for (const std::optional<TechCurrencyGeneratorEntry>& entry : Parameters)
        if (entry && entry->CoreLevel <= level && (!best || entry->CoreLevel >= best->CoreLevel))
            best = &*entry;
    return best;
}

// Whole seconds, rounded down: 3600 shared by 7 platforms is 514. The platform count is tested
// first, so it cannot divide by zero.
int32_t TechCurrencyGeneratorConfig::CapacityFor(int32_t level, int32_t platformCount) const {
    const TechCurrencyGeneratorEntry* entry = GetParams(level);
    return platformCount < 1 || !entry ? 0 : entry->TimeCapacity / platformCount;
}

bool TechCurrencyGeneratorConfig::CanCollect(int32_t coreLevel, int32_t value) const {
    const TechCurrencyGeneratorEntry* entry = GetParams(coreLevel);
    // Both values are divisors below, so neither may be 0.
    if (!entry || entry->MaxValue <= 0 || entry->TimeCapacity <= 0)
        return false;
    // Turns the amount into the seconds one platform needs to make it. With a maximum of 100 in
    // 3600 seconds, 50 points are worth about 1800 seconds, enough for a threshold of 600.
    const float seconds =
        static_cast<float>(value) / (static_cast<float>(entry->MaxValue) / static_cast<float>(entry->TimeCapacity));
    // The first test matters when the threshold is 0 or less: without it an empty store would
    // count as collectable.
    return seconds > 0 && seconds >= NotificationDeltaSeconds;
}

bool TechCurrencyGeneratorConfig::CanCollect() const {
    return CanCollect(AppController::Turret()->CoreLevel(), AppController::Currency()->Count(Currency.Id()));
}

Ptr<IAsyncGenerator>
TechCurrencyGeneratorConfig::CreateGenerator(IContainer& container,
                                             const std::optional<ServerData::CurrencyGenerator>& record) const {
    return Make<TechCurrencyGenerator>(container.Get<ITimeManager>(),
                                       Ptr<CurrencyGeneratorAsyncBase>(const_cast<TechCurrencyGeneratorConfig*>(this)),
                                       record);
}

int32_t TechCurrencyGenerator::Delta(const TechCurrencyGeneratorConfig& config, int32_t level, int32_t platforms,
                                     int32_t value, DateTime eventTime, DateTime time) {
    // GetOfflineDelta takes the present time before the event time, the reverse of this function's
    // own order. Both are DateTime, so the compiler would not notice a swap.
    return CurrencyGeneratorAsyncBase::GetOfflineDelta(MaximumFor(config, level), value, time, eventTime,
                                                       config.CapacityFor(level, platforms));
}

DateTime TechCurrencyGenerator::NextTick(const TechCurrencyGeneratorConfig& config, int32_t level, int32_t platforms,
                                         DateTime eventTime, DateTime time) {
    const int64_t maximum = MaximumFor(config, level);
    const double elapsed = (time - eventTime).TotalSeconds();
    // Counted in seconds times the maximum, to stay in integers until the final division. The
    // elapsed time is multiplied before the cast, so half a second at a maximum of 100 still adds
    // 50.
    const int64_t units = config.CapacityFor(level, platforms) + static_cast<int64_t>(elapsed * maximum);
    int64_t seconds = 0;
    // Division rounded up to a whole second: 250 by 100 gives 2, plus 1 for the remainder. A
    // maximum of 0 is handled apart because it cannot be a divisor. With no entry at all, the
    // result is the event time itself.
    if (maximum == 0)
        seconds = units != 0 ? 1 : 0;
    else
        seconds = units / maximum + (units % maximum != 0 ? 1 : 0);
    return eventTime.AddSeconds(static_cast<double>(seconds));
}

DateTime TechCurrencyGenerator::TimeToFull(const TechCurrencyGeneratorConfig& config, int32_t level, int32_t platforms,
                                           int32_t value, DateTime time) {
    const int64_t maximum = MaximumFor(config, level);
    const int64_t capacity = config.CapacityFor(level, platforms);
    // Multiplies before dividing, as capacity / maximum alone would often round down to 0. With a
    // capacity of 1800, a maximum of 100 and 40 held, 60 units remain and take 1080 seconds.
    const int64_t seconds = maximum == 0 ? 0 : capacity * (maximum - value) / maximum;
    return time.AddSeconds(static_cast<double>(static_cast<int32_t>(seconds)));
}

// An unchecked downcast: the inherited constructor accepts any generator config, so whoever builds
// this object must pass a tech one, as CreateGenerator does.
const TechCurrencyGeneratorConfig& TechCurrencyGenerator::Tech() const {
    return static_cast<const TechCurrencyGeneratorConfig&>(Config());
}

int32_t TechCurrencyGenerator::CoreLevel() const {
    return AppController::Turret()->CoreLevel();
}

int32_t TechCurrencyGenerator::PlatformCount() const {
    // Before the carrier is known nothing stands on it.
    const Ref<CarrierManager> carrier = AppController::Carrier();
    return carrier ? carrier->PlatformCount() : 0;
}

// Depends on the core level alone. More platforms shorten the fill time but do not enlarge the
// store.
int32_t TechCurrencyGenerator::MaxValue() const {
    return MaximumFor(Tech(), CoreLevel());
}

int32_t TechCurrencyGenerator::Delta(int32_t currencyValue) const {
    return Delta(Tech(), CoreLevel(), PlatformCount(), currencyValue, _eventTime, Time());
}

DateTime TechCurrencyGenerator::NextTick(int32_t) const {
    return NextTick(Tech(), CoreLevel(), PlatformCount(), _eventTime, Time());
}

DateTime TechCurrencyGenerator::TimeToFull(int32_t currencyValue) const {
    return TimeToFull(Tech(), CoreLevel(), PlatformCount(), currencyValue, Time());
}

void TechCurrencyGeneratorEntry::Describe(Fields<TechCurrencyGeneratorEntry>& f) {
    f("CoreLevel", &TechCurrencyGeneratorEntry::CoreLevel);
    f("MaxValue", &TechCurrencyGeneratorEntry::MaxValue);
    f("TimeCapacity", &TechCurrencyGeneratorEntry::TimeCapacity);
}

void TechCurrencyGeneratorConfig::Describe(Fields<TechCurrencyGeneratorConfig>& f) {
    f.With(ConfigTypeId{1235});
    f("NotificationDeltaSeconds", &TechCurrencyGeneratorConfig::NotificationDeltaSeconds);
    f("Parameters", &TechCurrencyGeneratorConfig::Parameters);
    f("Progress", &TechCurrencyGeneratorConfig::Progress);
    DescribeShared(f);
}

namespace {
const Registered<TechCurrencyGeneratorConfig> registered;
}

} // namespace corvane
