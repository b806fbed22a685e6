/*
 * Rolls dice on a game board through a driven client and a local server, and checks the points,
 * rewards, prices and track that come back. The fixture shapes the account before Boot; then a
 * test moves the clock to a day when the board is open, places the token in the server's model and
 * waits for the roll's callback. One test swaps in a small board with fixed dice, and another
 * hands a ready answer to the manager without a roll.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/game_board/game_board_config.h"
#include "game/model/mechanics/game_board/game_board_manager.h"
#include "local_server/core/turn.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// These ids are computed during static initialisation, before a client boots, so IdOf has to work
// here without loaded content.
const ConfigId<GameBoardConfig> Board(ConfigUtils::IdOf("game_boards/NebulaRun"));
const ConfigId<CurrencyConfig> Coins(ConfigUtils::IdOf("currencies/Coins"));
const ConfigId<CurrencyConfig> Crystals(ConfigUtils::IdOf("currencies/Crystals"));

// The manager is looked up on each call, so a test that restarts the app holds no pointer from
// before the restart.
Ref<IGameBoardManager> Boards() {
    return AppContainerHolder::Container()->Get<IGameBoardManager>();
}

class GameBoards : public testing::Test {
protected:
    GameBoards() {
        // The hook has to be in place before Boot. The front currency is the coins, and 5000 of
        // them outlast the 40 rolls allowed below, which cost 800.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { model.currencies->front().count = 5000; };
    }

    void MoveTo(int day, int hour) {
        client.Clock.Set(DateTime(2030, 3, day, hour, 0, 0, DateTimeKind::Utc));
        client.Run(1);
    }

    // What the callback of a roll reported, copied so that it can be read after the callback
    // returns. A 0 among the points stands for the return to the start.
    struct Roll {
        int32_t Die = 0;
        std::vector<int32_t> Points;
        // Each result's group, which is its point, its currency and its value.
        std::vector<std::tuple<int32_t, ResourceId, int32_t>> Rewards;
    };

    // Rolls once with the token on the given point. The server's record is replaced beforehand, so
    // nothing of an earlier roll's track carries over, and a test can repeat the same roll until
    // the die suits it.
    Roll RollFrom(int32_t number) {
        client.Server().Change(AppController::Server()->Uid().Id, [&](Turn& turn) {
            auto& boards = *turn.Me().Model().gameBoards;
            boards.clear();
            // The record is created at the server's present time, which places it in the run now
            // in progress.
            boards.push_back({.Config = ResourceId(Board), .Created = turn.Now, .Track = std::vector{number}});
        });
        // The callback writes to this local by reference, so the function has to wait for it
        // before returning.
        std::optional<Roll> roll;
        Boards()->RollDice(
            Board, 0,
            {Owner::None(),
             [&](int32_t die, const std::vector<int32_t>& points, const RewardResultBase::List* rewards) {
                 // Set before the checks: a failed ASSERT leaves just the lambda, and the wait
                 // below still ends.
                 roll = Roll{die, points};
                 ASSERT_TRUE(rewards);
                 for (const Ptr<RewardResultBase>& reward : *rewards) {
                     const auto currency = reward.As<RewardResultCurrency>();
                     ASSERT_TRUE(currency);
                     roll->Rewards.emplace_back(reward->Group, ResourceId(currency->Config), currency->Value);
                 }
             }});
        client.WaitUntil([&] { return roll.has_value(); });
        return *roll;
    }

    ClientDriver client; // It begins on Wednesday the 6th at noon.
};

TEST_F(GameBoards, ARollOntoSevenJumpsToTwelveAndTheTrackLastsForTheRun) {
    client.Boot();
    EXPECT_FALSE(Boards()->GameBoard({})) << "the invalid id makes no board";
    EXPECT_TRUE(Boards()->GameBoard(Board)->Track().empty()) << "the board is closed on Wednesdays";
    MoveTo(8, 10); // Friday.

    // The server's die is seeded, so this ends after the same rolls each time.
    Roll roll;
    int rolls = 0;
    do {
        // The token is put back on 1 each time, so a 6 is what brings it to 7.
        roll = RollFrom(1);
        ++rolls;
    } while (roll.Die != 6 && rolls < 40);
    ASSERT_EQ(roll.Die, 6);
    EXPECT_EQ(roll.Points, (std::vector{7, 12, 0})) << "the jump to the last point ends the lap";
    // The pouch of 7 and then the crystals of 12, as the sample's points give them.
    EXPECT_EQ(roll.Rewards, (std::vector<std::tuple<int32_t, ResourceId, int32_t>>{{7, ResourceId(Coins), 100},
                                                                                   {12, ResourceId(Crystals), 10}}));
    // After 3 rolls, for instance, this is 5000 - 60 + 100 = 5040. It holds because the earlier
    // rolls, which end on other points, pay no coins.
    EXPECT_EQ(AppController::Currency()->Count(Coins), 5000 - 20 * rolls + 100) << "each roll costs 20 coins";
    EXPECT_EQ(AppController::Currency()->Count(Crystals), 30);
    client.Run(0.5f);
    // The 1 is the point that RollFrom placed; the reached points are appended to it.
    EXPECT_EQ(Boards()->GameBoard(Board)->Track(), (std::vector{1, 7, 12, 0}));

    Runner::RestartApp("");
    client.WaitForRestart();
    EXPECT_EQ(Boards()->GameBoard(Board)->Track(), (std::vector{1, 7, 12, 0}));

    MoveTo(9, 10); // Saturday is a run of its own.
    EXPECT_TRUE(Boards()->GameBoard(Board)->Track().empty());
    // A 1 would stop on 11, so it is rolled again, from 10 once more. A 2 lands on 12 exactly, and
    // a 6 would lead to 16 but is held at 12; both give the same points.
    do
        roll = RollFrom(10);
    while (roll.Die < 2);
    EXPECT_EQ(roll.Points, (std::vector{12, 0})) << "a roll past the last point stops there and starts the next lap";
    EXPECT_EQ(roll.Rewards, (std::vector<std::tuple<int32_t, ResourceId, int32_t>>{{12, ResourceId(Crystals), 10}}));
    EXPECT_EQ(RollFrom(12).Points, (std::vector{0})) << "a token left on the last point is paid there only once";
}

// An unknown id is logged by the configs and leaves the other boards of the login in place.
TEST_F(GameBoards, ABoardOfTheLoginThatTheConfigsLackIsLoggedAndSkipped) {
    // This replaces the hook of the constructor, so the account keeps its usual coins; the test
    // makes no roll.
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        model.gameBoards = std::vector<ServerData::PlayerGameBoard>{
            {.Config = ResourceId(987654321), .Created = DateTime(2030, 3, 8, 9, 0, 0, DateTimeKind::Utc)},
            {.Config = ResourceId(Board),
             .Created = DateTime(2030, 3, 8, 9, 0, 0, DateTimeKind::Utc),
             .Track = std::vector{3, 5}}};
    };
    // The log lines are announced before Boot, since the login is what brings the unknown board.
    client.ExpectLog("Can't load data from 1/2/987654321.json");
    client.AllowLog("Can't read file \"1/2/987654321.json\"");
    client.Boot();
    MoveTo(8, 10); // Friday, in the run that the board's record belongs to.
    EXPECT_EQ(Boards()->GameBoard(Board)->Track(), (std::vector{3, 5}));
    EXPECT_FALSE(Boards()->GameBoard(ConfigId<GameBoardConfig>(987654321)));
}

// A jump back along the track is no lap, so the die of the first lap stays in use after it.
TEST(GameBoardDice, AJumpBackDoesNotStartTheNextLap) {
    // Each die has a single face, so the rolls are fixed without a seed: 0 + 5 = 5, which jumps to
    // 2; 2 + 5 = 7; 7 + 5 = 12, held at the last point 8; then 0 + 1 = 1 with the second die.
    const SampleVariant game({{"configs/game_boards.yaml", R"(
type: GameBoardConfig
records:
  NebulaRun:
    Rule: ConvoyDays
    Points:
      - {Number: 1}
      - {Number: 2}
      - {Number: 3}
      - {Number: 4}
      - {Number: 5, MoveToNumber: 2}
      - {Number: 6}
      - {Number: 7}
      - {Number: 8}
    Cube:
      - {Faces: [5], cycleTo: 0}
      - {Faces: [1], cycleTo: 1000}
    Price:
      - {CurrencyConfig: Coins, Value: 20}
)"}});
    ClientDriver client;
    // Client and server have to share the package, or they would disagree about the board.
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc)); // Friday.
    client.Run(1);
    // Unlike RollFrom, this leaves the server's record alone, so each roll goes on from where the
    // last one ended.
    const auto roll = [&] {
        std::optional<std::vector<int32_t>> reached;
        Boards()->RollDice(Board, 0,
                           {Owner::None(), [&](int32_t, const std::vector<int32_t>& points,
                                               const RewardResultBase::List*) { reached = points; }});
        client.WaitUntil([&] { return reached.has_value(); });
        return *reached;
    };
    EXPECT_EQ(roll(), (std::vector{5, 2}));
    // Had the jump from 5 to 2 counted as a lap, the one-step die would have led to 3.
    EXPECT_EQ(roll(), (std::vector{7})) << "still the five-step die";
    EXPECT_EQ(roll(), (std::vector{8, 0})) << "stopped at the last point and back to the start";
    EXPECT_EQ(roll(), (std::vector{1})) << "the one-step die of the second lap";
}

// The answer of a roll to points 7 and 12 gives the rewards of 7, in its group, before those of 12.
TEST_F(GameBoards, TheRewardsOfARollComeInTheOrderOfItsPoints) {
    client.Boot();
    const auto answer = Make<RollGameBoardResponse>();
    answer->CubeNumber = 6;
    answer->Results.emplace();
    for (const int32_t number : {7, 12}) {
        const auto reward = Make<CurrencyRewardResponse>();
        // Both points pay the same currency, so merging them would show as one result of 190
        // instead of 70 and 120.
        reward->Config = ResourceId(Coins);
        reward->Delta = number * 10;
        answer->Results->push_back({.Number = number, .Results = std::vector<Ptr<RewardResponse>>{reward}});
    }
    std::vector<std::pair<int32_t, int32_t>> seen;
    std::vector<int32_t> points;
    int32_t die = 0;
    const IGameBoardManager::RollCallback callback(
        Owner::None(), [&](int32_t cube, const std::vector<int32_t>& reached, const RewardResultBase::List* rewards) {
            die = cube;
            points = reached;
            for (const Ptr<RewardResultBase>& reward : *rewards)
                seen.emplace_back(reward->Group, reward.As<RewardResultCurrency>()->Value);
        });
    GameBoardManager::Answer(answer, callback);
    EXPECT_EQ(die, 6);
    EXPECT_EQ(points, (std::vector{7, 12}));
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{7, 70}, {12, 120}})) << "unmerged, by point";

    // The results stay in the answer, so this also shows that an error status hides them: the
    // callback gets a die of -1, no points and a null reward list.
    answer->Status = StatusCode::Error;
    bool refused = false;
    GameBoardManager::Answer(answer, {Owner::None(), [&](int32_t cube, const std::vector<int32_t>& reached,
                                                         const RewardResultBase::List* rewards) {
                                          refused = cube == -1 && reached.empty() && rewards == nullptr;
                                      }});
    EXPECT_TRUE(refused);
}

} // namespace
} // namespace corvane
