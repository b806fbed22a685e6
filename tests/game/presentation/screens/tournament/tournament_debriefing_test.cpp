/*
 * Checks what the tournament debriefing presenter tells its screen when it opens. A holder carries
 * the mission result and, optionally, the tournament's data; the presenter is made over it and
 * writes to a recording view, whose fields are then compared. The data must be in the holder
 * before OnOpen runs.
 */
#include "game/presentation/screens/tournament/tournament_debriefing.h"

#include "game/ground/connection/data/gameplay_complete_data.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/model/missions/mission_result.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// What the presenter told the screen.
class ShownDebriefing final : public Object, public ITournamentDebriefingView {
public:
    void ActionClose() override {}
    void SetRewards(const std::vector<Ptr<RewardResultBase>>&) override {}
    void SetEnemy(std::string_view, AvatarId, CountryId) override { EnemyShown = true; }
    void HideEnemy() override { EnemyShown = false; }
    void SetCompletedStages(std::span<const PlatformInfo> platforms) override { Stages = platforms.size(); }
    void SetRating(int32_t delta, int32_t bonus) override { Rating = {delta, bonus}; }
    void SetEnemyRating(int32_t rating, int32_t delta) override { EnemyRating = {rating, delta}; }

    // The starting values differ from what the tests expect, so a setter that was not called shows
    // up as a failure.
    bool EnemyShown = true;
    size_t Stages = 99;
    std::pair<int32_t, int32_t> Rating{-1, -1};
    std::pair<int32_t, int32_t> EnemyRating{-1, -1};
};

// Wraps the platforms in a mission result and adds no tournament data, which a test attaches
// itself if it wants any. An empty optional stands for a platform that the result does not name.
Ptr<GameplayCompleteHolder> Holder(std::vector<std::optional<PlatformInfo>> platforms) {
    auto holder = Make<GameplayCompleteHolder>(MissionResultData{});
    auto result = Make<MissionResult>(7);
    result->SetPlatformData(std::move(platforms));
    holder->SetMission(result);
    return holder;
}

// The rating won is shown without its bonus part beside that part; a result without the tournament's data shows no
// change and an enemy at 0, and one without an enemy hides the enemy.
TEST(TournamentDebriefing, SplitsTheRatingWonFromItsBonusAndShowsNothingWonWithoutTournamentData) {
    const Ptr<GameplayCompleteHolder> won = Holder({PlatformInfo{}, std::nullopt, PlatformInfo{}});
    const auto rating = Make<TournamentCompleteData>();
    rating->RatingDelta = 24;
    rating->BonusRatingDelta = 4;
    rating->EnemyRating = 1081;
    rating->EnemyRatingDelta = -10;
    won->AddData(rating);
    ShownDebriefing view;
    Make<TournamentDebriefingPresenter>(won)->OnOpen(view);
    // The delta of 24 includes the bonus of 4, so 24 - 4 = 20 is shown beside 4.
    EXPECT_EQ(view.Rating, std::pair(20, 4));
    EXPECT_EQ(view.EnemyRating, std::pair(1081, -10));
    EXPECT_EQ(view.Stages, 2u) << "a platform that the result does not name is left out";
    EXPECT_FALSE(view.EnemyShown) << "the result names no enemy";

    ShownDebriefing bare;
    // The holder has a mission but no tournament data. The zeros must really be sent, since the
    // view starts at -1.
    Make<TournamentDebriefingPresenter>(Holder({}))->OnOpen(bare);
    EXPECT_EQ(bare.Rating, std::pair(0, 0));
    EXPECT_EQ(bare.EnemyRating, std::pair(0, 0));
}

} // namespace
} // namespace corvane
