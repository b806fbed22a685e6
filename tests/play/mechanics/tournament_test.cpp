#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/app/time/time_manager.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/responses/mission_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/social/user_info.h"
#include "local_server/core/turn.h"
#include "local_server/mechanics/tournament_bucket.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace corvane {
namespace {

Ref<TournamentManager> Tournament() {
    return AppContainerHolder::Container()->Get<TournamentManager>();
}

DateTime March(int day, int hour, int minute = 0, int second = 0) {
    return DateTime(2030, 3, day, hour, minute, second, DateTimeKind::Utc);
}

using Heard = std::pair<bool, uint64_t>;

// The client's timers, and with them the switches of its schedules, fire on the ticks of its clock.
constexpr float WithinATick = 2 * TimeManager::TickDeltaTime;

std::vector<TournamentUserState> States(const std::vector<Ptr<TournamentUser>>& users) {
    std::vector<TournamentUserState> states;
    for (const Ptr<TournamentUser>& user : users)
        states.push_back(user->State);
    return states;
}

// The sample's tournament runs from Monday 00:00 to Thursday 23:00; the server puts the player into a bucket of nine
// bots in the Bronze League, whose top three move up and whose last two move down once ten are in it.
class Tournaments : public testing::Test {
protected:
    void MoveTo(int day, int hour, int minute = 0, int second = 0) {
        client.Clock.Set(March(day, hour, minute, second));
        client.Run(1);
    }

    int Sent(std::string_view request) const {
        return client.Lines.Count(Args("Schedule request ({0}Request)", request));
    }

    int32_t Uid() const { return AppController::Server()->Uid().Id; }

    // Waits until the check has called back once.
    template <class Check>
    void Fetch(Check check) {
        bool arrived = false;
        Token token = check(Action(&owner, [&] { arrived = true; }));
        client.WaitUntil([&] { return arrived; });
        token.Dispose();
    }

