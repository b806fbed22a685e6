#include "game/ground/content/configs/config_base.h"
#include "local_server/quests/quests.h"
#include "local_server/server_options.h"
#include "support/test_content.h"
#include "tools/local_server/server_fixture.h"

#include <fstream>
#include <sstream>
#include <thread>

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
        Ann.Events.clear();
        Server.Change(Ann.Uid(), [&](Turn& turn) { Quests::CountMission(turn, mode, point, result); });
        // Any answer brings the events that came before it.
        Ann.Ask("UpdateChunkRequest", {{"chunk", 0}, {"value", "x"}});
        std::vector<Json> changes;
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
    EXPECT_TRUE(CountMission({.IsVictory = false}, "quests/Untouched").empty());
    EXPECT_TRUE(CountMission({.IsVictory = true, .PlayerDamage = 1}, "quests/Untouched").empty());
    const std::vector<Json> changes = CountMission({.IsVictory = true}, "quests/Untouched");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].at("count"), 1);
}

// A raid's platforms are the client's word: a reactor named twice, or one past the carrier's stages, counts once or
// not at all.
TEST_F(QuestCounting, EachStagesReactorCountsOnce) {
    MissionResultData result;
    std::vector<std::optional<PlatformInfo>> platforms;
    for (const int32_t stage : {0, 0, 0, 1, 9})
        platforms.push_back(PlatformInfo{.PlatformIndex = stage, .Completed = true});
    result.PlatformData = platforms;
    const std::vector<Json> changes = CountMission(result, "quests/ReactorBreaker");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].at("count"), 2);
}

TEST_F(QuestCounting, APointQuestCountsOnlyItsOwnPointOfItsMode) {
    const ResourceId story(static_cast<uint32_t>(Id("modes/Story")));
    EXPECT_TRUE(CountMission({}, "quests/PointRunner", story, 1).empty()) << "another point";
    EXPECT_TRUE(CountMission({}, "quests/PointRunner", ResourceId(1), 2).empty()) << "another mode";
    const std::vector<Json> changes = CountMission({}, "quests/PointRunner", story, 2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].at("count"), 1);
}

// The lunch patrol's window, 12:30 to 13:30, lies on the player's day: the fixture's 17:46 UTC is 12:46 five hours
// west of it.
TEST_F(QuestCounting, ATimeWindowQuestCountsByThePlayersLocalDay) {
    const auto lunch = [&] {
        std::vector<Json> changes;
        for (const Json& event : Ann.Events)
            if (event.at("event") == "QuestChanged" &&
                event.at_pointer("/data/quest/config") == Id("quests/LunchPatrol"))
                changes.push_back(event.at_pointer("/data/quest"));
        return changes;
    };
    Ann.Events.clear();
    ASSERT_EQ(Ann.Ask("UpdateChunkRequest", {{"chunk", 0}, {"value", "x"}}).at("status"), "ok");
    EXPECT_TRUE(lunch().empty()) << "it is evening on the server's day";
    ASSERT_EQ(Ann.Ask("UpdateLocalTimeRequest", {{"utcOffset", -5 * 3600}}).at("status"), "ok");
    const std::vector<Json> changes = lunch();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].at("count"), 1);
}

// The sample with some quests of its own besides, and one player who has signed in.
struct MoreQuests {
    explicit MoreQuests(std::string_view more) {
        std::ifstream sample(SourceRoot() / "assets/configs/quests.yaml");
        std::stringstream records;
        records << sample.rdbuf() << more;
        content.Copy(SourceRoot() / "assets");
        content.Write("configs/quests.yaml", records.str());
        EXPECT_EQ(content.Compile().Errors, std::vector<std::string>());
        server.emplace(ServerOptions{.Package = content.Package(), .DataDir = folder.Path()});
        ann.emplace(server->Port(), "secret-of-ann");
        login = ann->SignIn();
    }

    // The record that the login brought.
    RawPlayer::Json Quest(std::string_view name) const {
        for (const RawPlayer::Json& quest : login.at_pointer("/response/model/quests").as_array())
            if (quest.at("config") == Id(name))
                return quest;
        return nullptr;
    }

