#include "tools/local_server/server_fixture.h"

namespace corvane {
namespace {

using FollowUps = ServerFixture;

// The kinds of the events, in the order in which each first appears.
std::vector<std::string> FirstAppearances(const std::vector<RawPlayer::Json>& events) {
    std::vector<std::string> kinds;
    for (const RawPlayer::Json& event : events) {
        const std::string kind(event.at("event").as_string());
        if (std::ranges::find(kinds, kind) == kinds.end())
            kinds.push_back(kind);
    }
    return kinds;
}

// The follow-ups register themselves, so the linker decides the order in which they are added; the ranks alone must
// decide the order of what the client hears, whether the day turns while it plays or while it is away.
TEST_F(FollowUps, ADaysTurnTellsOfTheQuestsThenTheLimitsThenTheStores) {
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "while playing" : "at the next sign-in");
        Ann.Events.clear();
        if (!connected)
            Ann.Socket.reset();
        Server.AdvanceClock(TimeSpan::FromDays(1));
        if (connected) {
            Server.WaitForPeriodCheck();
            ASSERT_EQ(Ann.Ask("Ping").at("status"), "ok");
        } else {
            ASSERT_EQ(Ann.SignIn().at("status"), "ok");
        }
        std::vector<std::string> kinds = FirstAppearances(Ann.Events);
        std::erase_if(kinds, [](const std::string& kind) {
            return kind != "QuestChanged" && kind != "LimitChanged" && kind != "StoreChanged";
        });
        EXPECT_THAT(kinds, testing::ElementsAre("QuestChanged", "LimitChanged", "StoreChanged"));
        // The quests' changes are all told before the limits renew.
        const auto firstLimit =
            std::ranges::find(Ann.Events, "LimitChanged", [](const auto& event) { return event.at("event"); });
        EXPECT_TRUE(std::none_of(firstLimit, Ann.Events.end(),
                                 [](const auto& event) { return event.at("event") == "QuestChanged"; }));
    }
}

} // namespace
} // namespace corvane
