#include "base/date_time.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/container/service.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/lobby/camera_controller.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"
#include "game/presentation/screens/core/core_window.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/chapters_presenter.h"
#include "game/presentation/screens/map/map_button.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/modes/mode_progress.h"
#include "play/widgets/prologue_tutorial.h"
#include "support/client/client_driver.h"
#include "support/client/monkey.h"
#include "support/client/screen_ways.h"
#include "support/client/story_core.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// A player with the story's points 1 to 3 cleared at Easy, and a carrier core above the first level.
class StoryMap : public testing::Test {
protected:
    StoryMap() {
        client.ServerSetup.AllowsCheats = true;
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
    }

    void BootWithCore() {
        client.Boot();
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(uid, [](Turn& turn) {
            turn.Me().Player().CoreLevel = 2;
            turn.Me().PushPlayer();
        });
        client.WaitUntil([] { return !Point(4)->IsLockedByCoreLevel(); });
    }

    static Ptr<ModePointData> Point(int32_t number) {
        return AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(number);
    }
    template <class T>
    static bool ScreenIs() {
        return AppController::Window()->CurrentScreen().Is<T>();
    }
    // The space of the chapter that the lobby shows.
    static Ref<StoryMapSpace> ShownSpace() {
        const Ref<SceneController> controller = AppController::Scene()->Controller();
        const Ref<SubScene> scene = controller ? controller->FindSubScene(controller->ActiveSubScene()) : nullptr;
        return scene ? scene->Node().GetComponent<StoryMapSpace>() : nullptr;
    }
    static Ptr<LobbySceneParameters> LobbyParameters() {
        return AppController::Scene()->Controller()->Parameters().As<LobbySceneParameters>();
    }
    static Ref<CameraController> LobbyCamera() { return AppController::Scene()->Controller()->CameraController(); }
    static int32_t ShownChapter() {
        const Ref<SceneController> controller = AppController::Scene()->Controller();
        const Ptr<SceneConfig> scene = controller ? controller->ActiveSubScene().Load() : nullptr;
        return scene ? scene->Chapter : 0;
    }
    static Ref<StoryMapNode> NodeOf(int32_t number) {
        for (const Ref<MapNode>& node : ShownSpace()->Nodes())
            if (const Ref<StoryMapNode> story = node.As<StoryMapNode>(); story && story->Number() == number)
                return story;
        return nullptr;
    }
    static bool Shows(const Ref<StoryMapNode>& node, std::string_view child) {
        return node->Node().Find(child)->IsActiveInHierarchy();
    }
    // The lobby's play button, once what a first start opens there by itself (the welcome, the day's reward) is out
    // of the way.
    void PlayFromTheLobby() {
        CloseWindowsUntilItCanTap(client, "PLAY");
        client.Tap("PLAY");
    }
    static Ref<CommonRewardsPopup> RewardsPopup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const Ref<CommonRewardsPopup> popup = window.As<CommonRewardsPopup>())
                return popup;
        return nullptr;
    }
    int32_t EnergyOnServer() {
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        int32_t count = 0;
        client.Server().Change(uid, [&](Turn& turn) {
            for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
                if (currency->Config()->ShortName() == "Energy")
                    count = Wallet::Count(turn, ResourceId(currency->Config()->ConfigId()));
        });
        return count;
    }

    // The wall before the second chapter's point 13, on the map's left edge: wherever the camera is dragged, its bar,
    // lock, count and button stand whole on the screen, apart from each other, from the point's own lock and from the
    // Cup's crest and button over the map; and the count fits its room.
    void ExpectTheCoresWallWhole(std::string_view count) {
        const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        const auto text = [](const Rect& rect) {
            return Args("({0}, {1}) to ({2}, {3})", rect.x, rect.y, rect.XMax(), rect.YMax());
        };
        const Ref<StoryMapNode> node = NodeOf(13);
        ASSERT_TRUE(node);
        const Ref<SceneObject> wall = node->Node().Find("Locker");
        ASSERT_TRUE(wall && wall->IsActiveInHierarchy());
        const Ref<Label> label = wall->Find("Wall/Stars")->GetComponent<Label>();
        EXPECT_EQ(label->Text(), count);
        EXPECT_TRUE(label->Arranged().Fits()) << label->Text();

        const Rect cup = RectTransform::On(*client.FindControl("Safe/Footer/Tournament"))->ScreenRect();
        const Vector2 sky{Screen::Width() * 0.15f, Screen::Height() * 0.85f};
        for (const Vector2 drag :
             {Vector2{0, 0}, Vector2{600, 0}, Vector2{0, 600}, Vector2{-600, 0}, Vector2{0, -600}}) {
            if (drag != Vector2{0, 0}) {
                client.DragAt(sky, drag);
                client.Run(1);
            }
            SCOPED_TRACE(Args("dragged by ({0}, {1})", drag.x, drag.y));
            std::vector<std::pair<std::string_view, Rect>> parts;
            for (const std::string_view part : {"Wall/Bar", "Wall/Lock", "Wall/Stars", "Wall/Unlock"})
                if (const Ref<SceneObject> shown = wall->Find(part); shown->IsActiveInHierarchy())
                    parts.emplace_back(part, RectTransform::On(*shown)->ScreenRect());
            for (const auto& [name, rect] : parts) {
                EXPECT_TRUE(screen.Contains(rect.Min()) && screen.Contains(rect.Max() - Vector2{0.5f, 0.5f}))
                    << name << " at " << text(rect) << " leaves the screen";
                EXPECT_FALSE(rect.Overlaps(cup))
                    << name << " at " << text(rect) << " lies under the Cup's " << text(cup);
            }
            // The bar is drawn edge to edge, so it keeps the screen's margin too.
            if (const Ref<SceneObject> bar = wall->Find("Wall/Bar"); bar->IsActiveInHierarchy()) {
                const Rect drawn = RectTransform::On(*bar)->ScreenRect();
                EXPECT_TRUE(drawn.x >= 16 && drawn.XMax() <= screen.XMax() - 16)
                    << "the bar at " << text(drawn) << " is within 16 px of the screen's edge";
            }
            // The lock stands on the bar; nothing else of the wall overlaps.
            for (size_t one = 0; one < parts.size(); ++one)
                for (size_t other = one + 1; other < parts.size(); ++other)
                    EXPECT_TRUE((parts[one].first == "Wall/Bar" && parts[other].first == "Wall/Lock") ||
                                !parts[one].second.Overlaps(parts[other].second))
                        << parts[one].first << " over " << parts[other].first;
            const Rect lock = RectTransform::On(*wall->Find("Wall/Lock"))->ScreenRect();
            for (const Ptr<SceneObject>& icon : node->Node().Find("Stars")->Children())
                if (icon->IsActiveInHierarchy())
                    EXPECT_FALSE(RectTransform::On(*icon)->ScreenRect().Overlaps(lock))
                        << "the point's " << icon->Name() << " lies under the wall's lock";
        }
    }

    ClientDriver client;
};

