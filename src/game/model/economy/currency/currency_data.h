/*
 * Holds the client's view of one currency: the server's amount, the amount generated on top of it,
 * and the amount before the last change. Readers get the sums, while an unlimited currency reads
 * as UnlimitedValue whatever is stored.
 */
#pragma once

#include "game/model/economy/currency/i_currency_data.h"

namespace corvane {

class CurrencyData final : public Object, public ICurrencyData {
public:
    CurrencyData(Ptr<CurrencyConfig> config, int32_t value);

    const Ptr<CurrencyConfig>& Config() const override { return _config; }
    // With 50 stored and 7 generated this reads 57; with -50 generated it reads 0.
    int32_t Value() const override { return _config->Unlimit ? CurrencyConfig::UnlimitedValue : _value + _generated; }
    int32_t Generated() const override { return _generated; }
    // The generated part is added here as well, so the difference from Value is only what the
    // server changed: going from 50 to 80 with 5 generated reads 55 and 85.
    int32_t PrevValue() const override {
        return _config->Unlimit ? CurrencyConfig::UnlimitedValue : _prevValue + _generated;
    }
    void SetAdditionalValue(int32_t value, bool applyEvent) override;
    int32_t AdditionalValue() const override { return _additionalValue; }
    int32_t Limit() const override;

    // The server's value, never below 0.
    void SetValue(int32_t value);
    // The amount without the generated part.
    int32_t PureValue() const { return _config->Unlimit ? CurrencyConfig::UnlimitedValue : _value; }
    void SetGeneratedValue(int32_t generated);
    void Change() { ChangeEvent(_config); }

private:
    Ptr<CurrencyConfig> _config;
    int32_t _value = 0;
    int32_t _prevValue = 0;
    // Negative when a reset has emptied it since the server's report.
    int32_t _generated = 0;
    // Kept apart from the sums above: Value does not include it.
    int32_t _additionalValue = 0;
};

} // namespace corvane
