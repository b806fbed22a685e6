#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

// What a reward shown on a board, a path or a box screen opens when it is tapped.

namespace corvane {
namespace {

Ref<Popup> OpenShell() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const auto popup = Ref<Popup>(dynamic_cast<Popup*>(window.Get()));
            popup && popup->State() == WindowState::Open)
            return popup;
    return nullptr;
}

// The pouch of coins names no presenter of its own: its slot's small info popup, which a currency's slot names, opens
// with the reward in it.
TEST(RewardPopup, ARewardWithoutAPresenterOpensTheInfoPopupOfItsSlot) {
    ClientDriver client;
    client.Boot();
    const Ptr<IRewardObject> pouch = ResourceSystem::Load<IRewardObject>(ConfigUtils::IdOf("rewards/CoinPouch"));
    ASSERT_TRUE(pouch);
    ASSERT_FALSE(pouch->Presenter.Id().Valid());
    ASSERT_FALSE(OpenShell());

    pouch->OpenPopup();
    client.WaitUntil([] { return OpenShell() && OpenShell()->Inner(); });
    const auto* info = dynamic_cast<PopupSmallInfo*>(OpenShell()->Inner().Get());
    ASSERT_TRUE(info) << "the currency's slot names no window of its own";
    EXPECT_EQ(info->Shown().Get(), pouch.Get());
}

} // namespace
} // namespace corvane