    // Owns the test's listeners.
    Object owner;
    ClientDriver client; // It begins on Wednesday the 6th at noon.
};

TEST_F(Tournaments, TheTableRanksTheBucketAndTwoChecksShareOneRequest) {
    client.Boot();
    const Ref<TournamentManager> tournament = Tournament();
    ASSERT_TRUE(tournament->IsActive());
    EXPECT_TRUE(tournament->IsJoined()) << "the server joined the player at sign-in";
    EXPECT_TRUE(tournament->IsNew());
    EXPECT_TRUE(tournament->League().Valid());
    EXPECT_EQ(tournament->EndTime(), March(7, 23));
    EXPECT_EQ(tournament->FinishTime(), March(7, 22));
    EXPECT_EQ(tournament->NextStartTime(), March(11, 0)) << "after the gap, next Monday";

    int calls = 0;
    Token first = tournament->CheckRating({&owner, [&] { ++calls; }});
    Token second = tournament->CheckRating({&owner, [&] { ++calls; }});
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    client.WaitUntil([&] { return calls == 2; });
    EXPECT_EQ(Sent("GetTournamentBucket"), 1);
    first.Dispose();
    second.Dispose();

    const std::vector<Ptr<TournamentUser>> users = tournament->Users();
    ASSERT_EQ(users.size(), 10u);
    using enum TournamentUserState;
    EXPECT_EQ(States(users), (std::vector{MoveUp, MoveUp, MoveUp, DontChange, DontChange, DontChange, DontChange,
                                          DontChange, MoveDown, MoveDown}));
    for (size_t i = 0; i < users.size(); ++i) {
        EXPECT_EQ(users[i]->Position, static_cast<int32_t>(i + 1));
        if (i > 0)
            EXPECT_GE(users[i - 1]->Rating, users[i]->Rating);
    }
    EXPECT_GE(tournament->Position(), 1);
    EXPECT_EQ(tournament->Rating(), 1000) << "the Elo start value";
    // The player's own row shows the carrier that the player has now, not the server's record of it, which is empty.
    const std::optional<CarrierDescriptor> own = AppController::Carrier()->CarrierDraft().BuildDescriptor();
    ASSERT_TRUE(own && !OrEmpty(own->Platforms).empty());
    const std::vector<UserPlatformInfo> shown = tournament->GetPlatforms(PlayerId(Uid()));
    ASSERT_EQ(shown.size(), OrEmpty(own->Platforms).size());
    for (size_t i = 0; i < shown.size(); ++i) {
        const PlatformDescriptor& platform = (*own->Platforms)[i];
        EXPECT_EQ(shown[i], (UserPlatformInfo{.Level = platform.Level,
                                              .Position = platform.Index,
                                              .Geometry = ConfigId<PlatformConfig>(platform.Geometry.Id)}));
    }
    bool atOnce = false;
    EXPECT_FALSE(tournament->CheckRating({&owner, [&] { atOnce = true; }})) << "the table is still fresh";
    EXPECT_TRUE(atOnce);

    // A change of place is told once, and a first place seen is no change.
    const int32_t place = tournament->Position();
    EXPECT_EQ(tournament->PositionChange(), 0);
    EXPECT_EQ(tournament->PositionChange(), 0);
    client.Server().Change(Uid(), [&](Turn& turn) {
        TournamentBucket bucket = corvane::Tournaments::Joined(turn);
        bucket.Member(PlayerId(Uid()))->Rating = 5000;
        corvane::Tournaments::Save(turn, bucket);
    });
    tournament->InvalidateRating();
    Fetch([&](Action done) { return tournament->CheckRating(std::move(done)); });
    EXPECT_EQ(tournament->Users().front()->User->Uid(), PlayerId(Uid())) << "the server's newer rating wins";
    EXPECT_EQ(tournament->Rating(), 5000);
    EXPECT_EQ(tournament->PositionChange(), 1 - place);
    EXPECT_EQ(tournament->PositionChange(), 0);

    // With nine in the bucket nobody moves down.
    client.Server().Change(Uid(), [](Turn& turn) {
        TournamentBucket bucket = corvane::Tournaments::Joined(turn);
        bucket.Members.pop_back();
        corvane::Tournaments::Save(turn, bucket);
    });
    tournament->InvalidateRating();
    Fetch([&](Action done) { return tournament->CheckRating(std::move(done)); });
    EXPECT_EQ(Sent("GetTournamentBucket"), 3);
    EXPECT_EQ(States(tournament->Users()), (std::vector{MoveUp, MoveUp, MoveUp, DontChange, DontChange, DontChange,
                                                        DontChange, DontChange, DontChange}));
}

TEST_F(Tournaments, NobodyMovesUpByRatingInALeagueThatSetsNoThreshold) {
    client.Boot();
    const Ref<TournamentManager> tournament = Tournament();
    Fetch([&](Action done) { return tournament->CheckRating(std::move(done)); });
    const Ptr<TournamentLeagueConfig> league = tournament->League().Load();
    ASSERT_EQ(league->MinTransferRating, std::numeric_limits<int32_t>::max()) << "the Bronze League sets none";
    const auto fourth = [&] { return tournament->Users().at(3); };
    using enum TournamentUserState;
    EXPECT_EQ(fourth()->State, DontChange) << "below the three that move up";

    const int32_t unset = std::exchange(league->MinTransferRating, fourth()->Rating);
    EXPECT_EQ(fourth()->State, MoveUp) << "a threshold moves up whoever reaches it, from any place";
    league->MinTransferRating = unset;
}

TEST_F(Tournaments, EnemiesComeWithTheirRatingChangesAndARefusedRaidCallsBackFalse) {
    client.Boot();
    const Ref<TournamentManager> tournament = Tournament();
    Fetch([&](Action done) { return tournament->CheckEnemies(std::move(done)); });
    EXPECT_EQ(Sent("RerollTournamentEnemies"), 1);
    std::vector<Ptr<TournamentUser>> enemies = tournament->Enemies();
    ASSERT_EQ(enemies.size(), 3u) << "one from above, one from below and one from the top";
    for (const Ptr<TournamentUser>& enemy : enemies) {
        EXPECT_NE(enemy->User->Uid(), AppController::Server()->Uid());
        EXPECT_GT(tournament->GetRatingDelta(enemy->User->Uid()), 0);
    }
    EXPECT_EQ(tournament->GetRatingDelta(AppController::Server()->Uid()), 0);

    // Within the enemies' time only their rating changes are brought up to date, once the table's time is over.
    bool atOnce = false;
    EXPECT_FALSE(tournament->CheckEnemies({&owner, [&] { atOnce = true; }}));
    EXPECT_TRUE(atOnce);
    MoveTo(6, 12, 2);
    Fetch([&](Action done) { return tournament->CheckEnemies(std::move(done)); });
    EXPECT_EQ(Sent("RerollTournamentEnemies"), 1);
    EXPECT_EQ(Sent("GetTournamentEnemiesAttackRating"), 1);
    EXPECT_EQ(tournament->Enemies().size(), 3u);

    // Without enemies on offer the server answers an empty list with nothing.
    tournament->InvalidateEnemies();
    Fetch([&](Action done) { return tournament->CheckEnemiesRating(std::move(done)); });
    EXPECT_EQ(Sent("GetTournamentEnemiesAttackRating"), 2);
    EXPECT_TRUE(tournament->Enemies().empty());

    // A check of the rating changes while a new list is on its way waits for the list.
    tournament->InvalidateEnemies();
    int lists = 0;
    int ratings = 0;
    Token list = tournament->CheckEnemies({&owner, [&] { ++lists; }});
    Token rating = tournament->CheckEnemiesRating({&owner, [&] { ++ratings; }});
    EXPECT_TRUE(rating);
    client.WaitUntil([&] { return lists == 1 && ratings == 1; });
    list.Dispose();
    rating.Dispose();
    EXPECT_EQ(Sent("RerollTournamentEnemies"), 2);
    EXPECT_EQ(Sent("GetTournamentEnemiesAttackRating"), 2);

    // A bot's carrier is the one that a raid on it flies against, whose platforms the table shows for it.
    const PlayerId target = tournament->Enemies().front()->User->Uid();
    std::optional<std::optional<CarrierDescriptor>> shown;
    tournament->GetCarrier(target, {&owner, [&](const CarrierDescriptor* carrier) {
                                        shown.emplace(carrier ? std::optional(*carrier) : std::nullopt);
                                    }});
    client.WaitUntil([&] { return shown.has_value(); });
    ASSERT_TRUE(shown->has_value());
    const WireArray<PlatformDescriptor>& platforms = (*shown)->Platforms;
    ASSERT_FALSE(OrEmpty(platforms).empty());
    const std::vector<UserPlatformInfo> listed = tournament->GetPlatforms(target);
    ASSERT_EQ(listed.size(), platforms->size());
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i].Position, (*platforms)[i].Index);

    // A raid flies the next point of the tournament's mode, and the server starts it.
    std::optional<std::pair<bool, uint64_t>> heard;
    tournament->Attack(target, nullptr, {},
                       {&owner, [&](bool answered, uint64_t coop) { heard.emplace(answered, coop); }});
    client.WaitUntil([&] { return heard.has_value(); });
    EXPECT_TRUE(heard->first);
    EXPECT_NE(heard->second, 0u);
    EXPECT_EQ(Sent("StartTournamentBattle"), 1);

    // The server refuses a raid on a player who is not on offer, and the raid's answer then calls back false.
    heard.reset();
    const MissionInfoReference mission{
        .config = ResourceId(TournamentManagerConfig::Instance()->ModeConfig), .point = 1, .complexity = 1};
    auto request = Make<StartTournamentBattleRequest>(
        mission, PlayerId(-99), std::vector<ResourceId>{},
        StartTournamentBattleRequest::Reply(&owner, [&](const Ptr<StartTournamentBattleResponse>& answer) {
            TournamentManager::AttackAnswer(
                answer.Get(), {&owner, [&](bool answered, uint64_t coop) { heard.emplace(answered, coop); }});
        }));
    request->SkipRequestError = true;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(request);
    client.WaitUntil([&] { return heard.has_value(); });
    EXPECT_EQ(*heard, Heard(false, 0));

    StartTournamentBattleResponse accepted;
    accepted.Response = {.Coop = 41};
    TournamentManager::AttackAnswer(&accepted,
                                    {&owner, [&](bool answered, uint64_t coop) { heard.emplace(answered, coop); }});
    EXPECT_EQ(*heard, Heard(true, 41));
}

