/*
 * Walks through the game's modes by taps and compares what the screens show with what the server
 * holds. DrawTheDaysChallenges comes first, because the walk through the challenges expects its
 * three slots. The walks through team-up, the challenges and the tournament start in the lobby and
 * return to it; the patrol's ends on the join screen. They share one client and one clock, so the
 * time that TeamUp and Patrol set stays in force for whatever follows.
 */
#include "play/modes/modes_walk.h"

namespace corvane {

void ModesWalk::DrawTheDaysChallenges() {
    // Fixes the day's three slots, so the walk knows which ship each one asks for. The stored days
    // are read, changed and written back whole, which keeps the fields other than Today as they
    // were.
    client.Server().Change(Uid(), [](Turn& turn) {
        ChallengeDays days = FromPlainJson<ChallengeDays>(turn.Store().Challenges(turn.Me().Uid()));
        days.Today = {{.Point = 1, .Ship = IdNamed("ships/Kestrel")},
                      {.Point = 2, .Ship = IdNamed("ships/Halcyon")},
                      {.Point = 4, .Ship = IdNamed("ships/Vanta")}};
        turn.Store().SetChallenges(turn.Me().Uid(), ToPlainJson(days));
    });
    // The slots were changed in the server's store behind the client's back; the restart makes it
    // log in again and load them.
    Runner::RestartApp("");
    client.WaitForRestart();
    Await([] { return Screen<PlayWindow>() != nullptr; });
    // Popups that greet the pilot would lie over the lobby and take the next tap.
    AnswerWhatOpens();
}

void ModesWalk::TeamUp() {
    client.Tap("TeamUp");
    Await([] { return Screen<TeamUpWindow>() != nullptr; });
    client.Run(1);
    ExpectNoGreyBoxes("the team-up timetable");
    // Read from the client's clock, which has run on a little since noon. That is why the label
    // below says 1h 59m and not 2h for a set that ends at 14:00.
    const DateTime noon = AppController::Time()->SystemTimeUTC();
    const DateTime end = TeamUp::SetEnd(noon);
    EXPECT_EQ(TierTitles(), ServerTierTitles(noon, end));
    EXPECT_EQ(Screen<TeamUpWindow>()->ExpireLabel()->Text(), "1h 59m");
    // Five seconds past the end puts the clock inside the next set. SetEnd(end) then gives that
    // set's own end, 18:00, and the label shows 3h 59m because a few seconds are already gone.
    client.Clock.Set(end + TimeSpan::FromSeconds(5));
    Await([&] { return TierTitles() == ServerTierTitles(end + TimeSpan::FromSeconds(5), TeamUp::SetEnd(end)); });
    client.Run(1.5f);
    // Without this check the wait above would also pass if both sets had the same titles, and
    // would say nothing about the change.
    EXPECT_NE(TierTitles(), ServerTierTitles(noon, end)) << "the next set flies other points";
    EXPECT_EQ(Screen<TeamUpWindow>()->ExpireLabel()->Text(), "3h 59m") << "to 18:00";
    ExpectNoGreyBoxes("the next set's tiers");
    client.Back();
    Await([] { return Screen<PlayWindow>() != nullptr; });
    AnswerWhatOpens();
}

void ModesWalk::Challenges() {
    const Ref<ChallengesModeData> challenges =
        AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
    ASSERT_TRUE(challenges);
    // The slots must have reached the client's mode data before the map is opened.
    Await([&] { return challenges->SlotCount() == 3; });
    client.Tap("Challenges");
    Await([] {
        const Ref<ChallengesWindow> map = Screen<ChallengesWindow>();
        // The window can be on screen before its map is there, so both are tested before the nodes
        // are counted.
        return map && map->Space() && map->Space()->Nodes().size() == 3;
    });
    client.Run(1);
    ExpectNoGreyBoxes("the challenges");
    client.Tap("Safe/Header/Rules");
    Await([&] { return Shown<ChallengeRulePopup>() != nullptr; });
    client.Run(1.5f);
    client.Back();
    Await([&] { return Shown<ChallengeRulePopup>() == nullptr; });

    // The slot that the new pilot's ship can fly.
    Ref<ChallengesNode> open;
    // Filled in the order of the map's nodes, which the expected list follows: the Kestrel's slot,
    // then the Halcyon's and the Vanta's. Exactly one is unlocked, so open can mean only that one.
    std::vector<bool> locked;
    for (const Ref<MapNode>& node : Screen<ChallengesWindow>()->Space()->Nodes())
        if (const Ref<ChallengesNode> slot = node.As<ChallengesNode>()) {
            locked.push_back(slot->IsLocked());
            if (!slot->IsLocked())
                open = slot;
        }
    EXPECT_EQ(locked, (std::vector{false, true, true})) << "the Halcyon and the Vanta are not the pilot's";
    ASSERT_TRUE(open);
    // Kept because the node itself belongs to the map on screen now; after a lost flight the slot
    // is found again on the new map by this index.
    const int32_t slot = open->SlotIndex();
    // A lost flight is flown again, as long as the slot has flights left.
    bool won = false;
    // At most three flights, and the loop ends with the first win. The briefing must show 4 -
    // flight, which is 3, 2 and then 1.
    for (int32_t flight = 1; flight <= 3 && !won; ++flight) {
        SCOPED_TRACE(testing::Message() << "flight " << flight);
        TapObject(&open->Node());
        Await([] { return Screen<ChallengeBriefingScreen>() != nullptr; });
        client.Run(1);
        ExpectNoGreyBoxes("the challenge's briefing");
        EXPECT_EQ(Screen<ChallengeBriefingScreen>()->AttemptText()->Text(),
                  Args("Flights left today: {0}", 4 - flight));
        // Read anew for each flight, before the tap that pays, so that each check covers one
        // payment of 6.
        const int32_t energy = CurrencyOnServer(client, "Energy");
        TapObject(&Screen<ChallengeBriefingScreen>()->PlayButtonController()->Node());
        PlayFromTheBoosterPopup();
        Await([] { return State() == GameplayState::Started; });
        // The count rises when the battle starts, not when it ends, so a lost flight has used up
        // its attempt as well.
        EXPECT_EQ(challenges->GetPointBySlot(slot)->ChallengeCount(), flight) << "the server counts the flight";
        EXPECT_EQ(CurrencyOnServer(client, "Energy"), energy - 6) << "the flight's energy is paid";
        won = FlyToTheEndOrLose();
        // The debriefing can already be the screen while loading still covers it; a tap made then
        // would not reach it.
        Await([] { return Screen<ChallengesDebriefingWindow>() != nullptr && !AppController::Loading()->Active(); });
        TapThroughRewards();
        ExpectNoGreyBoxes("the challenge's debriefing");
        EXPECT_EQ(Screen<ChallengesDebriefingWindow>()->Head()._title->Text(),
                  won ? "Challenge won" : "Challenge lost");
        if (!won) {
            client.Tap("Safe/Buttons/ToMap");
            Await([] { return Screen<ChallengesWindow>() != nullptr; });
            client.Run(1.5f);
            // Cleared first, so that the assertion after the search fails if the slot is not on
            // the map, instead of passing with the old node.
            open = nullptr;
            for (const Ref<MapNode>& node : Screen<ChallengesWindow>()->Space()->Nodes())
                if (const Ref<ChallengesNode> same = node.As<ChallengesNode>(); same && same->SlotIndex() == slot)
                    open = same;
            ASSERT_TRUE(open);
        }
    }
    ASSERT_TRUE(won) << "the pilot wins one of the slot's three flights";
    // The stars are paid on the server, so the walk waits for at least ten before it notes the
    // number that the chest must leave untouched.
    Await([&] { return CurrencyOnServer(client, "ChallengeStars") >= 10; });
    const int32_t stars = PurseOnServer().at("ChallengeStars");
    client.Tap("Safe/Buttons/ToMap");
    Await([] { return Screen<ChallengesWindow>() != nullptr; });
    client.Run(1.5f);

    const Ref<ChallengesWindow> map = Screen<ChallengesWindow>();
    EXPECT_TRUE(map->Chests()[0].FxObject()->IsActive()) << "the first chest can be opened";
    // The purse before the chest. The rewards are not fixed here, so the test asks only that
    // something in the purse differs afterwards.
    const std::map<std::string, int32_t> unopened = PurseOnServer();
    client.Tap(map->Node().Find("Safe/Chests/Row/First"));
    Await([] { return RewardsPopup() != nullptr; }, 30);
    TapThroughRewards();
    Await([] { return RewardsPopup() == nullptr; }, 30);
    // One entry for each chest in the row: the first bought once, the other two not at all.
    EXPECT_THAT(ChestsBoughtOnServer(), testing::ElementsAre(1, 0, 0)) << "the server holds the first bought";
    EXPECT_NE(PurseOnServer(), unopened) << "and its rewards paid";
    EXPECT_EQ(PurseOnServer().at("ChallengeStars"), stars) << "the chest is free; the bar keeps its stars";
    EXPECT_TRUE(map->Chests()[0].OpenedStateIcon()->IsActive());
    // The second chest, which the stars do not reach yet, shows what it holds.
    client.Tap(map->Node().Find("Safe/Chests/Row/Second"));
    Await([&] { return Shown<ChallengeChestPopup>() != nullptr; });
    client.Run(1);
    ExpectNoGreyBoxes("the second chest's contents");
    client.Back();
    Await([&] { return Shown<ChallengeChestPopup>() == nullptr; });
    BackToTheLobby();
}

void ModesWalk::Tournament() {
    const Ref<TournamentManager> tournament = AppContainerHolder::Container()->Get<TournamentManager>();
    client.Tap("PLAY");
    Await([] { return Screen<StoryMapWindow>() != nullptr; });
    client.Run(1.5f);
    client.Tap("Tournament/Button");
    Await([&] { return Shown<TournamentEventPopup>() != nullptr; });
    client.Run(1.5f);
    ExpectNoGreyBoxes("the league popup");
    client.Tap("Frame/Body/Buttons/Rewards");
    Await([] { return Screen<TournamentRewardsWindow>() != nullptr; });
    client.Run(1);
    ExpectNoGreyBoxes("the league's rewards");
    // The rewards lead to the battle when the league popup opened them, and else back to the map, where a second
    // tap of the button goes straight to the table.
    if (client.CanTap("Safe/Footer/Battle")) {
        client.Tap("Safe/Footer/Battle");
    } else {
        client.Back();
        Await([] { return Screen<StoryMapWindow>() != nullptr; });
        client.Run(1.5f);
        client.Tap("Tournament/Button");
    }
    Await([] { return Screen<TournamentRatingWindow>() != nullptr; });
    // Holds on both ways to the table: straight from the rewards, or by the second tap on the
    // map's button.
    EXPECT_FALSE(Shown<TournamentEventPopup>()) << "the popup greets once";
    client.Run(1.5f);
    ExpectNoGreyBoxes("the tournament's table");
    // The base for the rating won by the raid, which is worked out after the battle as a
    // difference.
    const int32_t rating = RatingOnServer();
    ASSERT_GT(rating, 0) << "the server joined the pilot into a bucket";
    EXPECT_EQ(tournament->Rating(), rating);

    client.Tap("Safe/Footer/Play");
    Await([] {
        const Ref<TournamentEnemiesView> enemies = Screen<TournamentEnemiesView>();
        // The view may be up before its three enemies have come.
        return enemies && enemies->Enemies().size() == 3;
    });
    client.Run(1);
    ExpectNoGreyBoxes("the enemies");
    const Ref<TournamentEnemiesView> enemies = Screen<TournamentEnemiesView>();
    EXPECT_EQ(enemies->KeysText()->Text(), "3/3");
    EXPECT_EQ(LimitUsedOnServer("TournamentKeys"), 0);
    // Enemy and quote are noted before the raid: the view is left by the next tap, and the
    // debriefing is later measured against the rating promised here.
    const PlayerId enemy = enemies->Items()[0]->UId;
    const int32_t quoted = tournament->GetRatingDelta(enemy);
    ASSERT_GT(quoted, 0);
    TapObject(&enemies->Items()[0]->PlayButton()->Node());
    Await([] { return Screen<TournamentBriefingWindow>() != nullptr; });
    client.Run(1);
    const Ref<TournamentBriefingWindow> briefing = Screen<TournamentBriefingWindow>();
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    TapObject(&briefing->RerollButton()->Node());
    // Waits for the second roll to arrive and for its animation to end. Before that the chosen
    // slot and the play button would be read in the middle of a change.
    Await([&] { return tournament->Rolled().size() == 2 && !briefing->Animating(); }, 30);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals) << "the first reroll is free";
    ExpectNoGreyBoxes("the raid's briefing");
    ASSERT_TRUE(briefing->SelectedSlot()) << "a rolled ship is chosen";
    TapObject(&briefing->PlayButton()->Node());
    PlayFromTheBoosterPopup();
    Await([] { return State() == GameplayState::Started; }, 30);
    EXPECT_EQ(LimitUsedOnServer("TournamentKeys"), 1) << "the raid uses one key";
    // Taken while the battle runs, since the options belong to it; the answer is needed only after
    // the debriefing.
    const bool bonusShip = AppController::Gameplay()->Options()->IsBonusShip;
    FlyToTheEnd(400);
    Await([] { return Screen<TournamentDebriefingWindow>() != nullptr && !AppController::Loading()->Active(); }, 60);
    client.Run(2);
    ExpectNoGreyBoxes("the raid's debriefing");
    const int32_t won = RatingOnServer() - rating;
    // The bonus is a fifth of the quote, rounded to the nearest whole. A quote of 33 gives 6.6, so
    // 7, and the server must then have added 40; without the bonus ship it adds 33.
    const int32_t bonus = bonusShip ? static_cast<int32_t>(std::lround(0.2 * quoted)) : 0;
    EXPECT_EQ(won, quoted + bonus) << "the server holds the quoted rating and the bonus ship's part";
    const Ref<SceneObject> score = Screen<TournamentDebriefingWindow>()->Enemy()->Node().Find("Score");
    ASSERT_TRUE(score && score->IsActive());
    // The label need only contain the quoted part, "+33" in that example, whatever else it shows.
    EXPECT_THAT(std::string(score->Find("Text")->GetComponent<Label>()->Text()),
                testing::HasSubstr(Args("+{0}", quoted)));
    client.Tap("Safe/Buttons/Done");
    client.Run(1.5f);
    // Done may lead to the enemies or to the table, and both are accepted. The keys can be read
    // only on the enemies' view, where 3/3 must have become 2/3.
    Await([] { return Screen<TournamentEnemiesView>() || Screen<TournamentRatingWindow>(); });
    if (const Ref<TournamentEnemiesView> after = Screen<TournamentEnemiesView>()) {
        Await([&] { return after->KeysText()->Text() == "2/3"; });
    }
    BackToTheLobby();
}

