/*
 * Changes one currency's amounts and raises the change event. The setters for the server's and the
 * generated amount stay silent when nothing changed.
 */
#include "game/model/economy/currency/currency_data.h"

#include "game/model/economy/currency/limiter_config.h"

namespace corvane {

// Both amounts start equal, so a new currency shows no change. This relies on _value being
// declared before _prevValue, since members are initialised in that order.
CurrencyData::CurrencyData(Ptr<CurrencyConfig> config, int32_t value)
    : _config(std::move(config)), _value(std::max(0, value)), _prevValue(_value) {}

void CurrencyData::SetAdditionalValue(int32_t value, bool applyEvent) {
    _additionalValue = value;
    if (applyEvent)
        Change();
}

// A limiter takes precedence over Unlimit. With neither, the limit is the current value itself.
int32_t CurrencyData::Limit() const {
    if (const Ptr<LimiterConfig> limiter = _config->Limiter.Load())
        return limiter->GetLimit();
    return _config->Unlimit ? CurrencyConfig::UnlimitedValue : Value();
}

void CurrencyData::SetValue(int32_t value) {
    // Clamped before the comparison, so a report of -3 on a stored 0 raises no event.
    value = std::max(0, value);
    if (value == _value)
        return;
    _prevValue = _value;
    _value = value;
    Change();
}

void CurrencyData::SetGeneratedValue(int32_t generated) {
    if (generated == _generated)
        return;
    _generated = generated;
    Change();
}

} // namespace corvane