TEST_F(StoryMap, OpensOnTheNextPointWhichWarnsPastItAndBriefsThere) {
    BootWithCore();
    // The lobby's play button: the player's chapter, with the camera on its default point.
    PlayFromTheLobby();
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace() && ShownChapter() == 1; });
    client.Run(0.5f);

    const Ref<StoryMapSpace> space = ShownSpace();
    ASSERT_EQ(space->Nodes().size(), 9u) << "the prologue's three points, the chapter's five and the portal";
    const Ref<CameraPoint> selected = space->SelectedPoint();
    ASSERT_TRUE(selected.Is<StoryMapNode>());
    EXPECT_EQ(selected.As<StoryMapNode>()->Number(), 4);
    // The lobby camera stands in the chapter's space, on point 4 as far as the space's bounds let it.
    EXPECT_EQ(LobbyCamera()->Point(), selected);
    const Vector3 camera = LobbyCamera()->Node().Position();
    EXPECT_TRUE(Vector3::Approximately(camera, selected->Clamp(selected->Position())))
        << camera.x << ", " << camera.y << ", " << camera.z;
    EXPECT_TRUE(Shows(NodeOf(4), "Selected"));
    EXPECT_FALSE(Shows(NodeOf(3), "Selected"));
    EXPECT_FALSE(Shows(NodeOf(4), "Marker")) << "no marker was asked for";
    EXPECT_TRUE(Shows(NodeOf(3), "Stars/One")) << "one star for a clear at Easy";
    EXPECT_TRUE(Shows(NodeOf(5), "Locked"));
    EXPECT_TRUE(Shows(NodeOf(5), "Stars/Locked"));
    EXPECT_TRUE(Shows(NodeOf(4), "Open"));

    client.Tap(Ref<SceneObject>(&NodeOf(4)->Node()));
    client.WaitUntil([] { return ScreenIs<BriefingWindow>(); });
    client.Run(0.5f);
    EXPECT_EQ(AppController::Window()->CurrentScreen().As<BriefingWindow>()->Data()->PointData->Number(), 4);
    client.Back();
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace(); });
    client.Run(0.5f);

    client.Tap(Ref<SceneObject>(&NodeOf(5)->Node()));
    client.WaitUntil([] { return Hands::Sees("Clear the sector before this one first"); });
    EXPECT_TRUE(ScreenIs<StoryMapWindow>()) << "a locked point only warns";
}

