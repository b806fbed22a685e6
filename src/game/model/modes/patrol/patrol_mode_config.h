#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/model/modes/game_event_mode_config.h"

namespace corvane {

class RiftStageConfig;

// Mails by leaderboard place.
class PatrolTopRewards final : public Object {
public:
    int32_t PositionFrom = 0;
    int32_t PositionTo = 0;
    MailTemplateConfigLink Rewards;
    MailTemplateConfigLink BattlePassRewards; // For players with the patrol pass.
    std::string TitleValue;

    static void Describe(Fields<PatrolTopRewards>& f);
};

// Mails by total score.
class PatrolPointsRewards final : public Object {
public:
    int32_t MinPoints = 0;
    int32_t MaxPoints = 0;
    MailTemplateConfigLink Rewards;
    MailTemplateConfigLink BattlePassRewards;
    std::string TitleValue;

    static void Describe(Fields<PatrolPointsRewards>& f);
};

// What one point gives in one league.
class LeagueMissionReward final : public Object {
public:
    int32_t PointNumber = 0;
    std::optional<std::vector<IRewardObjectLink>> Rewards;
    std::optional<std::vector<IRewardObjectLink>> BonusRewards;

    static void Describe(Fields<LeagueMissionReward>& f);
};

// One way into a league: the best owned ship at least this rank and the core at least this level.
class PatrolLeagueInfo final : public Object {
public:
    corvane::Rank Rank = corvane::Rank::C;
    int32_t MinCoreLevel = 0;

    static void Describe(Fields<PatrolLeagueInfo>& f);
};

class PatrolLeague final : public Object {
public:
    PatrolLeagueType CurrentLeague = PatrolLeagueType::Bronze;
    int32_t LeaderboardCount = 0; // Places the leaderboard keeps.
    std::optional<std::vector<Ptr<PatrolTopRewards>>> TopRewards;
    std::optional<std::vector<Ptr<PatrolPointsRewards>>> PointsRewards;
    std::optional<std::vector<Ptr<LeagueMissionReward>>> MissionRewards;
    // Meeting any one of them admits the player.
    std::optional<std::vector<Ptr<corvane::PatrolLeagueInfo>>> LeagueInfo;
    std::string Title;
    std::string Description;

    static void Describe(Fields<PatrolLeague>& f);
};

// The stage generator of a point in one league, and the coins that count towards the score there.
class LeagueStages final : public Object {
public:
    PatrolLeagueType LeagueType = PatrolLeagueType::Bronze;
    corvane::RiftStageConfigLink RiftStageConfigLink;
    int32_t CoinsCapacity = 0;

    static void Describe(Fields<LeagueStages>& f);
};

class PatrolMission final : public Object {
public:
    int32_t PointNumber = 0;
    std::optional<std::vector<Ptr<corvane::LeagueStages>>> LeagueStages;

    static void Describe(Fields<PatrolMission>& f);
};

// A tier of a battle's kill series: from Threshold on, what is scored is multiplied.
struct PatrolScoreSetting {
    int32_t Multiplier = 0;
    int32_t Threshold = 0;
    SpriteLink Icon;      // When the tier becomes active.
    SpriteLink ResetIcon; // When the series breaks in this tier.

    static void Describe(Fields<PatrolScoreSetting>& f);
};

// The patrol: while its game event runs, the player flies generated stages on numbered points for a score each, and
// the sum ranks the player in the league's leaderboard.
class PatrolModeConfig final : public GameEventModeConfig {
public:
    std::optional<std::vector<IRewardObjectLink>> BonusShipRewards; // Of a flight with the point's bonus ship.
    Ptr<ShopItemConfigPrice> RerollBonusPrice;
    LimitConfigLink FreeRerollBonusShipDayLimit;
    ItemConfigLinkSafe BattlePassItem;
    Ptr<corvane::Condition> AllowBattlePassCondition; // Absent: the player has no pass.
    std::optional<std::vector<Ptr<PatrolLeague>>> Leagues;
    BonusShipsInfoLinkSafe RerollBonusShipsInfo; // Stored; the bonus ships come from the server.
    std::optional<std::vector<Ptr<PatrolMission>>> Missions;
    std::optional<std::vector<PatrolScoreSetting>> ScoreSettings;
    float BonusMultiplier = 0; // A flight with the bonus ship scores 1 + this times its total.
    int32_t VictoryScore = 0;
    float CleanLevelMultiplier = 0;
    float WithoutDeathMultiplier = 0;
    int32_t UpdateRatingsTimeout = 0; // Seconds between two league requests, at least.
    std::string PatrolPositionKey;
    std::optional<PopupYesNoLocalizationData> DisableModeDescription;
    PresenterConfigLink JoinPresenter;
    std::optional<std::vector<ItemConfigLinkSafe>> MainItems; // Item windows name the patrol as their source.
    ItemConfigLinkSafe InfinityKeysItem;
    int32_t WaveEndScore = 0;   // At the end of every enemy wave.
    int32_t WaveCleanScore = 0; // Once for a wave whose ships were all destroyed.

    static void Describe(Fields<PatrolModeConfig>& f);

    Ptr<IModeData> CreateModeData() override;

    // The point's rewards in that league; none when either has no entry.
    Ptr<LeagueMissionReward> GetRewards(int32_t stageNumber, PatrolLeagueType leagueType) const;
    // The stage generator of the point in that league; none when the point or its league has no entry. A link to a
    // missing config throws.
    Ptr<RiftStageConfig> GetRiftConfig(int32_t stageNumber, PatrolLeagueType leagueType) const;
    // The league that a player with that best ship rank and core level reaches: from Bronze, each league whose entry
    // requirements one of its LeagueInfo entries meets raises it, when it lies above the league so far.
    PatrolLeagueType LeagueFor(corvane::Rank bestRank, int32_t coreLevel) const;
    // The league's entry; none when it has none.
    Ptr<PatrolLeague> GetLeague(PatrolLeagueType leagueType) const;
};

} // namespace corvane
