// The bench reads a mission's frames off the same flight flown several times, each frame the median of its times: a
// frame that the mission's own work makes slow must stay slow, though some flights reach a moment of the mission a
// frame later than the others, and a frame that the machine held up in one flight must not count.

#include "bench/flights.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

namespace corvane {
namespace {

constexpr size_t MostApart = 60;

TEST(TypicalFrames, AFrameSlowAfterAMomentStaysSlowWhenMostFlightsReachTheMomentAFrameLate) {
    // The boss's end (the moment) is slow to work out, and two of three flights come to it a frame later.
    const std::vector<FlownFrames> flights{
        {.Seconds = {1, 1, 1, 1, 9, 1}, .Moments = {3}},
        {.Seconds = {1, 1, 1, 1, 1, 9, 1}, .Moments = {4}},
        {.Seconds = {1, 1, 1, 1, 1, 9, 1}, .Moments = {4}},
    };
    const std::optional<std::vector<double>> typical = TypicalFrames(flights, MostApart);
    ASSERT_TRUE(typical.has_value());
    EXPECT_EQ(*typical, (std::vector<double>{1, 1, 1, 1, 9, 1}));
}

TEST(TypicalFrames, AFrameHeldUpInOneFlightDoesNotCountAndFlightsOfOtherMomentsAreSetSideBySideWhole) {
    const std::vector<FlownFrames> held{
        {.Seconds = {1, 7, 1, 2}, .Moments = {2}},
        {.Seconds = {1, 1, 1, 2}, .Moments = {2}},
        {.Seconds = {1, 1, 1, 2}},
    };
    const std::optional<std::vector<double>> typical = TypicalFrames(held, MostApart);
    ASSERT_TRUE(typical.has_value());
    EXPECT_EQ(*typical, (std::vector<double>{1, 1, 1, 2}));
}

TEST(TypicalFrames, FlightsFurtherApartBetweenTwoMomentsThanAllowedAreNotSetSideBySide) {
    const std::vector<FlownFrames> flights{
        {.Seconds = std::vector<double>(10, 1.0), .Moments = {2}},
        {.Seconds = std::vector<double>(10, 1.0), .Moments = {6}},
    };
    EXPECT_FALSE(TypicalFrames(flights, 3).has_value());
    EXPECT_TRUE(TypicalFrames(flights, 4).has_value());
    EXPECT_FALSE(TypicalFrames({}, MostApart).has_value());
}

TEST(FrameSeconds, AFlightsFramesAndMomentsComeBackAsTheyWereWrittenAndAStrayLineIsRefused) {
    const TempDir folder;
    const std::string path = (folder / "frames").string();
    // A moment before the first frame, two in one frame, and one after the last.
    const std::vector<FrameRecord> frames{{.Seconds = 1.25e-4}, {.Seconds = 3.5e-3}, {.Seconds = 0.25}};
    WriteFrameSeconds(path, frames, {0, 2, 2, 3});
    const FlownFrames read = ReadFrameSeconds(path);
    EXPECT_EQ(read.Seconds, (std::vector<double>{1.25e-4, 3.5e-3, 0.25}));
    EXPECT_EQ(read.Moments, (std::vector<size_t>{0, 2, 2, 3}));

    EXPECT_THROW(WriteFrameSeconds(path, frames, {4}), std::exception) << "a moment past the frames";
    std::ofstream(path, std::ios::app) << "0.5 ms\n";
    EXPECT_THROW(ReadFrameSeconds(path), std::exception);
}

} // namespace
} // namespace corvane
