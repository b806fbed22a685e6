#include "game/presentation/screens/battle_pass/battle_pass_screen.h"

#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/camera/camera_helper.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/store_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/level_rewards_popup_item.h"
#include "game/presentation/screens/battle_pass/battle_pass_node_views.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "game/presentation/screens/game_events/game_event_views.h"
#include "game/presentation/screens/offers/unlock_ship_popup.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"
#include "support/client/pictures.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

// The spring pass's screen, reached from the lobby's events button on the Friday of the sample's spring season. Its
// track: three points of 100 scores, then a premium point of 50 that comes round again.

namespace corvane {
namespace {

class PassScreen : public testing::Test {
protected:
    PassScreen() { client.ServerSetup.AllowsCheats = true; }

    void SetUp() override {
        client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
        client.Boot();
        client.Run(1);
        CloseOpenWindows(client);
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    static ConfigId<BattlePassConfig> Pass() {
        return AppContainerHolder::Container()->Get<IBattlePassManager>()->ActiveBattlePassConfig();
    }
    static Ptr<BattlePassData> Data() {
        return AppContainerHolder::Container()->Get<IBattlePassManager>()->Get(Pass());
    }

    void GiveScores(int32_t sets) {
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::ApplyReward(
            sets, ResourceId(ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/PassScores"))),
            {Owner::None(), [&] { answered = true; }}));
        client.WaitUntil([&] { return answered; });
        client.Run(0.2f);
    }

    // From the lobby, through the events list.
    void OpenPass() {
        client.WaitUntil([&] { return client.CanTap("Safe/Middle/Side/Events"); });
        client.Tap("Safe/Middle/Side/Events");
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
        client.Run(0.5f);
        for (const Ptr<SceneObject>& child : Hands::FindControl("Safe/List/Viewport/Content")->Children())
            if (child->IsActive() &&
                child->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Spring Season")
                client.Tap(child->Find("Content/Open"));
        client.WaitUntil([] { return Screen() && Screen()->SubScene(); });
        client.Run(3); // The camera's move and the fills.
    }

    static Ref<BattlePassScreen> Screen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen ? Ref<BattlePassScreen>(dynamic_cast<BattlePassScreen*>(screen.Get())) : nullptr;
    }

    static Ref<BattlePassNode> Node(int32_t number) {
        for (const Ref<BattlePassNode>& node : Screen()->SubScene()->Nodes())
            if (node->Number() == number)
                return node;
        return nullptr;
    }

    static std::string Text(std::string_view path) { return Hands::FindControl(path)->GetComponent<Label>()->Text(); }

    static const ServerData::BattlePass* Record(Turn& turn) {
        for (const ServerData::BattlePass& record : OrEmpty(turn.Me().Model().battlePasses))
            if (record.config == ResourceId(Pass()))
                return &record;
        return nullptr;
    }

    std::pair<int32_t, int32_t> ServerPoints() {
        std::pair<int32_t, int32_t> points{-1, -1};
        client.Server().Change(Uid(), [&](Turn& turn) {
            if (const ServerData::BattlePass* record = Record(turn))
                points = {record->normalPoint, record->premiumPoint};
        });
        return points;
    }

    // The server's record moves to a score of its own, as a mission's end would push it.
    void SetScore(int32_t score) {
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (ServerData::BattlePass& record : *turn.Me().Model().battlePasses)
                if (record.config == ResourceId(Pass())) {
                    record.battleScores = score;
                    BattlePassScoresChangedEventResponse event;
                    event.Data = record;
                    turn.Me().Push(event);
                }
        });
        client.Run(0.5f);
    }

    void BuyTicket() {
        std::optional<bool> bought;
        AppController::Shop()->Buy(
            ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/SpringPassPurchase")),
            {Owner::None(), [&](const IShopManager::Results& results) { bought = results.has_value(); }});
        client.WaitUntil([&] { return bought.has_value(); });
        ASSERT_TRUE(*bought);
        client.Run(0.5f);
    }

    static int Indicators() {
        const auto found = World::Current().FindComponents<LoadWindow>();
        return static_cast<int>(std::ranges::count_if(found, [](auto& window) {
            return window->Node().IsActiveInHierarchy() &&
                   (window->State() == WindowState::Open || window->State() == WindowState::Opening);
        }));
    }

