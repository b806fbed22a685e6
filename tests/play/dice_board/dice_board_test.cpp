#include "engine/canvas/graphics/label.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/mechanics/game_board/i_game_board_manager.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/screens/dice_board/dice_board_button.h"
#include "game/presentation/screens/dice_board/game_board_node.h"
#include "game/presentation/screens/dice_board/game_board_pawn.h"
#include "game/presentation/screens/dice_board/game_board_screen.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "local_server/core/turn.h"
#include "play/content/sample_variant.h"
#include "play/dice_board/dice_board_scenes.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

// The dice board of the nebula run, reached by taps from the story map's button on the Friday of the sample's spring
// season. The board's die is fixed to three in these tests, so that each roll lands where the test wants it.

namespace corvane {
namespace {

using namespace DiceBoardScenes;

constexpr std::string_view BoardButton = "Safe/Footer/DiceBoard/Button";
constexpr std::string_view RollButton = "Safe/Footer/Roll/Button";

const SampleVariant& ThreeStepBoard() {
    static const SampleVariant game({{"configs/game_boards.yaml", R"(
type: GameBoardConfig
records:
  NebulaRun:
    Rule: ConvoyDays
    Points:
      - {Number: 0}
      - {Number: 1, Rewards: [NebulaKeysFive]}
      - {Number: 2, Rewards: [CharmShardsTwo]}
      - {Number: 3}
      - {Number: 4, Rewards: [NebulaKeysTen]}
      - {Number: 5}
      - {Number: 6}
      - {Number: 7, MoveToNumber: 12, Rewards: [CoinPouch]}
      - {Number: 8}
      - {Number: 9, Rewards: [NebulaStarsFive]}
      - {Number: 10}
      - {Number: 11, Rewards: [CharmShardsTwo]}
      - {Number: 12, Rewards: [CrystalHandful]}
    Cube:
      - {Faces: [3], cycleTo: 1000}
    Price:
      - {CurrencyConfig: Coins, Value: 20}
)"}});
    return game;
}

// A board screen whose map never loads, as a roll answered before the board's sub-scene is bound sees it.
class BoardWithoutMap final : public Object, public IDedurazudGameBoardView {
public:
    void ActionClose() override {}
    void LoadMap(ConfigId<SceneConfig>, Callback<void(IDedurazudGameBoardMapView&)>) override {}
    void SetRemaining(TimeSpan) override {}
    void SetBoxCount(int32_t) override {}
    void SetAmuletCount(int32_t) override {}
    void SetAmuletProgress(int32_t, int32_t) override {}
    void SetRollDicePrice(int32_t, ConfigId<CurrencyConfig>, int32_t) override {}
    void RollDice(int32_t value) override { Rolled.push_back(value); }
    void SetOffers(const std::vector<Ptr<IOfferStoreData>>&) override {}

    std::vector<int32_t> Rolled;
};

class DiceBoard : public testing::Test {
protected:
    DiceBoard() {
        client.Options.Package = client.ServerSetup.Package = ThreeStepBoard().Package();
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { model.currencies->front().count = 5000; };
        client.Clock.Set(DiceBoardScenes::Friday);
    }

    void SetUp() override {
        client.Boot();
        ASSERT_TRUE(DiceBoardScenes::ToTheStoryMap(client));
        client.WaitUntil([&] { return client.CanTap(BoardButton); });
    }

    // Opens the board from the story map's button, switching its event on, and waits for the pawn to stand.
    void OpenBoard() {
        client.Tap(BoardButton);
        client.WaitUntil([] { return Board() && Map() && !Map()->Moving(); });
        client.Run(1);
    }

    static Ref<DedurazudGameBoardNode> Cell(int32_t number) {
        return dynamic_cast<DedurazudGameBoardNode*>(Map()->GetNodeView(number));
    }

    int32_t OnServer(std::string_view currency) {
        const ResourceId wanted(ConfigUtils::IdOf("currencies/" + std::string(currency)));
        int32_t count = 0;
        client.Server().Change(AppController::Server()->Uid().Id, [&](Turn& turn) {
            for (const ServerData::Currency& held : *turn.Me().Model().currencies)
                if (held.config == wanted)
                    count = held.count;
        });
        return count;
    }

    std::vector<int32_t> TrackOnServer() {
        std::vector<int32_t> track;
        client.Server().Change(AppController::Server()->Uid().Id, [&](Turn& turn) {
            if (turn.Me().Model().gameBoards && !turn.Me().Model().gameBoards->empty())
                track = turn.Me().Model().gameBoards->front().Track.value_or(std::vector<int32_t>());
        });
        return track;
    }

    // Puts the token of the server's board on a cell, and tells the client, as a roll would.
    void PlaceOnServer(int32_t number) {
        client.Server().Change(AppController::Server()->Uid().Id, [&](Turn& turn) {
            auto& board = turn.Me().Model().gameBoards->front();
            board.Track->push_back(number);
            GameBoardChangedEventResponse changed;
            changed.Data = board;
            turn.Me().Push(changed);
        });
        client.Run(0.5f);
    }

    void RollAndWalk() {
        client.Tap(RollButton);
        client.WaitUntil([] { return Map()->Moving(); });
        client.WaitUntil([] { return !Map()->Moving(); });
    }

    ClientDriver client;
};

TEST_F(DiceBoard, TheButtonSwitchesTheRunOnAndOpensTheBoardWithThePawnOnTheStart) {
    EXPECT_EQ(AppController::GameEvent()
                  ->GameEvent(ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/NebulaRunEvent")))
                  ->Status(),
              GameEventStatus::CanActivate);
    OpenBoard();
    EXPECT_EQ(Indicators(), 0);
    EXPECT_EQ(Map()->Current(), 0);
    EXPECT_EQ(Map()->Pawn()->Node().Position(), Cell(0)->Node().Position());
    EXPECT_TRUE(Cell(0)->Node().Find("Face/Body/Passed")->IsActive()) << "the start counts as passed";
    for (const int32_t number : {1, 5, 12})
        EXPECT_TRUE(Cell(number)->Node().Find("Face/Body/Normal")->IsActive()) << number;
}

// A roll of three from the start: 20 coins on the server, the pawn walks over 1 and 2 onto the empty 3, and no
// popup opens for it. Then from 4 a roll lands on 7, jumps to 12 and starts the next lap: the popup lists the pouch
// and the crystals, each paid once.
TEST_F(DiceBoard, ARollWalksThePawnAndTheJumpFromSevenEndsTheLapWithItsRewards) {
    OpenBoard();
    const int32_t coins = OnServer("Coins");
    const int32_t crystals = OnServer("Crystals");
    RollAndWalk();
    EXPECT_EQ(OnServer("Coins"), coins - 20);
    EXPECT_EQ(TrackOnServer(), (std::vector{3}));
    EXPECT_EQ(Map()->Current(), 3);
    EXPECT_EQ(Cell(1)->CurrentState(), DedurazudGameBoardNode::State::Passed);
    EXPECT_EQ(Cell(2)->CurrentState(), DedurazudGameBoardNode::State::Passed);
    EXPECT_EQ(Cell(3)->CurrentState(), DedurazudGameBoardNode::State::Collected);
    client.Run(1);
    EXPECT_FALSE(RewardsPopup()) << "an empty cell pays nothing";
    EXPECT_TRUE(client.CanTap(RollButton));

    PlaceOnServer(4);
    client.Tap(RollButton);
    client.WaitUntil([] { return RewardsPopup() != nullptr; });
    EXPECT_EQ(TrackOnServer(), (std::vector{3, 4, 7, 12, 0}));
    EXPECT_EQ(OnServer("Coins"), coins - 40 + 100);
    EXPECT_EQ(OnServer("Crystals"), crystals + 10);
    EXPECT_TRUE(client.Sees("100"));
    client.WaitUntil([] { return !Map()->Moving(); });
    EXPECT_EQ(Map()->Current(), 0);
    EXPECT_EQ(Map()->Pawn()->Node().Position(), Cell(0)->Node().Position());
    EXPECT_EQ(Cell(0)->CurrentState(), DedurazudGameBoardNode::State::Collected);
    for (const int32_t number : {3, 7, 12})
        EXPECT_EQ(Cell(number)->CurrentState(), DedurazudGameBoardNode::State::Normal) << "ready for the next lap";
}

// A roll that the server refuses is one that the client and the server disagree on: the game asks for its restart,
// and nothing is paid or walked.
TEST_F(DiceBoard, ARefusedRollPaysNothingAndMovesNothing) {
    OpenBoard();
    const int32_t coins = OnServer("Coins");
    client.Server().Plan("RollGameBoardRequest", Fault::Refuse);
    client.Tap(RollButton);
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    EXPECT_FALSE(Map()->Moving());
    EXPECT_EQ(Map()->Current(), 0);
    EXPECT_EQ(OnServer("Coins"), coins);
    EXPECT_EQ(TrackOnServer(), std::vector<int32_t>());
}

// A player with 10 coins, short of a roll's 20.
class DiceBoardWithoutCoins : public DiceBoard {
protected:
    DiceBoardWithoutCoins() {
        client.ServerSetup.AllowsCheats = true;
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { model.currencies->front().count = 10; };
    }
};

// A roll that the player cannot pay asks nothing of the server: nothing is paid or walked, and once the coins come the
// board takes a roll again.
TEST_F(DiceBoardWithoutCoins, ARollThatCannotBePaidSendsNothing) {
    OpenBoard();
    const auto rolls = [&] {
        const Faults::Tally tally = client.Server().FaultTally();
        const auto found = tally.Seen.find("RollGameBoardRequest");
        return found == tally.Seen.end() ? 0 : found->second;
    };
    client.Tap(RollButton);
    client.Run(1);
    EXPECT_EQ(rolls(), 0);
    EXPECT_EQ(Indicators(), 0);
    EXPECT_FALSE(Map()->Moving());
    EXPECT_EQ(OnServer("Coins"), 10);
    EXPECT_EQ(TrackOnServer(), std::vector<int32_t>());

    AddCurrency(client, "Coins", 100);
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        if (!opened.Is<DedurazudGameBoardScreen>())
            windows->CloseWindow(*opened, true);
    client.Run(0.5f);
    RollAndWalk();
    EXPECT_EQ(rolls(), 1);
    EXPECT_EQ(OnServer("Coins"), 90);
    EXPECT_EQ(Map()->Current(), 3);
}

// A roll whose answer the server holds back: the connection gives up on it, reconnects and sends it again, and the
// stored answer walks the pawn once. The loading window is gone within 30 seconds, and a second tap under it sends
// no second roll: the roll is paid once.
TEST_F(DiceBoard, AnUnansweredRollIsShownOnceAndPaidOnce) {
    OpenBoard();
    const int32_t coins = OnServer("Coins");
    client.Server().Plan("RollGameBoardRequest", Fault::Hold);
    client.Tap(RollButton);
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    Board()->ActionRollDice(0); // A tap that reaches the button under the loading window.
    client.Run(30);
    EXPECT_EQ(Indicators(), 0) << "the wait is over";
    client.WaitUntil([] { return !Map()->Moving(); });
    EXPECT_EQ(Map()->Current(), 3);
    EXPECT_EQ(TrackOnServer(), (std::vector{3})) << "one roll";
    EXPECT_EQ(OnServer("Coins"), coins - 20);
    EXPECT_TRUE(client.CanTap(RollButton));
    client.Server().ReleaseHeld();
}

// A roll answered only after its wait has run out, by the reconnection, walks the pawn once and leaves alone the
// loading window of a wait that began meanwhile.
TEST_F(DiceBoard, ARollAnsweredAfterItsWaitLeavesAnotherWaitAlone) {
    OpenBoard();
    const int32_t coins = OnServer("Coins");
    client.Server().Plan("RollGameBoardRequest", Fault::Hold);
    client.Tap(RollButton);
    client.Run(1);
    ASSERT_EQ(Indicators(), 1);
    client.WaitUntil([] { return Indicators() == 0; }, 60);
    ASSERT_EQ(Map()->Current(), 0) << "the wait is over before the answer";
    ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, {});
    client.WaitUntil([] { return Map()->Current() == 3 && !Map()->Moving(); });
    client.Run(0.5f);
    EXPECT_EQ(Indicators(), 1) << "the other wait goes on";
    EXPECT_EQ(OnServer("Coins"), coins - 20) << "paid once";
    ISystemWindows::Current->HideSingleLoad();
    client.Server().ReleaseHeld();
}

// Without a bound map a roll goes on at once as if the pawn had stopped: a roll onto an empty cell finishes, so the
// tutorials are held no longer, and a roll that wins shows its rewards.
TEST_F(DiceBoard, ARollAnsweredBeforeTheMapIsBoundShowsItsRewardsAtOnce) {
    IContainer& container = *AppContainerHolder::Container();
    Ptr<DedurazudGameBoardPresenterParameters> parameters;
    ASSERT_TRUE(PresenterConfigExtensions::TryGetParameters(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("dice_board_presenters/NebulaRunBoard")), parameters));
    const auto presenter = Make<DedurazudGameBoardPresenter>(
        DedurazudGameBoardPresenter::Services{container.Get<IGameBoardManager>(), container.Get<IAmuletManager>(),
                                              AppController::GameEvent(), AppController::Offer(),
                                              AppController::Currency(), AppController::Time(), AppController::Window(),
                                              AppController::Platform(), AppController::Item()},
        parameters);
    const auto view = Make<BoardWithoutMap>();
    presenter->OnOpen(*view);

    view->RollDiceEvent(0);
    client.WaitUntil([&] { return !view->Rolled.empty(); });
    client.Run(0.5f);
    EXPECT_EQ(view->Rolled, (std::vector{3}));
    EXPECT_FALSE(presenter->TutorialsLocked()) << "a roll that wins nothing is finished";
    EXPECT_FALSE(RewardsPopup());

    PlaceOnServer(4);
    view->RollDiceEvent(0);
    client.WaitUntil([] { return RewardsPopup() != nullptr; });
    EXPECT_TRUE(presenter->TutorialsLocked()) << "until the popup closes";
    presenter->OnClose(*view);
}

// The server says nothing of an activation that it refuses: the button's wait ends after 30 seconds with the story
// map usable, and an activation that comes after that opens nothing.
TEST_F(DiceBoard, ARefusedSwitchEndsItsWaitAfterThirtySecondsAndOpensNothing) {
    const Ref<IGameEventData> run = AppController::GameEvent()->GameEvent(
        ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/NebulaRunEvent")));
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    client.Tap(BoardButton);
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    EXPECT_EQ(run->Status(), GameEventStatus::CanActivate) << "refused";
    client.Run(DedurazudButtonPresenter::ActivationWait - 3);
    EXPECT_EQ(Indicators(), 1);
    client.Run(3);
    EXPECT_EQ(Indicators(), 0) << "the wait is over";
    run->Activate(); // Granted this time, after the wait.
    client.WaitUntil([&] { return run->Status() == GameEventStatus::Active; });
    client.Run(2);
    EXPECT_TRUE(AppController::Window()->CurrentScreen().Is<StoryMapWindow>()) << "the late switch opens nothing";
    client.Tap(BoardButton);
    client.WaitUntil([] { return Board() != nullptr; });
}

// The rolls of the run end at 23:00 while the board is open: the board goes, and the player is told why, once.
TEST_F(DiceBoard, TheBoardClosesWithAMessageWhenTheRollsEnd) {
    OpenBoard();
    client.Clock.Set(DateTime(2030, 3, 8, 22, 59, 58, DateTimeKind::Utc));
    client.Run(4);
    EXPECT_FALSE(Board()) << "the board has gone";
    const auto toasts = World::Current().FindComponents<WarningWindow>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->WarningText->Text(), "This event has ended.");
}

TEST_F(DiceBoard, TheRulesButtonOpensTheRules) {
    OpenBoard();
    client.Tap("Safe/Top/Rules");
    client.WaitUntil([&] { return client.Sees("How the run works"); });
    EXPECT_TRUE(Board()) << "over the board";
}

// The run's entry in the events list switches the run on and opens the board, as the story map's button does.
TEST_F(DiceBoard, TheEventsListEntryOpensTheBoard) {
    client.Back();
    client.WaitUntil([&] { return client.CanTap("Safe/Middle/Side/Events"); });
    client.Tap("Safe/Middle/Side/Events");
    client.WaitUntil([&] { return client.Sees("Nebula run"); });
    Ref<SceneObject> open;
    for (const Ptr<SceneObject>& entry : Hands::FindControl("Safe/List/Viewport/Content")->Children())
        if (entry->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Nebula run")
            open = entry->Find("Content/Open");
    ASSERT_TRUE(open);
    client.Tap(open);
    client.WaitUntil([] { return Board() && Map() && !Map()->Moving(); });
    EXPECT_EQ(AppController::GameEvent()
                  ->GameEvent(ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/NebulaRunEvent")))
                  ->Status(),
              GameEventStatus::Active);
}

// A tap on the board during a walk makes the rest of that walk faster, and the next walk starts at the pawn's own pace.
TEST_F(DiceBoard, ATapOnTheBoardSpeedsTheWalkUp) {
    OpenBoard();
    client.Tap(RollButton);
    client.WaitUntil([] { return Map()->Moving(); });
    client.Run(0.7f);
    EXPECT_EQ(Map()->Pawn()->CurrentAcceleration(), 1);
    const Vector2 sky = {Screen::Width() * 0.9f, Screen::Height() * 0.3f};
    client.PressAt(sky);
    client.Run(0.1f);
    client.ReleaseAt(sky);
    client.Run(0.1f);
    EXPECT_GT(Map()->Pawn()->CurrentAcceleration(), 1);
    client.WaitUntil([] { return !Map()->Moving(); });
    PlaceOnServer(0);
    client.Tap(RollButton);
    client.WaitUntil([] { return Map()->Moving(); });
    client.Run(0.7f);
    EXPECT_EQ(Map()->Pawn()->CurrentAcceleration(), 1) << "for that walk only";
}

} // namespace
} // namespace corvane