TEST_F(StoryMap, ATapWithTwoFingersOrWhileClicksAreLockedDoesNothingAndALockedBossStillBriefs) {
    BootWithCore();
    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, true));
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace() && ShownChapter() == 1; });
    client.Run(0.5f);
    const Ref<SceneObject> five(&NodeOf(5)->Node());
    constexpr std::string_view warning = "Clear the sector before this one first";

    client.PressAt(Vector2(20, 20), 1);
    client.Tap(five);
    client.Run(0.5f);
    client.ReleaseAt(Vector2(20, 20), 1);
    EXPECT_FALSE(Hands::Sees(warning)) << "a second finger was down";

    AppController::Input()->LockClick(ClickLock::Debug);
    client.Tap(five);
    client.Run(0.5f);
    EXPECT_FALSE(Hands::Sees(warning)) << "clicks were locked";
    AppController::Input()->UnlockClick(ClickLock::Debug);

    // Point 8 is the chapter's boss, still locked behind point 5: its briefing opens all the same. The map is dragged
    // down first, by the sky beside the points, as a player reaches the top of the chapter.
    ASSERT_TRUE(Point(8)->IsLockedByPoint());
    const Vector2 from = {Screen::Width() * 0.05f, Screen::Height() * 0.45f};
    client.PressAt(from);
    for (int step = 1; step <= 10; ++step)
        client.MoveTo(from + Vector2(0, -40.0f * step));
    client.ReleaseAt(from + Vector2(0, -400));
    client.Run(1);
    client.Tap(Ref<SceneObject>(&NodeOf(8)->Node()));
    client.WaitUntil([] { return ScreenIs<BriefingWindow>(); });
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace(); });
    client.Run(0.5f);

    client.Tap(five);
    client.WaitUntil([&] { return Hands::Sees(warning); });
}

// A point of the map takes neither a press nor a click while the map gives way to the base menu: the window manager
// holds the input from the change's start until the menu is open, and the world waits for it as the interface does.
TEST_F(StoryMap, APointTappedAsTheMapLeavesTakesNoTap) {
    BootWithCore();
    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, true));
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace() && ShownChapter() == 1; });
    client.Run(0.5f);
    const Vector2 four = Hands::PointOf(Ref<SceneObject>(&NodeOf(4)->Node()));
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    const TapWatch watch;
    BattleshipClickRouter::OpenBaseMenu();
    int taps = 0;
    for (; windows->IsScreenChangeUnderway() && taps < 200; ++taps) {
        ASSERT_TRUE(windows->IsInputLocked());
        client.TapAt(four);
    }
    EXPECT_GT(taps, 3);
    EXPECT_EQ(watch.Strays(), std::vector<std::string>{});
    client.Run(1);
    EXPECT_TRUE(ScreenIs<PlayWindow>());
}

// What the map shows of a victory at point 4: a star there, and the selection moved on to point 5, which hangs from
// point 4 and so is refreshed with it.
TEST_F(StoryMap, AClearedPointShowsItsStarAndTheNextPointTakesTheSelection) {
    BootWithCore();
    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, true));
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace() && ShownChapter() == 1; });
    client.Run(0.5f);
    ASSERT_TRUE(Shows(NodeOf(5), "Locked"));

    Object owner;
    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::UnlockStory(
        4, StoryId(), static_cast<int32_t>(MissionComplexity::Easy), {&owner, [&] { answered = true; }}));
    client.WaitUntil([&] { return answered; });
    client.WaitUntil([] { return Point(4)->Stars() == 1; });
    EXPECT_TRUE(Shows(NodeOf(4), "Stars/One"));
    EXPECT_FALSE(Shows(NodeOf(4), "Selected"));
    EXPECT_TRUE(Shows(NodeOf(5), "Open")) << "the child of the cleared point is refreshed with it";
    EXPECT_TRUE(Shows(NodeOf(5), "Stars/None"));
    EXPECT_EQ(ShownSpace()->DefaultPoint().As<StoryMapNode>()->Number(), 5);
    EXPECT_TRUE(Shows(NodeOf(5), "Selected"));
}

