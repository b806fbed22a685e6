/*
 * Feeds hand-made flight records to CheckFlownWhole and checks that it accepts a whole win and
 * throws a StateError for each kind of incomplete mission. No client is booted, since the check
 * works on plain figures.
 */
#include "support/client/flight_verdict.h"

#include "base/error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using testing::HasSubstr;

// A figure of a mission's frames reads well only after the whole battle: these are the flights that must fail it.
TEST(FlightVerdict, ALostShortOrHalfFoughtMissionFailsAndOnlyAWholeWinPasses) {
    constexpr FlightExpectation expected{.LeastFrames = 3600, .BossFights = 2};
    constexpr FlightRecord whole{.Won = true, .Frames = 9000, .BossFightsBegun = 2, .BossFightsEnded = 2};
    EXPECT_NO_THROW(CheckFlownWhole("the boss", whole, expected));

    struct Case {
        const char* What;
        FlightRecord Flown;
        const char* Said;
    };
    // Each record breaks the expectation in its own way, and the message must say which: 3599
    // frames is one short of the 3600 asked for.
    const Case cases[] = {
        {"lost at the end", {.Won = false, .Frames = 9000, .BossFightsBegun = 2, .BossFightsEnded = 2}, "was lost"},
        {"won too soon", {.Won = true, .Frames = 3599, .BossFightsBegun = 2, .BossFightsEnded = 2}, "3599 frames"},
        {"no boss met", {.Won = true, .Frames = 9000, .BossFightsBegun = 0, .BossFightsEnded = 0}, "began 0"},
        {"a fight left open", {.Won = true, .Frames = 9000, .BossFightsBegun = 2, .BossFightsEnded = 1}, "ended 1"},
        {"nothing flown", {}, "was lost"},
    };
    for (const Case& flight : cases) {
        try {
            CheckFlownWhole("the boss", flight.Flown, expected);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test through gtest.
            ADD_FAILURE() << flight.What << " passed";
        } catch (const StateError& error) {
            EXPECT_THAT(error.what(), HasSubstr(flight.Said)) << flight.What;
        }
    }
}

} // namespace
} // namespace corvane
