/*
 * Pairs each field of the starting account with the name it is known by; the nested records
 * describe themselves for the elements of the three lists.
 */
#include "game/ground/connection/session/new_account_config.h"

namespace corvane {

void NewAccountConfig::Item::Describe(Fields<Item>& f) {
    f("Config", &Item::Config);
    f("Level", &Item::Level);
    f("Count", &Item::Count);
    f("Slot", &Item::Slot);
}

void NewAccountConfig::Balance::Describe(Fields<Balance>& f) {
    f("Currency", &Balance::Currency);
    f("Count", &Balance::Count);
}

void NewAccountConfig::Platform::Describe(Fields<Platform>& f) {
    f("Geometry", &Platform::Geometry);
    f("Stats", &Platform::Stats);
    f("Level", &Platform::Level);
    f("Stage", &Platform::Stage);
}

void NewAccountConfig::Describe(Fields<NewAccountConfig>& f) {
    // ServerConfig passes 1060 in the same place, so the ids tell the config types apart.
    f.With(ConfigTypeId{1070});
    f("NicknamePrefix", &NewAccountConfig::NicknamePrefix);
    f("Level", &NewAccountConfig::Level);
    f("CoreLevel", &NewAccountConfig::CoreLevel);
    f("NotifyFrom", &NewAccountConfig::NotifyFrom);
    f("NotifyTo", &NewAccountConfig::NotifyTo);
    f("Items", &NewAccountConfig::Items);
    f("Currencies", &NewAccountConfig::Currencies);
    f("Platforms", &NewAccountConfig::Platforms);
    f("WelcomeMail", &NewAccountConfig::WelcomeMail);
}

namespace {
// An object at namespace scope, so its constructor runs during static initialisation, without a
// call from here.
const Registered<NewAccountConfig> registered;
}

} // namespace corvane