// A raid point looks for a carrier at the complexity after its result, and once it has all its stars only says so.
// The story's points 1 to 4 stand in for raid points here, cleared at Hard, Normal, Easy and not at all: the sample
// story has no raid point of its own.
TEST_F(StoryMap, ARaidPointOpensTheRadarAtTheComplexityAfterItsResultAndWarnsWithAllItsStars) {
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        CompletedUpTo(model, 3, ClientDriver::Epoch);
        ServerData::Mode& story = ModeProgress::Record(model, StoryId(), ClientDriver::Epoch);
        for (const Ptr<ServerData::MapModePoint>& point : *story.points)
            point->complexity = static_cast<int32_t>(point->number == 1   ? MissionComplexity::Hard
                                                     : point->number == 2 ? MissionComplexity::Normal
                                                                          : MissionComplexity::Easy);
    };
    BootWithCore();
    struct Restore {
        std::vector<std::pair<Ptr<ModePointConfig>, ModePointType>> types;
        ~Restore() {
            for (const auto& [point, type] : types)
                point->PointType = type;
        }
    } restore;
    for (int32_t number = 1; number <= 4; ++number) {
        restore.types.emplace_back(Point(number)->Config(), Point(number)->Config()->PointType);
        Point(number)->Config()->PointType = ModePointType::Carrier;
    }
    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, true));
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace() && ShownChapter() == 1; });
    client.Run(0.5f);
    // The radar's search is held: the sample's server refuses a raid on a story point.
    client.Server().Plan("FindCarrierRequest", Fault::Hold, 3);

    const struct {
        int32_t number;
        int32_t stars;
        MissionComplexity radar; // None: no radar, the warning.
    } rows[] = {
        {4, 0, MissionComplexity::Easy},
        {3, 1, MissionComplexity::Normal},
        {2, 2, MissionComplexity::Hard},
        {1, 3, MissionComplexity::None},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        ASSERT_EQ(Point(row.number)->Stars(), row.stars);
        NodeOf(row.number)->Node().GetComponentInChildren<ModeMapStartMissionButton>(Inactive::Include)->Click();
        if (row.radar == MissionComplexity::None) {
            client.WaitUntil([] { return Hands::Sees("This sector is already cleared"); });
            EXPECT_TRUE(ScreenIs<StoryMapWindow>());
            continue;
        }
        client.WaitUntil([] { return ScreenIs<PVPRadarWindow>(); });
        const Ptr<PVPRadarWindow::Data> data =
            AppController::Window()->CurrentScreen()->WindowData().As<PVPRadarWindow::Data>();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->Mode, ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id()));
        EXPECT_EQ(data->Point, row.number);
        EXPECT_EQ(data->Complexity, row.radar);
        AppController::Window()->CurrentScreen().As<PVPRadarWindow>()->OnCancelClick();
        client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace(); });
        client.Run(0.5f);
    }
}

// The point that another screen left with the lobby wins over the one asked for, and is taken by that opening.
TEST_F(StoryMap, APendingPointOfAnotherChapterWinsAndItsMarkerGoesWithTheVisit) {
    BootWithCore();
    AppController::Lobby()->StoryMapPoint = Point(12);
    ASSERT_TRUE(OpenStoryMap(1, Point(2), true, false));
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 2; });
    client.Run(0.5f);
    EXPECT_FALSE(AppController::Lobby()->StoryMapPoint);
    EXPECT_EQ(ShownSpace()->SelectedPoint().As<StoryMapNode>()->Number(), 12);
    EXPECT_EQ(LobbyCamera()->Point(), Ref<CameraPoint>(NodeOf(12)));
    EXPECT_TRUE(Shows(NodeOf(12), "Marker"));
    EXPECT_FALSE(Shows(NodeOf(12), "Selected")) << "the two selections never show together";

    // The portal leads back in place; the marker was for the visit that asked for it.
    client.Tap(ShownSpace()->Node().Find("Map/Points/Chapter1"));
    client.WaitUntil([] { return ShownChapter() == 1; });
    EXPECT_TRUE(ScreenIs<StoryMapWindow>());
    EXPECT_FALSE(LobbyParameters()->StoryMapShowMarker);

    // A switch to a chapter without a scene would leave no map: it does nothing.
    AppController::Window()->CurrentScreen().As<StoryMapWindow>()->SwitchChapter(7);
    client.Run(0.5f);
    EXPECT_EQ(ShownChapter(), 1);
}

