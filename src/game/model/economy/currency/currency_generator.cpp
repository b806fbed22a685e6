/*
 * Turns elapsed seconds into whole units of a refilling currency and finds the second up to which
 * that time has been paid out. Both static methods take their answer from one shared calculation,
 * so for equal arguments the amount and the new event time belong together. The base generator
 * keeps the event and stop times of the server's record, which the kinds feed into that
 * calculation.
 */
#include "game/model/economy/currency/currency_generator.h"

#include "base/numbers.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/foundation/utils/time_utils.h"

namespace corvane {
namespace {

struct Offline {
    int32_t Amount = 0;
    int64_t EventSecond = 0;
};

// With maxValue 100, capacity 1000, value 0 and 25 seconds elapsed, 2 units are made and the
// second moves on by 20, so the other 5 seconds still count towards the next unit. Once full, the
// second becomes t, so time spent full yields nothing later.
Offline Produce(int32_t maxValue, int32_t value, DateTime time, DateTime eventTime, int32_t capacity) {
    const int64_t t = TimeUtils::ToUnixTime(time);
    const int64_t e = TimeUtils::ToUnixTime(eventTime);
    int32_t amount = 0;
    if (value < maxValue && e < t && capacity >= 1) {
        const int64_t produced = (t - e) * maxValue / capacity;
        // The comparison is in single precision; past 2^24 the room left can round up beyond the range of int32.
        amount = TruncateToInt(std::min(static_cast<float>(produced), static_cast<float>(maxValue - value)));
    }
    const int64_t second = value + amount < maxValue ? e + int64_t{amount} * capacity / maxValue : t;
    return {second == e ? 0 : amount, second};
}

} // namespace

int32_t CurrencyGeneratorAsyncBase::GetOfflineDelta(int32_t maxValue, int32_t oldCurrencyValue, DateTime time,
                                                    DateTime eventTime, int32_t maxTimeCapacity) {
    return Produce(maxValue, oldCurrencyValue, time, eventTime, maxTimeCapacity).Amount;
}

DateTime CurrencyGeneratorAsyncBase::GetOfflineEventTime(int32_t maxValue, int32_t oldCurrencyValue, DateTime time,
                                                         DateTime eventTime, int32_t maxTimeCapacity) {
    const Offline offline = Produce(maxValue, oldCurrencyValue, time, eventTime, maxTimeCapacity);
    // The caller's own value goes back, as one rebuilt from whole seconds would lose any fraction
    // of a second.
    if (offline.EventSecond == TimeUtils::ToUnixTime(eventTime))
        return eventTime;
    return TimeUtils::Epoch + TimeSpan::FromSeconds(static_cast<double>(offline.EventSecond));
}

AsyncGeneratorBase::AsyncGeneratorBase(Ref<ITimeManager> timeManager, Ptr<CurrencyGeneratorAsyncBase> config,
                                       const std::optional<ServerData::CurrencyGenerator>& record)
    : _timeManager(std::move(timeManager)), _config(std::move(config)) {
    if (record) {
        _eventTime = record->eventTime;
        _stopTime = record->stopTime;
    } else {
        // With no record and no time bound, counting starts at the earliest time. With TimeBound
        // the stop time is MinValue too, so Time() never gets past the event time and nothing is
        // produced.
        _eventTime = DateTime::MinValue;
        _stopTime = _config->TimeBound ? DateTime::MinValue : DateTime::MaxValue;
    }
}

void AsyncGeneratorBase::Update(const ServerData::CurrencyGenerator& record) {
    _eventTime = record.eventTime;
    _stopTime = record.stopTime;
}

DateTime AsyncGeneratorBase::Time() const {
    return std::min(_timeManager->SystemTimeUTC(), _stopTime);
}

} // namespace corvane
