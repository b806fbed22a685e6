/*
 * Drives an AutoReconnectTimer through the client's frames, with a reconnect callback that only
 * counts its calls and keeps the report it is handed. The tests call that report themselves, so
 * they decide when an attempt fails or succeeds. Every change of the timer adds its status text to
 * one list, which is compared with the expected countdown.
 */
#include "game/ground/connection/session/auto_reconnect_timer.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct ReconnectTimer : testing::Test {
    ReconnectTimer() { client.Boot(); }

    Ptr<AutoReconnectTimer> Start(float timeout) {
        auto timer = Make<AutoReconnectTimer>(
            timeout, AutoReconnectTimer::Reconnect(Owner::None(), [this](Callback<void(bool)> report) {
                ++reconnects;
                this->report = std::move(report);
            }));
        // The handler is kept by the timer itself, so it takes the raw pointer; an owning one
        // would keep the timer alive through its own event.
        timer->ChangedEvent.Add(Owner::None(), [this, timer = timer.Get()] { shown.push_back(timer->Status()); });
        return timer;
    }

    ClientDriver client;
    std::vector<std::string> shown;
    int reconnects = 0;
    Callback<void(bool)> report;
};

TEST_F(ReconnectTimer, CountsEachSecondOnceThenConnectsAndStartsAgainAfterAFailure) {
    const Ptr<AutoReconnectTimer> timer = Start(3);
    client.Step();
    EXPECT_EQ(shown, std::vector<std::string>{"Trying again in 3 s"});
    client.Run(3);
    const std::vector<std::string> countdown = {"Trying again in 3 s", "Trying again in 2 s", "Trying again in 1 s",
                                                "Trying again in 0 s"};
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(std::vector(shown.begin(), shown.begin() + 4), countdown);
    EXPECT_TRUE(timer->IsConnecting());
    EXPECT_EQ(timer->Status(), shown.back());
    EXPECT_FALSE(shown.back().starts_with("Trying again")) << "the connecting text";
    EXPECT_EQ(reconnects, 1);
    client.Run(2);
    EXPECT_EQ(shown.size(), 5u) << "no ticks while connecting";

    report(false);
    EXPECT_FALSE(timer->IsConnecting());
    client.Step();
    EXPECT_EQ(shown.back(), "Trying again in 3 s");
    client.Run(4);
    EXPECT_EQ(reconnects, 2);
    report(true);
    client.Run(4);
    EXPECT_EQ(reconnects, 2);
    // Both rounds add five texts, 3, 2, 1, 0 and the connecting one; the success adds none.
    EXPECT_EQ(shown.size(), 10u);
}

TEST_F(ReconnectTimer, ALongFrameSkipsTheSecondsBetween) {
    const Ptr<AutoReconnectTimer> timer = Start(5);
    client.Step();
    // At 0.4 frames a second a frame lasts 2.5 s, so 5 s fall to about 2.5 and then to nothing.
    client.RunAt(0.4f, 5);
    EXPECT_EQ(shown, (std::vector<std::string>{"Trying again in 5 s", "Trying again in 2 s", "Trying again in 0 s",
                                               shown.back()}));
    EXPECT_TRUE(timer->IsConnecting());
}

} // namespace
} // namespace corvane
