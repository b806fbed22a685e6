/*
 * Boots the client, opens a rewards popup with a single PackRewardView in it, and checks how that
 * entry answers taps, repeat purchases and an opening pack model. Show builds the rewards and
 * their presenter, passes them to a container and returns the entry once the popup is open. The
 * tests then move time on through the client, act on the popup or the entry, and read the scene by
 * path. That the entry is over shows in the closed counter, which the container's callback raises.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/pack_reward_view.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class PackEntry : public testing::Test, public Object {
protected:
    PackEntry() { client.Boot(); }

    static Ref<CommonRewardsPopup> Popup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }

    // Coins of 10, 20 and so on; a price line for the solo button only.
    Ref<PackRewardView> Show(int count, PackRewardPresenter::BuyAgain solo, AssetId<SceneObject> pack = {}) {
        const ConfigId<CurrencyConfig> coins(CurrencyManagerConfig::Instance()->FreeCurrency.ConfigId());
        std::vector<Ptr<RewardResultBase>> results;
        // A count of 3 gives coins of 10, 20 and 30, so no two rewards in one entry are alike.
        for (int i = 1; i <= count; ++i)
            results.push_back(Make<RewardResultCurrency>(coins, 10 * i, std::vector<ConfigId<IRewardObject>>{}));
        const auto price = Make<PriceItemData>();
        price->Available = price->CanBuy = price->CurrencyEnough = true;
        CommonRewardsContainer container;
        container.AddRewardView<IPackRewardView>(
            UIPrefabConfig::Instance()->PackRewardPopup.Id(),
            Make<PackRewardPresenter>(pack, results, std::move(solo), nullptr, price, nullptr));
        container.ShowRewards({this, [this] { ++closed; }});
        // The popup may open some frames after ShowRewards returns, so its state is polled before
        // the current entry is read from it.
        client.WaitUntil([] { return Popup() && Popup()->State() == WindowState::Open; });
        return Popup()->CurrentItem().As<PackRewardView>();
    }

    int Children(std::string_view path) const { return client.Find(path)->ChildCount(); }

    ClientDriver client;
    int closed = 0;
};

TEST_F(PackEntry, SeveralRewardsLightUpInTwoRowsAndATapAfterwardsFliesThemAndEndsTheEntry) {
    const Ref<PackRewardView> entry = Show(5, nullptr);
    ASSERT_TRUE(entry);
    client.Run(0.2f);
    // Both taps come 0.2 into the lighting up. Had one been stored, the entry could have moved on
    // during the next second, which the check of Finished below would show.
    Popup()->ActionBackClick();
    Popup()->ActionBackClick();
    client.Run(1);
    EXPECT_EQ(Children("Layout/Up"), 3);
    EXPECT_EQ(Children("Layout/Down"), 2);
    EXPECT_FALSE(entry->Finished()) << "taps while they light up are forgotten";
    EXPECT_TRUE(client.Find("Layout/Buttons/Once")->IsActive());
    EXPECT_FALSE(client.Find("Layout/Buttons/Many")->IsActive()) << "no price, no button";
    Popup()->ActionBackClick();
    client.Run(0.3f);
    EXPECT_FALSE(entry->Finished()) << "it waits for the coins to land";
    client.WaitUntil([&] { return closed == 1; }, 5);
}

TEST_F(PackEntry, ARepeatPurchaseThatBeginsEndsTheEntryAtOnceAndOneThatDoesNotChangesNothing) {
    // Captured by reference, so one callback can refuse the first purchase and accept the second.
    bool begins = false;
    int asked = 0;
    const Ref<PackRewardView> entry = Show(1, [&] {
        ++asked;
        return begins;
    });
    ASSERT_TRUE(entry);
    client.Run(0.5f);
    EXPECT_EQ(entry->RewardSlots().size(), 1u);
    EXPECT_FALSE(client.Find("Layout/Up")->IsActive()) << "one reward takes the large slot";
    entry->OnSoloClick();
    EXPECT_FALSE(entry->Finished());
    begins = true;
    entry->OnSoloClick();
    // The refused click was asked about too, so the entry stayed because the callback returned
    // false, not because the click was lost.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(entry->Finished());
    client.WaitUntil([&] { return closed == 1; }, 5);
}

TEST_F(PackEntry, ThePacksModelPlaysItsClipsOutBeforeItsRewardsShow) {
    const AssetId<SceneObject> pack(AssetResolver::MakeId("Assets/Bundles/ui/rewards/pack_model.template"));
    const Ref<PackRewardView> entry = Show(5, nullptr, pack);
    ASSERT_TRUE(entry);
    // The two runs bracket the model's clips: at 0.45 the row is still hidden, and by 3.45 it has
    // to be visible.
    client.Run(0.45f);
    EXPECT_FALSE(client.Find("Layout/Up")->IsActive()) << "the pack is still dropping in";
    client.Run(3);
    EXPECT_TRUE(client.Find("Layout/Up")->IsActive());
    Popup()->ActionBackClick();
    client.WaitUntil([&] { return closed == 1; }, 5);
}

} // namespace
} // namespace corvane
