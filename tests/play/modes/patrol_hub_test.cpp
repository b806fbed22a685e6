#include "base/files.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/patrol/patrol_join.h"
#include "game/presentation/screens/patrol/patrol_map.h"
#include "game/presentation/screens/patrol/patrol_rating.h"
#include "game/presentation/screens/patrol/patrol_rules.h"
#include "game/presentation/screens/patrol/patrol_shop.h"
#include "game/presentation/screens/patrol/patrol_window.h"
#include "game/presentation/screens/settings/settings_notification.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "local_server/core/turn.h"
#include "local_server/server_options.h"
#include "local_server/store/account_store.h"
#include "play/content/sample_variant.h"
#include "play/hangar/hangar_windows.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/hands.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

ConfigId<ModeConfig> HubPatrol() {
    return ConfigId<ModeConfig>(ConfigUtils::IdOf("patrol_modes/Patrol"));
}

// The patrol by taps from the lobby, on a day of its shift, from 00:00 to 23:00.
class PatrolHub : public testing::Test {
protected:
    void BootAt(int hour, int minute) {
        client.Clock.Set(DateTime(2030, 3, 6, hour, minute, 0, DateTimeKind::Utc));
        client.Boot();
        client.WaitUntil([] { return AppController::Mode()->ModeAs<PatrolModeData>(HubPatrol()) != nullptr; });
    }

    template <class T>
    static Ref<T> Screen() {
        return AppController::Window()->CurrentScreen().As<T>();
    }
    Ref<PatrolButton> Button() { return client.GetWorld().FindComponent<PatrolButton>(); }

    // Out of the windows that the lobby opens by itself, to the patrol button.
    void ToLobby() { CloseWindowsUntilItCanTap(client, "Middle/Patrol"); }

    void TapPatrol() {
        ToLobby();
        client.Tap("Middle/Patrol");
    }

    void OpenWindow() {
        TapPatrol();
        client.WaitUntil([] { return Screen<PatrolWindow>() != nullptr; });
        client.Run(0.5f);
    }

    static std::vector<bool> UpArrows() {
        std::vector<bool> arrows;
        for (const Ref<PatrolRatingItem>& row : Screen<PatrolRatingView>()->Users())
            arrows.push_back(row->UpArrow()->IsActive() && !row->DownArrow()->IsActive());
        return arrows;
    }

    ClientDriver client;
};