// The lobby's router is given a point by its number, and the map selects that point with its marker.
TEST_F(StoryMap, TheRoutersMapSelectsThePointOfTheNumberItIsGiven) {
    BootWithCore();
    BattleshipClickRouter::OpenStoryMap(std::nullopt, 12, true, false);
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 2; });
    client.Run(0.5f);
    EXPECT_EQ(LobbyParameters()->StoryMapSelectedPoint, Point(12));
    EXPECT_EQ(LobbyCamera()->Point(), Ref<CameraPoint>(NodeOf(12)));
    EXPECT_TRUE(Shows(NodeOf(12), "Marker"));
}

// Without the core that point 4 needs, nothing of the second chapter is open: the map selects no point and has no
// default, and the camera stands on the chapter's first node rather than nowhere.
TEST_F(StoryMap, AChapterWithNothingOpenStillGivesTheCameraANode) {
    client.Boot();
    ASSERT_TRUE(OpenStoryMap(2, nullptr, false, true));
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 2; });
    client.Run(0.5f);
    ASSERT_FALSE(ShownSpace()->SelectedPoint());
    ASSERT_FALSE(ShownSpace()->DefaultPoint());
    EXPECT_EQ(LobbyCamera()->Point(), Ref<CameraPoint>(ShownSpace()->Nodes().front()));
}

// On that first node the camera keeps the player's view as on any map's default point: the chapter opened again stands
// where it was dragged to, not back on the node.
TEST_F(StoryMap, AChapterWithNothingOpenComesBackWhereItWasDragged) {
    const auto camera = [] { return LobbyCamera()->GetCamera()->Node().Position(); };
    const auto chapterTwo = [] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 2; };
    client.Boot();
    ASSERT_TRUE(OpenStoryMap(2, nullptr, false, false));
    client.WaitUntil(chapterTwo);
    client.Run(0.5f);
    ASSERT_FALSE(ShownSpace()->DefaultPoint());
    const Vector3 onNode = camera();
    const Vector2 from = {Screen::Width() * 0.05f, Screen::Height() * 0.45f};
    client.PressAt(from);
    for (int step = 1; step <= 10; ++step)
        client.MoveTo(from + Vector2(0, -40.0f * step));
    client.ReleaseAt(from + Vector2(0, -400));
    client.Run(1);
    const Vector3 dragged = camera();
    ASSERT_GT(Vector3::Distance(dragged, onNode), 0.5f) << "the drag moved the view";

    client.Back();
    client.WaitUntil([] { return ScreenIs<PlayWindow>() && !AppController::Window()->IsInputLocked(); });
    client.Run(0.5f);
    ASSERT_TRUE(OpenStoryMap(2, nullptr, false, false));
    client.WaitUntil(chapterTwo);
    client.Run(1);
    EXPECT_LT(Vector3::Distance(camera(), dragged), 0.05f)
        << "dragged to (" << dragged.x << ", " << dragged.y << ", " << dragged.z << "), back at (" << camera().x << ", "
        << camera().y << ", " << camera().z << ")";
}

// Chapters count from 1; the 0 that the prologue's and the tutorial's way back ask for shows the player's chapter.
TEST_F(StoryMap, AChapterWithoutASceneShowsThePlayersChapter) {
    BootWithCore();
    ASSERT_TRUE(OpenStoryMap(0, nullptr, false, false));
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 1; });
}

