#include "game/ground/content/strings/localization_keys_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/coop/radar_window.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "local_server/store/account_store.h"
#include "play/journey/journey.h"
#include "play/journey/wingmate.h"
#include "support/client/currencies.h"

#include <chrono>
#include <iostream>

namespace corvane {
namespace {

// The flights together that the server gathers with the player as their starter.
std::vector<CoopInvitation> CoopsOnServer(ClientDriver& client) {
    std::vector<CoopInvitation> mine;
    client.Server().Change(Uid(), [&](Turn& turn) {
        for (const auto& [id, coop] : turn.Coops())
            if (coop.Starter == Uid())
                mine.push_back(coop);
    });
    return mine;
}

Ref<BriefingWindow> OpenBriefing() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    const Ref<BriefingWindow> briefing = screen ? screen.As<BriefingWindow>() : nullptr;
    return briefing && briefing->State() == WindowState::Open && briefing->PlayButton ? briefing : nullptr;
}
// The briefing's tab of a complexity, by its name.
Ref<BriefingComplexityItem> ComplexityTab(std::string_view complexity) {
    const Ref<SceneObject> tab = OpenBriefing()->Node().Find("Safe/Body/Complexity/Items/" + std::string(complexity));
    return tab ? tab->GetComponent<BriefingComplexityItem>() : nullptr;
}
bool BriefingPlayable() {
    return OpenBriefing()->PlayButton->Node().IsActiveInHierarchy();
}

Ref<RadarWindow> OpenRadar() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    const Ref<RadarWindow> radar = screen ? screen.As<RadarWindow>() : nullptr;
    return radar && radar->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? radar : nullptr;
}

// The story's second point, whose mission asks nothing more at Normal and Hard than to be flown through.
constexpr int32_t TheDrift = 2;

} // namespace

void Journey::FillTheEnergyFor(int32_t number, MissionComplexity complexity) {
    const Ptr<ModePointData> point =
        AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(number);
    ASSERT_TRUE(point) << "point " << number;
    const Ptr<ShopItemConfigPrice> price = AppController::Mode()->GetPrice(*point, complexity, false);
    ASSERT_TRUE(price);
    for (int hours = 0; !AppController::Shop()->CheckPrice(*AppController::Shop()->GetRealPrice(*price)); ++hours) {
        ASSERT_LT(hours, 4) << "a full bar refills in three hours";
        client->StayInBackground(TimeSpan::FromHours(1));
        client->Run(2);
    }
}

void Journey::TheDriftAtNormal() {
    const PointHeld before = StoryPointOnServer(*client, TheDrift);
    ASSERT_EQ(before.Complexity, static_cast<int32_t>(MissionComplexity::Easy)) << "the story flew point 2 at Easy";
    client->Tap("PLAY");
    Await([] { return ScreenOf<StoryMapWindow>() && NodeOf(TheDrift) != nullptr; });
    ASSERT_NO_FATAL_FAILURE(FillTheEnergyFor(TheDrift, MissionComplexity::Normal));
    client->Run(1.5f);
    client->Tap(Ref<SceneObject>(&NodeOf(TheDrift)->Node()));
    Await([] { return OpenBriefing() != nullptr; });
    client->Run(1);
    // The briefing offers the complexity after the one won; the one after that waits for it.
    ASSERT_TRUE(ComplexityTab("Normal") && ComplexityTab("Hard"));
    EXPECT_TRUE(ComplexityTab("Normal")->ToggleItem->IsOn());
    client->Tap(Ref<SceneObject>(&ComplexityTab("Hard")->Node()));
    client->Run(0.5f);
    EXPECT_TRUE(ComplexityTab("Hard")->ToggleItem->IsOn());
    EXPECT_FALSE(BriefingPlayable()) << "Hard waits for a win at Normal";
    EXPECT_TRUE(Hands::Sees(Localized(LocalizationKeysConfig::Instance()->MissionLocking.ComplexityUnavailable)))
        << Seen();
    ExpectNoGreyBoxes("the briefing at a locked complexity");
    client->Tap(Ref<SceneObject>(&ComplexityTab("Normal")->Node()));
    client->Run(0.5f);
    ASSERT_TRUE(BriefingPlayable());
    const int32_t energy = CurrencyOnServer(*client, "Energy");
    client->Tap(Ref<SceneObject>(&OpenBriefing()->PlayButton->Node()));
    ASSERT_NO_FATAL_FAILURE(FlyToTheEnd());
    EXPECT_LT(CurrencyOnServer(*client, "Energy"), energy) << "the flight is paid";
    ASSERT_NO_FATAL_FAILURE(LeaveTheDebriefing());
    const PointHeld after = StoryPointOnServer(*client, TheDrift);
    EXPECT_EQ(after.Complexity, static_cast<int32_t>(MissionComplexity::Normal))
        << "the server holds point 2 won at Normal";
    EXPECT_EQ(after.Count, before.Count + 1);
    AnswerWhatOpensOverTheMap(TheDrift);
}