    LogWatch watch;
    ManualWallClock clock{TimeUtils::FromUnixTime(ServerFixture::Start)};
    TestContent content;
    TempDir folder;
    std::optional<LocalServer> server;
    std::optional<RawPlayer> ann;
    RawPlayer::Json login;
};

// A quest of a game event whose run ends before the day does: the player hears of its end when it comes, with no
// request of theirs to bring it.
TEST(EventQuests, EndWithTheirRunWhileThePlayerIsConnected) {
    MoreQuests game(
        "  SupplyRunner: {type: KillEnemiesQuestConfig, Count: 5, GameEvent: SupplyRun, MainReward: CoinPouch}\n");
    ASSERT_FALSE(game.Quest("quests/SupplyRunner").is_null());
    const int64_t end = game.Quest("quests/SupplyRunner").at("expire").to_number<int64_t>();
    // The sample's supply run lasts until 23:00, and the day's quests until midnight.
    ASSERT_EQ(end % 86400, 23 * 3600);
    ASSERT_GT(end, ServerFixture::Start);

    // Whatever else was due before the quest's end turns first, and the server checks its periods every tenth of a
    // second; then the quest's end is the next thing to come.
    game.clock.Advance(TimeSpan::FromSeconds(static_cast<double>(end - ServerFixture::Start - 1)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.clock.Advance(TimeSpan::FromSeconds(2));
    // A read that waits for nothing throws.
    for (;;) {
        const RawPlayer::Json event = game.ann->ReadMessage();
        ASSERT_FALSE(event.is_null());
        if (event.at("event") == "QuestChanged" &&
            event.at_pointer("/data/quest/config") == Id("quests/SupplyRunner")) {
            EXPECT_EQ(event.at_pointer("/data/quest/expire"), 0) << "read as over whatever the client's clock says";
            break;
        }
    }
}

// The sample's lunch patrol opens at 12:30; the player signed in the evening before.
TEST(TimeWindowQuests, CountWhenTheWindowOpensWhileThePlayerIsConnected) {
    MoreQuests game("");
    ASSERT_EQ(game.Quest("quests/LunchPatrol").at("count"), 0);
    const int64_t opens = (ServerFixture::Start / 86400 + 1) * 86400 + 45000;
    game.clock.Advance(TimeSpan::FromSeconds(static_cast<double>(opens - ServerFixture::Start - 1)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.clock.Advance(TimeSpan::FromSeconds(2));
    for (;;) {
        const RawPlayer::Json event = game.ann->ReadMessage();
        ASSERT_FALSE(event.is_null());
        if (event.at("event") == "QuestChanged" && event.at_pointer("/data/quest/config") == Id("quests/LunchPatrol")) {
            EXPECT_EQ(event.at_pointer("/data/quest/count"), 1);
            break;
        }
    }
}

// A new account holds its first ship at rank C and a drone.
TEST(ItemRankQuests, CountTheItemsHeldAlreadyOnlyWhenTheySaySo) {
    MoreQuests game(
        "  HeldShips: {type: AcquireItemRankQuestConfig, Count: 3, Rank: C, Slot: Ship, CountExisted: true}\n"
        "  NewShips: {type: AcquireItemRankQuestConfig, Count: 3, Rank: C, Slot: Ship}\n"
        "  AnyItem: {type: AcquireItemRankQuestConfig, Count: 9, Rank: C, CountExisted: true}\n");
    EXPECT_EQ(game.Quest("quests/HeldShips").at("count"), 1);
    EXPECT_EQ(game.Quest("quests/NewShips").at("count"), 0);
    EXPECT_EQ(game.Quest("quests/AnyItem").at("count"), 4) << "the ship, the drone and two boosters";
}

// A quest that pays by itself is paid when what is held completes it as it is given.
TEST(ItemRankQuests, PayByThemselvesWhenWhatIsHeldCompletesThem) {
    MoreQuests game("  HeldAndPaid: {type: AcquireItemRankQuestConfig, Count: 1, Rank: C, Slot: Ship, CountExisted: "
                    "true, AutoReward: true, MainReward: CoinPouch}\n");
    EXPECT_EQ(game.Quest("quests/HeldAndPaid").at("count"), 1);
    EXPECT_EQ(game.Quest("quests/HeldAndPaid").at("completed"), true);
}

} // namespace
} // namespace corvane
