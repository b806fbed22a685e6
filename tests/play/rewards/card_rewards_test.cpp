/*
 * Plays the rewards popup with a row of cards in a booted client and checks the timing of the
 * reveal and what taps do to it. Rewards go into a card presenter, the presenter into a container,
 * and the container opens the popup whose current item is the view under test. Open does this and
 * waits until taps are taken; the timing test builds the same chain by hand, since it has to watch
 * earlier frames. The callback given to ShowRewards counts into closed, which tells a test that
 * the popup has ended.
 */
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The config id is made from the asset path, so Card("NebulaDrift") refers to
// Assets/Editor/Configs/card_decks/NebulaDrift.asset.
Ptr<RewardResultBase> Card(std::string_view name) {
    const uint32_t id =
        AssetResolver::MakeId(std::string("Assets/Editor/Configs/card_decks/") + std::string(name) + ".asset");
    return Make<RewardResultItem>(ConfigId<ItemConfig>(id), 1, std::vector<ConfigId<IRewardObject>>{});
}

class CardRewards : public testing::Test, public Object {
protected:
    CardRewards() { client.Boot(); }

    Ref<CardRewardView> Open(std::vector<Ptr<RewardResultBase>> rewards) {
        CommonRewardsContainer container;
        container.AddRewardView<ICardRewardView>(UIPrefabConfig::Instance()->CardRewardsItem.Id(),
                                                 Make<CardRewardPresenter>(std::move(rewards)));
        container.ShowRewards({this, [this] { ++closed; }});
        // The popup takes taps once it is open, and the window manager no longer holds them for the lobby coming in.
        client.WaitUntil([&] {
            return Popup() && Popup()->CurrentItem() && Popup()->State() == WindowState::Open &&
                   !AppController::Window()->IsInputLocked();
        });
        client.Step(2);
        // The cast gives null when the current item is some other kind of view.
        return Ref<CardRewardView>(dynamic_cast<CardRewardView*>(Popup()->CurrentItem().Get()));
    }
    // Null while no such popup is open, so callers test it before use. It is looked up anew on
    // each call, so no test keeps hold of a closed popup.
    static Ref<CommonRewardsPopup> Popup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }
    static float Alpha(const Ref<UniSlot>& slot) { return slot->View->CanvasGroupAlpha(); }

    ClientDriver client;
    int closed = 0;
};

TEST_F(CardRewards, CardsComeInFaceDownOneByOneThenTurnAndTheEntryFinishesAfterTwiceTheirDelays) {
    CommonRewardsContainer container;
    container.AddRewardView<ICardRewardView>(
        UIPrefabConfig::Instance()->CardRewardsItem.Id(),
        Make<CardRewardPresenter>(std::vector{Card("NebulaDrift"), Card("NebulaRing"), Card("NebulaComet")}));
    container.ShowRewards({this, [this] { ++closed; }});
    Ref<CardRewardView> view;
    // -1 marks a cover not seen yet, so only the first frame with an alpha above 0 sets its time.
    std::vector<double> shown(3, -1);
    double finished = -1;
    client.WaitUntil([&] {
        if (!view && Popup() && Popup()->CurrentItem())
            view = Ref<CardRewardView>(dynamic_cast<CardRewardView*>(Popup()->CurrentItem().Get()));
        if (!view || view->Slots().size() != 3)
            return false;
        for (size_t i = 0; i < 3; ++i)
            if (shown[i] < 0 && Alpha(view->Slots()[i]) > 0)
                shown[i] = Time::PreciseNow();
        if (view->Finished())
            finished = Time::PreciseNow();
        return finished >= 0;
    });
    // From the first cover on.
    for (size_t i = 1; i < 3; ++i)
        EXPECT_NEAR(shown[i] - shown[0], 0.2 * static_cast<double>(i), 0.05) << "card " << i;
    // Measured from the first cover, because the time the popup takes to open is not part of the 3
    // x 0.2 + 3 x 0.2 s.
    EXPECT_NEAR(finished - shown[0], 1.2, 0.05) << "three covers and three turns of 0.2 s";
    for (const Ref<UniSlot>& slot : view->Slots())
        EXPECT_TRUE(slot->Data().Is<RewardResultItem>());
    // A finished entry stays on screen until the tap below.
    EXPECT_EQ(closed, 0);
    client.Tap(Ref<SceneObject>(Popup()->Node().Find("Tap")));
    client.WaitUntil([&] { return closed == 1; });
}

TEST_F(CardRewards, ATapDuringTheCoversShowsEveryCardTurnedAndTheNextLeaves) {
    const Ptr<ICurrencyData> coins = AppController::Currency()->FreeCurrency();
    const Ref<CardRewardView> view = Open(
        {Card("NebulaDrift"), Make<RewardResultCurrency>(coins->Config(), 10, std::vector<ConfigId<IRewardObject>>{})});
    ASSERT_EQ(view->Slots().size(), 2u) << "a currency takes part in the row";
    EXPECT_FALSE(view->Slots()[1]->Data()) << "but its slot stays blank";
    // By the timing above, a row of two takes 2 x 2 x 0.2 = 0.8 s, so the tap falls into the
    // reveal.
    client.Run(0.1f);
    EXPECT_FALSE(view->Finished());
    client.Tap(Ref<SceneObject>(Popup()->Node().Find("Tap")));
    client.Step();
    EXPECT_TRUE(view->Finished());
    // The blank slot of the currency is checked too: it is uncovered together with the card.
    for (const Ref<UniSlot>& slot : view->Slots()) {
        EXPECT_EQ(Alpha(slot), 1);
        EXPECT_FALSE(slot->View->ShirtActive());
    }
    EXPECT_EQ(closed, 0);
    client.Tap(Ref<SceneObject>(Popup()->Node().Find("Tap")));
    client.WaitUntil([&] { return closed == 1; });
}

} // namespace
} // namespace corvane
