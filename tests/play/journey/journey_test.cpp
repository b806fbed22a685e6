#include "play/journey/journey.h"

namespace corvane {

void Journey::FlyThePrologue() {
    // The first battle holds until the ship has been swiped across, as the pointer shows.
    Await([] { return ActiveTutorial() == "Steering"; });
    client->DragAt({360, 900}, {0, -300}, 20);
    Await([] { return ActiveTutorial().empty(); });
    FlyToTheEnd();
    for (int32_t number = 2; number <= 3; ++number) {
        LeaveTheDebriefing();
        FlyFromTheMap(number);
    }
    // The prologue is flown: its last debriefing shows what the flight paid, though the carrier's tutorial waits.
    Await([] { return ScreenOf<DebriefingWindow>() && !AppController::Loading()->Active(); });
    EXPECT_TRUE(ActiveTutorial().empty()) << "the tutorial waits for the debriefing";
    for (int taps = 0; taps < 20 && RewardsPopup(); ++taps) {
        ExpectNoGreyBoxes("the rewards over the last debriefing of the prologue");
        client->Tap(RewardsPopup()->Node().Find("Tap"));
        client->Run(1);
    }
    Await([] { return Hands::CanTap("To the map"); });
    EXPECT_FALSE(ScreenOf<DebriefingWindow>()->Rewards()->Slots().empty()) << "the flight's pay is shown";
    ExpectNoGreyBoxes("the last debriefing of the prologue");
    client->Tap("To the map");
}

void Journey::MeetTheCarrier() {
    // Then the play screen, where the engineer opens the carrier's deck.
    Await([] { return ScreenOf<PlayWindow>() && ActiveTutorial() == "UnlockCarrier"; });
    // Two words of the engineer's, then the dialog's two lines: each types itself out, and one tap goes on.
    for (int words = 0; words < 2; ++words) {
        SCOPED_TRACE(testing::Message() << "the engineer's words " << words + 1);
        Await([] { return Hands::CanTap("GOT IT"); }, 10);
        Await([] { return !Typing(); }, 6);
        const int32_t step = AppController::Tutorial()->CurrentStep();
        client->Tap("GOT IT");
        client->Run(0.5f);
        EXPECT_NE(AppController::Tutorial()->CurrentStep(), step) << Seen();
    }
    const auto hearOut = [&](int lines, std::string_view whose) {
        for (int line = 0; line < lines; ++line) {
            SCOPED_TRACE(testing::Message() << whose << ", line " << line + 1);
            Await([] { return DialogText() != nullptr; }, 10);
            Await([] { return !Typing(); }, 6);
            const std::string said(DialogText()->Text());
            EXPECT_FALSE(said.empty());
            client->Tap("Shade");
            client->Run(1);
            EXPECT_TRUE(!DialogText() || DialogText()->Text() != said) << Seen();
        }
    };
    hearOut(2, "the engineer's dialog");
    // Then the commander closes the prologue's story in three lines of the first flight's dialog.
    Await([] { return ActiveTutorial() == "FirstFlight"; }, 10);
    Await([] { return DialogText() != nullptr; }, 10);
    Await([] { return !Typing(); }, 6);
    EXPECT_EQ(std::string(DialogText()->Text()), Localized("dialog_first_flight_1"));
    hearOut(3, "the first flight's dialog");
    Await([] { return ActiveTutorial().empty() && !DialogText(); }, 10);
    AnswerWhatOpens();
}

void Journey::FlyPointFourAndCollectTheQuests() {
    client->Tap("PLAY");
    Await([] { return ScreenOf<StoryMapWindow>() && ShownSpace(); });
    FlyFromTheMap(4);
    LeaveTheDebriefing();
    // On the base menu, the quests that the flights have completed pay out.
    client->Back();
    Await([] { return ScreenOf<PlayWindow>() != nullptr; });
    AnswerWhatOpens();
    EXPECT_TRUE(ScreenOf<PlayWindow>()->Node().Find("Safe/Middle/Side/Quests/Badge")->IsActiveInHierarchy())
        << "a quest waits to be collected";
    client->Tap("Safe/Middle/Side/Quests");
    Await([] { return ScreenOf<QuestWindow>() && !AppController::Window()->IsInputLocked(); });
    client->Run(2);
    ExpectNoGreyBoxes("the quests");
    ASSERT_TRUE(Hands::CanTap("Collect")) << "the flights completed a quest: " << Seen();
    const Held unpaid = Hold();
    client->Tap("Collect");
    for (int taps = 0; taps < 10; ++taps) {
        client->Run(1);
        if (const Ref<CommonRewardsPopup> popup = RewardsPopup())
            client->Tap(popup->Node().Find("Tap"));
    }
    EXPECT_NE(Hold().Currencies, unpaid.Currencies) << "the quest paid: " << Seen();
    // Whatever else waits is collected too, and then the base menu's quests badge goes out.
    for (int claims = 0; claims < 10 && Hands::CanTap("Collect"); ++claims) {
        client->Tap("Collect");
        for (int taps = 0; taps < 5; ++taps) {
            client->Run(1);
            if (const Ref<CommonRewardsPopup> popup = RewardsPopup())
                client->Tap(popup->Node().Find("Tap"));
        }
    }
    EXPECT_FALSE(Hands::CanTap("Collect")) << Seen();
    client->Back();
    Await([] { return ScreenOf<PlayWindow>() != nullptr; });
    AnswerWhatOpens();
    client->Run(1);
    EXPECT_FALSE(ScreenOf<PlayWindow>()->Node().Find("Safe/Middle/Side/Quests/Badge")->IsActiveInHierarchy())
        << "nothing is left to collect";
}

void Journey::FlyPointFive() {
    client->Tap("PLAY");
    Await([] { return ScreenOf<StoryMapWindow>() && ShownSpace(); });
    FlyFromTheMap(5);
    LeaveTheDebriefing();
    client->Back();
    Await([] { return ScreenOf<PlayWindow>() != nullptr; });
    AnswerWhatOpens();
    EXPECT_EQ(AppController::Mode()->Progress(), 5);
}

void Journey::EndAndStartAgain() {
    // Both programs end, and start again on what they stored.
    const Held before = Hold();
    const DateTime now = DateTime::UtcNow();
    client.reset();
    Launch(now);
    Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
    const Held after = Hold();
    EXPECT_EQ(after.Progress, before.Progress);
    EXPECT_EQ(after.Stars, before.Stars);
    EXPECT_EQ(after.Currencies, before.Currencies);
    // And the day goes on where it was left: what opens by itself, then the map on the next point.
    AnswerWhatOpens();
    client->Tap("PLAY");
    Await([] { return ScreenOf<StoryMapWindow>() && NodeOf(6) != nullptr; });
}

namespace {

// The first start, the prologue's three points with the steering step and the pointer from the map to the briefing,
// the mega boost fired where the last point points it out, that point's boss fought again after a paid revival,
// the carrier's unlock tutorial, the base menu, the story map, point 4's briefing, battle and debriefing, a quest's
// reward, point 5; then both programs end and start again, and the progress and the purse are as they were.
TEST_F(Journey, ANewPlayersFirstFlightsByTapsAndThePilotAreAllThereAfterARestart) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(FlyThePrologue());
    ASSERT_NO_FATAL_FAILURE(MeetTheCarrier());
    ASSERT_NO_FATAL_FAILURE(FlyPointFourAndCollectTheQuests());
    ASSERT_NO_FATAL_FAILURE(FlyPointFive());
    EndAndStartAgain();
}

} // namespace
} // namespace corvane
