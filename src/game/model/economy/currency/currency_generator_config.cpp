/*
 * Ties the serialised name of each field of the server-run generator's config to its member and
 * registers the type.
 */
#include "game/model/economy/currency/currency_generator_config.h"

#include "base/fields/fields.h"

namespace corvane {

void CurrencyGeneratorConfig::Describe(Fields<CurrencyGeneratorConfig>& f) {
    f.With(ConfigTypeId{1238});
    // Enabled and Currency are listed here directly, because this type derives from ConfigBase and
    // has no DescribeShared to call.
    f("Enabled", &CurrencyGeneratorConfig::Enabled);
    f("Period", &CurrencyGeneratorConfig::Period);
    f("Currency", &CurrencyGeneratorConfig::Currency);
    f("TargetValue", &CurrencyGeneratorConfig::TargetValue);
    f("Reward", &CurrencyGeneratorConfig::Reward);
    f("LimitCondition", &CurrencyGeneratorConfig::LimitCondition);
    f("NeedPushNotification", &CurrencyGeneratorConfig::NeedPushNotification);
    f("PushNotificationDescription", &CurrencyGeneratorConfig::PushNotificationDescription);
}

namespace {
// Constructed during static initialisation; nothing refers to it by name.
const Registered<CurrencyGeneratorConfig> registered;
}

} // namespace corvane