    ClientDriver client;
};

TEST_F(PassScreen, ShowsTheScoreOnTheTrackAndTheNodeStillToReachTellsWhatItNeeds) {
    GiveScores(3);
    OpenPass();
    EXPECT_FLOAT_EQ(Node(1)->CurrentProgress(), 1);
    EXPECT_FLOAT_EQ(Node(2)->CurrentProgress(), 0.5f);
    EXPECT_FLOAT_EQ(Node(3)->CurrentProgress(), 0);
    EXPECT_EQ(Node(1)->StateClip(), "pass_node_progress") << "reached, and its way filled up now";
    EXPECT_EQ(Node(2)->StateClip(), "pass_node_unavailable");
    EXPECT_EQ(Text("Safe/Info/Next/Text").substr(0, 9), "50 of 100");
    EXPECT_EQ(Text("Safe/Info/Time/Value"), "9d 13h") << "to the season's end on 18 March";
    EXPECT_TRUE(Screen()->Node().Find("Safe/Footer/Quests")->IsActive());
    EXPECT_FALSE(Screen()->Node().Find("Safe/Footer/Shop")->IsActive()) << "the pass has no shop yet";

    // The third point lies up the path, under the header: the player drags the path down to it first.
    client.DragAt(Hands::PointOf(Screen()->Node().Find("Safe/Middle")), {0, -320});
    client.Run(1);
    // The path now runs up under the scores and the offers; the panels let some of what is behind them through, so
    // a solid shade lies behind every one of them and none of the path's words show through.
    const Rect solid = RectTransform::On(*Screen()->Node().Find("Safe/Backing/Solid"))->ScreenRect();
    const auto under = [&](const Ref<SceneObject>& panel) {
        const Rect rect = RectTransform::On(*panel)->ScreenRect();
        EXPECT_TRUE(solid.Contains(rect.Min()) && solid.Contains(rect.Max() - Vector2{0.5f, 0.5f}))
            << panel->Name() << " from y " << rect.y << " to " << rect.YMax() << " beside a solid shade from y "
            << solid.y << " to " << solid.YMax();
    };
    under(Screen()->Node().Find("Safe/Info/Time"));
    under(Screen()->Node().Find("Safe/Info/Next"));
    int tiles = 0;
    for (const Ptr<SceneObject>& tile : Screen()->Node().Find("Safe/Extras/Offers")->Children())
        if (tile->IsActiveInHierarchy()) {
            under(tile);
            ++tiles;
        }
    EXPECT_EQ(tiles, 2) << "the supply deal and the pass's own offer";
    // Below the solid shade the path fades in: what passes under its foot, the wall of the pass among it, shows no
    // edge there, though it shows brightly a little lower down.
    const Ptr<Texture> picture = TakePicture();
    const auto step = [&](int x, int from, int to) {
        const Color32 a = picture->GetPixel(x, from);
        const Color32 b = picture->GetPixel(x, to);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    const int foot = static_cast<int>(solid.y);
    int edge = 0;
    int lower = 0;
    for (int x = static_cast<int>(solid.x) + 1; x < static_cast<int>(solid.XMax()) - 1; ++x) {
        edge = std::max(edge, step(x, foot + 2, foot - 3));
        lower = std::max(lower, step(x, foot + 2, foot - 40));
    }
    EXPECT_LE(edge, 24) << "across the foot of the solid shade at y " << foot;
    EXPECT_GE(lower, 120) << "the path passes under the shade's foot";
    client.Tap(&Node(3)->Node());
    client.Run(0.5f);
    EXPECT_TRUE(Hands::Sees("Level 3"));
    EXPECT_TRUE(Hands::Sees("Gather 300 Season Stars to reach this level. You have 150 of 300."));
    client.Back();
    client.Run(0.5f);
    EXPECT_FALSE(Hands::Sees("Level 3"));
    EXPECT_TRUE(Screen());
}

// The button beside the title tells the pass's rules, with the time to the season's end.
TEST_F(PassScreen, TheRulesButtonTellsHowThePassIsPlayed) {
    OpenPass();
    ASSERT_TRUE(client.CanTap("Safe/Header/Rules"));
    client.Tap("Safe/Header/Rules");
    client.Run(0.5f);
    const std::string_view rule =
        "Complete card decks bring extra stars. Tap a reached level to claim every prize up to it.";
    EXPECT_TRUE(Hands::Sees(rule));
    const Ref<SceneObject> line = Hands::FindControl(rule)->Parent()->Parent()->Find("Line");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Find("Label")->GetComponent<Label>()->Text(), "Season ends in");
    EXPECT_EQ(line->Find("Timer")->GetComponent<Label>()->Text(), "9d 13h");
    client.Back();
    client.Run(0.5f);
    EXPECT_FALSE(Hands::Sees(rule)) << "the popup is gone and the pass is left";
    EXPECT_TRUE(Screen());
}

// The day's supply has gathered stars: its button collects them on the server, and the counter moves on.
TEST_F(PassScreen, TheDaysStarsAreCollectedFromTheirButton) {
    OpenPass();
    ASSERT_TRUE(client.CanTap("Safe/Extras/Daily"));
    const std::string shown = Text("Safe/Extras/Daily/Content/Text");
    EXPECT_NE(shown.find("+"), std::string::npos) << shown;
    client.Tap("Safe/Extras/Daily");
    client.WaitUntil([] { return Data()->Score() > 0; });
    client.Run(2);
    EXPECT_EQ(Indicators(), 0);
    int32_t onServer = 0;
    client.Server().Change(Uid(), [&](Turn& turn) {
        if (const ServerData::BattlePass* record = Record(turn))
            onServer = record->battleScores;
    });
    EXPECT_EQ(onServer, Data()->Score()) << "the server holds the stars collected";
    EXPECT_FALSE(Screen()->Node().Find("Safe/Extras/Daily")->IsActive()) << "nothing is left to collect";
}

// The pass's ship stands beside the path's start; a tap shows it in its own window.
TEST_F(PassScreen, ThePassShipOnThePathShowsItsWindow) {
    OpenPass();
    client.Tap(Screen()->SubScene()->Node().Find("Map/Path/Ship"));
    client.Run(1);
    EXPECT_EQ(World::Current().FindComponents<UnlockShipPopup>().size(), 1u);
    EXPECT_TRUE(Hands::Sees("Kestrel"));
}

// The last minutes of the spring season.
class PassScreenAtSeasonEnd : public PassScreen {
protected:
    void SetUp() override {
        client.Clock.Set(DateTime(2030, 7, 7, 23, 50, 0, DateTimeKind::Utc));
        client.Boot();
        client.Run(1);
        CloseOpenWindows(client);
    }
};

// The season ends while its pass is open: the screen goes, and the player is told why.
TEST_F(PassScreenAtSeasonEnd, ThePassClosesWithAMessage) {
    OpenPass();
    ASSERT_TRUE(Screen());
    client.Clock.Set(DateTime(2030, 7, 7, 23, 59, 58, DateTimeKind::Utc));
    client.Run(4);
    EXPECT_FALSE(Screen()) << "the pass's screen has gone";
    const auto toasts = World::Current().FindComponents<WarningWindow>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->WarningText->Text(), "This event has ended.");
}

