#pragma once

#include "game/model/economy/currency/currency_generator.h"

namespace corvane {

class IPlayerManager;

// Refills up to MaxValue, from 0 in TimeCapacity seconds.
struct EnergyGeneratorEntry {
    int32_t MaxValue = 0;
    int32_t TimeCapacity = 0;

    int32_t GetOfflineDelta(int32_t oldCurrencyValue, DateTime time, DateTime eventTime) const {
        return CurrencyGeneratorAsyncBase::GetOfflineDelta(MaxValue, oldCurrencyValue, time, eventTime, TimeCapacity);
    }

    static void Describe(Fields<EnergyGeneratorEntry>& f);
};

struct EnergyGeneratorEntryVip {
    std::optional<EnergyGeneratorEntry> Parameters;
    int32_t VipLevel = 0;

    static void Describe(Fields<EnergyGeneratorEntryVip>& f);
};

// The player's energy: faster under premium.
class EnergyAsyncGeneratorConfig final : public CurrencyGeneratorAsyncBase {
public:
    std::optional<EnergyGeneratorEntry> NormalParameters;
    std::optional<EnergyGeneratorEntry> PremiumParameters;
    // Carried for the configuration.
    std::vector<std::optional<EnergyGeneratorEntryVip>> VipParameters;

    Ptr<IAsyncGenerator> CreateGenerator(IContainer& container,
                                         const std::optional<ServerData::CurrencyGenerator>& record) const override;

    // What the server adds to v by `time` when the premium runs until premiumExpire. Both the client's extrapolation
    // and the server's bookkeeping use it.
    int32_t Produced(int32_t value, DateTime eventTime, DateTime time, DateTime premiumExpire) const;
    // Where the server moves the event time to when it adds Produced, so that no part of a unit is lost.
    DateTime Settled(int32_t value, DateTime eventTime, DateTime time, DateTime premiumExpire) const;
    // The normal refill's next unit and fullness: premium does not change the countdown.
    DateTime NextTick(int32_t value, DateTime eventTime, DateTime time) const;
    DateTime TimeToFull(int32_t value, DateTime time) const;

    static void Describe(Fields<EnergyAsyncGeneratorConfig>& f);
};

// Reads the end of the player's premium from the player manager on every call.
class EnergyAsyncGenerator final : public AsyncGeneratorBase {
public:
    EnergyAsyncGenerator(IContainer& container, Ptr<CurrencyGeneratorAsyncBase> config,
                         const std::optional<ServerData::CurrencyGenerator>& record);

    DateTime NextTick(int32_t currencyValue) const override;
    DateTime TimeToFull(int32_t currencyValue) const override;
    int32_t MaxValue() const override;
    int32_t Delta(int32_t currencyValue) const override;

private:
    const EnergyAsyncGeneratorConfig& Energy() const;

    Ref<IPlayerManager> _player;
};

} // namespace corvane