void Journey::TheWingmanFoundByTheRadar(Wingmate& wingmate) {
    const PointHeld before = StoryPointOnServer(*client, TheDrift);
    ASSERT_NO_FATAL_FAILURE(FillTheEnergyFor(TheDrift, MissionComplexity::Hard));
    Await([] { return NodeOf(TheDrift) != nullptr; });
    client->Tap(Ref<SceneObject>(&NodeOf(TheDrift)->Node()));
    Await([] { return OpenBriefing() != nullptr; });
    client->Run(1);
    // Won at Normal, the point offers Hard now, with a wingman.
    ASSERT_TRUE(ComplexityTab("Hard"));
    client->Tap(Ref<SceneObject>(&ComplexityTab("Hard")->Node()));
    client->Run(0.5f);
    ASSERT_TRUE(ComplexityTab("Hard")->ToggleItem->IsOn());
    ASSERT_TRUE(BriefingPlayable()) << Seen();
    client->Tap("With a wingman");
    client->Run(0.5f);
    ExpectNoGreyBoxes("the briefing at Hard with a wingman");
    ASSERT_EQ(CoopsOnServer(*client).size(), 0u);
    const int32_t energy = CurrencyOnServer(*client, "Energy");
    client->Tap(Ref<SceneObject>(&OpenBriefing()->PlayButton->Node()));

    // The radar looks for a partner; the server holds the flight at Hard and asks the wingmate, who is signed in.
    Await([] { return OpenRadar() != nullptr; }, 20);
    client->Run(1);
    EXPECT_FALSE(OpenRadar()->ShowsPartner());
    const std::vector<CoopInvitation> gathering = CoopsOnServer(*client);
    ASSERT_EQ(gathering.size(), 1u);
    const uint64_t flight = gathering[0].Id;
    EXPECT_EQ(gathering[0].Point, TheDrift);
    EXPECT_EQ(gathering[0].Complexity, static_cast<int32_t>(MissionComplexity::Hard))
        << "the flight together is at the complexity chosen";
    EXPECT_EQ(gathering[0].Invitee, wingmate.Uid());
    EXPECT_EQ(CurrencyOnServer(*client, "Energy"), energy) << "nothing is paid before both are ready";
    ASSERT_EQ(wingmate.IsAsked(), flight);
    ASSERT_TRUE(wingmate.Joins(flight));
    Await([] { return OpenRadar() && OpenRadar()->ShowsPartner(); }, 20);
    client->Run(1);
    ExpectNoGreyBoxes("the radar with the wingman found");
    ASSERT_TRUE(wingmate.FliesWith(flight));
    EXPECT_TRUE(CoopsOnServer(*client).empty()) << "the flight has started";
    EXPECT_LT(CurrencyOnServer(*client, "Energy"), energy) << "the flight is paid at its start";

    // The pilot flies the battle together to its end; the debriefing shows the partner's card and pays once.
    const std::map<std::string, int32_t> purse = PurseOnServer();
    const int completions = client->Lines.Count("(CompleteMissionRequest){");
    ASSERT_NO_FATAL_FAILURE(FlyToTheEnd());
    Await([] { return ScreenOf<DebriefingWindow>() && !AppController::Loading()->Active(); });
    for (int taps = 0; taps < 20; ++taps) {
        client->Run(1);
        const Ref<CommonRewardsPopup> popup = RewardsPopup();
        if (!popup)
            break;
        ExpectNoGreyBoxes("the rewards over the debriefing of the flight together");
        client->Tap(popup->Node().Find("Tap"));
    }
    Await([] { return Hands::CanTap("To the map"); });
    client->Run(1.5f);
    // The wingmate speaks the wire by hand and flies no ship that the battle sees, so the card of the partner shows its
    // empty ship slot; every other picture must be whole.
    EXPECT_THAT(GreyBoxes(), testing::Each(testing::EndsWith("/Companion/briefing_user_info/Fleet/Ship")))
        << "the debriefing of the flight together";
    EXPECT_TRUE(ScreenOf<DebriefingWindow>()->Node().Find("Safe/Middle/Companion")->IsActiveInHierarchy())
        << "the debriefing shows the partner's card";
    EXPECT_EQ(client->Lines.Count("(CompleteMissionRequest){"), completions + 1) << "the end is reported once";
    bool open = true;
    client->Server().Change(Uid(), [&](Turn& turn) { open = turn.Store().FindFlight(Uid(), flight).has_value(); });
    EXPECT_FALSE(open) << "the server has closed the flight";
    const PointHeld after = StoryPointOnServer(*client, TheDrift);
    EXPECT_EQ(after.Complexity, static_cast<int32_t>(MissionComplexity::Hard))
        << "the server holds point 2 won at Hard";
    EXPECT_EQ(after.Count, before.Count + 1);
    // Hard pays its crystal, once, beside the coins that the battle picked up; nothing else changes.
    std::map<std::string, int32_t> now = PurseOnServer();
    std::map<std::string, int32_t> was = purse;
    EXPECT_EQ(now["Crystals"], was["Crystals"] + 1) << "Hard pays its crystal, once";
    EXPECT_GE(now["Coins"], was["Coins"]);
    for (std::map<std::string, int32_t>* wallet : {&now, &was}) {
        wallet->erase("Crystals");
        wallet->erase("Coins");
    }
    EXPECT_EQ(now, was) << "the flight paid nothing else";
    const std::map<std::string, int32_t> shown = Hold().Currencies;
    const std::map<std::string, int32_t> held = PurseOnServer();
    for (const auto& [name, key] : {std::pair{"Coins", "coins"}, std::pair{"Crystals", "crystals"},
                                    std::pair{"Energy", "energy"}, std::pair{"TechPoints", "tech_points"}})
        EXPECT_EQ(shown.at(key), held.at(name)) << name << ": the client shows what the server holds";
    client->Tap("To the map");
    Await([] { return ScreenOf<StoryMapWindow>() && ShownSpace(); });
    BackToTheBaseMenu();
}

// From the Sunday after the nebula run: point 2 flown again at Normal, which opens Hard, then at Hard with a wingman
// whom the radar finds: the battle flown together by the pilot to its end, the debriefing of the flight together, and
// what the server holds of it.
TEST_F(Journey, TheWingmanFoundByTheRadarFliesTheSecondPointAtHardTogetherAndIsPaidOnce) {
    const auto began = std::chrono::steady_clock::now();
    serverSeed = 41;
    ASSERT_TRUE(Segment("the Sunday after the nebula run", [&] {
        ASSERT_NO_FATAL_FAILURE(ResumeTheSavedAccount(SecondSunday, "journey-account-weekend"));
        AnswerWhatOpens();
    }));
    ASSERT_TRUE(Segment("point 2 at Normal", [&] { TheDriftAtNormal(); }));
    ASSERT_TRUE(Segment("the wingman found by the radar, at Hard", [&] {
        Wingmate wingmate(*client);
        TheWingmanFoundByTheRadar(wingmate);
    }));

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::cout << "[journey] in all: " << took.count() << " s\nIt reached:\n";
    for (const std::string& name : reached)
        std::cout << "  " << name << "\n";
}

} // namespace corvane