TEST_F(PassScreen, ATapOnAReachedNodeClaimsItOnceAndTheNodeShowsItClaimed) {
    GiveScores(3);
    OpenPass();
    client.Tap(&Node(1)->Node());
    client.WaitUntil([] { return !World::Current().FindComponents<CommonRewardsPopup>().empty(); });
    client.Run(1);
    const auto entries = World::Current().FindComponents<LevelRewardsPopupItem>();
    ASSERT_EQ(entries.size(), 1u);
    const RewardResultBase::List& shown = entries[0]->GetData()->LevelRewards;
    ASSERT_EQ(shown.size(), 1u) << "point 1's free prize alone";
    const Ptr<RewardResultCurrency> coins = shown[0].As<RewardResultCurrency>();
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Value, 100) << "the pouch of coins";
    EXPECT_EQ(coins->Group, 1);
    EXPECT_EQ(ServerPoints(), std::make_pair(1, 0));
    CloseOpenWindows(client);
    client.Run(2);
    EXPECT_EQ(Data()->NormalPoint(), 1);
    EXPECT_EQ(Node(1)->StateClip(), "pass_node_collected");
    EXPECT_EQ(Indicators(), 0);

    // Tapped again, nothing is left to claim and the pass's offer opens instead; the server pays nothing twice.
    client.Tap(&Node(1)->Node());
    client.Run(1);
    EXPECT_EQ(ServerPoints(), std::make_pair(1, 0));
}

// Once the ticket is bought, the reopened pass shows the wall going down, and one tap claims every point reached on
// both tracks; the premium node then comes round again as point 6.
TEST_F(PassScreen, WithTheTicketTheWallGoesAndOneTapClaimsBothTracks) {
    GiveScores(1);
    SetScore(420);
    OpenPass();
    const Ref<SceneObject> wall = Screen()->SubScene()->Node().Find("Map/Path/Wall");
    EXPECT_TRUE(wall->IsActive()) << "no ticket yet";
    client.Back();
    client.WaitUntil([] { return !Screen(); });
    BuyTicket();
    OpenPass();
    // The premium track opened since the pass was last seen: the camera went to the wall, which has switched.
    EXPECT_FALSE(Screen()->SubScene()->WallAnimation());
    EXPECT_FALSE(wall->Find("Lock")->IsActive());
    EXPECT_TRUE(wall->Find("Open")->IsActive());
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    EXPECT_TRUE(CameraHelper::IsVisible(*camera, Screen()->SubScene()->Node().Find("Map/Path/Wall")->Position()))
        << "the camera went to the wall";
    EXPECT_EQ(Node(4)->Node().Find("Face/Number")->GetComponent<Label>()->Text(), "4");
    EXPECT_FLOAT_EQ(Node(4)->CurrentProgress(), 1);
    EXPECT_EQ(Text("Safe/Info/Next/Text").substr(0, 8), "20 of 50");

    // The premium point lies above the wall, under the offers: the player drags the path down to it.
    client.DragAt(Hands::PointOf(Screen()->Node().Find("Safe/Middle")), {0, -200});
    client.Run(1);
    client.Tap(&Node(4)->Node());
    client.WaitUntil([] { return !World::Current().FindComponents<LevelRewardsPopupItem>().empty(); });
    const RewardResultBase::List& shown =
        World::Current().FindComponents<LevelRewardsPopupItem>()[0]->GetData()->LevelRewards;
    EXPECT_EQ(shown.size(), 8u) << "three free prizes and five premium ones";
    EXPECT_EQ(ServerPoints(), std::make_pair(3, 5));
    CloseOpenWindows(client);
    client.Run(3);
    EXPECT_EQ(Node(4)->Node().Find("Face/Number")->GetComponent<Label>()->Text(), "6");
    EXPECT_TRUE(Node(4)->Node().Find("Alternative")->IsActive()) << "a later premium cycle";
    EXPECT_FALSE(Node(4)->Node().Find("Primary")->IsActive());
    EXPECT_NEAR(Node(4)->CurrentProgress(), 0.4f, 1e-5f) << "20 of 50";
}

