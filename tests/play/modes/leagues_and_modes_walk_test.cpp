#include "play/modes/modes_walk.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A new pilot on a Wednesday at noon, when the team-up's set of 10:00 to 14:00 stands, the tournament's raids are open
// and the patrol's shift runs, walks from the lobby through the screens of the four modes by taps alone, and the pilot
// flies each battle.
TEST(LeaguesAndModesWalk, FromTheLobbyThroughTeamUpChallengesTheTournamentAndThePatrolWithEachBattleFlown) {
    ClientDriver client; // Wednesday the 6th at noon.
    client.Boot();
    ModesWalk walk(client);
    ASSERT_NO_FATAL_FAILURE(walk.DrawTheDaysChallenges());
    {
        SCOPED_TRACE("team-up");
        ASSERT_NO_FATAL_FAILURE(walk.TeamUp());
    }
    {
        SCOPED_TRACE("challenges");
        ASSERT_NO_FATAL_FAILURE(walk.Challenges());
    }
    {
        SCOPED_TRACE("tournament");
        ASSERT_NO_FATAL_FAILURE(walk.Tournament());
    }
    SCOPED_TRACE("patrol");
    walk.Patrol();
}

} // namespace
} // namespace corvane