// An answer that comes once the run is over still calls back, with nothing on offer, so that the screen that waits
// for it does not hold its loading window for good: the rating changes, the table, the history and the list.
TEST_F(Tournaments, ChecksAnsweredAfterTheRunHasEndedStillCallBack) {
    client.Boot();
    const Ref<TournamentManager> tournament = Tournament();
    Fetch([&](Action done) { return tournament->CheckEnemies(std::move(done)); });
    ASSERT_EQ(tournament->Enemies().size(), 3u);
    MoveTo(7, 22, 59);

    int ratings = 0;
    int tables = 0;
    int histories = 0;
    Token rating = tournament->CheckEnemiesRating({&owner, [&] { ++ratings; }});
    Token table = tournament->CheckRating({&owner, [&] { ++tables; }});
    Token history = tournament->CheckHistory({&owner, [&] { ++histories; }});
    ASSERT_TRUE(rating && table && history) << "each is on its way";
    client.Clock.Set(March(8, 10)); // Friday lies between two runs.
    client.WaitUntil([&] { return ratings == 1 && tables == 1 && histories == 1; });
    // The client sees the run end at its clock's next tick, which the refusals may come before.
    client.WaitUntil([&] { return !tournament->IsActive(); }, WithinATick);
    client.Run(0.5f); // What else the end set going is answered before the next move of the clock.
    EXPECT_EQ(std::tuple(ratings, tables, histories), std::tuple(1, 1, 1)) << "each calls back once";

    MoveTo(11, 9); // Monday's run.
    client.WaitUntil([&] { return tournament->IsJoined(); });
    int lists = 0;
    Token list = tournament->CheckEnemies({&owner, [&] { ++lists; }});
    ASSERT_TRUE(list);
    client.Clock.Set(March(15, 10));
    client.WaitUntil([&] { return lists == 1; });
    // A list that the server sent before it saw the run end is dropped as the client sees it end.
    client.WaitUntil([&] { return !tournament->IsActive(); }, WithinATick);
    EXPECT_TRUE(tournament->Enemies().empty());
    EXPECT_EQ(lists, 1);
}

