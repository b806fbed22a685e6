/*
 * Checks that the wait goes on when no battle has been set up.
 */
#include "game/model/battle/wait_for_play_start.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(WaitForPlayStart, WaitsWhileThereIsNoBattle) {
    EXPECT_TRUE(Make<WaitForPlayStart>()->KeepWaiting());
}

} // namespace
} // namespace corvane
