#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/open_rule_data.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {

// The tournament as a whole: its rule and mode, its timeline, its leagues, the bonus-ship rerolls, how long the
// client keeps what it fetched, and the server's own constants (Elo, enemy positions, forced joining), which the
// client only carries.
class TournamentManagerConfig final : public ManagerConfig<TournamentManagerConfig> {
public:
    class EloConstants final : public Object {
    public:
        int32_t StartValue = 0;
        int32_t AttackCoef = 0;
        int32_t DefenceCoef = 0;
        int32_t Base = 0;
        int32_t Speed = 0;

        static void Describe(Fields<EloConstants>& f);
    };

    class PositionDelta final : public Object {
    public:
        int32_t BeginDelta = 0;
        int32_t EndDelta = 0;

        static void Describe(Fields<PositionDelta>& f);
    };

    class PositionInfo final : public Object {
    public:
        Ptr<TournamentManagerConfig::PositionDelta> PositionDelta;
        bool FromPlayerPosition = false;

        static void Describe(Fields<PositionInfo>& f);
    };

    std::string Title;
    SpriteLink RatingIcon;
    ModeConfigLinkSafe ModeConfig;
    RuleConfigLinkSafe RuleConfig;
    int32_t FinishDuration = 0; // Seconds before the end from which raids are refused.
    int32_t JoinTimeOut = 0;    // Seconds before the end from which joining is refused.
    int32_t ActivePlayerDays = 0;
    std::vector<TournamentLeagueConfigLinkSafe> Leagues;
    LimitConfigLink FreeRerollLimit;
    Ptr<ShopItemConfigPrice> RerollPrice;
    CurrencyConfigLinkSafe RewardCurrency;
    PushNotificationConfigLink NotificationConfig;
    std::optional<std::vector<OpenRuleData>> NotificationOpenDatas;
    int32_t RatingCacheExpireDuration = 0;  // Seconds.
    int32_t EnemiesCacheExpireDuration = 0; // Seconds after the server's enemy reroll.
    int32_t CarrierCacheExpireDuration = 0; // Seconds.
    std::string TournamentPositionKey;
    int32_t UnlockCoreLevel = 0;
    int32_t PlatformTimeMilliSec = 0;
    std::vector<ItemConfigLinkSafe> MainItems;
    Ptr<EloConstants> Elo;
    int32_t HistorySize = 0;
    std::vector<Ptr<PositionInfo>> PositionInfos;
    PresenterConfigLinkSafe RatingPresenter;
    CurrencyConfigLinkSafe DisableTournamentCurrency;
    int32_t InactiveDays = 0;
    std::optional<PopupYesNoLocalizationData> EndedDescription;

    static void Describe(Fields<TournamentManagerConfig>& f);
};

} // namespace corvane