// The pushed start of a raid begins the battle with the league and both sides' ratings, read from the table.
TEST_F(Tournaments, ARaidStartsItsBattleWithTheLeagueAndBothRatings) {
    client.Boot();
    const Ref<TournamentManager> tournament = Tournament();
    Fetch([&](Action done) { return tournament->CheckRating(std::move(done)); });
    Fetch([&](Action done) { return tournament->CheckEnemies(std::move(done)); });
    const PlayerId target = tournament->Enemies().front()->User->Uid();
    const int32_t enemyRating = tournament->GetRating(target);
    ASSERT_GT(enemyRating, 0) << "a bot's rating lies in its provider's range";
    ASSERT_NE(enemyRating, tournament->Rating());

    std::optional<bool> heard;
    tournament->Attack(target, nullptr, {}, {&owner, [&](bool answered, uint64_t) { heard = answered; }});
    client.WaitUntil([&] { return heard.has_value(); });
    ASSERT_TRUE(*heard);
    const std::optional<GameplayOptions>& options = AppController::Gameplay()->Options();
    ASSERT_TRUE(options) << "the pushed start began the battle";
    EXPECT_EQ(options->Point->Mode().Config()->ConfigId(), TournamentManagerConfig::Instance()->ModeConfig.Id().Id);
    EXPECT_EQ(options->TournamentLeague, tournament->League());
    EXPECT_TRUE(options->TournamentLeague.Valid());
    EXPECT_EQ(options->TournamentEnemyRating, enemyRating);
    EXPECT_EQ(options->TournamentPlayerRating, 1000);
    ASSERT_TRUE(options->Enemy);
    EXPECT_EQ(options->Enemy->Uid(), target);
    EXPECT_FALSE(options->IsBonusShip) << "no bonus ships have been rolled";

    // A push that names the bonus ship is believed as it stands. The first raid's battle gives way to it.
    AppController::Gameplay()->AbortGame();
    const auto push = Make<StartMissionEventResponse>();
    push->Data =
        StartMissionEventResponse::StartMissionData{.BonusShip = true,
                                                    .Complexity = 1,
                                                    .Flight = 77,
                                                    .Mode = ResourceId(TournamentManagerConfig::Instance()->ModeConfig),
                                                    .Point = 1,
                                                    .Starter = AppController::Server()->Uid()};
    AppContainerHolder::Container()->Get<IConnectionManager>()->ProcessEvent(push);
    ASSERT_EQ(AppController::Gameplay()->Options()->FlightId, 77u);
    EXPECT_TRUE(AppController::Gameplay()->Options()->IsBonusShip);
}