TEST_F(StoryMap, TheChaptersListShowsStarsAndLocksAndReplacesItselfWithTheMap) {
    BootWithCore();
    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, true));
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 1; });
    client.Run(0.5f);
    client.Tap("Chapters");
    client.WaitUntil([] { return ScreenIs<ChaptersWindow>(); });
    client.Run(0.5f);
    const Ptr<ChapterData> first = AppController::Mode()->GetChapter(1);
    EXPECT_TRUE(Hands::Sees(Args("{0} / {1}", first->Stars(), first->MaxStars())));
    EXPECT_EQ(first->Stars(), 3);
    EXPECT_TRUE(Hands::Sees("Clear the chapter before this one to open it"));
    client.Tap("Chapter 2");
    client.Run(0.5f);
    EXPECT_TRUE(ScreenIs<ChaptersWindow>()) << "a locked chapter's button is disabled";

    client.Tap("Chapter 1");
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>(); });
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([] { return ScreenIs<PlayWindow>(); });
}

// The way of one mission from the map and back: the briefing takes the energy once and starts the battle, and after
// the victory and its debriefing the map and the point's briefing show what the clear changed.
TEST_F(StoryMap, AVictoryFromTheMapShowsItsStarThereAndMovesTheMapAndTheBriefingOn) {
    BootWithCore();
    PlayFromTheLobby();
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace() && ShownChapter() == 1; });
    client.Run(0.5f);
    client.Tap(Ref<SceneObject>(&NodeOf(4)->Node()));
    client.WaitUntil([] { return ScreenIs<BriefingWindow>(); });
    client.Run(0.5f);
    Ref<BriefingWindow> briefing = AppController::Window()->CurrentScreen().As<BriefingWindow>();
    ASSERT_EQ(briefing->CurrentComplexity(), MissionComplexity::Easy);

    int started = 0;
    Object owner;
    AppController::Mode()->ModeMissionStartEvent.Add(&owner, [&](const Ptr<ModeConfig>&) { ++started; });
    const int32_t energy = EnergyOnServer();
    client.Tap(Ref<SceneObject>(&briefing->PlayButton->Node()));
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(EnergyOnServer(), energy - 5) << "the energy is taken once";

    gameplay->DebugStopGame(true);
    client.WaitUntil([] { return ScreenIs<DebriefingWindow>(); }, 30);
    // Whatever cards were won come first, over the screen.
    for (int taps = 0; taps < 4 && RewardsPopup(); ++taps) {
        client.Tap(Ref<SceneObject>(RewardsPopup()->Node().Find("Tap")));
        client.Run(0.5f);
    }
    ASSERT_FALSE(RewardsPopup());
    client.Tap("To the map");
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace() && ShownChapter() == 1; }, 30);
    client.Run(0.5f);
    EXPECT_TRUE(Shows(NodeOf(4), "Stars/One"));
    EXPECT_FALSE(Shows(NodeOf(4), "Selected"));
    EXPECT_TRUE(Shows(NodeOf(5), "Selected"));

    client.Tap(Ref<SceneObject>(&NodeOf(4)->Node()));
    client.WaitUntil([] { return ScreenIs<BriefingWindow>(); });
    client.Run(0.5f);
    briefing = AppController::Window()->CurrentScreen().As<BriefingWindow>();
    EXPECT_EQ(briefing->CurrentComplexity(), MissionComplexity::Normal);
    EXPECT_TRUE(briefing->ItemFor(MissionComplexity::Hard)->Node().Find("Lock")->IsActiveInHierarchy());
    EXPECT_TRUE(briefing->ItemFor(MissionComplexity::Easy)->Node().Find("Done")->IsActiveInHierarchy());
    const auto received = [&] {
        return std::ranges::count_if(briefing->RewardSlots(), [](const Ref<UniSlot>& slot) {
            return slot->SlotItemData() && slot->SlotItemData()->Equiped;
        });
    };
    EXPECT_EQ(received(), 0) << "nothing of Normal is won yet";
    client.Tap(Ref<SceneObject>(&briefing->ItemFor(MissionComplexity::Easy)->Node()));
    client.Run(0.5f);
    ASSERT_EQ(briefing->CurrentComplexity(), MissionComplexity::Easy);
    EXPECT_GE(received(), 1) << "the Easy rewards are marked as received";
    ASSERT_FALSE(briefing->RewardSlots().empty());
    EXPECT_TRUE(briefing->RewardSlots()[0]->SlotItemData()->Equiped) << "the received ones come first";
}

