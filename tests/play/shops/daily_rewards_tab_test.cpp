/*
 * Walks a new client from the lobby to the shop's daily tab, takes the day's reward and compares
 * three views of it: the tile, the client's bonus manager and the server's record. The helpers
 * look up the current screen, tab and windows at each call, so the waits can poll them while
 * screens change. Once the reward is taken, the test feeds the tab day indexes outside the list,
 * and then an empty list, straight through SetRewards.
 */
#include "game/presentation/screens/shops/daily_rewards_tab.h"

#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Null both when there is no current screen and when the current one is something other than the
// shop, so it can be polled before the shop has opened.
ShopsWindow* OpenShop() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
}

// Content() may belong to another tab, in which case the component lookup finds no daily view and
// the result is null. Waiting for a non-null result therefore waits for the tab to change.
Ref<DailyRewardsView> DailyTab() {
    ShopsWindow* window = OpenShop();
    return window && window->Content() ? window->Content()->GetComponent<DailyRewardsView>() : nullptr;
}

bool RewardsShown() {
    for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
        if (dynamic_cast<CommonRewardsPopup*>(window.Get()))
            return true;
    return false;
}

// The daily tab lights the day to take with its get button; get holds input until the server answers, then marks
// the day received and shows its rewards, and the server holds the day as taken. A current day outside the month
// lights nothing and leaves the list where it is.
TEST(DailyRewardsTab, TheDayToTakeIsLitAndGetTakesItOnceOnTheServer) {
    ClientDriver client;
    client.Boot();
    client.WaitUntil([&] { return client.CanTap("Frame/Body/Ok"); });
    client.Tap("Frame/Body/Ok");
    client.WaitUntil([&] { return client.CanTap("Side/Shop"); });
    client.Tap("Side/Shop");
    // The shop can be the current screen before it has content, so both are awaited before a tab
    // is tapped.
    client.WaitUntil([] { return OpenShop() && OpenShop()->Content(); });
    client.Tap("Safe/Tabs/Daily");
    client.WaitUntil([] { return DailyTab() != nullptr; });
    client.Run(0.5f);

    const Ref<IDailyBonusManager> daily = AppController::DailyBonus();
    ASSERT_TRUE(daily->HasReward());
    const Ref<DailyRewardsView> tab = DailyTab();
    // Read before the reward is taken, because the tile and the server's step are both checked
    // against the day that was current then.
    const int current = daily->CurrentIndex();
    ASSERT_EQ(tab->Items().size(), daily->Rewards().size());
    for (size_t i = 0; i < tab->Items().size(); ++i)
        EXPECT_EQ(tab->Items()[i]->GetButton()->IsActive(), static_cast<int>(i) == current) << i;
    EXPECT_EQ(OpenShop()->FooterText(), "") << "no countdown while a reward waits";

    const Ref<DailyRewardsItem> today = tab->Items()[current];
    client.Tap(today->GetButton());
    // Checked straight after the tap with no step between, as the hold ends once the answer is in.
    EXPECT_FALSE(AppController::Input()->CanvasUIEnabled()) << "input is held until the answer";
    client.WaitUntil([] { return AppController::Input()->CanvasUIEnabled(); });
    EXPECT_FALSE(daily->HasReward());
    EXPECT_TRUE(today->ReceivedBack()->IsActive());
    EXPECT_FALSE(today->GetButton()->IsActive());
    client.WaitUntil([] { return RewardsShown(); });
    // Starts at a value that the check below cannot accept, so a server callback that never ran
    // would fail the test.
    int32_t step = -1;
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [&](Turn& turn) { step = turn.Me().Player().DailyBonus->step; });
    // The index counts from 0 and the server's step counts days taken: taking the first day, index
    // 0, leaves step 1.
    EXPECT_EQ(step, current + 1);

    const Vector2 scrolled = RectTransform::Of(*tab->RewardsContent()).AnchoredPosition();
    // One index below the list, the first one past its end and one far beyond: with 28 rewards the
    // last valid index is 27, so 28 is already outside.
    for (const int outside : {-1, static_cast<int>(daily->Rewards().size()), 99}) {
        tab->SetRewards(daily->Rewards(), outside, true);
        for (const Ref<DailyRewardsItem>& item : tab->Items())
            EXPECT_FALSE(item->GetButton()->IsActive()) << outside;
        EXPECT_EQ(RectTransform::Of(*tab->RewardsContent()).AnchoredPosition().y, scrolled.y) << outside;
    }
    // With no rewards even index 0 is outside the list, and the tiles made for the earlier month
    // have to be hidden.
    tab->SetRewards({}, 0, true);
    for (const Ref<DailyRewardsItem>& item : tab->Items())
        EXPECT_FALSE(item->Node().IsActive()) << "an empty month hides every tile";
}

} // namespace
} // namespace corvane
