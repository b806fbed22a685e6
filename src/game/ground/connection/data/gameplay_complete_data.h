#pragma once

#include "game/ground/connection/data/reward_records.h"

// What a finished mission's answer says besides its rewards. A holder keeps at most one of each kind.

namespace corvane {

class IGameplayCompleteData : public Object {};

// The mode's score after the mission.
class ModeScoreCompleteData final : public IGameplayCompleteData {
public:
    ResourceId Mode;
    int32_t Score = 0;
    DateTime LastGrowTime;

    static Ptr<ModeScoreCompleteData> Parse(const ScoreRewardResponse& response);
};

// The ratings after a tournament battle.
class TournamentCompleteData final : public IGameplayCompleteData {
public:
    int32_t Rating = 0;
    int32_t RatingDelta = 0;
    int32_t BonusRatingDelta = 0;
    int32_t EnemyRating = 0;
    int32_t EnemyRatingDelta = 0;
    DateTime LastGrowTime;

    static Ptr<TournamentCompleteData> Parse(const TournamentRatingRewardResponse& response);
};

// A patrol battle's scores as the client counted them; TotalScore is what the battle earned.
class PatrolModeCompleteData final : public IGameplayCompleteData {
public:
    int32_t PrevMaxScore = 0; // The point's best before the battle.
    int32_t Score = 0;
    int32_t NoDeathScore = 0;
    int32_t CleanLevelScore = 0;
    int32_t BonusScore = 0; // Of the point's bonus ship.
    int32_t TotalScore = 0;
};

} // namespace corvane
