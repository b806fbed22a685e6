// A figure that flies several battles reads its amounts off all of them: the most that one frame allocated or drew is
// the most of any battle, and the frames that allocate are counted over every battle's frames.

#include "bench/flights.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

TEST(FlightAmounts, TheMostOfAnyFlightAndTheShareOfAllTheirFrames) {
    const std::vector<FlightAmounts> flights{
        {.Lines = {{"allocating_frames", 0, "per_thousand"}, {"most_allocated", 2, "kB"}, {"draw_calls", 14, "calls"}},
         .Frames = 3000},
        {.Lines = {{"allocating_frames", 4, "per_thousand"}, {"most_allocated", 70, "kB"}, {"draw_calls", 12, "calls"}},
         .Frames = 1000},
        {.Lines = {{"allocating_frames", 0, "per_thousand"}, {"most_allocated", 1, "kB"}, {"draw_calls", 19, "calls"}},
         .Frames = 4000},
    };
    const std::vector<Reading> amounts = AmountsOfAll(flights, "allocating_frames");
    ASSERT_EQ(amounts.size(), 3u);
    EXPECT_EQ(amounts[0].Name, "allocating_frames");
    EXPECT_DOUBLE_EQ(amounts[0].Value, 0.5) << "4 frames of 8000";
    EXPECT_EQ(amounts[0].Unit, "per_thousand");
    EXPECT_EQ(amounts[1].Name, "most_allocated");
    EXPECT_DOUBLE_EQ(amounts[1].Value, 70) << "the second flight's frame, not the first flight's";
    EXPECT_EQ(amounts[2].Name, "draw_calls");
    EXPECT_DOUBLE_EQ(amounts[2].Value, 19);
    EXPECT_TRUE(AmountsOfAll({}, "allocating_frames").empty());
}

} // namespace
} // namespace corvane