TEST_F(PatrolHub, AtTenTheButtonCountsDownToTheShiftsEndAndTheWindowShowsTheDaysThreeKeysOverItsMap) {
    BootAt(10, 0);
    TapPatrol();
    ASSERT_TRUE(Button());
    EXPECT_TRUE(Button()->TimerBlock()->IsActive());
    EXPECT_EQ(Button()->TimerText()->Text(), "12h 59m") << "to 23:00, a few seconds after ten";
    client.WaitUntil([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(1);

    const Ref<PatrolWindow> window = Screen<PatrolWindow>();
    EXPECT_EQ(window->CurrentKeyCount()->Text(), "3") << "no key bought, and the day's three free ones";
    EXPECT_EQ(window->EventEndTimer()->Text(), "12h 59m");
    ASSERT_TRUE(window->Map());
    const Ref<PatrolSpace> space = window->Map()->Node().GetComponentInChildren<PatrolSpace>(Inactive::Include);
    ASSERT_TRUE(space);
    std::vector<int32_t> points;
    for (const Ref<PatrolNode>& node : window->Map()->Node().GetComponentsInChildren<PatrolNode>()) {
        points.push_back(node->PointNumber());
        EXPECT_TRUE(node->Node().GetComponent<PatrolMapButton>()) << node->PointNumber();
        EXPECT_EQ(node->ScoreText()->Text(), "Best: 0") << "no flight yet";
        EXPECT_FALSE(node->ScoreObject()->IsActive());
        EXPECT_FALSE(node->TopText()->Node().IsActive()) << "no place in the league before a result";
    }
    EXPECT_THAT(points, testing::UnorderedElementsAre(1, 2, 3));

    client.Back();
    client.WaitUntil([] { return Screen<PatrolWindow>() == nullptr; });
}

// The patrol button keeps clear of the carrier's right drone plate: a tap on the plate's right end, where the column
// runs past it, reaches the drone and not the patrol.
TEST_F(PatrolHub, TheRightEndOfTheRightDronePlateOpensTheDroneNotThePatrol) {
    BootAt(10, 0);
    ToLobby();
    const Vector2 middle = Hands::PointOf(Hands::FindControl("RightBrobotButton/Button"));
    client.TapAt(middle + Vector2{60, 8});
    client.WaitUntil([] { return Screen<InspectionView>() != nullptr || Screen<PatrolWindow>() != nullptr; });
    EXPECT_TRUE(Screen<InspectionView>()) << "the drone's screen";
    EXPECT_FALSE(Screen<PatrolWindow>());
}

// The shift ends with the window open: the window closes, the notice that the patrol has stopped comes, and its OK
// leads to the join screen.
TEST_F(PatrolHub, AtTheShiftsEndTheOpenWindowGivesWayToTheNoticeAndThenTheJoinScreen) {
    BootAt(22, 59);
    OpenWindow();
    client.Clock.Set(DateTime(2030, 3, 6, 23, 0, 1, DateTimeKind::Utc));
    client.WaitUntil([] { return hangar::OpenedContent<PopupYesNo>() != nullptr; });
    client.Run(0.5f);
    EXPECT_FALSE(Screen<PatrolWindow>());
    client.Run(1);
    client.Tap("Info");
    client.WaitUntil([] { return Screen<PatrolJoinView>() != nullptr; });
}

// The plus beside the keys leads to the key shop, and back from there to the window.
TEST_F(PatrolHub, TheKeyButtonOpensTheKeyShopAndBackLeadsToTheWindow) {
    BootAt(10, 0);
    OpenWindow();
    client.Tap(Ref<SceneObject>(Screen<PatrolWindow>()->Node().Find("Safe/Keys/Buy")));
    client.WaitUntil([] { return Screen<PatrolShopView>() != nullptr; });
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([] { return Screen<PatrolWindow>() != nullptr; });
}

TEST_F(PatrolHub, TheLeaderboardShowsEveryRowRisingTheFirstTimeOnlyAndBackLeadsToTheWindow) {
    BootAt(10, 0);
    OpenWindow();
    client.Tap("Leaderboard");
    client.WaitUntil([] { return Screen<PatrolRatingView>() != nullptr; });
    client.Run(0.5f);
    const Ref<PatrolRatingView> rating = Screen<PatrolRatingView>();
    EXPECT_EQ(rating->TitleText()->Text(), "Bronze League");
    ASSERT_EQ(rating->Users().size(), 4u) << "three seeded rivals and the player";
    EXPECT_THAT(UpArrows(), testing::Each(true)) << "nothing was shown before";
    EXPECT_EQ(rating->Users().back()->NicknameText()->Text(), AppController::Player()->Nickname())
        << "the player has no score yet and comes last";
    // The reward's panel keeps off the screen's edges, as the rows do.
    const Rect panel = RectTransform::On(*rating->Node().Find("Safe/Top/Rewards"))->ScreenRect();
    const Rect row = RectTransform::On(rating->Users().front()->Node())->ScreenRect();
    EXPECT_NEAR(panel.XMin(), row.XMin(), 1);
    EXPECT_NEAR(panel.XMax(), row.XMax(), 1);

    // The pass's extra, greyed without the pass, still tells what it is.
    client.Tap(Ref<SceneObject>(rating->Node().Find("Safe/Top/Rewards/Bonus/Slot")));
    client.WaitUntil([] { return hangar::OpenedContent<PopupSmallInfo>() != nullptr; });
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([] { return hangar::OpenedContent<PopupSmallInfo>() == nullptr; });
    client.Run(0.5f);

    client.Back();
    client.WaitUntil([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(0.5f);
    client.Tap("Leaderboard");
    client.WaitUntil([] { return Screen<PatrolRatingView>() != nullptr; });
    client.Run(0.5f);
    ASSERT_EQ(Screen<PatrolRatingView>()->Users().size(), 4u);
    for (const Ref<PatrolRatingItem>& row : Screen<PatrolRatingView>()->Users()) {
        EXPECT_FALSE(row->UpArrow()->IsActive()) << row->NicknameText()->Text();
        EXPECT_FALSE(row->DownArrow()->IsActive()) << row->NicknameText()->Text();
    }
}

// A league of a thousand pilots: the leaderboard keeps rows alive only for those in view, and a scroll through it
// allocates nothing once each row has been shown.
TEST_F(PatrolHub, AThousandPilotsKeepOnlyTheRowsInViewAndScrollWithoutAllocating) {
    BootAt(10, 0);
    OpenWindow();
    client.Tap("Leaderboard");
    client.WaitUntil([] { return Screen<PatrolRatingView>() != nullptr; });
    client.Run(0.5f);
    const Ref<PatrolRatingView> rating = Screen<PatrolRatingView>();
    for (int32_t place = static_cast<int32_t>(rating->Rows().size()) + 1; place <= 1000; ++place)
        rating->AddUser(PatrolUser(Make<FakeUserInfo>(PlayerId(-100 - place)), 5000 - place, place, DateTime()), 0,
                        false, false);
    client.Run(0.5f);
    ASSERT_EQ(rating->Rows().size(), 1000u);
    SmartScrollBase& list = *rating->List();
    const auto alive = [&] { return list.Node().GetComponentsInChildren<PatrolRatingItem>().size(); };
    const Ref<RectTransform> content = &RectTransform::Of(*list.Node().Find("Viewport/Content"));
    const float step = list.ItemSize() + list.Spacing;
    ASSERT_GT(step, 0);
    // Down through the first hundred and fifty rows and back up, half a row at a time: once to show them, once to
    // measure.
    int furthest = 0;
    const auto scroll = [&](bool measure) {
        size_t allocations = 0;
        size_t most = 0;
        for (int turn = 0; turn <= 600; ++turn) {
            const int half = turn <= 300 ? turn : 600 - turn;
            content->SetAnchoredPosition({0, step * 0.5f * static_cast<float>(half)});
            allocations += measure ? AllocationsOf([&] { list.OnLateTick(); }) : (list.OnLateTick(), 0);
            most = std::max(most, alive());
            furthest = std::max(furthest, list.StartIndex());
        }
        return std::pair(allocations, most);
    };
    scroll(false);
    const auto [allocations, most] = scroll(true);
    std::printf("[ figure ] patrol leaderboard of 1000: at most %zu rows alive, %zu allocations in 601 scroll steps\n",
                most, allocations);
    EXPECT_EQ(allocations, 0u);
    EXPECT_LE(most, 14u) << "the rows in view and one on either side";
    EXPECT_GE(furthest, 140) << "the list has scrolled";
    EXPECT_EQ(rating->Users().size(), alive());

    // To the end of the list and back to its top: the rows there are filled with the pilots of their places.
    const auto places = [&] {
        std::vector<std::string> shown;
        for (const Ref<PatrolRatingItem>& row : rating->Users())
            shown.emplace_back(row->PositionText()->Text());
        return shown;
    };
    list.ShowItem(999, true);
    client.Run(0.5f);
    ASSERT_FALSE(rating->Users().empty());
    EXPECT_EQ(places().back(), "1000") << "the last pilot in view at the end";
    EXPECT_EQ(rating->Users().back()->ScoreText()->Text(), "4\xC2\xA0"
                                                           "000")
        << "with the last pilot's score";
    list.ShowItem(0, true);
    client.Run(0.5f);
    ASSERT_FALSE(rating->Users().empty());
    EXPECT_EQ(places().front(), "1") << "and the first again at the top";
}

TEST_F(PatrolHub, AfterTheShiftTheButtonOpensTheJoinScreenWhichGivesWayToTheWindowOnceAtMidnight) {
    BootAt(23, 30);
    TapPatrol();
    client.WaitUntil([] { return Screen<PatrolJoinView>() != nullptr; });
    client.Run(1);
    EXPECT_THAT(Screen<PatrolJoinView>()->TimeText()->Text(), testing::StartsWith("Next shift in 29m")) << "to 00:00";
    EXPECT_FALSE(Screen<PatrolJoinView>()->RewardSlots().empty()) << "the top rewards of the bronze league";

    client.Clock.Set(DateTime(2030, 3, 7, 0, 0, 1, DateTimeKind::Utc));
    client.WaitUntil([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(1);
    EXPECT_EQ(Screen<PatrolWindow>()->CurrentKeyCount()->Text(), "3") << "a new day's free keys";
}

// Between two shifts the join screen leads to the league's rules and the demo ship's info, and back from each, and to
// the notice settings.
TEST_F(PatrolHub, TheJoinScreenLeadsToTheRulesTheShipAndTheNoticeSettings) {
    BootAt(23, 30);
    TapPatrol();
    client.WaitUntil([] { return Screen<PatrolJoinView>() != nullptr; });
    client.Run(1);
    const auto join = [] { return Screen<PatrolJoinView>(); };

    client.Tap(Ref<SceneObject>(join()->Node().Find("Safe/Header/Rules")));
    client.WaitUntil([] { return Screen<PatrolRulesView>() != nullptr; });
    client.Run(0.5f);
    EXPECT_FALSE(Screen<PatrolRulesView>()->Blocks().empty());
    client.Back();
    client.WaitUntil([&] { return join() != nullptr; });
    client.Run(1);

    client.Tap(Ref<SceneObject>(join()->Node().Find("Safe/Body/Ship")));
    client.WaitUntil([] { return hangar::OpenedContent<PopupInfo>() != nullptr; });
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([] { return hangar::OpenedContent<PopupInfo>() == nullptr; });
    client.Run(0.5f);

    client.Tap(Ref<SceneObject>(join()->Node().Find("Safe/Footer/Notify")));
    client.WaitUntil([] { return Screen<SettingsNotification>() != nullptr; });
}

// The rules of the bronze league, from its leaderboard: a block for each range of places, then of scores, each with the
// pass's extra, the demo ship that the player lacks, and the lowest score that earns anything.
TEST_F(PatrolHub, TheRulesListThePlacesThenTheScoresOfThePlayersLeague) {
    BootAt(10, 0);
    OpenWindow();
    client.Tap("Leaderboard");
    client.WaitUntil([] { return Screen<PatrolRatingView>() != nullptr; });
    client.Run(0.5f);
    client.Tap(Ref<SceneObject>(Screen<PatrolRatingView>()->Node().Find("Safe/Header/Rules")));
    client.WaitUntil([] { return Screen<PatrolRulesView>() != nullptr; });
    client.Run(0.5f);
    const Ref<PatrolRulesView> rules = Screen<PatrolRulesView>();
    std::vector<std::string> titles;
    for (const Ref<PatrolPositionRewards>& block : rules->Blocks()) {
        titles.emplace_back(block->PositionText()->Text());
        EXPECT_TRUE(block->BonusObject()->IsActive()) << titles.back();
    }
    EXPECT_THAT(titles, testing::ElementsAre("Top 1", "Top 2-5", "500 points and more"));
    EXPECT_EQ(rules->Blocks().front()->Slots().size(), 2u) << "the first place's crystals and coins";
    EXPECT_EQ(rules->LeagueText()->Text(), "Pilots on their first patrols.");
    EXPECT_TRUE(rules->GetShipText()->IsActive()) << "a new pilot has no Vanta";
    EXPECT_TRUE(rules->NoRewards().Panel()->IsActive());
    EXPECT_EQ(rules->NoRewards().Content()->Text(), "Score at least 500 points in a shift to earn a reward.");
    client.Back();
    client.WaitUntil([] { return Screen<PatrolRatingView>() != nullptr; });
}

// The sample with a bronze league that rewards places alone.
const SampleVariant& WithoutScoreRewards() {
    static const SampleVariant game = [] {
        std::string modes = Files::ReadText(SourceRoot() / "assets/configs/patrol_modes.yaml");
        const size_t from = modes.find("        PointsRewards:\n          - {MinPoints: 500,");
        const size_t to = modes.find("        MissionRewards:", from);
        EXPECT_NE(from, std::string::npos);
        modes.erase(from, to - from);
        return SampleVariant({{"configs/patrol_modes.yaml", modes}});
    }();
    return game;
}

TEST_F(PatrolHub, ALeagueWithoutScoreRewardsNamesNoLowestScore) {
    client.Options.Package = client.ServerSetup.Package = WithoutScoreRewards().Package();
    BootAt(10, 0);
    OpenWindow();
    client.Tap(Ref<SceneObject>(Screen<PatrolWindow>()->Node().Find("Safe/Header/Rules")));
    client.WaitUntil([] { return Screen<PatrolRulesView>() != nullptr; });
    client.Run(0.5f);
    EXPECT_EQ(Screen<PatrolRulesView>()->Blocks().size(), 2u) << "the places alone";
    EXPECT_FALSE(Screen<PatrolRulesView>()->NoRewards().Panel()->IsActive());
}

// A join screen whose league request goes unanswered for a while: the seconds meanwhile ask for nothing more, since the
// patrol's data answers a second request inside its refresh interval at once, and the window opens once the league has
// come, once.
TEST_F(PatrolHub, TheJoinScreenWaitsForItsLeagueRequestAndOpensTheWindowOnce) {
    BootAt(10, 0);
    bool fetched = false;
    AppController::Mode()->ModeAs<PatrolModeData>(HubPatrol())->GetPatrolInfo({Owner::None(), [&] { fetched = true; }});
    client.WaitUntil([&] { return fetched; });
    client.Run(61); // Past the refresh interval, with the bonus ships of the day at hand.
    int opened = 0;
    Object counter;
    AppController::Window()->WindowOpening.Add(
        &counter, [&](WindowBase& window) { opened += dynamic_cast<PatrolWindow*>(&window) ? 1 : 0; });
    client.Server().Plan("GetPatrolLeagueInfoRequest", Fault::Hold);
    const auto join = AppController::Mode()->ModeAs<PatrolModeData>(HubPatrol())->TypedConfig().JoinPresenter.Id();
    ASSERT_TRUE(PresenterConfigExtensions::Open(join, false));
    client.WaitUntil([] { return Screen<PatrolJoinView>() != nullptr; });
    client.Run(4);
    EXPECT_TRUE(Screen<PatrolJoinView>()) << "the window waits for the league";
    EXPECT_EQ(opened, 0);

    client.Server().ReleaseHeld();
    client.WaitUntil([] { return Screen<PatrolWindow>() != nullptr; });
    client.Run(3);
    EXPECT_EQ(opened, 1);
    AppController::Window()->WindowOpening.RemoveAll(&counter);
}

// What the server sends is shown as far as it can be: scores and percents for sectors that the patrol lacks, and a
// percent out of any range, and a row for a pilot whose profile nobody knows at a place below the first.
TEST_F(PatrolHub, ARatingWithUnknownSectorsAndPilotsOrPlacesOutOfRangeIsShownAsFarAsItCanBe) {
    BootAt(10, 0);
    OpenWindow();
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [uid](Turn& turn) {
        std::string standings = turn.Store().PatrolStandings(uid);
        const auto replace = [&](std::string_view from, std::string_view to) {
            const size_t at = standings.find(from);
            ASSERT_NE(at, std::string::npos) << standings;
            standings.replace(at, from.size(), to);
        };
        replace("\"scores\":[0,0,0]", "\"scores\":[300,200,100,999,50]");
        replace("\"ratingPercents\":[0,0,0]", "\"ratingPercents\":[-5,400,0,77,1]");
        turn.Store().SetPatrolStandings(uid, standings);
    });
    client.Back();
    client.WaitUntil([] { return Screen<PatrolWindow>() == nullptr; });
    client.Run(61); // Past the league's refresh interval.
    OpenWindow();
    std::map<int32_t, std::pair<std::string, std::string>> shown;
    for (const Ref<PatrolNode>& node : Screen<PatrolWindow>()->Map()->Node().GetComponentsInChildren<PatrolNode>()) {
        shown[node->PointNumber()] = {std::string(node->ScoreText()->Text()), std::string(node->TopText()->Text())};
        EXPECT_TRUE(node->TopText()->Node().IsActive()) << "a sector with a result shows its place";
    }
    EXPECT_EQ(shown[1], std::make_pair(std::string("Best: 300"), std::string("Top <color=#47D023>1%</color>")))
        << "a negative share shows as the best band";
    EXPECT_EQ(shown[2], std::make_pair(std::string("Best: 200"), std::string("Top <color=#ED4226>400%</color>")));
    EXPECT_EQ(shown[3].first, "Best: 100");
    EXPECT_EQ(shown.size(), 3u) << "the sectors that the patrol lacks have no node";

    client.Tap("Leaderboard");
    client.WaitUntil([] { return Screen<PatrolRatingView>() != nullptr; });
    client.Run(0.5f);
    ASSERT_FALSE(Screen<PatrolRatingView>()->Users().empty());

    // A row of a pilot without a profile, at a place out of range, risen by more than any place can. The row has
    // shown the player before, as a row back from its pool has: nothing of the player stays on it.
    const Ref<SceneObject> row = Instantiate(Ref<SceneObject>(client.Load<SceneObject>("patrol_rating_item")));
    const Ref<PatrolRatingItem> item = row->GetComponent<PatrolRatingItem>();
    const Ptr<Sprite> blankFace = item->Avatar()->Sprite();
    const Ptr<Sprite> blankFlag = item->Flag()->Sprite();
    item->Create(Ptr<IUserInfo>(AppController::Player().Lock()), 4, 0, 0, true, false);
    ASSERT_NE(item->Avatar()->Sprite(), blankFace) << "the player's face";
    item->Create(nullptr, -3, 1234567, -3 - int64_t{PatrolRatingPresenter::NoPosition}, false, false);
    EXPECT_EQ(item->PositionText()->Text(), "-3");
    EXPECT_EQ(item->ScoreText()->Text(), "1\u00A0234\u00A0567");
    EXPECT_EQ(item->NicknameText()->Text(), "");
    EXPECT_EQ(item->Avatar()->Sprite(), blankFace);
    EXPECT_EQ(item->Flag()->Sprite(), blankFlag);
    EXPECT_TRUE(item->UpArrow()->IsActive());
    row->Destroy();
}

} // namespace
} // namespace corvane
