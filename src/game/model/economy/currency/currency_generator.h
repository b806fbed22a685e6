#pragma once

#include "base/date_time.h"
#include "base/fields/fields.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

class CurrencyGeneratorAsyncBase;
class IContainer;
class ITimeManager;

// Extrapolates a currency that refills by itself between two reports of the server. Everything is computed from the
// server's record and the clock; only Update changes it.
class IAsyncGenerator {
public:
    virtual ~IAsyncGenerator() = default;

    virtual const CurrencyGeneratorAsyncBase& Config() const = 0;
    virtual DateTime StopTime() const = 0;
    // When the next unit is due.
    virtual DateTime NextTick(int32_t currencyValue) const = 0;
    virtual DateTime TimeToFull(int32_t currencyValue) const = 0;
    virtual int32_t MaxValue() const = 0;
    // What to add to the server's value now; negative for a reset.
    virtual int32_t Delta(int32_t currencyValue) const = 0;
    virtual void Update(const ServerData::CurrencyGenerator& record) = 0;
};

// The config of a refill. Each kind serialises its own fields first, then these four.
class CurrencyGeneratorAsyncBase : public ConfigBase {
public:
    bool Enabled = true;
    CurrencyConfigLinkSafe Currency;
    PushNotificationConfigLink NotificationConfig;
    // Without a server record it produces nothing.
    bool TimeBound = false;

    virtual Ptr<IAsyncGenerator> CreateGenerator(IContainer& container,
                                                 const std::optional<ServerData::CurrencyGenerator>& record) const = 0;

    // The units produced from eventTime to time towards maxValue, filling from 0 in maxTimeCapacity seconds. Only whole
    // units count, and only once they complete a whole second past eventTime, so that moving the event time to that
    // second loses nothing.
    static int32_t GetOfflineDelta(int32_t maxValue, int32_t oldCurrencyValue, DateTime time, DateTime eventTime,
                                   int32_t maxTimeCapacity);
    // The second at which the last of those units completed, or `time` once it is full: where the server moves the
    // event time to. Unchanged while nothing has been made.
    static DateTime GetOfflineEventTime(int32_t maxValue, int32_t oldCurrencyValue, DateTime time, DateTime eventTime,
                                        int32_t maxTimeCapacity);

protected:
    // The four shared fields, which follow a kind's own.
    template <class T>
    static void DescribeShared(Fields<T>& f);
};

template <class T>
void CurrencyGeneratorAsyncBase::DescribeShared(Fields<T>& f) {
    f("Enabled", &CurrencyGeneratorAsyncBase::Enabled);
    f("Currency", &CurrencyGeneratorAsyncBase::Currency);
    f("NotificationConfig", &CurrencyGeneratorAsyncBase::NotificationConfig);
    f("TimeBound", &CurrencyGeneratorAsyncBase::TimeBound);
}

// The shared state of the kinds: the server's record.
class AsyncGeneratorBase : public Object, public IAsyncGenerator {
public:
    AsyncGeneratorBase(Ref<ITimeManager> timeManager, Ptr<CurrencyGeneratorAsyncBase> config,
                       const std::optional<ServerData::CurrencyGenerator>& record);

    const CurrencyGeneratorAsyncBase& Config() const override { return *_config; }
    DateTime StopTime() const override { return _stopTime; }
    DateTime EventTime() const { return _eventTime; }
    DateTime NextTick(int32_t) const override { return DateTime::MaxValue; }
    DateTime TimeToFull(int32_t) const override { return DateTime::MaxValue; }
    int32_t MaxValue() const override { return 0; }
    int32_t Delta(int32_t) const override { return 0; }
    void Update(const ServerData::CurrencyGenerator& record) final;

protected:
    // Server time, but never past the stop time.
    DateTime Time() const;

    Ref<ITimeManager> _timeManager;
    Ptr<CurrencyGeneratorAsyncBase> _config;
    DateTime _stopTime;
    DateTime _eventTime;
};

} // namespace corvane