// A wall on point 4, as a later chapter's content will put one: the sample story has none, since only the core
// window leads past it.
constexpr std::string_view Locker = R"(
children:
  Wall:
    StoryMapLocker: {_unlockButton: Unlock, _unlockButtonMaxPoint: 5, _passedClip: fallen, _transitionClip: falling}
    AnimationPlayer: {}
    children:
      Unlock: {}
  Stars:
    StoryMapLockerStars:
      _label: .
      _starsFormat: "{0} of {1}"
      _upgradeAvailableKey: map_core_upgrade_ready
      _activeColor: "#FFB627"
    Label: {Text: ""}
)";

TEST_F(StoryMap, AWallFallsOnceTheCoreOpensItsPointAndCountsTheStarsToThatCore) {
    client.Boot();
    // And that chapter waits for the core, as the sample's story does not.
    GateTheStoryByTheCore(client);
    client.Compile({{"test_map/test_locker.yaml", std::string(Locker)}});
    ASSERT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, false));
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace() && ShownChapter() == 1; });
    // Put on the sample's point 4 after the chapter was made, so its elements are started and refreshed here.
    const Ref<SceneObject> node = client.Spawn("test_locker", NodeOf(4)->Node().Find("Way"));
    const Ref<StoryMapLocker> locker = node->Find("Wall")->GetComponent<StoryMapLocker>();
    const Ref<StoryMapLockerStars> stars = node->Find("Stars")->GetComponent<StoryMapLockerStars>();
    const auto refresh = [&] {
        locker->Refresh();
        stars->Refresh();
    };
    locker->Initialize();
    stars->Initialize();
    refresh();
    EXPECT_TRUE(locker->HasWall());
    EXPECT_TRUE(node->Find("Wall/Unlock")->IsActive()) << "the core can be upgraded now, and that opens the point";
    // Level 2 needs 3 stars of chapter 1 above level 1's none, and the three cleared points have them.
    EXPECT_EQ(node->Find("Stars")->GetComponent<Label>()->Text(), "3 of 3 Upgrade the core now");

    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn& turn) {
        turn.Me().Player().CoreLevel = 2;
        turn.Me().PushPlayer();
    });
    client.WaitUntil([] { return !Point(4)->IsLockedByCoreLevel(); });
    refresh();
    EXPECT_FALSE(locker->HasWall());
    EXPECT_TRUE(node->Find("Wall/Unlock")->IsActive()) << "the refresh that sees the wall fall";
    refresh();
    EXPECT_FALSE(node->Find("Wall/Unlock")->IsActive()) << "and the one after";
}

// The same wall with a tutorial of its own, still to be done: the first tap on the wall that can fall now does the
// tutorial's first step and goes to the base menu; once the tutorial is done, a tap opens the core screen.
TEST_F(StoryMap, AWallsOwnTutorialTakesTheFirstTapToTheBaseMenuAndTheNextToTheCore) {
    client.Boot();
    GateTheStoryByTheCore(client);
    std::string locker(Locker);
    locker.replace(locker.find("_transitionClip: falling"), 24,
                   "_transitionClip: falling, _unlockTutorial: MapToBriefing");
    // The sample's tutorial by its name, which fixes its id: the client has the record itself.
    client.Compile(
        {{"configs/tutorials.yaml", "records:\n  MapToBriefing: {type: TutorialConfig, Name: MapToBriefing}\n"},
         {"test_map/test_locker.yaml", locker}});
    const Ptr<TutorialConfig> tutorial =
        ResourceSystem::Load<TutorialConfig>(ConfigUtils::IdOf("tutorials/MapToBriefing"));
    ASSERT_TRUE(tutorial);
    ASSERT_FALSE(AppController::Tutorial()->IsCompleted(*tutorial));
    const auto wall = [&] {
        EXPECT_TRUE(OpenStoryMap(std::nullopt, nullptr, false, false));
        client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownSpace() && ShownChapter() == 1; });
        client.Run(0.5f); // the map takes taps once the camera has come to rest
        const Ref<SceneObject> node = client.Spawn("test_locker", NodeOf(4)->Node().Find("Way"));
        const Ref<StoryMapLocker> found = node->Find("Wall")->GetComponent<StoryMapLocker>();
        found->Initialize();
        found->Refresh();
        EXPECT_TRUE(node->Find("Wall/Unlock")->IsActiveInHierarchy()) << "the core can be upgraded now";
        return found;
    };

    wall()->OnClick();
    client.WaitUntil([] { return ScreenIs<PlayWindow>(); });
    EXPECT_EQ(AppController::Tutorial()->CurrentStep(), 1) << "its first step is done";
    EXPECT_FALSE(AppController::Tutorial()->IsCompleted(*tutorial));

    AppController::Tutorial()->CompleteStep(tutorial, 1);
    ASSERT_TRUE(AppController::Tutorial()->IsCompleted(*tutorial));

    wall()->OnClick();
    client.WaitUntil([] { return ScreenIs<CoreWindow>(); });
}

