#pragma once

#include "game/model/economy/currency/currency_generator.h"

namespace corvane {

class ICurrencyData;
class IRuleManager;

// A currency that refills within each active interval of a schedule rule, up to its limiter's limit, and shows as full
// when a new interval has begun since the server's last report.
class TournamentCurrencyGeneratorConfig final : public CurrencyGeneratorAsyncBase {
public:
    int32_t TimeCapacity = 0; // Seconds to fill from 0.
    RuleConfigLinkSafe Rule;

    Ptr<IAsyncGenerator> CreateGenerator(IContainer& container,
                                         const std::optional<ServerData::CurrencyGenerator>& record) const override;

    // With the interval's start S and the maximum M.
    int32_t Delta(int32_t value, int32_t maxValue, DateTime intervalStart, DateTime eventTime, DateTime time) const;
    DateTime NextTick(int32_t value, int32_t maxValue, DateTime intervalStart, DateTime eventTime, DateTime time) const;
    DateTime TimeToFull(int32_t value, int32_t maxValue, DateTime intervalStart, DateTime time) const;

    static void Describe(Fields<TournamentCurrencyGeneratorConfig>& f);
};

// A currency that drops to 0 when its rule begins a new active interval.
class AsyncResetGeneratorConfig final : public CurrencyGeneratorAsyncBase {
public:
    RuleConfigLinkSafe Rule;

    Ptr<IAsyncGenerator> CreateGenerator(IContainer& container,
                                         const std::optional<ServerData::CurrencyGenerator>& record) const override;

    static int32_t Delta(int32_t value, DateTime intervalStart, DateTime eventTime, DateTime time);

    static void Describe(Fields<AsyncResetGeneratorConfig>& f);
};

class TournamentCurrencyGenerator final : public AsyncGeneratorBase {
public:
    TournamentCurrencyGenerator(IContainer& container, Ptr<CurrencyGeneratorAsyncBase> config,
                                const std::optional<ServerData::CurrencyGenerator>& record);

    DateTime NextTick(int32_t currencyValue) const override;
    DateTime TimeToFull(int32_t currencyValue) const override;
    int32_t MaxValue() const override;
    int32_t Delta(int32_t currencyValue) const override;

private:
    const TournamentCurrencyGeneratorConfig& Tournament() const;
    DateTime IntervalStart() const;

    Ptr<ICurrencyData> _currency;
    Ref<IRuleManager> _rules;
};

class AsyncResetGenerator final : public AsyncGeneratorBase {
public:
    AsyncResetGenerator(IContainer& container, Ptr<CurrencyGeneratorAsyncBase> config,
                        const std::optional<ServerData::CurrencyGenerator>& record);

    DateTime NextTick(int32_t currencyValue) const override;
    int32_t Delta(int32_t currencyValue) const override;

private:
    const AsyncResetGeneratorConfig& Reset() const;

    Ref<IRuleManager> _rules;
};

} // namespace corvane
