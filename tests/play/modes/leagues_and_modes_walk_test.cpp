#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot_loot_box_view.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/battle/enemy_content.h"
#include "game/presentation/screens/challenges/challenge_briefing.h"
#include "game/presentation/screens/challenges/challenge_popups.h"
#include "game/presentation/screens/challenges/challenges_map.h"
#include "game/presentation/screens/challenges/challenges_presenter.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/patrol/patrol_briefing.h"
#include "game/presentation/screens/patrol/patrol_debriefing.h"
#include "game/presentation/screens/patrol/patrol_join.h"
#include "game/presentation/screens/patrol/patrol_map.h"
#include "game/presentation/screens/patrol/patrol_rating.h"
#include "game/presentation/screens/patrol/patrol_rules.h"
#include "game/presentation/screens/patrol/patrol_shop.h"
#include "game/presentation/screens/patrol/patrol_window.h"
#include "game/presentation/screens/settings/settings_notification.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/team_up/team_up_window.h"
#include "game/presentation/screens/tournament/tournament_briefing_window.h"
#include "game/presentation/screens/tournament/tournament_debriefing.h"
#include "game/presentation/screens/tournament/tournament_enemies.h"
#include "game/presentation/screens/tournament/tournament_event_popup.h"
#include "game/presentation/screens/tournament/tournament_rating.h"
#include "game/presentation/screens/tournament/tournament_rewards.h"
#include "local_server/core/turn.h"
#include "local_server/economy/stores/stores.h"
#include "local_server/mechanics/tournament_bucket.h"
#include "local_server/modes/challenges.h"
#include "local_server/modes/team_up.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/pilot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace corvane {
namespace {

ResourceId IdNamed(std::string_view path) {
    return ResourceId(ConfigUtils::IdOf(path));
}

// A new pilot on a Wednesday at noon, when the team-up's set of 10:00 to 14:00 stands, the tournament's raids are open
// and the patrol's shift runs, walks from the lobby through the screens of the four modes by taps alone, and the pilot
// flies each battle.
class LeaguesAndModesWalk : public testing::Test {
protected:
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    template <class T>
    static Ref<T> Screen() {
        return AppController::Window()->CurrentScreen().As<T>();
    }
    template <class T>
    Ref<T> Shown() {
        for (const Ref<T>& found : client.GetWorld().FindComponents<T>())
            if (found->Node().IsActiveInHierarchy())
                return found;
        return nullptr;
    }
    static Ref<CommonRewardsPopup> RewardsPopup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const Ref<CommonRewardsPopup> popup = window.As<CommonRewardsPopup>())
                return popup;
        return nullptr;
    }

    std::string Seen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const ScreenBehaviour* shown = screen.Get();
        std::string seen = "screen: " + (shown ? TypeName(typeid(*shown)) : std::string("none")) + "\ntexts:";
        for (const std::string& text : client.Texts())
            seen += " [" + text + "]";
        return seen;
    }
    // Waits as a player would, and says what is on the screen if the wait is in vain.
    void Await(const std::function<bool()>& condition, float patience = 60) {
        try {
            client.WaitUntil(condition, patience);
        } catch (const std::exception&) {
            ADD_FAILURE() << Seen();
            throw;
        }
    }
    void TapObject(SceneObject* object) {
        ASSERT_TRUE(object) << Seen();
        client.Tap(Ref<SceneObject>(object));
    }

    // The item slots shown with no picture of what they hold.
    std::vector<std::string> GreyBoxes() {
        std::vector<std::string> grey;
        for (const Ref<UniSlotView>& slot : client.GetWorld().FindComponents<UniSlotView>()) {
            if (!slot->Node().IsActiveInHierarchy())
                continue;
            if (slot->LootBox && slot->LootBox->Node().IsActiveInHierarchy())
                continue;
            const Ref<Image>& icon = slot->IconImage();
            if (!icon || !icon->Node().IsActiveInHierarchy() || !icon->Sprite())
                grey.push_back(slot->Node().Path());
        }
        return grey;
    }
    void ExpectNoGreyBoxes(std::string_view where) {
        client.Run(0.5f);
        EXPECT_THAT(GreyBoxes(), testing::IsEmpty()) << where;
    }

    // Answers what opens by itself over the base menu as a player would, until the play button can be pressed.
    void AnswerWhatOpens() {
        for (int round = 0; round < 40; ++round) {
            client.Run(1);
            if (const Ref<CommonRewardsPopup> popup = RewardsPopup())
                client.Tap(popup->Node().Find("Tap"));
            else if (client.CanTap("Collect"))
                client.Tap("Collect");
            else if (client.CanTap("Later"))
                client.Tap("Later");
            else if (client.CanTap("OK"))
                client.Tap("OK");
            else if (AppController::Window().As<WindowManager>()->OpenedWindows().empty() && client.CanTap("PLAY"))
                return;
            else if (client.CanTap("Top/Close"))
                client.Tap("Top/Close");
            else
                client.Back();
        }
        ADD_FAILURE() << "the base menu stays covered: " << Seen();
    }
    void BackToTheLobby() {
        for (int taps = 0; taps < 6 && !Screen<PlayWindow>(); ++taps) {
            client.Back();
            client.Run(1.5f);
        }
        Await([] { return Screen<PlayWindow>() && !AppController::Loading()->Active(); });
        AnswerWhatOpens();
    }

    static GameplayState State() {
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        return gameplay && gameplay->Data() ? gameplay->Data()->State : GameplayState::None;
    }
    // Flies the battle that has begun to its end with the pilot, and expects a win.
    void FlyToTheEnd(float patience = 300) {
        Await([] { return State() == GameplayState::Started; });
        Pilot pilot(client);
        const bool over = pilot.FlyUntil(
            [] { return State() == GameplayState::Completed || State() == GameplayState::Failed; }, patience);
        pilot.Lift();
        ASSERT_TRUE(over) << "the battle ends within its length";
        ASSERT_EQ(State(), GameplayState::Completed) << "the pilot wins";
    }
    // Flies the battle that has begun to its end with the pilot, and says whether it was won.
    bool FlyToTheEndOrLose(float patience = 300) {
        Await([] { return State() == GameplayState::Started; });
        Pilot pilot(client);
        const bool over = pilot.FlyUntil(
            [] { return State() == GameplayState::Completed || State() == GameplayState::Failed; }, patience);
        pilot.Lift();
        EXPECT_TRUE(over) << "the battle ends within its length";
        return State() == GameplayState::Completed;
    }
    // Play in the booster popup, once it stands.
    void PlayFromTheBoosterPopup() {
        Await([&] { return Shown<BoosterBuyPopup>() != nullptr; });
        client.Run(0.5f);
        ExpectNoGreyBoxes("the booster popup");
        TapObject(Shown<BoosterBuyPopup>()->Node().Find("Play").Get());
    }
    // Taps through the rewards popups that stand over the screen.
    void TapThroughRewards() {
        for (int taps = 0; taps < 12; ++taps) {
            client.Run(0.7f);
            const Ref<CommonRewardsPopup> popup = RewardsPopup();
            if (!popup)
                return;
            ExpectNoGreyBoxes("the rewards popup");
            if (const Ref<CommonRewardsPopup> still = RewardsPopup())
                client.Tap(still->Node().Find("Tap"));
        }
    }

    // What the server holds for the player.
    int32_t LimitUsedOnServer(std::string_view limit) {
        int32_t used = 0;
        const ResourceId id = IdNamed(Args("limits/{0}", limit));
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Limit& record : OrEmpty(turn.Me().Model().limits))
                if (record.config == id)
                    used = record.count;
        });
        return used;
    }
    int32_t RatingOnServer() {
        int32_t rating = -1;
        client.Server().Change(Uid(), [&](Turn& turn) {
            TournamentBucket bucket = Tournaments::Joined(turn);
            if (const TournamentMember* self = bucket.Member(PlayerId(turn.Me().Uid())))
                rating = self->Rating;
        });
        return rating;
    }
    // How often each product of the challenges' chests was bought since the row was renewed.
    std::vector<int32_t> ChestsBoughtOnServer() {
        std::vector<int32_t> bought;
        client.Server().Change(Uid(), [&](Turn& turn) {
            const std::string text = turn.Store().Stores(turn.Me().Uid());
            if (text.empty())
                return;
            for (const PlayerStore& store : FromPlainJson<PlayerStores>(text).Stores)
                if (store.Store.Id == ModeManagerConfig::Instance()->ChallengesAutoResetShop.Id().Id)
                    for (const StoreChangedEventResponse::StoreItem& item : store.Items)
                        bought.push_back(item.UsageCount);
        });
        return bought;
    }
    std::map<std::string, int32_t> PurseOnServer() {
        std::map<std::string, int32_t> purse;
        for (const std::string_view name : {"Coins", "Crystals", "Energy", "ChallengeStars", "PatrolKeys"})
            purse[std::string(name)] = CurrencyOnServer(client, name);
        return purse;
    }

    // The team-up tiers shown, with the titles of the story points that they are flown on.
    static std::map<MissionComplexity, std::string> TierTitles() {
        std::map<MissionComplexity, std::string> titles;
        for (const Ref<TeamUpPointComponent>& point :
             Screen<TeamUpWindow>()->Node().GetComponentsInChildren<TeamUpPointComponent>())
            titles[point->Complexity()] = std::string(point->TitleText()->Text());
        return titles;
    }
    // The titles that the server's timetable names for the set that ends at `end`.
    std::map<MissionComplexity, std::string> ServerTierTitles(DateTime now, DateTime end) {
        std::map<MissionComplexity, std::string> titles;
        const GetTeamUpModePointsResponse::Timetable timetable = TeamUp::Timetable(now);
        const auto* found = timetable.Find(end);
        EXPECT_TRUE(found) << "the server's timetable holds the set";
        if (!found)
            return titles;
        for (const GetTeamUpModePointsResponse::TeamUpComplexityPoint& entry : OrEmpty(*found)) {
            if (!entry.point)
                continue;
            const Ref<IModeData> mode = AppController::Mode()->Mode(ConfigId<ModeConfig>(entry.point->modeId.Id));
            const Ptr<ModePointData> point = mode ? mode->GetPointData(entry.point->number) : nullptr;
            titles[static_cast<MissionComplexity>(entry.complexity)] = point ? point->Title() : "<no point>";
        }
        return titles;
    }

    ClientDriver client; // Wednesday the 6th at noon.
};

