/*
 * Covers the carousel as the player meets it: a complete entry in the rewards popup, the pointers
 * of the prefabs that hold a roulette, and the name bar of a large card slot. The entry test shows
 * two won currencies over a strip built from a loot, sends taps at set moments, and measures where
 * the strip stops through the block's collect event. The two tests after it need no popup; they
 * spawn prefabs under the current screen and look at the resulting rotation or text layout.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_window.h"
#include "game/presentation/kit/rewards/carousel/rewards_carousel.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "local_server/core/folder_configs.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

#include <cmath>

namespace corvane {
namespace {

// Looks the config up by its short name in the rewards folder. A miss is recorded with
// ADD_FAILURE, since the ASSERT macros cannot be used in a function that returns a value; the test
// then goes on with an empty link and is reported as failed.
IRewardObjectLinkSafe Reward(std::string_view name) {
    for (const Ptr<IRewardObject>& config : ConfigsIn<IRewardObject>("rewards"))
        if (config->ShortName() == name)
            return IRewardObjectLinkSafe(ConfigId<IRewardObject>(config));
    ADD_FAILURE() << "No reward " << name;
    return {};
}

class CarouselEntry : public testing::Test, public Object {
protected:
    CarouselEntry() { client.Boot(); }

    // Null before the popup opens and after it closes; the end of the test waits for the latter.
    static Ref<CommonRewardsPopup> Popup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }

    // Two won currencies over the strip of a loot of coins and crystals at 30 and 45.
    Ref<CarouselRewardWindow> Show() {
        // 30 to 45 is 2 to 3, so a run of five slots holds two pouches and three handfuls. That is
        // the A, B, A, B, B which the test expects, with the pouch first.
        const auto loot = Make<RewardLoot>();
        loot->Items = {{.RewardObject = Reward("CoinPouch"), .ChanceOrWeight = 30},
                       {.RewardObject = Reward("CrystalHandful"), .ChanceOrWeight = 45}};
        const ConfigId<CurrencyConfig> coins(CurrencyManagerConfig::Instance()->FreeCurrency.ConfigId());
        // The results are kept in the fixture because Measure finds the last of them, the 200, by
        // object and not by value.
        for (int32_t value : {100, 200})
            won.push_back(Make<RewardResultCurrency>(coins, value, std::vector<ConfigId<IRewardObject>>{}));
        std::vector<CarouselReward> rewards;
        for (const Ptr<RewardResultCurrency>& reward : won)
            rewards.emplace_back(reward);
        CommonRewardsContainer container;
        container.AddRewardView<ICarouselRewardView>(UIPrefabConfig::Instance()->CarouselReward.Id(),
                                                     Make<CarouselRewardPresenter>(rewards, *loot));
        container.ShowRewards({this, [this] { ++closed; }});
        client.WaitUntil([] { return Popup() && Popup()->State() == WindowState::Open; });
        const auto entry = Popup()->CurrentItem().As<CarouselRewardWindow>();
        // Subscribed while the roll is still going. If the event fired before this, rest would
        // stay empty and the test would stop at its check. A null entry is passed on for the
        // caller to assert.
        if (entry)
            entry->Block()->CollectRewardsEvent.Add(this, [this, entry] { Measure(*entry->Block()); });
        return entry;
    }

    // How far the last won reward rests from the drop point.
    void Measure(const CarouselRewardBlock& block) {
        // Both points are converted into the content's own space, so the distance does not depend
        // on how far the strip has scrolled: an item at 310 and a drop point at 300 give 10.
        const RewardsCarousel& carousel = *block.Carousel();
        SceneObject& content = carousel.Content()->Node();
        for (const RewardsCarousel::ItemHolder& item : carousel.Items())
            if (item.UniSlot() && item.UniSlot()->Data() == won.back())
                rest = content.InverseTransformPoint(item.Instance->Position()).x -
                       content.InverseTransformPoint(block.DropHolder()->Position()).x;
    }

    ClientDriver client;
    std::vector<Ptr<RewardResultCurrency>> won;
    // Empty means that the reward was not found on the strip, which a plain 0 would confuse with a
    // perfect stop.
    std::optional<float> rest;
    int closed = 0;
};

TEST_F(CarouselEntry, ATapHurriesTheRollTheNextAfterItFliesTheRewardsAndTheEntryEndsByItself) {
    const Ref<CarouselRewardWindow> entry = Show();
    ASSERT_TRUE(entry);
    const Ref<CarouselRewardBlock> block = entry->Block();
    EXPECT_EQ(block->Carousel()->Items().front().UniSlot()->Data().As<ConfigBase>()->ShortName(), "CoinPouch")
        << "the strip starts A, B, A, B, B";
    client.Run(1);
    EXPECT_TRUE(block->InCollect());
    // The back action stands for a tap here. Two in a row make sure that the second does not
    // already count as the tap that collects the rewards.
    Popup()->ActionBackClick();
    Popup()->ActionBackClick();
    EXPECT_FALSE(entry->Finished()) << "taps in the roll only hurry it";
    client.WaitUntil([&] { return !block->InCollect(); }, 3);
    ASSERT_TRUE(rest.has_value());
    // Within half a slot to either side, the drop point still lies over the won tile.
    EXPECT_LE(std::abs(*rest), block->Carousel()->SlotWidth / 2);
    EXPECT_EQ(block->DroppedSlots().size(), 2u);
    client.Run(1);
    // The flicks are over and both pointers face the strip again.
    EXPECT_GT(block->Arrows().TopArrow->GetComponentInChildren<Image>()->Node().Up().y, 0.99f);
    // Up().y is 1 for an upright picture and -1 for one turned by 180 degrees; 0.99 leaves about 8
    // degrees of play.
    EXPECT_LT(block->Arrows().BottomArrow->GetComponentInChildren<Image>()->Node().Up().y, -0.99f);
    EXPECT_FALSE(entry->Finished());
    Popup()->ActionBackClick();
    // True right after the tap, with no frame in between, although the popup closes only later.
    EXPECT_TRUE(entry->Finished()) << "the currencies fly";
    client.WaitUntil([&] { return closed == 1; }, 5);
    client.WaitUntil([] { return !Popup(); });
}

// Every roulette's flick turns its pointers and brings them back to no turn, so each pointer rests unturned and the
// bottom one faces the strip through the picture inside it: turned itself, it came back from its first flick facing
// away.
TEST(CarouselPointers, RestUnturnedAndFaceTheStrip) {
    ClientDriver client;
    client.Boot();
    for (const std::string_view prefab : {"carousel_reward_entry", "cards_carousel_item", "chests_result_window"}) {
        const Ref<SceneObject> spawned =
            client.Spawn(prefab, Ref<SceneObject>(&AppController::Window()->CurrentScreen()->Node()));
        const Ref<CarouselRewardBlock> block = spawned->GetComponentInChildren<CarouselRewardBlock>();
        ASSERT_TRUE(block) << prefab;
        const ArrowsAnimation& arrows = block->Arrows();
        ASSERT_TRUE(arrows.TopArrow && arrows.BottomArrow) << prefab;
        // This looks at the arrow node itself, which the flick turns; the pictures inside are
        // compared below.
        for (const Ref<SceneObject>& arrow : {arrows.TopArrow, arrows.BottomArrow})
            EXPECT_EQ(arrow->LocalRotation(), Quaternion::Identity) << prefab << " " << arrow->Path();
        const Vector3 top = arrows.TopArrow->GetComponentInChildren<Image>()->Node().Up();
        const Vector3 bottom = arrows.BottomArrow->GetComponentInChildren<Image>()->Node().Up();
        // The product is near -1 only if both pictures are close to vertical and point opposite
        // ways, whichever of them is the upper one.
        EXPECT_LT(top.y * bottom.y, -0.99f) << prefab << ": the two pointers face each other across the strip";
        // Removed before the next prefab comes in, so that one roulette at a time is on the
        // screen.
        spawned->Destroy();
    }
}

// A card won in the card roulette lands in a large slot with its name on the bar across its foot: every card's name
// stays on that bar, where "Drifting Nebula" ran past both of its ends.
TEST(CardRoulette, EveryCardsNameStaysOnTheBarOfItsSlot) {
    ClientDriver client;
    client.Boot();
    const Ref<SceneObject> spawned =
        client.Spawn("result_uni_slot_115", Ref<SceneObject>(&AppController::Window()->CurrentScreen()->Node()));
    const Ref<UniSlotView> view = spawned->GetComponent<UniSlotView>();
    ASSERT_TRUE(view);
    const Ref<Label> name = spawned->Find("Content/Side/Text")->GetComponent<Label>();
    int cards = 0;
    for (const Ptr<CardItemConfig>& card : ConfigsIn<CardItemConfig>("card_decks")) {
        ++cards;
        view->ShowSideBar(LocalizedOrKey(card->Title));
        // A frame has to pass for the new text to be laid out before Fits is asked.
        client.Step();
        // An EXPECT, so one run lists the names of all cards that do not fit.
        EXPECT_TRUE(name->Arranged().Fits()) << "\"" << name->Text() << "\" runs off its bar";
    }
    // Guards against an empty folder, with which the loop would pass without checking anything.
    EXPECT_GE(cards, 3);
}

} // namespace
} // namespace corvane
