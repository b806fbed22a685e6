#pragma once

#include "base/signal.h"
#include "game/model/economy/currency/currency_config.h"

namespace corvane {

// One currency as the server last reported it, plus what its refill has produced since.
class ICurrencyData {
public:
    virtual ~ICurrencyData() = default;

    // Whenever the server's value, the produced part or, on request, the additional value changes.
    Signal<const Ptr<CurrencyConfig>&> ChangeEvent;

    virtual const Ptr<CurrencyConfig>& Config() const = 0;
    virtual int32_t Value() const = 0;
    virtual int32_t Generated() const = 0;
    virtual int32_t PrevValue() const = 0;
    // Amounts still flying towards a counter: shown, never part of Value.
    virtual void SetAdditionalValue(int32_t value, bool applyEvent) = 0;
    virtual int32_t AdditionalValue() const = 0;
    virtual int32_t Limit() const = 0;
};

} // namespace corvane
