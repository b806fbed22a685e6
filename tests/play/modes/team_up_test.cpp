/*
 * Pushes timetables of team-up sets from the server, moves the clock, and checks which set the
 * manager holds current, when it reports an expiry and when it fetches again. A timetable maps the
 * moment a set ends to its three tiers, and each tier names a story point that supplies the title
 * and the mission. The fixture boots the client at noon, counts expiries through ExpireEvent, and
 * counts fetches by the request's lines in the log. That count runs from the start, so a test
 * compares it with a reading taken after its push.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/modes/team_up_mode_config.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using Entry = GetTeamUpModePointsResponse::TeamUpComplexityPoint;

ResourceId TeamUpStoryId() {
    return ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
}
ResourceId TeamUpId() {
    return ResourceId(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
}

// A set in the server's order, gold first, of these story points.
std::vector<Entry> Set(int32_t gold, int32_t silver, int32_t bronze) {
    std::vector<Entry> set;
    // Set(5, 6, 7) gives gold story point 5, silver 6 and bronze 7. All three carry the story's
    // id, since the tiers borrow story points.
    for (const auto [tier, number] :
         {std::pair(MissionComplexity::TeamUpGold, gold), std::pair(MissionComplexity::TeamUpSilver, silver),
          std::pair(MissionComplexity::TeamUpBronze, bronze)})
        set.push_back({.complexity = static_cast<int32_t>(tier),
                       .point = GetTeamUpModePointsResponse::TeamUpPoint{.modeId = TeamUpStoryId(), .number = number}});
    return set;
}

class TeamUp : public testing::Test {
protected:
    TeamUp() {
        client.Boot();
        manager = AppController::TeamUpManager();
        manager->ExpireEvent.Add(Owner::None(), [this] { ++expired; });
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    // One of team-up's own points, numbered 1 to 3 for gold, silver and bronze. FindPointModePoint
    // takes the same number but gives the story point behind it.
    static Ptr<ModePointData> Point(int32_t number) {
        return AppController::TeamUpManager()->GetMode()->GetPointData(number);
    }

    // Runs the change as a turn for the player and then two seconds of the client, for the push to
    // arrive.
    void OnServer(const std::function<void(Turn&)>& change) {
        client.Server().Change(Uid(), change);
        client.Run(2);
    }
    // Jumps to an absolute time and then runs two seconds, in which timers that fell due during
    // the jump can fire. Going by the difference from the clock keeps the seconds spent in earlier
    // runs from adding up. Times have to be given in rising order.
    void MoveTo(DateTime time) {
        client.Clock.Advance(time - client.Clock.UtcNow());
        client.Run(2);
    }
    int Fetches() const { return client.Lines.Count("GetTeamUpModePointsRequest){"); }

    ClientDriver client;
    Ref<TeamUpManager> manager;
    int expired = 0;
};

TEST_F(TeamUp, TheServersSetsResolveTheTierPointsAndRewardsUntilTheyEnd) {
    // At noon the server's current set is the one of 10:00 to 14:00, gold first.
    const DateTime day = ClientDriver::Epoch.Date();
    EXPECT_EQ(manager->ExpireTime(), day + TimeSpan::FromHours(14));
    EXPECT_EQ(manager->FindMissionComplexity(1), MissionComplexity::TeamUpGold);
    EXPECT_EQ(manager->FindMissionComplexity(3), MissionComplexity::TeamUpBronze);
    for (const int32_t outside : {0, 4}) {
        EXPECT_FALSE(manager->FindPoint(outside)) << outside;
        EXPECT_EQ(manager->FindMissionComplexity(outside), MissionComplexity::None) << outside;
    }
    // Hard is no tier of team-up, so it gets 0, a number for which FindPoint finds nothing.
    EXPECT_EQ(TeamUpManager::PointNumber(MissionComplexity::Hard), 0);

    OnServer([](Turn& turn) {
        TeamUpModePointsChangedEventResponse event;
        // The key is the end of the set: two hours after noon, 14:00.
        event.data = {.modeId = TeamUpId().Id,
                      .teamUpModePoints = {{{ClientDriver::Epoch + TimeSpan::FromHours(2), Set(5, 6, 7)}}}};
        turn.Me().Push(event);
    });
    const Ptr<ModePointData> gold = Point(1);
    const auto& mode = dynamic_cast<const ModeDataBase&>(gold->Mode());
    EXPECT_EQ(manager->FindPointModePoint(1)->Number(), 5);
    EXPECT_EQ(gold->Title(), "Sector 5") << "the real point's title";
    EXPECT_EQ(gold->Mission(),
              AppController::Mode()->Mode(ConfigId<ModeConfig>(TeamUpStoryId().Id))->GetPointData(5)->Mission());
    // The gold point is open at its own tier and at none of the others tried here, ordinary
    // complexities included.
    EXPECT_FALSE(mode.IsLockedByComplexity(*gold, MissionComplexity::TeamUpGold));
    EXPECT_TRUE(mode.IsLockedByComplexity(*gold, MissionComplexity::TeamUpSilver));
    for (const MissionComplexity outside : {MissionComplexity::Hard, MissionComplexity::Brutal})
        EXPECT_FALSE(gold->IsAvailable(outside)) << static_cast<int>(outside);

    const auto rewardNames = [&] {
        std::vector<std::string> names;
        for (const Ptr<IRewardObject>& reward : manager->GetRewards(1))
            names.push_back(reward->ShortName());
        return names;
    };
    EXPECT_THAT(rewardNames(), testing::ElementsAre("CrystalHandful")) << "the master's rewards of gold";
    EXPECT_FALSE(manager->IsAvailable(1)) << "story point 5 has not been cleared at Hard";
    OnServer([](Turn& turn) {
        // Two separate results: story point 5 cleared at Hard makes the gold tier available, and
        // the team-up record for point 1 completes it.
        ServerData::MapModePoint cleared;
        cleared.number = 5;
        cleared.count = 1;
        cleared.complexity = static_cast<int32_t>(MissionComplexity::Hard);
        ModeProgress::Set(turn, TeamUpStoryId(), cleared);
        ModeProgress::Complete(turn, TeamUpId(), 1, static_cast<int32_t>(MissionComplexity::TeamUpGold));
    });
    EXPECT_TRUE(manager->IsAvailable(1));
    EXPECT_TRUE(manager->IsCompleted(MissionComplexity::TeamUpGold));
    EXPECT_THAT(rewardNames(), testing::ElementsAre("CoinPouch")) << "the helper's, once gold is completed";

    // The re-fetch an hour or two before the end brings the server's own sets; when the pushed set ends the server
    // starts the tier points afresh.
    MoveTo(ClientDriver::Epoch + TimeSpan::FromMinutes(61));
    // For an end at 14:00 the re-fetch falls between 12:01 and 13:00, so at 13:01 it is over at
    // whatever moment it came, and its answer has replaced the pushed set with point 5.
    EXPECT_EQ(manager->FindPointModePoint(1)->Number(), 13) << "the server's set of 10:00 to 14:00";
    MoveTo(ClientDriver::Epoch + TimeSpan::FromHours(2));
    EXPECT_EQ(expired, 1);
    // The expiry is already counted, while the reset of the tier points comes from the server,
    // hence the wait.
    client.WaitUntil([&] { return !manager->IsCompleted(MissionComplexity::TeamUpGold); });
    EXPECT_EQ(Point(1)->ComplexityResult(), MissionComplexity::None);

    // An empty timetable leaves nothing current, and a point without a real one shows its own title.
    client.ExpectLog("Incorrect expire time");
    OnServer([](Turn& turn) {
        TeamUpModePointsChangedEventResponse event;
        event.data = {.modeId = TeamUpId().Id, .teamUpModePoints = GetTeamUpModePointsResponse::Timetable()};
        turn.Me().Push(event);
    });
    EXPECT_FALSE(manager->FindPointModePoint(1));
    EXPECT_EQ(manager->ExpireTime(), DateTime::MinValue);
    EXPECT_EQ(Point(1)->Title(), "Gold");
    EXPECT_TRUE(dynamic_cast<const ModeDataBase&>(Point(1)->Mode())
                    .IsLockedByComplexity(*Point(1), MissionComplexity::TeamUpGold));
}

TEST_F(TeamUp, EachSetEndsWithAnExpiryAndTheTimetableIsFetchedAgainBeforeTheLastEnds) {
    const DateTime tomorrow = ClientDriver::Epoch.Date() + TimeSpan::FromDays(1);
    // Both ends lie on the next day, so the two sets follow each other: the first until 10:00, the
    // second until 14:00.
    OnServer([&](Turn& turn) {
        TeamUpModePointsChangedEventResponse event;
        event.data = {.modeId = TeamUpId().Id,
                      .teamUpModePoints = {{{tomorrow + TimeSpan::FromHours(10), Set(5, 6, 7)},
                                            {tomorrow + TimeSpan::FromHours(14), Set(8, 9, 10)}}}};
        turn.Me().Push(event);
    });
    const int fetches = Fetches();
    // 09:00 is an hour before the first set ends, yet it brings no fetch: the re-fetch goes by the
    // end of the last set, as the count at 12:00:30 confirms.
    MoveTo(tomorrow + TimeSpan::FromHours(9));
    EXPECT_EQ(manager->FindPointModePoint(1)->Number(), 5);
    EXPECT_EQ(Point(1)->Mission(), manager->FindPointModePoint(1)->Config()->Mission);
    MoveTo(tomorrow + TimeSpan::FromHours(10));
    EXPECT_EQ(manager->FindPointModePoint(1)->Number(), 8) << "a key equal to now is no longer current";
    EXPECT_EQ(expired, 1);

    // With the two seconds that MoveTo runs, the clock stops at 12:00:32, still short of 12:01.
    MoveTo(tomorrow + TimeSpan::FromHours(12) + TimeSpan::FromSeconds(30));
    EXPECT_EQ(Fetches(), fetches) << "not before 12:01";
    MoveTo(tomorrow + TimeSpan::FromHours(13) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(Fetches(), fetches + 1) << "one re-fetch by 13:00";
    MoveTo(tomorrow + TimeSpan::FromHours(14));
    EXPECT_EQ(expired, 2) << "the second set's end is heard too";
}

TEST_F(TeamUp, EverySetEndIsHeardEvenWhenNoFetchComesBetween) {
    // Both ends lie before the re-fetch, so the second one is heard only if the first expiry arms the next.
    const DateTime tomorrow = ClientDriver::Epoch.Date() + TimeSpan::FromDays(1);
    OnServer([&](Turn& turn) {
        TeamUpModePointsChangedEventResponse event;
        event.data = {.modeId = TeamUpId().Id,
                      .teamUpModePoints = {{{tomorrow + TimeSpan::FromHours(10), Set(5, 6, 7)},
                                            {tomorrow + TimeSpan::FromHours(11), Set(8, 9, 10)},
                                            {tomorrow + TimeSpan::FromHours(14), Set(5, 6, 7)}}}};
        turn.Me().Push(event);
    });
    const int fetches = Fetches();
    // The last set ends at 14:00, so no re-fetch is due before 12:01 and both jumps stay clear of
    // it.
    MoveTo(tomorrow + TimeSpan::FromHours(10));
    EXPECT_EQ(expired, 1);
    MoveTo(tomorrow + TimeSpan::FromHours(11));
    EXPECT_EQ(expired, 2);
    // The third set repeats the numbers of the first. The one in between had 8, so 5 here means
    // that the manager has moved on twice.
    EXPECT_EQ(manager->FindPointModePoint(1)->Number(), 5) << "the set of 11:00 to 14:00";
    EXPECT_EQ(Fetches(), fetches);
}

TEST_F(TeamUp, ATimetableThatLeavesNoTimeToFetchIsAskedForAgainTenMinutesLater) {
    // The last set ends within the hour, so the usual re-fetch time has passed already.
    client.ExpectLog("Incorrect check time");
    // An hour before 12:50 is 11:50, already past at noon, so the ten-minute retry takes over.
    OnServer([](Turn& turn) {
        TeamUpModePointsChangedEventResponse event;
        event.data = {.modeId = TeamUpId().Id,
                      .teamUpModePoints = {{{ClientDriver::Epoch + TimeSpan::FromMinutes(50), Set(5, 6, 7)}}}};
        turn.Me().Push(event);
    });
    const int fetches = Fetches();
    MoveTo(ClientDriver::Epoch + TimeSpan::FromMinutes(9));
    EXPECT_EQ(Fetches(), fetches);
    // The extra second and the two that MoveTo runs cover the moments between noon and the arrival
    // of the push, from which the ten minutes count.
    MoveTo(ClientDriver::Epoch + TimeSpan::FromMinutes(10) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(Fetches(), fetches + 1);
    EXPECT_EQ(manager->ExpireTime(), ClientDriver::Epoch.Date() + TimeSpan::FromHours(14)) << "the server's own sets";
}

TEST_F(TeamUp, AnEmptyTimetableWaitsForAPushAndFetchesNothing) {
    client.ExpectLog("Incorrect expire time");
    OnServer([](Turn& turn) {
        TeamUpModePointsChangedEventResponse event;
        event.data = {.modeId = TeamUpId().Id, .teamUpModePoints = GetTeamUpModePointsResponse::Timetable()};
        turn.Me().Push(event);
    });
    const int fetches = Fetches();
    // Past the re-fetch that the login's timetable of sets up to 18:00 had armed.
    MoveTo(ClientDriver::Epoch + TimeSpan::FromHours(6));
    // Sets up to 18:00 would have their re-fetch between 16:01 and 17:00. The clock now stands at
    // 18:00, so the empty timetable must have called off the one that was armed.
    EXPECT_EQ(Fetches(), fetches);
}

} // namespace
} // namespace corvane
