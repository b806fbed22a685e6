#pragma once

#include "game/model/economy/currency/currency_generator.h"

namespace corvane {

// Production of the carrier's platforms at one core level.
struct TechCurrencyGeneratorEntry {
    int32_t CoreLevel = 0;
    int32_t MaxValue = 0;
    int32_t TimeCapacity = 0; // Seconds, for one platform.

    // What screens show, rounded, as production per hour.
    float GetSpeedPerHour() const;

    static void Describe(Fields<TechCurrencyGeneratorEntry>& f);
};

// The tech points that the carrier's platforms make. More platforms fill the store faster.
class TechCurrencyGeneratorConfig final : public CurrencyGeneratorAsyncBase {
public:
    // How many seconds of production must be held before collecting is offered.
    float NotificationDeltaSeconds = 0;
    std::vector<std::optional<TechCurrencyGeneratorEntry>> Parameters;
    // Carried for the configuration.
    int32_t Progress = 0;

    // The entry with the greatest core level not above this one, the later of equals; null when none qualifies.
    const TechCurrencyGeneratorEntry* GetParams(int32_t level) const;
    // The seconds to fill from 0, which the platforms share.
    int32_t CapacityFor(int32_t level, int32_t platformCount) const;
    // Whether the held amount is worth collecting: at least NotificationDeltaSeconds of one platform's production at
    // the core level. At the current level, with the player's count, for the collect button.
    bool CanCollect(int32_t coreLevel, int32_t value) const;
    bool CanCollect() const;

    Ptr<IAsyncGenerator> CreateGenerator(IContainer& container,
                                         const std::optional<ServerData::CurrencyGenerator>& record) const override;

    static void Describe(Fields<TechCurrencyGeneratorConfig>& f);
};

// Reads the core level and the platform count on every call.
class TechCurrencyGenerator final : public AsyncGeneratorBase {
public:
    using AsyncGeneratorBase::AsyncGeneratorBase;

    DateTime NextTick(int32_t currencyValue) const override;
    DateTime TimeToFull(int32_t currencyValue) const override;
    int32_t MaxValue() const override;
    int32_t Delta(int32_t currencyValue) const override;

    // The same, for a given level and platform count.
    static DateTime NextTick(const TechCurrencyGeneratorConfig& config, int32_t level, int32_t platforms,
                             DateTime eventTime, DateTime time);
    static DateTime TimeToFull(const TechCurrencyGeneratorConfig& config, int32_t level, int32_t platforms,
                               int32_t value, DateTime time);
    static int32_t Delta(const TechCurrencyGeneratorConfig& config, int32_t level, int32_t platforms, int32_t value,
                         DateTime eventTime, DateTime time);

private:
    const TechCurrencyGeneratorConfig& Tech() const;
    int32_t CoreLevel() const;
    int32_t PlatformCount() const;
};

} // namespace corvane