TEST_F(LeaguesAndModesWalk, FromTheLobbyThroughTeamUpChallengesTheTournamentAndThePatrolWithEachBattleFlown) {
    client.Boot();
    // The server draws the day's challenges at random; this day the first slot holds the first sortie's ground for the
    // new pilot's Kestrel, and the others ships that the pilot has not got. The client hears of it at its next start.
    client.Server().Change(Uid(), [](Turn& turn) {
        ChallengeDays days = FromPlainJson<ChallengeDays>(turn.Store().Challenges(turn.Me().Uid()));
        days.Today = {{.Point = 1, .Ship = IdNamed("ships/Kestrel")},
                      {.Point = 2, .Ship = IdNamed("ships/Halcyon")},
                      {.Point = 4, .Ship = IdNamed("ships/Vanta")}};
        turn.Store().SetChallenges(turn.Me().Uid(), ToPlainJson(days));
    });
    Runner::RestartApp("");
    client.WaitForRestart();
    Await([] { return Screen<PlayWindow>() != nullptr; });
    AnswerWhatOpens();

    // Team-up: the set of 10:00 to 14:00, then, when it ends with the screen open, the next set's tiers.
    {
        SCOPED_TRACE("team-up");
        client.Tap("TeamUp");
        Await([] { return Screen<TeamUpWindow>() != nullptr; });
        client.Run(1);
        ExpectNoGreyBoxes("the team-up timetable");
        const DateTime noon = AppController::Time()->SystemTimeUTC();
        const DateTime end = TeamUp::SetEnd(noon);
        EXPECT_EQ(TierTitles(), ServerTierTitles(noon, end));
        EXPECT_EQ(Screen<TeamUpWindow>()->ExpireLabel()->Text(), "1h 59m");
        client.Clock.Set(end + TimeSpan::FromSeconds(5));
        client.Server().WaitForPeriodCheck();
        Await([&] { return TierTitles() == ServerTierTitles(end + TimeSpan::FromSeconds(5), TeamUp::SetEnd(end)); });
        client.Run(1.5f);
        EXPECT_NE(TierTitles(), ServerTierTitles(noon, end)) << "the next set flies other points";
        EXPECT_EQ(Screen<TeamUpWindow>()->ExpireLabel()->Text(), "3h 59m") << "to 18:00";
        ExpectNoGreyBoxes("the next set's tiers");
        client.Back();
        Await([] { return Screen<PlayWindow>() != nullptr; });
        AnswerWhatOpens();
    }

    // The challenges: their window, the rules, a slot's briefing, the flight, and the first chest that its stars open.
    {
        SCOPED_TRACE("challenges");
        const Ref<ChallengesModeData> challenges =
            AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
        ASSERT_TRUE(challenges);
        Await([&] { return challenges->SlotCount() == 3; });
        client.Tap("Challenges");
        Await([] {
            const Ref<ChallengesWindow> map = Screen<ChallengesWindow>();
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
        std::vector<bool> locked;
        for (const Ref<MapNode>& node : Screen<ChallengesWindow>()->Space()->Nodes())
            if (const Ref<ChallengesNode> slot = node.As<ChallengesNode>()) {
                locked.push_back(slot->IsLocked());
                if (!slot->IsLocked())
                    open = slot;
            }
        EXPECT_EQ(locked, (std::vector{false, true, true})) << "the Halcyon and the Vanta are not the pilot's";
        ASSERT_TRUE(open);
        const int32_t slot = open->SlotIndex();
        // A lost flight is flown again, as long as the slot has flights left.
        bool won = false;
        for (int32_t flight = 1; flight <= 3 && !won; ++flight) {
            SCOPED_TRACE(testing::Message() << "flight " << flight);
            TapObject(&open->Node());
            Await([] { return Screen<ChallengeBriefingScreen>() != nullptr; });
            client.Run(1);
            ExpectNoGreyBoxes("the challenge's briefing");
            EXPECT_EQ(Screen<ChallengeBriefingScreen>()->AttemptText()->Text(),
                      Args("Flights left today: {0}", 4 - flight));
            const int32_t energy = CurrencyOnServer(client, "Energy");
            TapObject(&Screen<ChallengeBriefingScreen>()->PlayButtonController()->Node());
            PlayFromTheBoosterPopup();
            Await([] { return State() == GameplayState::Started; });
            EXPECT_EQ(challenges->GetPointBySlot(slot)->ChallengeCount(), flight) << "the server counts the flight";
            EXPECT_EQ(CurrencyOnServer(client, "Energy"), energy - 6) << "the flight's energy is paid";
            won = FlyToTheEndOrLose();
            Await(
                [] { return Screen<ChallengesDebriefingWindow>() != nullptr && !AppController::Loading()->Active(); });
            TapThroughRewards();
            ExpectNoGreyBoxes("the challenge's debriefing");
            EXPECT_EQ(Screen<ChallengesDebriefingWindow>()->Head()._title->Text(),
                      won ? "Challenge won" : "Challenge lost");
            if (!won) {
                client.Tap("Safe/Buttons/ToMap");
                Await([] { return Screen<ChallengesWindow>() != nullptr; });
                client.Run(1.5f);
                open = nullptr;
                for (const Ref<MapNode>& node : Screen<ChallengesWindow>()->Space()->Nodes())
                    if (const Ref<ChallengesNode> same = node.As<ChallengesNode>(); same && same->SlotIndex() == slot)
                        open = same;
                ASSERT_TRUE(open);
            }
        }
        ASSERT_TRUE(won) << "the pilot wins one of the slot's three flights";
        Await([&] { return CurrencyOnServer(client, "ChallengeStars") >= 10; });
        const int32_t stars = PurseOnServer().at("ChallengeStars");
        client.Tap("Safe/Buttons/ToMap");
        Await([] { return Screen<ChallengesWindow>() != nullptr; });
        client.Run(1.5f);

        const Ref<ChallengesWindow> map = Screen<ChallengesWindow>();
        EXPECT_TRUE(map->Chests()[0].FxObject()->IsActive()) << "the first chest can be opened";
        const std::map<std::string, int32_t> unopened = PurseOnServer();
        client.Tap(map->Node().Find("Safe/Chests/Row/First"));
        Await([] { return RewardsPopup() != nullptr; }, 30);
        TapThroughRewards();
        Await([] { return RewardsPopup() == nullptr; }, 30);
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

    // The tournament: the story map's button, the league popup and its rewards, the table, the enemies, a raid's
    // briefing with its free reroll, and the raid flown with its key for the rating that it wins.
    {
        SCOPED_TRACE("tournament");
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
        EXPECT_FALSE(Shown<TournamentEventPopup>()) << "the popup greets once";
        client.Run(1.5f);
        ExpectNoGreyBoxes("the tournament's table");
        const int32_t rating = RatingOnServer();
        ASSERT_GT(rating, 0) << "the server joined the pilot into a bucket";
        EXPECT_EQ(tournament->Rating(), rating);

        client.Tap("Safe/Footer/Play");
        Await([] {
            const Ref<TournamentEnemiesView> enemies = Screen<TournamentEnemiesView>();
            return enemies && enemies->Enemies().size() == 3;
        });
        client.Run(1);
        ExpectNoGreyBoxes("the enemies");
        const Ref<TournamentEnemiesView> enemies = Screen<TournamentEnemiesView>();
        EXPECT_EQ(enemies->KeysText()->Text(), "3/3");
        EXPECT_EQ(LimitUsedOnServer("TournamentKeys"), 0);
        const PlayerId enemy = enemies->Items()[0]->UId;
        const int32_t quoted = tournament->GetRatingDelta(enemy);
        ASSERT_GT(quoted, 0);
        TapObject(&enemies->Items()[0]->PlayButton()->Node());
        Await([] { return Screen<TournamentBriefingWindow>() != nullptr; });
        client.Run(1);
        const Ref<TournamentBriefingWindow> briefing = Screen<TournamentBriefingWindow>();
        const int32_t crystals = CurrencyOnServer(client, "Crystals");
        TapObject(&briefing->RerollButton()->Node());
        Await([&] { return tournament->Rolled().size() == 2 && !briefing->Animating(); }, 30);
        EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals) << "the first reroll is free";
        ExpectNoGreyBoxes("the raid's briefing");
        ASSERT_TRUE(briefing->SelectedSlot()) << "a rolled ship is chosen";
        TapObject(&briefing->PlayButton()->Node());
        PlayFromTheBoosterPopup();
        Await([] { return State() == GameplayState::Started; }, 30);
        EXPECT_EQ(LimitUsedOnServer("TournamentKeys"), 1) << "the raid uses one key";
        const bool bonusShip = AppController::Gameplay()->Options()->IsBonusShip;
        FlyToTheEnd(400);
        Await([] { return Screen<TournamentDebriefingWindow>() != nullptr && !AppController::Loading()->Active(); },
              60);
        client.Run(2);
        ExpectNoGreyBoxes("the raid's debriefing");
        const int32_t won = RatingOnServer() - rating;
        const int32_t bonus = bonusShip ? static_cast<int32_t>(std::lround(0.2 * quoted)) : 0;
        EXPECT_EQ(won, quoted + bonus) << "the server holds the quoted rating and the bonus ship's part";
        const Ref<SceneObject> score = Screen<TournamentDebriefingWindow>()->Enemy()->Node().Find("Score");
        ASSERT_TRUE(score && score->IsActive());
        EXPECT_THAT(std::string(score->Find("Text")->GetComponent<Label>()->Text()),
                    testing::HasSubstr(Args("+{0}", quoted)));
        client.Tap("Safe/Buttons/Done");
        client.Run(1.5f);
        Await([] { return Screen<TournamentEnemiesView>() || Screen<TournamentRatingWindow>(); });
        if (const Ref<TournamentEnemiesView> after = Screen<TournamentEnemiesView>()) {
            Await([&] { return after->KeysText()->Text() == "2/3"; });
        }
        BackToTheLobby();
    }

    // The patrol: its window, the leaderboard, the key shop, node 1's briefing, the flight with its key, the
    // debriefing, and after the shift the join screen with its rules and notice settings.
    {
        SCOPED_TRACE("patrol");
        client.Tap("Middle/Patrol");
        Await([] { return Screen<PatrolWindow>() != nullptr; });
        client.Run(1.5f);
        ExpectNoGreyBoxes("the patrol's window");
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
        for (const Ref<PatrolNode>& node : Screen<PatrolWindow>()->Map()->Node().GetComponentsInChildren<PatrolNode>())
            if (node->PointNumber() == 1)
                first = node;
        ASSERT_TRUE(first);
        TapObject(&first->Node());
        Await([] { return Screen<PatrolBriefingView>() != nullptr; });
        client.Run(1);
        ExpectNoGreyBoxes("the patrol's briefing");
        EXPECT_EQ(LimitUsedOnServer("PatrolFreeKeys"), 0);
        const std::map<std::string, int32_t> before = PurseOnServer();
        TapObject(&Screen<PatrolBriefingView>()->PlayButton()->Node());
        PlayFromTheBoosterPopup();
        Await([] { return State() == GameplayState::Started; }, 30);
        EXPECT_EQ(LimitUsedOnServer("PatrolFreeKeys"), 1) << "the flight spends one of the day's keys";
        EXPECT_EQ(PurseOnServer(), before) << "and nothing else";
        // The first node teaches: a new pilot in the ship the game gives wins it.
        FlyToTheEnd();
        Await([] { return Screen<PatrolDebriefingScreen>() != nullptr && !AppController::Loading()->Active(); });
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
        EXPECT_EQ(LimitUsedOnServer("PatrolFreeKeys"), 1) << "spent once";
        BackToTheLobby();

        // At 23:30 the shift is over; the button opens the join screen.
        client.Clock.Set(DateTime(2030, 3, 6, 23, 30, 0, DateTimeKind::Utc));
        client.Server().WaitForPeriodCheck();
        client.Run(2);
        AnswerWhatOpens();
        client.Tap("Middle/Patrol");
        Await([] { return Screen<PatrolJoinView>() != nullptr; });
        client.Run(1.5f);
        ExpectNoGreyBoxes("the join screen");
        EXPECT_THAT(std::string(Screen<PatrolJoinView>()->TimeText()->Text()),
                    testing::StartsWith("Next shift in 29m"));
        client.Tap(Screen<PatrolJoinView>()->Node().Find("Safe/Header/Rules"));
        Await([] { return Screen<PatrolRulesView>() != nullptr; });
        client.Run(1);
        client.Back();
        Await([] { return Screen<PatrolJoinView>() != nullptr; });
        client.Run(1);
        client.Tap(Screen<PatrolJoinView>()->Node().Find("Safe/Footer/Notify"));
        Await([] { return Screen<SettingsNotification>() != nullptr; });
        client.Run(1);
        client.Back();
        Await([] { return Screen<PatrolJoinView>() != nullptr; }, 10);
    }
}

} // namespace
} // namespace corvane