// In the prologue there is no base menu to go back to: an empty stack goes to the player's chapter, not to the
// chapter 0 that has no scene.
TEST_F(StoryMap, GoingBackInThePrologueWithNothingStackedShowsTheCurrentChapter) {
    BootWithCore();
    const auto config = PresenterConfigExtensions::Load(UIPrefabConfig::Instance()->StoryMapPresenter.Id());
    Ptr<StoryMapPresenterParameters> parameters;
    PresenterConfigExtensions::TryGetParameters(config, parameters);
    ASSERT_TRUE(PresenterConfigExtensions::Open(parameters->ChaptersPresenter, false));
    client.WaitUntil([] { return ScreenIs<ChaptersWindow>(); });
    client.Run(0.5f);

    const Ptr<ITutorialManager> tutorial = AppController::Tutorial().Lock();
    AppController::Set(Service::Of<ITutorialManager>(Make<PrologueTutorial>()));
    client.Back();
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 1; });
    AppController::Set(Service::Of<ITutorialManager>(tutorial));
}

// The screen lays the Cup's button over the map on the left and, on a weekend of the convoy, the dice board's over
// the raid button on the right: the second chapter's points stand clear of both, where a tap on them lands.
TEST_F(StoryMap, TheSecondChaptersPointsCanBeTappedBesideTheButtonsOverTheMap) {
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 8, ClientDriver::Epoch); };
    client.Clock.Set(DateTime(2030, 3, 16, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    PlayFromTheLobby();
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 2; });
    client.Run(2);
    ASSERT_TRUE(client.CanTap("Tournament/Button")) << "the Cup's button stands over the map";
    for (int32_t number = 9; number <= 14; ++number)
        EXPECT_TRUE(client.CanTap(Args("Points/Point{0}", number))) << "point " << number;
    // Nor do the Cup's crest, button and timer hide what a point says below it: its stars, or its lock.
    const Rect cup = RectTransform::On(*client.FindControl("Safe/Footer/Tournament"))->ScreenRect();
    for (int32_t number = 9; number <= 14; ++number) {
        const Ref<SceneObject> stars = client.FindControl(Args("Points/Point{0}", number))->Find("Stars");
        ASSERT_TRUE(stars);
        const Rect below = RectTransform::On(*stars)->ScreenRect();
        EXPECT_FALSE(below.Overlaps(cup)) << "the stars of point " << number << " at " << below.x << ", " << below.y
                                          << " to " << below.XMax() << ", " << below.YMax() << "; the Cup's from "
                                          << cup.x << ", " << cup.y << " to " << cup.XMax() << ", " << cup.YMax();
    }
}

TEST_F(StoryMap, TheCoresWallBeforePoint13StandsWholeOnTheScreenBeforeItsWayIsOpen) {
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 11, ClientDriver::Epoch); };
    client.Boot();
    PlayFromTheLobby();
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 2; });
    client.Run(2);
    EXPECT_FALSE(NodeOf(13)->Node().Find("Locker/Wall/Unlock")->IsActiveInHierarchy());
    ExpectTheCoresWallWhole("8/3");
}

TEST_F(StoryMap, TheCoresWallBeforePoint13StandsWholeOnTheScreenWithItsButtonToTheCore) {
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 12, ClientDriver::Epoch); };
    client.Boot();
    PlayFromTheLobby();
    client.WaitUntil([] { return ScreenIs<StoryMapWindow>() && ShownChapter() == 2; });
    client.Run(2);
    EXPECT_TRUE(NodeOf(13)->Node().Find("Locker/Wall/Unlock")->IsActiveInHierarchy()) << "the core may rise";
    ExpectTheCoresWallWhole("8/3 Upgrade the core now");
}
} // namespace
} // namespace corvane
