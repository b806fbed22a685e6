#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/level_rewards_popup_item.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/dice_board/boxes_presenter.h"
#include "game/presentation/screens/dice_board/game_board_screen.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/shop/drop_rates_item.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "play/dice_board/dice_board_scenes.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

// The nebula run's boxes, reached by taps from its board on the Friday of the sample's spring season: a nebula box
// costs ten keys, and star boxes stay locked without the battle pass.

namespace corvane {
namespace {

using namespace DiceBoardScenes;

constexpr std::string_view RunButton = "Safe/Footer/DiceBoard/Button";
constexpr std::string_view BoardBoxesButton = "Safe/Top/Boxes";
constexpr std::string_view OpenAllButton = "Frame/Body/Open";

class DiceBoardBoxes : public testing::Test {
protected:
    DiceBoardBoxes() {
        client.ServerSetup.AllowsCheats = true;
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { model.currencies->front().count = 5000; };
        client.Clock.Set(DiceBoardScenes::Friday);
    }

    void SetUp() override {
        client.Boot();
        ASSERT_TRUE(DiceBoardScenes::ToTheStoryMap(client));
        client.WaitUntil([&] { return client.CanTap(RunButton); });
        // The run's switch clears the keys of the run before: these are won on its board.
        client.Tap(RunButton);
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<DedurazudGameBoardScreen>(); });
        AddCurrency(client, "NebulaKeys", 35);
        client.WaitUntil([&] { return client.CanTap(BoardBoxesButton); });
    }

    static Ref<DedurazudBoxesView> Boxes() { return DiceBoardScenes::OpenWindow<DedurazudBoxesView>(); }

    void OpenBoxes() {
        client.Tap(BoardBoxesButton);
        client.WaitUntil([] { return Boxes() != nullptr; });
        client.Run(0.5f);
    }

    ClientDriver client;
};

// 35 keys at ten a box with star boxes locked: the screen offers 3, and one purchase buys all three. The rewards
// popup lists what came out with the charm's progress, and the server keeps the 5 keys left.
TEST_F(DiceBoardBoxes, TheBoxesScreenOpensEveryBoxThatTheKeysPayInOnePurchase) {
    OpenBoxes();
    const Ref<SceneObject> screen(&Boxes()->Node());
    EXPECT_TRUE(screen->Find("Frame/Body/Chest/Box/Count")->IsActive());
    EXPECT_EQ(TextAt(screen, "Frame/Body/Chest/Box/Count"), "3");
    EXPECT_TRUE(screen->Find(OpenAllButton)->IsActive());
    EXPECT_FALSE(screen->Find("Frame/Body/Unavailable")->IsActive());
    EXPECT_FALSE(screen->Find("Frame/Body/Offer")->IsActive()) << "no star box waits behind the lock";
    EXPECT_FALSE(screen->Find("Frame/Body/Timer")->IsActive()) << "the rolls go on";

    const auto buys = [&] {
        const Faults::Tally tally = client.Server().FaultTally();
        const auto found = tally.Seen.find("BuyRequest");
        return found == tally.Seen.end() ? 0 : found->second;
    };
    const int buysBefore = buys();
    client.Tap(screen->Find(OpenAllButton));
    client.WaitUntil([] { return RewardsPopup() != nullptr; });
    EXPECT_EQ(buys(), buysBefore + 1) << "one purchase";
    EXPECT_EQ(CurrencyOnServer(client, "NebulaKeys"), 5);
    client.WaitUntil([] {
        const Ref<CommonRewardsPopup> popup = RewardsPopup();
        return popup && popup->CurrentItem().Is<LevelRewardsPopupItem>();
    });
    const Ref<LevelRewardsPopupItem> entry = RewardsPopup()->CurrentItem().As<LevelRewardsPopupItem>();
    const Ptr<LevelRewardsPopupItemData>& data = entry->GetData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ProgressMax, 6) << "the nebula charm's shards";
    EXPECT_EQ(data->Progress, std::min(CurrencyOnServer(client, "CharmShards"), 6));
    // Each box is a group of its own, in order: a handful of coins and one entry of its loot, which may be coins too.
    std::set<int32_t> groups;
    for (const Ptr<RewardResultBase>& result : data->LevelRewards)
        groups.insert(result->Group);
    EXPECT_EQ(groups, (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(data->LevelRewards.back()->Group, 2);
    EXPECT_EQ(data->AllowFlyCurrencies, (std::set<uint32_t>{CurrencyNamed("CharmShards").Id}));
    EXPECT_FALSE(Boxes()) << "the boxes screen gives way to its rewards";
}

// A purchase that the server refuses spends nothing, shows nothing, and leaves the screen to be tapped again; the
// next tap buys the three boxes once.
TEST_F(DiceBoardBoxes, ARefusedPurchaseSpendsNothingAndLeavesTheScreenUsable) {
    OpenBoxes();
    const Ref<SceneObject> screen(&Boxes()->Node());
    client.Server().Plan("BuyRequest", Fault::Refuse);
    client.Tap(screen->Find(OpenAllButton));
    client.WaitUntil([] { return Indicators() == 0; });
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "NebulaKeys"), 35);
    EXPECT_FALSE(RewardsPopup());
    ASSERT_TRUE(Boxes());
    EXPECT_EQ(TextAt(screen, "Frame/Body/Chest/Box/Count"), "3");
    client.Tap(screen->Find(OpenAllButton));
    client.WaitUntil([] { return RewardsPopup() != nullptr; });
    EXPECT_EQ(CurrencyOnServer(client, "NebulaKeys"), 5);
}

