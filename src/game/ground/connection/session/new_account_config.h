#pragma once

#include "game/ground/content/configs/config_link.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// What a player owns at the first sign-in. Only the local server reads it.
class NewAccountConfig final : public ManagerConfig<NewAccountConfig> {
public:
    struct Item {
        ItemConfigLinkSafe Config;
        int Level = 1;
        int Count = 1;
        // The id of the slot that holds it; negative for none. A slot takes the first piece.
        int Slot = -1;

        static void Describe(Fields<Item>& f);
    };

    struct Balance {
        ConfigLinkSafe<ConfigBase> Currency;
        int Count = 0;

        static void Describe(Fields<Balance>& f);
    };

    struct Platform {
        PlatformConfigLinkSafe Geometry;
        PlatformStatsConfigLinkSafe Stats;
        int Level = 1;
        int Stage = -1; // Where it stands on the carrier; -1 is in stock.

        static void Describe(Fields<Platform>& f);
    };

    std::string NicknamePrefix; // The uid follows it.
    int Level = 1;
    int CoreLevel = 1;
    int NotifyFrom = 0; // Both in minutes of the day.
    int NotifyTo = 0;
    std::vector<Item> Items;
    std::vector<Balance> Currencies;
    std::vector<Platform> Platforms;
    // Waits in the inbox of every new player.
    MailTemplateConfigLink WelcomeMail;

    static void Describe(Fields<NewAccountConfig>& f);
};

} // namespace corvane
