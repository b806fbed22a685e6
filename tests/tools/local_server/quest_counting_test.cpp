/*
 * Feeds made-up mission results straight to the server's quest counting and checks which quest
 * changes the player is then sent. Each test goes through one helper, which applies the result on
 * the server, makes a request so that the pushed events are read, and keeps those of a single
 * quest. Progress lasts from one call to the next within a test, so the order of the calls
 * matters.
 */
#include "game/content/configs/config_base.h"
#include "local_server/game/quests.h"
#include "tools/local_server/server_fixture.h"

namespace corvane {
namespace {

int64_t Id(std::string_view path) {
    return ConfigUtils::IdOf(path);
}

class QuestCounting : public ServerFixture {
protected:
    // The quest changes that a mission result pushes, in their order.
    std::vector<Json> CountMission(const MissionResultData& result, std::string_view quest, ResourceId mode = {},
                                   int32_t point = 1) {
        // Without this, changes heard before this result would be returned as its own.
        Ann.Events.clear();
        Server.Change(Ann.Uid(), [&](Turn& turn) { Quests::CountMission(turn, mode, point, result); });
        // Any answer brings the events that came before it.
        Ann.Ask("UpdateChunkRequest", {{"chunk", 0}, {"value", "x"}});
        std::vector<Json> changes;
        // One result may move several quests, so the list is narrowed to the one asked for; it is
        // empty when the result did not count.
        for (const Json& event : Ann.Events)
            if (event.at("event") == "QuestChanged" && event.at_pointer("/data/quest/config") == Id(quest))
                changes.push_back(event.at_pointer("/data/quest"));
        return changes;
    }
};

TEST_F(QuestCounting, AQuestThatPaysByItselfIsPushedAtItsFullCountBeforeItsFinishedRecord) {
    const std::vector<Json> changes = CountMission({.Kills = 1000}, "quests/Exterminator");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].at("count"), 1000);
    EXPECT_EQ(changes[0].at("completed"), false) << "the social flow waits to hear the full count first";
    EXPECT_EQ(changes[1].at("completed"), true);
}

TEST_F(QuestCounting, OnlyAWinWithoutDamageCountsForTheUntouchedQuest) {
    // Had either of these two results counted, the win below would not bring the count to exactly
    // 1.
    EXPECT_TRUE(CountMission({.IsVictory = false}, "quests/Untouched").empty());
    EXPECT_TRUE(CountMission({.IsVictory = true, .PlayerDamage = 1}, "quests/Untouched").empty());
    const std::vector<Json> changes = CountMission({.IsVictory = true}, "quests/Untouched");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].at("count"), 1);
}

TEST_F(QuestCounting, APointQuestCountsOnlyItsOwnPointOfItsMode) {
    const ResourceId story(static_cast<uint32_t>(Id("modes/Story")));
    // Each refused call differs from the last one in a single respect: point 1 for 2, then mode 1
    // for Story.
    EXPECT_TRUE(CountMission({}, "quests/PointRunner", story, 1).empty()) << "another point";
    EXPECT_TRUE(CountMission({}, "quests/PointRunner", ResourceId(1), 2).empty()) << "another mode";
    const std::vector<Json> changes = CountMission({}, "quests/PointRunner", story, 2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].at("count"), 1);
}

} // namespace
} // namespace corvane
