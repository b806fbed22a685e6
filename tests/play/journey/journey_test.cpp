#include "play/journey/journey.h"

#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/shops/energy_buy_popup.h"
#include "support/client/currencies.h"

#include <iostream>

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

void Journey::BuyTheEnergyShortFor(int32_t number) {
    const auto shortage = [] {
        const Ref<EnergyBuyPopup> popup = PopupOf<EnergyBuyPopup>();
        return popup && !AppController::Window()->IsInputLocked() ? popup : nullptr;
    };
    // The day's refills left as the server counts them: a record whose day is over starts again at its next use.
    const Ptr<LimitConfig> refillsOfTheDay = MechanicConfig::Instance()->EnergyBuyLimit.Load();
    ASSERT_TRUE(refillsOfTheDay);
    const auto refillsLeft = [&] {
        int32_t used = refillsOfTheDay->Start;
        client->Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Limit& record : OrEmpty(turn.Me().Model().limits))
                if (record.config == refillsOfTheDay->ToResourceId() && turn.Now < record.expire)
                    used = record.count;
        });
        return refillsOfTheDay->Max - used;
    };
    ASSERT_NO_FATAL_FAILURE(OpenTheBriefing(number));
    const int32_t energy = CurrencyOnServer(*client, "Energy");
    const int32_t crystals = CurrencyOnServer(*client, "Crystals");
    const int32_t refills = refillsLeft();
    ASSERT_GT(refills, 0) << "the day's refills are not used up";
    const int starts = client->Lines.Count("(StartMissionEventResponse)");

    // Play asks for the energy that the flight lacks, and starts nothing.
    client->Tap(Ref<SceneObject>(&ScreenOf<BriefingWindow>()->PlayButton->Node()));
    // A point flown in a ship of its own shows that ship first, and its play asks.
    Await([&] { return shortage() != nullptr || PopupOf<BriefingPlanePopup>() != nullptr; }, 10);
    if (!shortage()) {
        client->Run(1);
        client->Tap(PopupOf<BriefingPlanePopup>()->Node().Find("Play"));
    }
    Await([&] { return shortage() != nullptr; }, 10);
    client->Run(1);
    ExpectNoGreyBoxes("the energy short");
    EXPECT_TRUE(Hands::Sees("Out of energy")) << Seen();
    EXPECT_TRUE(Hands::Sees("You need more energy to fly this mission."));
    EXPECT_FALSE(InBattle());
    EXPECT_EQ(client->Lines.Count("(StartMissionEventResponse)"), starts) << "the server starts no flight";
    // Its choices: premium, and ten energy for crystals, with the day's refills left on the price's plate.
    const Ptr<ShopItemConfig> pack = ShopUtility::FindEnergyBuyItem();
    ASSERT_TRUE(pack && pack->Price);
    const Ptr<ShopItemConfigPrice> cost = AppController::Shop()->GetRealPrice(*pack->Price);
    ASSERT_TRUE(cost);
    EXPECT_TRUE(Hands::Sees("10 energy"));
    EXPECT_TRUE(Hands::Sees(Args("{0}/5 today", refills))) << Seen();
    EXPECT_TRUE(shortage()->PremiumButton() && shortage()->PremiumButton()->Node().IsActiveInHierarchy());

    // The refill is bought: the server takes its crystals once and fills the bar, and one of the day's refills is
    // gone; the popup closes itself a second later over the briefing, which is left to be played.
    client->Tap(Ref<SceneObject>(&shortage()->BuyButton()->Node()));
    Await([&] { return CurrencyOnServer(*client, "Energy") >= energy + 10; }, 10);
    EXPECT_EQ(CurrencyOnServer(*client, "Crystals"), crystals - cost->Value) << "the refill's price";
    EXPECT_EQ(refillsLeft(), refills - 1) << "one of the day's refills is used";
    Await([] { return PopupOf<EnergyBuyPopup>() == nullptr && !AppController::Window()->IsInputLocked(); }, 5);
    client->Run(1);
    EXPECT_TRUE(ScreenOf<BriefingWindow>()) << "the briefing waits: " << Seen();
    EXPECT_FALSE(InBattle());
    EXPECT_EQ(client->Lines.Count("(StartMissionEventResponse)"), starts) << "nor yet";
}

void Journey::FlyOnToAShortBar() {
    for (int32_t number = 6; number <= 8 && !energyBought; ++number) {
        SCOPED_TRACE(testing::Message() << "point " << number);
        const Ptr<ModePointData> point =
            AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(number);
        ASSERT_TRUE(point);
        const Ptr<ShopItemConfigPrice> price = AppController::Mode()->GetPrice(*point, MissionComplexity::Easy, false);
        ASSERT_TRUE(price);
        const auto enough = [&] {
            return AppController::Shop()->CheckPrice(*AppController::Shop()->GetRealPrice(*price));
        };
        if (enough()) {
            ASSERT_NO_FATAL_FAILURE(FlyFromTheMap(number));
        } else {
            ASSERT_NO_FATAL_FAILURE(BuyTheEnergyShortFor(number));
            energyBought = true;
            ASSERT_TRUE(enough()) << "the refill holds the flight";
            const int32_t energy = CurrencyOnServer(*client, "Energy");
            ASSERT_NO_FATAL_FAILURE(PlayTheBriefing(number));
            EXPECT_LT(CurrencyOnServer(*client, "Energy"), energy) << "the flight is paid";
        }
        ASSERT_NO_FATAL_FAILURE(LeaveTheDebriefing());
        EXPECT_EQ(StoryPointOnServer(*client, number).Count, 1) << "the server holds the point won";
        ASSERT_NO_FATAL_FAILURE(AnswerWhatOpensOverTheMap(number + 1));
    }
    EXPECT_TRUE(energyBought) << "the first chapter's flights run the bar short";
}

namespace {

// The first start, the prologue's three points with the steering step and the pointer from the map to the briefing,
// the mega boost fired where the last point points it out, that point's boss fought again after a paid revival,
// the carrier's unlock tutorial, the base menu, the story map, point 4's briefing, battle and debriefing, a quest's
// reward, point 5; then both programs end and start again, and the progress and the purse are as they were; the
// next points until the bar runs short, and its refill bought from the popup that the play button opens.
TEST_F(Journey, ANewPlayersFirstFlightsByTapsAndThePilotAreAllThereAfterARestart) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(FlyThePrologue());
    ASSERT_NO_FATAL_FAILURE(MeetTheCarrier());
    ASSERT_NO_FATAL_FAILURE(FlyPointFourAndCollectTheQuests());
    ASSERT_NO_FATAL_FAILURE(FlyPointFive());
    ASSERT_NO_FATAL_FAILURE(EndAndStartAgain());
    FlyOnToAShortBar();
    std::cout << "It reached:\n";
    for (const std::string& name : reached)
        std::cout << "  " << name << "\n";
}

} // namespace
} // namespace corvane
