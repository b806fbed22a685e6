#include "coop_pair/coop_pair.h"
#include "shots/shot.h"

#include <gtest/gtest.h>

#include <iostream>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// The two views of one co-op battle, each from its own client: the starter's and the assistant's, both ships in each.
TEST(Shots, CoopPair) {
    CoopPair pair({.Faults = {.Delay = 150ms, .LossPercent = 5},
                   .Seed = 7,
                   .ShotFolder = std::filesystem::absolute(ShotFolder()),
                   .ShotName = "coop-pair",
                   .StopAfter = 2});
    const CoopPair::Sides sides = pair.Fly();
    for (const CoopPair::Side& side : sides) {
        SCOPED_TRACE(&side == &sides[0] ? "player 1" : "player 2");
        ASSERT_FALSE(side.Shot.empty()) << "no picture was taken\n" << side.Log;
        EXPECT_TRUE(side.PartnerSeen) << "the partner's ship is not in the picture";
        EXPECT_TRUE(std::filesystem::exists(side.Shot));
        std::cout << side.Shot.string() << '\n';
    }
}

} // namespace
} // namespace corvane
