/*
 * Opens the promo code rewards popup with two hand-built currency rewards and follows it from its
 * first slot to its closing. Currency() builds the rewards from the running client's currency
 * list, so the client has to be booted before it is called. OpenedPopup() searches the scene
 * afresh at each call, which is how the test tells an open window from a closed one.
 */
#include "game/presentation/screens/settings/promo_code_rewards_popup.h"

#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The key is matched exactly, and a key that no currency has gives null, which the caller has to
// check before handing the reward on.
Ptr<RewardResultBase> Currency(std::string_view key, int32_t value) {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->Key == key)
            return Make<RewardResultCurrency>(currency->Config(), value, std::vector<ConfigId<IRewardObject>>{});
    return nullptr;
}

Ref<PromoCodeRewardsPopup> OpenedPopup() {
    const std::vector<Ref<PromoCodeRewardsPopup>> found = World::Current().FindComponents<PromoCodeRewardsPopup>();
    return found.empty() ? nullptr : found.front();
}

// The slots come in one by one; until the last is in, neither the cross, the take button nor the back key closes the
// window, and afterwards they do.
TEST(PromoCodeRewardsPopupTest, RevealsEverySlotBeforeItCanBeClosed) {
    ClientDriver client;
    client.Boot();
    client.Run(1);
    CloseOpenWindows(client);

    const Ptr<PromoCodeRewardsPopup::Data> data = Make<PromoCodeRewardsPopup::Data>();
    data->Rewards = {Currency("coins", 100), Currency("crystals", 50)};
    // Stops the test here if either key was unknown, so the popup is not opened with a null
    // reward.
    ASSERT_TRUE(data->Rewards[0] && data->Rewards[1]);
    ASSERT_TRUE(AppController::Window()->OpenWindow(PromoCodeRewardsPopup::Prefab().Id(), data));
    client.Step();
    const Ref<PromoCodeRewardsPopup> popup = OpenedPopup();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->Slots().size(), 2u);
    EXPECT_TRUE(popup->Revealing());
    // After a single step the second slot is still fully transparent, which shows that the slots
    // do not arrive together.
    EXPECT_EQ(popup->Slots()[1]->View->CanvasGroupAlpha(), 0);
    const Ref<ButtonController> take = popup->Node().Find("Frame/Body/Choices/Take")->GetComponent<ButtonController>();
    EXPECT_EQ(take->GetState(), ButtonState::Disabled);

    client.Back();
    // Kept short, since the check on the back key means something only while the slots are still
    // coming in.
    client.Run(0.1f);
    EXPECT_TRUE(OpenedPopup()) << "the back key closed the window while its rewards came in";

    client.WaitUntil([&] { return !popup->Revealing(); });
    client.Run(0.5f);
    for (const Ref<UniSlot>& slot : popup->Slots())
        EXPECT_EQ(slot->View->CanvasGroupAlpha(), 1);
    EXPECT_EQ(take->GetState(), ButtonState::Normal);
    client.Tap("Frame/Body/Choices/Take");
    // Looks the popup up again instead of asking the popup reference held above, as the window is
    // expected to be gone.
    client.WaitUntil([] { return !OpenedPopup(); });
}

} // namespace
} // namespace corvane
