#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/carrier/carrier_provider.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/tournament/tournament_position_reward.h"

#include <limits>

namespace corvane {

// One league of the tournament: its names and icons, the size of its buckets, who moves up and down at the end, and
// what a raid in it scores. Bots, reward mails and the league's condition are read by the server alone.
class TournamentLeagueConfig final : public ConfigBase {
public:
    // Bots that the server puts into a new bucket.
    class BotProvider final : public Object {
    public:
        int32_t Count = 0;
        int32_t RatingFrom = 0;
        int32_t RatingTo = 0;
        int32_t CoreLevelFrom = 0;
        int32_t CoreLevelTo = 0;
        int32_t DeltaUp = 0;
        int32_t DeltaDown = 0;
        Ptr<corvane::CarrierProvider> CarrierProvider;

        static void Describe(Fields<BotProvider>& f);
    };

    // The points of each platform of a carrier, by platform index.
    class DestroyTurretScores final : public Object {
    public:
        std::vector<int32_t> Scores;

        static void Describe(Fields<DestroyTurretScores>& f);
    };

    // Points for every whole interval of battle time left when a platform falls.
    class DestroyPlatformTimeScores final : public Object {
    public:
        int32_t TimeMilliSeconds = 0;
        int32_t Scores = 0;

        static void Describe(Fields<DestroyPlatformTimeScores>& f);
    };

    int32_t Number = 0; // The rank, from 1.
    std::string Name;
    std::string FullName;
    std::string EventChangedText;
    std::string EventText;
    SpriteLink Icon;
    SpriteLink ButtonIcon;
    int32_t Capacity = 0; // Bots included.
    std::vector<Ptr<BotProvider>> Bots;
    std::vector<Ptr<TournamentPositionReward>> Rewards;
    int32_t MinPlayersToReward = 0;
    int32_t MinPlayersToTransfer = 0;
    int32_t MinTransferRating = std::numeric_limits<int32_t>::max();
    int32_t TransferUpCount = 0;
    int32_t TransferDownCount = 0;
    MailTemplateConfigLink NotEnoughTemplateReward;
    MailTemplateConfigLink NoRewardTemplate;
    MailTemplateConfigLink NoAttackRewardTemplate;
    float BonusCurrencyCoeffecient = 0;
    float BonusRatingCoeffecient = 0;
    BonusShipsInfoLinkSafe BonusShipsInfo;
    // Entry k is for a carrier of k + 1 platforms, in both lists.
    std::vector<Ptr<DestroyTurretScores>> DestroyTurretScoresInfo;
    std::vector<Ptr<DestroyPlatformTimeScores>> DestroyPlatformTimeScoresInfo;
    Ptr<corvane::Condition> Condition;
    std::vector<PowerUpConfigLinkSafe> PowerUps;

    // The points for downing platform `stageIndex` with `milliseconds` of battle time counted for it; 0 for a carrier
    // size that the list has no entry for.
    int32_t GetPlatformScoresDelta(int32_t stageIndex, int32_t stageCount, int32_t milliseconds, int32_t mateBonus,
                                   bool bonus) const;
    // The points of one kill when `killCount` of the platform's `totalCount` turrets are down. The kills of a platform
    // add up to its points exactly.
    int32_t GetTurretScoresDelta(int32_t killCount, int32_t totalCount, int32_t stageIndex, int32_t stageCount,
                                 bool bonus) const;
    // The platform points of a whole carrier of the largest size.
    int32_t GetMaxCurrency() const;
    void CalcMaxCurrency(int32_t stageCount, bool bonus, int32_t& value, int32_t& bonusValue) const;
    // The platform points of the first `completeStageCount` platforms, and what a bonus ship adds to them. Platforms
    // past the end of an entry repeat its last score.
    void CalcCurrency(int32_t stageCount, int32_t completeStageCount, bool bonus, int32_t& value,
                      int32_t& bonusValue) const;

    static void Describe(Fields<TournamentLeagueConfig>& f);

private:
    int32_t WithBonus(int32_t value, bool bonus) const;
};

} // namespace corvane
