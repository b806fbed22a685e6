/*
 * Binds the fields of the currency configs to the names they are described under and registers the
 * three types. One config describes a single currency, another gathers the currencies and names
 * those with a special role, and the condition pairs a currency with count bounds. No rule about
 * amounts is applied here; the code only describes data.
 */
#include "game/economy/currency/currency_config.h"

#include "base/fields/fields.h"
#include "game/economy/currency/currency_generator.h"
#include "game/economy/currency/limiter_config.h"

namespace corvane {

// The compiler checks the member pointer but not the string beside it, so a renamed member leaves
// its described name as it was until the string is changed too.
void CurrencyConfig::Describe(Fields<CurrencyConfig>& f) {
    f.With(ConfigTypeId{1233});
    f("Enabled", &CurrencyConfig::Enabled);
    f("Key", &CurrencyConfig::Key);
    f("Title", &CurrencyConfig::Title);
    f("Description", &CurrencyConfig::Description);
    f("Unlimit", &CurrencyConfig::Unlimit);
    f("IsRealMoney", &CurrencyConfig::IsRealMoney);
    f("IsTechnical", &CurrencyConfig::IsTechnical);
    f("Limiter", &CurrencyConfig::Limiter);
    f("Icon", &CurrencyConfig::Icon);
    f("Rank", &CurrencyConfig::Rank);
    f("HonestFlyCount", &CurrencyConfig::HonestFlyCount);
    f("LimitIcon", &CurrencyConfig::LimitIcon);
    f("LimitBackground", &CurrencyConfig::LimitBackground);
    f("LimitDescription", &CurrencyConfig::LimitDescription);
    f("MinThresholdCount", &CurrencyConfig::MinThresholdCount);
    f("MaxThresholdCount", &CurrencyConfig::MaxThresholdCount);
    f("GigaThresholdCount", &CurrencyConfig::GigaThresholdCount);
    f("FlyIconScale", &CurrencyConfig::FlyIconScale);
    f("FlyIconSpeed", &CurrencyConfig::FlyIconSpeed);
    f("TextIconId", &CurrencyConfig::TextIconId);
    f("EventRules", &CurrencyConfig::EventRules);
}

// Unlike the two configs it passes no ConfigTypeId, though it is registered with them. The first
// field shares its name with a type, and the qualified member pointer selects the field.
void CurrencyCondition::Describe(Fields<CurrencyCondition>& f) {
    f("CurrencyConfig", &CurrencyCondition::CurrencyConfig);
    f("MinCount", &CurrencyCondition::MinCount);
    f("MaxCount", &CurrencyCondition::MaxCount);
    f("Not", &CurrencyCondition::Not);
}

void CurrencyManagerConfig::Describe(Fields<CurrencyManagerConfig>& f) {
    f.With(ConfigTypeId{1234});
    f("Currencies", &CurrencyManagerConfig::Currencies);
    f("FreeCurrency", &CurrencyManagerConfig::FreeCurrency);
    f("EnergyCurrency", &CurrencyManagerConfig::EnergyCurrency);
    f("CrystalCurrency", &CurrencyManagerConfig::CrystalCurrency);
    f("CreditCurrency", &CurrencyManagerConfig::CreditCurrency);
    f("HonorCurrency", &CurrencyManagerConfig::HonorCurrency);
    f("MateExperience", &CurrencyManagerConfig::MateExperience);
    f("MateFreeExperience", &CurrencyManagerConfig::MateFreeExperience);
    f("PurchaseCurrency", &CurrencyManagerConfig::PurchaseCurrency);
    f("SocialCurrency", &CurrencyManagerConfig::SocialCurrency);
    f("OfferWallRewardCurrency", &CurrencyManagerConfig::OfferWallRewardCurrency);
    f("CurrencyAsyncGenerators", &CurrencyManagerConfig::CurrencyAsyncGenerators);
    f("BasicCurrencies", &CurrencyManagerConfig::BasicCurrencies);
    f("AdvancedCurrencies", &CurrencyManagerConfig::AdvancedCurrencies);
    f("AdvancedItems", &CurrencyManagerConfig::AdvancedItems);
}

namespace {
// Nothing reads this object; defining it is what names the three types to Registered. A further
// described type in this file has to be added to the list.
const Registered<CurrencyConfig, CurrencyCondition, CurrencyManagerConfig> registered;
}

} // namespace corvane