// The modes come later, so the raid's requests are sent as the mode framework will send them.
TEST_F(Tournaments, AWonRaidBringsTheQuotedRatingAndALostOneNothing) {
    client.Boot();
    const Ref<TournamentManager> tournament = Tournament();
    const Ref<IConnectionManager> connection = AppContainerHolder::Container()->Get<IConnectionManager>();
    const auto raid = [&](bool victory) {
        tournament->InvalidateEnemies(); // As a raid does: each offer is good for one.
        Fetch([&](Action done) { return tournament->CheckEnemies(std::move(done)); });
        const PlayerId target = tournament->Enemies().front()->User->Uid();
        const int32_t quoted = tournament->GetRatingDelta(target);
        std::optional<uint64_t> flight;
        const MissionInfoReference mission{
            .config = ResourceId(TournamentManagerConfig::Instance()->ModeConfig), .point = 1, .complexity = 1};
        connection->SendRequest(Make<StartTournamentBattleRequest>(
            mission, target, std::vector<ResourceId>{},
            StartTournamentBattleRequest::Reply(&owner, [&](const Ptr<StartTournamentBattleResponse>& answer) {
                flight = answer->Response ? answer->Response->Coop : 0;
            })));
        client.WaitUntil([&] { return flight.has_value(); });
        std::optional<int32_t> rewarded;
        connection->SendRequest(Make<CompleteMissionRequest>(
            MissionResultData{.Flight = *flight, .IsVictory = victory},
            CompleteMissionRequest::Reply(&owner, [&](const Ptr<CompleteMissionResponse>& answer) {
                rewarded = -1;
                for (const Ptr<RewardResponse>& reward : OrEmpty(answer->Response->Results))
                    if (const auto rating = reward.As<TournamentRatingRewardResponse>())
                        rewarded = rating->RatingDelta;
            })));
        client.WaitUntil([&] { return rewarded.has_value(); });
        return std::pair(quoted, *rewarded);
    };

    const auto [quoted, won] = raid(true);
    EXPECT_GT(quoted, 0);
    EXPECT_EQ(won, quoted);
    client.Run(0.5f);
    EXPECT_EQ(tournament->Rating(), 1000 + quoted) << "the pushed info carries the new rating";
    Fetch([&](Action done) { return tournament->CheckHistory(std::move(done)); });
    ASSERT_EQ(tournament->History().size(), 1u);
    EXPECT_TRUE(tournament->History().front().Attack);
    EXPECT_EQ(tournament->History().front().Bonus, quoted);

    const auto [_, lost] = raid(false);
    EXPECT_EQ(lost, 0);
    client.Run(0.5f);
    EXPECT_EQ(tournament->Rating(), 1000 + quoted);
    Fetch([&](Action done) { return tournament->CheckRating(std::move(done)); });
    EXPECT_EQ(tournament->GetRating(AppController::Server()->Uid()), 1000 + quoted) << "and so does the table";
}