// A purchase whose answer the server holds back: the loading window is gone within 30 seconds, and a tap that
// reaches the button under it buys nothing more. The boxes are paid once.
TEST_F(DiceBoardBoxes, AnUnansweredPurchaseIsPaidOnce) {
    OpenBoxes();
    client.Server().Plan("BuyRequest", Fault::Hold);
    client.Tap(Ref<SceneObject>(Boxes()->Node().Find(OpenAllButton)));
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    if (const Ref<DedurazudBoxesView> boxes = Boxes())
        boxes->ActionCollect(); // A tap that reaches the button under the loading window.
    client.Run(DedurazudBoxesPresenter::BuyWait);
    EXPECT_EQ(Indicators(), 0) << "the wait is over";
    EXPECT_EQ(CurrencyOnServer(client, "NebulaKeys"), 5) << "three boxes, bought once";
    client.Server().ReleaseHeld();
    client.Run(2);
    EXPECT_EQ(CurrencyOnServer(client, "NebulaKeys"), 5);
    EXPECT_TRUE(Boxes() || RewardsPopup()) << "either the late answer is shown or the screen waits for a tap";
}

// A purchase answered only after its wait has run out, by the reconnection, shows the boxes once and leaves alone the
// loading window of a wait that began meanwhile.
TEST_F(DiceBoardBoxes, APurchaseAnsweredAfterItsWaitLeavesAnotherWaitAlone) {
    OpenBoxes();
    client.Server().Plan("BuyRequest", Fault::Hold);
    client.Tap(Ref<SceneObject>(Boxes()->Node().Find(OpenAllButton)));
    client.Run(1);
    ASSERT_EQ(Indicators(), 1);
    client.WaitUntil([] { return Indicators() == 0; }, 2 * DedurazudBoxesPresenter::BuyWait);
    ASSERT_FALSE(RewardsPopup()) << "the wait is over before the answer";
    ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, {});
    client.WaitUntil([] { return RewardsPopup() != nullptr; });
    client.Run(0.5f);
    EXPECT_EQ(Indicators(), 1) << "the other wait goes on";
    EXPECT_EQ(CurrencyOnServer(client, "NebulaKeys"), 5) << "three boxes, bought once";
    ISystemWindows::Current->HideSingleLoad();
    client.Server().ReleaseHeld();
}

// A bundle of 20 keys and 5 stars opens the nebula box's rates with the 2 boxes that it pays, the stars counting for
// nothing while star boxes are locked; the rates of the box's loot follow its weights, as shares of a hundred.
TEST_F(DiceBoardBoxes, ABundlesPopupShowsTheBoxesItPaysWithTheBoxsRates) {
    ResourceSystem::Load<IRewardObject>(ConfigUtils::IdOf("rewards/NebulaKeysBundle"))->OpenPopup();
    Ref<DedurazudBoxDropRateView> rates;
    client.WaitUntil([&] {
        const auto found = World::Current().FindComponents<DedurazudBoxDropRateView>();
        rates = found.empty() ? nullptr : found.front();
        return rates && rates->Node().IsActiveInHierarchy();
    });
    client.Run(0.5f);
    std::vector<std::string> onTheBox;
    for (const Ref<Label>& label : rates->Node().Find("Top/Box")->GetComponentsInChildren<Label>())
        onTheBox.push_back(label->Text());
    EXPECT_NE(std::ranges::find(onTheBox, "2"), onTheBox.end());
    std::vector<std::string> shares;
    for (const Ref<DropRatesItem>& row : rates->Items())
        shares.push_back(row->RateText()->Text());
    EXPECT_EQ(shares, (std::vector<std::string>{"50.00%", "33.33%", "16.67%"}));
}

// The info buttons of the shard bar, on the board and on its boxes screen, open the small info popup of the charm's
// shards with the player's count of them.
TEST_F(DiceBoardBoxes, TheShardInfoButtonsShowTheCharmsShardsWithTheCountHeld) {
    AddCurrency(client, "CharmShards", 4);
    client.Run(0.5f);
    const auto shardInfo = [] {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const Ref<Popup> shell = window.As<Popup>(); shell && shell->State() == WindowState::Open)
                if (const Ref<PopupSmallInfo> info = shell->Inner().As<PopupSmallInfo>())
                    return info;
        return Ref<PopupSmallInfo>();
    };
    const Ref<SceneObject> board(&AppController::Window()->CurrentScreen()->Node());
    client.Tap(board->Find("Safe/Footer/Progress/Info"));
    client.WaitUntil([&] { return shardInfo() != nullptr; });
    client.Step(2);
    Ref<PopupSmallInfo> info = shardInfo();
    EXPECT_EQ(info->Shown(), Ptr<Object>(CurrencyNamed("CharmShards").Load()));
    EXPECT_EQ(TextAt(Ref<SceneObject>(&info->Node()), "Count"), "You have: 4");
    AppController::Window()->CloseWindow(*Ref<WindowBehaviour>(info->Node().GetComponentInParent<Popup>()), true);
    client.Run(0.5f);

    OpenBoxes();
    client.Tap(Ref<SceneObject>(&Boxes()->Node())->Find("Frame/Body/Progress/Info"));
    client.WaitUntil([&] { return shardInfo() != nullptr; });
    client.Step(2);
    info = shardInfo();
    EXPECT_EQ(info->Shown(), Ptr<Object>(CurrencyNamed("CharmShards").Load()));
    EXPECT_EQ(TextAt(Ref<SceneObject>(&info->Node()), "Count"), "You have: 4");
}

} // namespace
} // namespace corvane
