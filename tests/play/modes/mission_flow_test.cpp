/*
 * Flies story and team-up missions from start to result and compares the client's view with the
 * server's. A start goes either through the mode manager, which runs the client's checks first, or
 * through Start, which sends the request directly. Finish then ends the running battle and waits
 * for the server's answer, so progress can be read afterwards. Energy is read from the server's
 * wallet, and the log lines of requests and responses show what was sent.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_data.h"
#include "game/model/modes/mode_point_data.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/modes/mode_progress.h"
#include "local_server/modes/team_up.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// Boots a client for each test and counts the missions that the mode manager reports as started
// and finished. The listeners have no owner and write to the fixture's own counters.
class MissionFlow : public testing::Test {
protected:
    MissionFlow() {
        // Must be set before Boot, so that the account is already shaped when the client first
        // logs in. With the story completed up to point 3, point 4 is the next to fly and has no
        // result yet.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
        client.Boot();
        modes = AppController::Mode();
        modes->ModeMissionStartEvent.Add(Owner::None(), [this](const Ptr<ModeConfig>&) { ++started; });
        modes->ModeMissionFinishEvent.Add(Owner::None(), [this](const Ptr<ModeConfig>&) { ++finished; });
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    static Ref<IModeData> Story() {
        return AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id());
    }

    // Reads the wallet inside a server turn, since Wallet::Count needs one. Nothing is changed,
    // and the count is the server's own rather than the client's mirror of it.
    int32_t EnergyOnServer() {
        int32_t count = 0;
        client.Server().Change(Uid(), [&](Turn& turn) { count = Wallet::Count(turn, Energy()); });
        return count;
    }

    // Clears the story point behind the current team-up gold at Hard, which opens the tier.
    void ClearGoldsStoryPoint() {
        // The timetable depends on the time of the turn, so the point is looked up instead of
        // written as a number. The first point of the timetable's first entry names the story
        // point, and that number is stored as cleared once at Hard in the story's progress, not in
        // the team-up's.
        client.Server().Change(Uid(), [&](Turn& turn) {
            const GetTeamUpModePointsResponse::Timetable timetable = TeamUp::Timetable(turn.Now);
            ServerData::MapModePoint point;
            point.number = OrEmpty(timetable.begin()->second).at(0).point->number;
            point.complexity = static_cast<int32_t>(MissionComplexity::Hard);
            point.count = 1;
            ModeProgress::Set(turn, StoryId(), point);
        });
        // Lets the client learn of the new progress before a test starts a mission that depends on
        // it.
        client.Run(1);
    }

    // The start as the client's server manager sends it; the answer's status, and the flight when it was taken.
    std::pair<StatusCode, uint64_t> Start(ResourceId mode, int32_t point, MissionComplexity complexity) {
        // Empty until the reply arrives, which is what the wait below looks at. The request skips
        // ModeManager's StartMission and the checks made there, so the status is the server's own
        // verdict.
        std::optional<std::pair<StatusCode, uint64_t>> answered;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(Make<StartPveSoloRequest>(
            MissionInfoReference{.config = mode, .point = point, .complexity = static_cast<int32_t>(complexity)},
            std::vector<ResourceId>{},
            StartPveSoloRequest::Reply(Owner::None(), [&](const Ptr<StartPveSoloResponse>& answer) {
                // A refusal may carry no response body, and the flight is then 0.
                answered.emplace(answer->Status, answer->Response ? answer->Response->Coop : 0);
            })));
        client.WaitUntil([&] { return answered.has_value(); });
        // The answer alone does not mean that the battle has been set up; the extra second lets
        // the client take in the start before a caller reads the gameplay options.
        client.Run(1);
        return *answered;
    }

    // The battle of the flight ends as a development aid ends it, and its result goes to the server after the exit
    // delay.
    void Finish(uint64_t flight, bool victory) {
        // Ends only the flight the caller means: with another flight in progress the assertion
        // leaves this method before anything is stopped.
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        ASSERT_EQ(gameplay->Data()->FlightId, flight);
        client.WaitUntil([&] { return gameplay->Data()->State == GameplayState::Started; });
        // Requests are counted before the stop and responses after it. If one earlier flight was
        // sent and answered, sent is 1 and the wait ends with the second response, so an old
        // answer cannot end it.
        const int sent = client.Lines.Count("(CompleteMissionRequest){");
        gameplay->DebugStopGame(victory);
        client.WaitUntil([&] { return !gameplay->IsRunning(); });
        client.WaitUntil([&] { return client.Lines.Count("(CompleteMissionResponse){") > sent; });
        client.Run(1);
    }

    ClientDriver client;
    Ref<IModeManager> modes;
    int started = 0;
    int finished = 0;
};

TEST_F(MissionFlow, ASoloStartIsPaidPushedAndAVictoryRaisesThePoint) {
    // Taken before the start, as the base for the price check: with 30 before it, 25 must be left.
    const int32_t energy = EnergyOnServer();
    std::vector<int32_t> lastSeen;
    // Keeps the last point's number as it stands at the moment of each change. Reading it later
    // would not show whether the progress was already up to date when listeners were called.
    Story()->ChangeEvent.Add(Owner::None(), [&](IModeData& mode) {
        if (const Ptr<ModePointData> last = mode.LastPoint())
            lastSeen.push_back(last->Number());
    });

    // The screens' start: the checks pass, the solo request goes out and the pushed start begins the battle.
    const int sent = client.Lines.Count("(StartPveSoloRequest){");
    // Holds both arguments of the callback, so the test can tell a callback that has not come from
    // one that came with false.
    std::optional<std::pair<bool, uint64_t>> answer;
    modes->StartMission({.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 4, .Complexity = MissionComplexity::Easy},
                        std::nullopt, {Owner::None(), [&](bool ok, uint64_t id) { answer.emplace(ok, id); }});
    client.WaitUntil([&] { return answer.has_value(); });
    client.Run(1);
    ASSERT_TRUE(answer->first);
    const uint64_t flight = answer->second;
    EXPECT_NE(flight, 0u);
    EXPECT_GT(client.Lines.Count("(StartPveSoloRequest){"), sent);
    EXPECT_EQ(EnergyOnServer(), energy - 5) << "the mode's price, since point 4 has none of its own";
    EXPECT_EQ(started, 1);
    const std::optional<GameplayOptions>& options = AppController::Gameplay()->Options();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->FlightId, flight);
    EXPECT_EQ(options->Point->Number(), 4);
    EXPECT_TRUE(options->FirstPass);
    EXPECT_TRUE(options->Master) << "the player is the starter";
    EXPECT_FALSE(options->Coop);
    EXPECT_TRUE(options->Room) << "the story takes a wingman, so the server's room is passed even to a flight alone";
    EXPECT_TRUE(options->ComplexityModifiers.empty()) << "the server repeats none of the client's modifiers";
    EXPECT_TRUE(options->Preset) << "the player's current ship";
    EXPECT_EQ(options->Mission, options->Point->Mission()) << "the point's own mission";
    EXPECT_GT(options->MissionStageLevel(), 0);

    Finish(flight, true);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(modes->HasResult());
    EXPECT_TRUE(modes->LastVictoryResult());
    ASSERT_FALSE(lastSeen.empty());
    EXPECT_EQ(lastSeen.back(), 4) << "listeners read the progress after the change";
    // The same point object is read again after the second flight, so it must show the progress of
    // that time and not a copy from now.
    const Ptr<ModePointData> point = Story()->GetPointData(4);
    EXPECT_EQ(point->Stars(), 1);
    EXPECT_EQ(point->ComplexityResult(), MissionComplexity::Easy);
    // Clearing Easy is what opens Normal for this point.
    EXPECT_FALSE(
        dynamic_cast<const ModeDataBase&>(point->Mode()).IsLockedByComplexity(*point, MissionComplexity::Normal));

    // A second flight at Easy after a defeat keeps the best complexity, and the point is no first pass any more.
    const uint64_t again = Start(StoryId(), 4, MissionComplexity::Easy).second;
    EXPECT_FALSE(AppController::Gameplay()->Options()->FirstPass);
    // The defeat counts as a finished mission and replaces the last result, while the point keeps
    // Easy.
    Finish(again, false);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(modes->LastVictoryResult());
    EXPECT_EQ(point->ComplexityResult(), MissionComplexity::Easy);
}

TEST_F(MissionFlow, AStartThatTheChecksRefuseCallsBackFalseAndSendsNothing) {
    struct Case {
        const char* What;
        StartMissionInfo Info;
    };
    const ConfigId<ModeConfig> story = MechanicConfig::Instance()->StoryModeConfig.Id();
    const int sentBefore = client.Lines.Count("(StartPveSoloRequest){");
    // Each case breaks one condition: the mode, the point, or the ship that the point demands.
    for (const Case& refused :
         {Case{"an unknown mode", {.Mode = ConfigId<ModeConfig>(0xBADu), .Point = 1}},
          Case{"an unknown point", {.Mode = story, .Point = 99, .Complexity = MissionComplexity::Easy}},
          Case{"a point whose ship the player lacks",
               {.Mode = story, .Point = 7, .Complexity = MissionComplexity::Easy}}}) {
        std::optional<std::pair<bool, uint64_t>> answer;
        modes->StartMission(refused.Info, std::nullopt,
                            {Owner::None(), [&](bool ok, uint64_t flight) { answer.emplace(ok, flight); }});
        // Asserted without running the client in between, so a refusal by the checks has to call
        // back before StartMission returns.
        ASSERT_TRUE(answer) << refused.What;
        EXPECT_EQ(*answer, std::pair(false, uint64_t(0))) << refused.What;
    }

    // A player who cannot pay the mode's price.
    client.Server().Change(Uid(), [&](Turn& turn) { Wallet::Change(turn, Energy(), -Wallet::Count(turn, Energy())); });
    // The check is made on the client, which must first hear of the empty wallet.
    client.Run(2);
    std::optional<bool> unpaid;
    modes->StartMission({.Mode = story, .Point = 4, .Complexity = MissionComplexity::Easy}, std::nullopt,
                        {Owner::None(), [&](bool ok, uint64_t) { unpaid = ok; }});
    EXPECT_EQ(unpaid, false);
    modes->StartMission({.Mode = story, .Point = 4}, std::nullopt, nullptr); // no callback is allowed
    client.Run(2);
    // Compared after the last run, so that a request sent late by any of the refused starts would
    // be counted too.
    EXPECT_EQ(client.Lines.Count("(StartPveSoloRequest){"), sentBefore) << "nothing is sent";
}

// The client's checks pass, but the server knows no complexity 3: the screen hears false, no battle starts, nothing is
// charged and the mirror stays what a fresh login gives.
TEST_F(MissionFlow, AStartThatTheServerRefusesReportsFalseAndStartsNoBattle) {
    const int32_t energy = EnergyOnServer();
    const int sent = client.Lines.Count("(StartPveSoloRequest){");
    std::optional<std::pair<bool, uint64_t>> answer;
    modes->StartMission(
        {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 4, .Complexity = static_cast<MissionComplexity>(3)},
        std::nullopt, {Owner::None(), [&](bool ok, uint64_t id) { answer.emplace(ok, id); }});
    client.WaitUntil([&] { return answer.has_value(); });
    // Runs on past the answer, so that a battle or a charge following the refusal would still show
    // in the checks below.
    client.Run(2);
    EXPECT_GT(client.Lines.Count("(StartPveSoloRequest){"), sent) << "the request went out";
    EXPECT_EQ(*answer, std::pair(false, uint64_t(0)));
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(AppController::Gameplay()->Options()) << "no battle";
    EXPECT_EQ(EnergyOnServer(), energy);
    // None means that the point has no result, just as before the refused start.
    EXPECT_EQ(Story()->GetPointData(4)->ComplexityResult(), MissionComplexity::None);
}

TEST_F(MissionFlow, AModeFlownTogetherPassesItsRoomEvenToASoloFlight) {
    const ResourceId teamUp(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
    // Must come before the start, since the gold tier is shut until its story point is cleared at
    // Hard.
    ClearGoldsStoryPoint();
    ASSERT_EQ(Start(teamUp, 1, MissionComplexity::TeamUpGold).first, StatusCode::Ok);
    const std::optional<GameplayOptions>& options = AppController::Gameplay()->Options();
    ASSERT_TRUE(options);
    // For a player with uid 12 the room is "12x0".
    EXPECT_EQ(options->Room, std::to_string(Uid()) + "x0") << "the starter, an x and the absent assistant";
    EXPECT_FALSE(options->Coop) << "no one assists";
    EXPECT_TRUE(options->Master);
    EXPECT_EQ(options->Complexity, MissionComplexity::TeamUpGold);
}

} // namespace
} // namespace corvane
