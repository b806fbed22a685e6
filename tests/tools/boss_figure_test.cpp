// The boss mission's figure of whole frames must see what a player would feel: a battle whose steps have become slow
// reads frames over a quarter interval, and a mission that is lost reads nothing at all, however fast its frames were.
// The figure runs as the bench runs it, in the bench's program on its own name, with its flight in corvane-pilot.

#include "support/child_process.h"
#include "support/paths.h"
#include "support/sanitizers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;

constexpr const char* Figure = "last_boss_hard_frames_over_quarter_interval";

struct Flown {
    bool Succeeded = false;
    std::optional<double> PerThousand;  // The figure's own line, if it printed one.
    std::optional<double> Longest;      // The longest frame's line, in ms.
    std::optional<double> LongestAgain; // The same line of the second reading, which the figure takes beside the first.
    std::optional<double> Allocating;   // Frames in a thousand that allocate.
    std::string Log;
};

void Hear(const std::string& line, Flown& flown) {
    const auto value = [&line](const std::string& name) -> std::optional<double> {
        double read = 0;
        if (line.starts_with(name + " ") && std::sscanf(line.c_str() + name.size() + 1, "%lf", &read) == 1)
            return read;
        return std::nullopt;
    };
    if (const std::optional<double> read = value("again: last_boss_hard_frame_longest"))
        flown.LongestAgain = read;
    if (const std::optional<double> read = value(Figure))
        flown.PerThousand = read;
    if (const std::optional<double> read = value("last_boss_hard_frame_longest"))
        flown.Longest = read;
    if (const std::optional<double> read = value("mission_allocating_frames"))
        flown.Allocating = read;
}

Flown FlyTheFigure(const std::vector<std::string>& trial) {
    const TempDir folder;
    // Three flights a reading rather than the bench's eleven: what the figure sees of a slowed or lost flight is the
    // same.
    std::vector<std::string> arguments{(BuildFolder() / "bin" / "corvane-bench").string(), Figure, "--flights", "3"};
    arguments.insert(arguments.end(), trial.begin(), trial.end());
    // The bench runs a figure in the process that it starts with this set.
    setenv("CORVANE_BENCH_ONE", "1", 1);
    ChildProcess bench(arguments, folder / "bench.log");
    unsetenv("CORVANE_BENCH_ONE");
    Flown flown;
    // The figure flies the mission three times for each of its two readings; slowed, in the debug build, each flight
    // takes some 45 s.
    for (const auto deadline = std::chrono::steady_clock::now() + 1200s;
         !bench.Ended() && std::chrono::steady_clock::now() < deadline;) {
        while (const std::optional<std::string> line = bench.NextLine())
            Hear(*line, flown);
        std::this_thread::sleep_for(50ms);
    }
    while (const std::optional<std::string> line = bench.NextLine())
        Hear(*line, flown);
    if (!bench.Ended())
        bench.Kill();
    flown.Succeeded = bench.Ended(true) && bench.Succeeded();
    flown.Log = bench.LogTail(40);
    return flown;
}

class BossFigure : public testing::Test {
protected:
    void SetUp() override {
        if (UnderAddressSanitizer)
            GTEST_SKIP() << "the whole mission is too slow under the address sanitizer";
        if (!std::filesystem::exists(BuildFolder() / "bin" / "corvane-bench"))
            GTEST_SKIP() << "this build has no bench";
    }
};

// A sleep of 5 ms in each fixed step makes a frame with a step longer than a quarter of a 60 Hz interval (4.2 ms),
// which the unslowed mission's frames are not, even in the debug build (under 10 in a thousand). Not every frame has a
// step: at 60 frames a second and 50 steps, five frames in six do, 833 in a thousand.
TEST_F(BossFigure, ASlowedBattleReadsItsFramesOverAQuarterInterval) {
    const Flown flown = FlyTheFigure({"--slowed-by", "5"});
    ASSERT_TRUE(flown.Succeeded) << flown.Log;
    ASSERT_TRUE(flown.PerThousand.has_value()) << flown.Log;
    EXPECT_GT(*flown.PerThousand, 500) << "frames in a thousand over a quarter interval";
}

// The figure reads each frame as the typical one of its flights has it, which leaves out what the machine took from one
// flight; an update that is slow once, on the same moment of every flight, is the flight's own and is still read: its
// frame is the longest, and over a quarter interval.
TEST_F(BossFigure, AStepSlowedOnceRaisesTheLongestFrameAndTheFramesOverAQuarterInterval) {
    const Flown flown = FlyTheFigure({"--slowed-by", "12", "--slowed-at", "20"});
    ASSERT_TRUE(flown.Succeeded) << flown.Log;
    ASSERT_TRUE(flown.PerThousand.has_value()) << flown.Log;
    ASSERT_TRUE(flown.Longest.has_value()) << flown.Log;
    EXPECT_GT(*flown.PerThousand, 0) << "frames in a thousand over a quarter interval";
    EXPECT_GE(*flown.Longest, 12) << "the longest frame, in ms";
    // Timing a frame takes nothing from the heap: the mission's own frames allocate in a few frames of a thousand.
    ASSERT_TRUE(flown.Allocating.has_value()) << flown.Log;
    EXPECT_LT(*flown.Allocating, 100) << "frames in a thousand that allocate";
}

// Both readings are taken in the figure's own process, their flights in turns, so that a slow stretch of the machine
// meets both: a boss fight whose start has become slow is the longest frame of each, and over the budget of a frame
// that a player feels (8.3 ms).
TEST_F(BossFigure, ABossFightThatBeginsSlowlyIsTheLongestFrameOfBothReadings) {
    const Flown flown = FlyTheFigure({"--slowed-by", "12", "--slowed-at-boss"});
    ASSERT_TRUE(flown.Succeeded) << flown.Log;
    ASSERT_TRUE(flown.Longest.has_value()) << flown.Log;
    ASSERT_TRUE(flown.LongestAgain.has_value()) << "the figure took no second reading\n" << flown.Log;
    ASSERT_TRUE(flown.PerThousand.has_value()) << flown.Log;
    EXPECT_GE(*flown.Longest, 12) << "the longest frame, in ms";
    EXPECT_GE(*flown.LongestAgain, 12) << "the longest frame of the second reading, in ms";
    EXPECT_GT(*flown.PerThousand, 0) << "frames in a thousand over a quarter interval";
}

TEST_F(BossFigure, AMissionLostOnTheWayFailsTheFigureInsteadOfReadingWell) {
    const Flown flown = FlyTheFigure({"--lost-at", "10"});
    EXPECT_FALSE(flown.Succeeded);
    EXPECT_FALSE(flown.PerThousand.has_value()) << "a lost mission printed its figure";
    EXPECT_THAT(flown.Log, testing::HasSubstr("was lost"));
}

} // namespace
} // namespace corvane