void ModesWalk::Patrol() {
    client.Tap("Middle/Patrol");
    Await([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(1.5f);
    ExpectNoGreyBoxes("the patrol's window");
    // The day's full number of free keys, from which the check after the flight counts down.
    EXPECT_EQ(Screen<PatrolWindow>()->CurrentKeyCount()->Text(), "3");
    client.Tap("Safe/Header/Rules");
    Await([] { return Screen<PatrolRulesView>() != nullptr; });
    client.Run(1);
    ExpectNoGreyBoxes("the patrol's rules");
    client.Back();
    Await([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(1);
    client.Tap("Leaderboard");
    Await([] { return Screen<PatrolRatingView>() != nullptr; });
    client.Run(1);
    ExpectNoGreyBoxes("the patrol's leaderboard");
    client.Back();
    Await([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(1);
    client.Tap("Safe/Keys/Buy");
    Await([] { return Screen<PatrolShopView>() != nullptr; });
    client.Run(1);
    ExpectNoGreyBoxes("the key shop");
    client.Back();
    Await([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(1.5f);

    // Node 1 from its node: the flight spends one of the day's free keys, won or lost, and nothing else. The
    // sample's warden ends the new pilot's Kestrel more often than not, and a lost flight is a flight all the same.
    Ref<PatrolNode> first;
    // The node is picked by its point number, so the order in which the map holds its children
    // does not matter.
    for (const Ref<PatrolNode>& node : Screen<PatrolWindow>()->Map()->Node().GetComponentsInChildren<PatrolNode>())
        if (node->PointNumber() == 1)
            first = node;
    ASSERT_TRUE(first);
    TapObject(&first->Node());
    Await([] { return Screen<PatrolBriefingView>() != nullptr; });
    client.Run(1);
    ExpectNoGreyBoxes("the patrol's briefing");
    EXPECT_EQ(LimitUsedOnServer("PatrolFreeKeys"), 0);
    // The whole purse is kept and not just the energy, so that a charge in whatever currency would
    // show once the battle has begun.
    const std::map<std::string, int32_t> before = PurseOnServer();
    TapObject(&Screen<PatrolBriefingView>()->PlayButton()->Node());
    PlayFromTheBoosterPopup();
    // Key and purse are compared only after the battle has started, when the server has charged
    // the flight.
    Await([] { return State() == GameplayState::Started; }, 30);
    EXPECT_EQ(LimitUsedOnServer("PatrolFreeKeys"), 1) << "the flight spends one of the day's keys";
    EXPECT_EQ(PurseOnServer(), before) << "and nothing else";
    // The first node teaches: a new pilot in the ship the game gives wins it.
    FlyToTheEnd();
    Await([] { return Screen<PatrolDebriefingScreen>() != nullptr && !AppController::Loading()->Active(); });
    // Rewards lie over the debriefing, so they are tapped away before its picture is checked and
    // its buttons are used.
    TapThroughRewards();
    ExpectNoGreyBoxes("the patrol's debriefing");
    client.Tap("Safe/Buttons/Rating");
    Await([] { return Screen<PatrolRatingView>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(Shown<LoadWindow>());
    client.Back();
    Await([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(1.5f);
    EXPECT_EQ(Screen<PatrolWindow>()->CurrentKeyCount()->Text(), "2") << "a key less than the day's three";
    // Read a second time after the result is in: the key went at the start, and the end of the
    // flight must not take another.
    EXPECT_EQ(LimitUsedOnServer("PatrolFreeKeys"), 1) << "spent once";
    BackToTheLobby();

    // At 23:30 the shift is over; the button opens the join screen.
    client.Clock.Set(AppController::Time()->SystemTimeUTC().Date().AddHours(23.5));
    client.Run(2);
    AnswerWhatOpens();
    client.Tap("Middle/Patrol");
    Await([] { return Screen<PatrolJoinView>() != nullptr; });
    client.Run(1.5f);
    ExpectNoGreyBoxes("the join screen");
    // The clock has run past 23:30 by now, so less than half an hour is left and the text says
    // 29m. Only the beginning is compared, because what follows may change as the time runs.
    EXPECT_THAT(std::string(Screen<PatrolJoinView>()->TimeText()->Text()), testing::StartsWith("Next shift in 29m"));
    client.Tap(Screen<PatrolJoinView>()->Node().Find("Safe/Header/Rules"));
    Await([] { return Screen<PatrolRulesView>() != nullptr; });
    client.Run(1);
    client.Back();
    Await([] { return Screen<PatrolJoinView>() != nullptr; });
    client.Run(1);
    // The button opens the notification settings, and going back must lead to the join screen
    // again, not to the lobby.
    client.Tap(Screen<PatrolJoinView>()->Node().Find("Safe/Footer/Notify"));
    Await([] { return Screen<SettingsNotification>() != nullptr; });
    client.Run(1);
    client.Back();
    Await([] { return Screen<PatrolJoinView>() != nullptr; }, 10);
}

} // namespace corvane
