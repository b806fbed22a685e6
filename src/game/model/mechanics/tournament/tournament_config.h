/*
 * Declares the data of one tournament: its general settings and a list of buckets, each of which
 * carries its own rewards, default reroll price and score tables. The types hold values only;
 * their single method, Describe, tells the field system which members a config fills. A member
 * that a config leaves out keeps the default written here.
 */
#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/tournament/tournament_position_reward.h"

namespace corvane {

// A tournament of buckets as the server sets it up. It travels with the configs; no client logic reads it.
class TournamentConfig final : public ConfigBase {
public:
    // A separate type from the class of the same name in TournamentLeagueConfig, with its own
    // Describe and registration, so a change to one does not reach the other.
    class DestroyTurretScores final : public Object {
    public:
        std::vector<int32_t> Scores;

        static void Describe(Fields<DestroyTurretScores>& f);
    };

    class DestroyPlatformTimeScores final : public Object {
    public:
        int32_t TimeMilliSeconds = 0;
        int32_t Scores = 0;

        static void Describe(Fields<DestroyPlatformTimeScores>& f);
    };

    class TournamentBucket final : public Object {
    public:
        Ptr<ShopItemConfigPrice> RerollPriceDefault;
        std::vector<Ptr<TournamentPositionReward>> Rewards;
        std::vector<Ptr<TournamentConfig::DestroyTurretScores>> DestroyTurretScoresInfo;
        std::vector<Ptr<TournamentConfig::DestroyPlatformTimeScores>> DestroyPlatformTimeScoresInfo;

        static void Describe(Fields<TournamentBucket>& f);
    };

    std::string Title;
    std::string ButtonTitle;
    int32_t PlayersCapacity = 0;
    int32_t BotsCount = 0;
    LimitConfigLink FreeLimit;
    ShipConfigLinkSafe DemoShip;
    std::vector<ItemConfigLinkSafe> MainItems;
    Rank ShipRank = Rank::C;
    SceneObjectLinkSafe ArtSpawnPrefab;
    SceneObjectLinkSafe ShipEffectsUIPrefab;
    std::vector<Ptr<TournamentBucket>> TournamentBucketInfos;
    SceneObjectLinkSafe TournamentEventPopup;
    // This name, minPlayersToReward and joinTimeout begin in lower case, as do the strings that
    // Describe gives them.
    int32_t finishDelay = 0; // Seconds after the rule's end.
    int32_t minPlayersToReward = 0;
    MailTemplateConfigLink TournamentCurrencyTemplateReward;
    MailTemplateConfigLink NoRewardTemplate;
    int32_t joinTimeout = 0; // Seconds before the end.
    float BonusCoeffecient = 0;
    SpriteLink TournamentIcon;

    static void Describe(Fields<TournamentConfig>& f);
};

} // namespace corvane
