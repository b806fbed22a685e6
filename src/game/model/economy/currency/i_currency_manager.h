#pragma once

#include "game/ground/app/container/manager.h"
#include "game/model/economy/currency/i_currency_data.h"

namespace corvane {

class CurrencyCondition;

// The player's currencies, equal to what the server last reported and extrapolated while they refill. The client never
// changes a count itself: the server does, and pushes the new one.
class ICurrencyManager : public IManager {
public:
    Signal<const Ptr<CurrencyConfig>&> ChangeEvent;

    // In the order of the config.
    virtual const std::vector<Ptr<ICurrencyData>>& Currencies() const = 0;
    virtual Ptr<ICurrencyData> FreeCurrency() const = 0;
    virtual Ptr<ICurrencyData> EnergyCurrency() const = 0;
    virtual Ptr<ICurrencyData> CrystalCurrency() const = 0;
    virtual Ptr<ICurrencyData> CreditCurrency() const = 0;
    virtual Ptr<ICurrencyData> SocialCurrency() const = 0;
    // The currency of technology upgrades that the mechanic config names: the tech points.
    virtual Ptr<ICurrencyData> TechPointsSafe() const = 0;
    // Null, and logged unless the id is the invalid one, when there is no such currency.
    virtual Ptr<ICurrencyData> Currency(ConfigId<CurrencyConfig> id) const = 0;
    virtual int32_t Count(ConfigId<CurrencyConfig> id) const = 0;
    virtual int32_t Limit(ConfigId<CurrencyConfig> id) const = 0;
    virtual int32_t GeneratorMax(ConfigId<CurrencyConfig> id) const = 0;
    // When its next unit is due; the minimum date-time without a refill.
    virtual DateTime GeneratorTime(ConfigId<CurrencyConfig> id) const = 0;
    virtual DateTime GeneratorStopTime(ConfigId<CurrencyConfig> id) const = 0;
    virtual bool Check(const CurrencyCondition& condition) const = 0;
};

} // namespace corvane
