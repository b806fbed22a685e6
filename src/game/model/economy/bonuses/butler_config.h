#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

// The butler of the carrier base: while its currency's generator runs, it gathers the core's boxes and its own
// currency, which a collection moves into the laboratory currency.
class ButlerManagerConfig final : public ManagerConfig<ButlerManagerConfig> {
public:
    class ButlerOffer final : public Object {
    public:
        ShopItemConfigLinkSafe ShopItem;
        int32_t BonusPercent = 0;

        static void Describe(Fields<ButlerOffer>& f);
    };

    IRewardObjectLinkSafe Reward;
    IRewardObjectLinkSafe MultyReward;
    int32_t MultyCount = 0;
    CurrencyConfigLinkSafe Currency;
    CurrencyGeneratorAsyncBaseLinkSafe Generator;
    // The butler exists for the player while it holds.
    Ptr<corvane::Condition> AvailableCondition;
    ShopItemConfigLinkSafe StartItem;
    std::optional<std::vector<Ptr<ButlerOffer>>> Offers;
    IRewardObjectLinkSafe FakeReward;
    std::string UnavailableMessage;
    // The status line of the butler screen: R1 with something to collect, L1 with the laboratory currency at its
    // limit, F1 while the butler runs.
    std::string R0L0F1Message;
    std::string R0L1F1Message;
    std::string R1L0F0Message;
    std::string R1L0F1Message;
    std::string R1L1F0Message;
    std::string R1L1F1Message;

    static void Describe(Fields<ButlerManagerConfig>& f);
};

} // namespace corvane