TEST_F(Tournaments, TheTournamentClosesItsRaidsBeforeItsEndAndANewRunIsANewBucket) {
    client.Boot();
    const Ref<TournamentManager> tournament = Tournament();
    const int32_t firstRun = tournament->TournamentId();
    Fetch([&](Action done) { return tournament->CheckHistory(std::move(done)); });
    EXPECT_TRUE(tournament->History().empty());
    EXPECT_EQ(Sent("GetTournamentBattleLog"), 1);
    Fetch([&](Action done) { return tournament->CheckHistory(std::move(done)); });
    EXPECT_EQ(Sent("GetTournamentBattleLog"), 1) << "no battle since";

    MoveTo(7, 21, 59, 59);
    EXPECT_TRUE(tournament->CanAttack());
    MoveTo(7, 22);
    EXPECT_FALSE(tournament->CanAttack());
    EXPECT_TRUE(tournament->IsActive());

    MoveTo(8, 10); // Friday lies between two runs.
    EXPECT_FALSE(tournament->IsActive());
    EXPECT_FALSE(tournament->CanJoin());
    EXPECT_TRUE(tournament->Users().empty()) << "the table is dropped";
    bool atOnce = false;
    EXPECT_FALSE(tournament->CheckRating({&owner, [&] { atOnce = true; }}));
    EXPECT_TRUE(atOnce);
    client.WaitUntil([&] { return !tournament->IsJoined(); }); // The server tells of the end.
    EXPECT_EQ(tournament->TournamentId(), -1);

    MoveTo(11, 9); // Monday: the server puts the player into a new bucket and tells of it.
    client.WaitUntil([&] { return tournament->IsJoined(); });
    const int32_t secondRun = tournament->TournamentId();
    EXPECT_GT(secondRun, firstRun);
    Fetch([&](Action done) { return tournament->CheckRating(std::move(done)); });
    EXPECT_EQ(tournament->Users().size(), 10u);

    Runner::RestartApp("");
    client.WaitForRestart();
    EXPECT_TRUE(Tournament()->IsJoined());
    EXPECT_EQ(Tournament()->TournamentId(), secondRun);
}

TEST_F(Tournaments, AWatchedVideoCountsForTheFreeRerollOnlyOnceItIsMarked) {
    client.Boot();
    const Ref<TournamentManager> tournament = Tournament();
    EXPECT_TRUE(tournament->IsFirstAttack()) << "the server has offered no bonus ships yet";
    EXPECT_TRUE(tournament->Rolled().empty());
    EXPECT_FALSE(tournament->RerollPrice());
    EXPECT_FALSE(tournament->VideoWatchedForReroll()) << "nothing is stored";
    tournament->SetVideoWatchedForReroll(true);
    EXPECT_TRUE(tournament->VideoWatchedForReroll());
    Runner::RestartApp("");
    client.WaitForRestart();
    EXPECT_TRUE(Tournament()->VideoWatchedForReroll()) << "the mark lives on the device";
    Tournament()->SetVideoWatchedForReroll(false);
    EXPECT_FALSE(Tournament()->VideoWatchedForReroll());

    // A limit that never renews expires at the minimum time, so only a stored mark counts for it.
    struct Swap {
        ~Swap() { Config->FreeRerollLimit = Kept; }
        Ptr<TournamentManagerConfig> Config = TournamentManagerConfig::Instance();
        LimitConfigLink Kept = Config->FreeRerollLimit;
    } swap;
    swap.Config->FreeRerollLimit = ConfigId<LimitConfig>(ConfigUtils::IdOf("limits/StarterPack"));
    EXPECT_FALSE(Tournament()->VideoWatchedForReroll()) << "nothing is stored";
    Tournament()->SetVideoWatchedForReroll(true);
    EXPECT_TRUE(Tournament()->VideoWatchedForReroll());
}

} // namespace
} // namespace corvane
