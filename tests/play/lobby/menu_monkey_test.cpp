#include "base/text.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "support/client/client_driver.h"
#include "support/client/monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace corvane {
namespace {

// A careless player in the lobby, for two minutes of the client's time on each of two seeds: whatever it reaches logs
// no exception and no screen that is still to come, and lets go of the input at the end.
class MenuMonkey : public testing::TestWithParam<uint64_t> {};

TEST_P(MenuMonkey, TapsDragsAndBacksLeaveNoErrorAndNoLockBehind) {
    // To look for new faults, as the screens' monkey does: another seed, for longer.
    uint64_t seed = GetParam();
    float seconds = 120;
    if (const char* given = std::getenv("MONKEY_SEED"))
        seed = std::stoull(given);
    if (const char* given = std::getenv("MONKEY_SECONDS"))
        seconds = std::stof(given);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ClientDriver client(seed);
    client.Boot();
    Monkey monkey(client, seed);
    monkey.Play(seconds);
    EXPECT_GT(monkey.Gestures(), 100);
    EXPECT_TRUE(monkey.Settled()) << "The last gestures: " << Text::Join(" | ", monkey.Trail());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MenuMonkey, testing::Values(1, 7));

} // namespace
} // namespace corvane