// A claim that the server refuses or never answers ends its wait with the screen usable and pays nothing.
TEST_F(PassScreen, AClaimThatIsRefusedOrUnansweredLeavesTheScreenUsable) {
    GiveScores(3);
    OpenPass();
    client.Server().Plan("GetBattlePassRewardRequest", Fault::Refuse);
    client.Tap(&Node(1)->Node());
    client.Run(1);
    EXPECT_EQ(Indicators(), 0) << "the refusal ends the wait";
    EXPECT_EQ(ServerPoints(), std::make_pair(0, 0));
    EXPECT_EQ(Data()->NormalPoint(), 0);

    // Taken, and never answered on that connection: the wait ends, and the answer that the reconnection brings
    // shows the prize once. It comes just after the wait, when another wait may have begun: its loading window stays.
    client.Server().Plan("GetBattlePassRewardRequest", Fault::Hold);
    client.Tap(&Node(1)->Node());
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    client.WaitUntil([] { return Indicators() == 0; }, 2 * BattlePassPresenter::ClaimWait);
    ASSERT_EQ(Data()->NormalPoint(), 0) << "the wait is over before the answer";
    ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, {});
    client.WaitUntil([] { return Data()->NormalPoint() == 1; });
    EXPECT_EQ(ServerPoints(), std::make_pair(1, 0)) << "paid once";
    client.Run(0.5f);
    EXPECT_EQ(Indicators(), 1) << "the other wait goes on";
    ISystemWindows::Current->HideSingleLoad();
    client.Run(1);
    EXPECT_LE(World::Current().FindComponents<LevelRewardsPopupItem>().size(), 1u);
    CloseOpenWindows(client);
    ASSERT_TRUE(Screen());
    EXPECT_TRUE(client.CanTap("Safe/Header/Back"));
    client.Tap(&Node(1)->Node());
    client.Run(1);
    EXPECT_EQ(ServerPoints(), std::make_pair(1, 0)) << "nothing is left to claim";
}

// The deep survey's pass, reached from the story map's survey button in July, shows its shop's button only while its
// store is open as well as its shop's season.
TEST(SurveyPassShop, TheShopButtonStandsOnlyWhileTheStoreIsOpen) {
    ClientDriver client;
    client.Clock.Set(DateTime(2030, 7, 10, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(1);
    CloseWindowsUntilItCanTap(client, "PLAY");
    client.Tap("PLAY");
    client.WaitUntil([&] { return client.CanTap("Survey/Button"); });
    client.Run(1);
    client.Tap("Survey/Button");
    const auto screen = [] { return AppController::Window()->CurrentScreen().As<BattlePassScreen>(); };
    client.WaitUntil([&] { return screen() != nullptr; });
    client.Run(1.5f);
    const Ref<SceneObject> shop = screen()->Node().Find("Safe/Footer/Shop");
    EXPECT_TRUE(shop->IsActive());

    const Ptr<AbstractStoreConfig> store =
        ResourceSystem::Load<AbstractStoreConfig>(ConfigUtils::IdOf("stores/SurveyStore"));
    ASSERT_TRUE(store);
    const Ptr<Condition> closed = Make<Condition>();
    closed->ForceResult = true;
    closed->ForceResultValue = false;
    store->Condition = closed;
    client.Run(1.5f);
    EXPECT_FALSE(shop->IsActive()) << "the store is closed";
    store->Condition = nullptr;
    client.Run(1.5f);
    EXPECT_TRUE(shop->IsActive());
}

} // namespace
} // namespace corvane
