/*
 * Turns the server's score and rating answers into objects that a GameplayCompleteHolder can keep
 * by type, each Parse making a new one.
 */
#include "game/ground/connection/data/gameplay_complete_data.h"

namespace corvane {

Ptr<ModeScoreCompleteData> ModeScoreCompleteData::Parse(const ScoreRewardResponse& response) {
    auto data = Make<ModeScoreCompleteData>();
    data->Mode = response.Config;
    data->Score = response.Score;
    data->LastGrowTime = response.LastGrowTime;
    return data;
}

Ptr<TournamentCompleteData> TournamentCompleteData::Parse(const TournamentRatingRewardResponse& response) {
    auto data = Make<TournamentCompleteData>();
    data->Rating = response.Rating;
    // The deltas are taken as the server gives them, not worked out from the ratings, and the
    // bonus is not added into RatingDelta.
    data->RatingDelta = response.RatingDelta;
    data->BonusRatingDelta = response.BonusRatingDelta;
    data->EnemyRating = response.EnemyRating;
    data->EnemyRatingDelta = response.EnemyRatingDelta;
    data->LastGrowTime = response.LastGrowTime;
    return data;
}

} // namespace corvane
