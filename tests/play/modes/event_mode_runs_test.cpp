/*
 * Plays a mode whose points belong to a recurring event, and checks that a new run clears the
 * points while a flight finished after its run earns no score reward. The fixture boots a client
 * on a small content package and works from two sides: flights travel as start and complete
 * requests over the connection, while the mode's record is read and edited directly on the server.
 * Moving the client's clock carries the test from one run into the next. The id that Start returns
 * is what Scores needs to finish that same flight.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/reward_records.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A mode of the daily briefing, which runs from 01:00 to 22:00. A bare event-mode config has no data on the client,
// so only the server's side of it shows: each run of the event plays a set of points of its own.
SampleVariant BriefingMode() {
    return SampleVariant({{"configs/event_modes.yaml", "type: GameEventModeConfig\n"
                                                       "records:\n"
                                                       "  BriefingRun:\n"
                                                       "    GameplayType: Universal\n"
                                                       "    Title: mode_story_title\n"
                                                       "    Price: {CurrencyConfig: Energy, Value: 1}\n"
                                                       "    GameEvent: DailyPatrolBriefing\n"
                                                       "    Points: [{Number: 1, Mission: FirstContact}]\n"},
                          {"configs/ModeManagerConfig.yaml", "Modes: [Story, Special, BriefingRun]\n"
                                                             "ComplexityRanks: [{Rank: C, Complexity: Easy}]\n"}});
}

class EventModeRuns : public testing::Test {
protected:
    EventModeRuns() {
        // Client and server get the same package, and both must have it before Boot.
        client.Options.Package = client.ServerSetup.Package = game.Package();
        client.ExpectLog("Not Supported");
        client.Boot();
    }

    // The path must match the record name and folder in BriefingMode, or no record is found.
    static ResourceId Mode() { return ResourceId(ConfigUtils::IdOf("event_modes/BriefingRun")); }
    static Ref<IConnectionManager> Connection() { return AppContainerHolder::Container()->Get<IConnectionManager>(); }

    // The mode's record on the server, or none.
    std::optional<ServerData::Mode> Record() {
        // The record is copied out of the callback, so the result is a snapshot; call again to see
        // later changes.
        std::optional<ServerData::Mode> found;
        client.Server().Change(Connection()->Uid().Id, [&](Turn& turn) {
            for (const ServerData::Mode& record : OrEmpty(turn.Me().Model().modes))
                if (record.config == Mode())
                    found = record;
        });
        return found;
    }

    void MoveTo(int day, int hour, int minute = 0) {
        client.Clock.Set(DateTime(2030, 3, day, hour, minute, 0, DateTimeKind::Utc));
        client.Run(2);
    }

    uint64_t Start() {
        // A reply without a Response is stored as 0, so the wait ends on a refusal too and the
        // caller gets flight 0.
        std::optional<uint64_t> flight;
        Connection()->SendRequest(Make<StartPveSoloRequest>(
            MissionInfoReference{.config = Mode(), .point = 1, .complexity = 1}, std::vector<ResourceId>{},
            StartPveSoloRequest::Reply(Owner::None(), [&](const Ptr<StartPveSoloResponse>& answer) {
                flight = answer->Response ? answer->Response->Coop : 0;
            })));
        client.WaitUntil([&] { return flight.has_value(); });
        return *flight;
    }

    // Whether the won flight scored.
    bool Scores(uint64_t flight) {
        // Empty means no reply yet. The reply sets false, and one score reward among the results
        // turns it true for good, whatever its position.
        std::optional<bool> scored;
        MissionResultData result;
        result.Flight = flight;
        result.IsVictory = true;
        result.Scores = std::vector<int32_t>{40};
        Connection()->SendRequest(Make<CompleteMissionRequest>(
            result, CompleteMissionRequest::Reply(Owner::None(), [&](const Ptr<CompleteMissionResponse>& answer) {
                scored = false;
                for (const Ptr<RewardResponse>& reward : OrEmpty(answer->Response->Results))
                    scored = *scored || reward.Is<ScoreRewardResponse>();
            })));
        client.WaitUntil([&] { return scored.has_value(); });
        return *scored;
    }

    // Declared before the client, so it is built first and destroyed last.
    const SampleVariant game = BriefingMode();
    ClientDriver client; // It begins on Wednesday the 6th at noon, inside a run.
};

TEST_F(EventModeRuns, ANewRunStartsThePointsAgainAndAnOldSetScoresNothing) {
    const std::optional<ServerData::Mode> first = Record();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GenerateTime, DateTime(2030, 3, 6, 1, 0, 0, DateTimeKind::Utc)) << "the run's start";
    EXPECT_TRUE(Scores(Start()));

    // Gives point 1 a known count, so that the later check for an empty list has something to see
    // cleared.
    ServerData::MapModePoint point;
    point.number = 1;
    point.count = 2;
    client.Server().Change(Connection()->Uid().Id, [&](Turn& turn) { ModeProgress::Set(turn, Mode(), point); });
    std::vector<DateTime> announced;
    // Listening begins before the clock moves, and changes of other modes are filtered out.
    const Token listening = AppController::Server()->AddEventListener<ModeChangedEventResponse>(
        {Owner::None(), [&](const ModeChangedEventResponse& event) {
             if (event.Data && event.Data->Config == Mode())
                 announced.push_back(event.Data->Expire);
         }});

    // A flight begun in the run and ended after it scores nothing.
    MoveTo(6, 21, 30);
    const uint64_t late = Start();
    // 22:30 falls between the end at 22:00 and the next start at 01:00.
    MoveTo(6, 22, 30);
    EXPECT_FALSE(Scores(late));
    EXPECT_TRUE(announced.empty()) << "no new run between two";

    MoveTo(7, 1, 1);
    client.WaitUntil([&] { return !announced.empty(); });
    // Comparing the whole list also fails on a repeated announcement.
    EXPECT_EQ(announced, std::vector{DateTime(2030, 3, 7, 1, 0, 0, DateTimeKind::Utc)});
    EXPECT_TRUE(Record()->points->empty());
    // A fresh flight scores again, so the earlier miss came from the ended run.
    EXPECT_TRUE(Scores(Start()));
}

} // namespace
} // namespace corvane
