/*
 * Rolls a roulette compiled from inline content, without a popup around it, and checks where it
 * stops and where the won tiles land. The fixture fills the strip once through SetData; a test
 * then calls Start with the won rewards and waits for CarouselFinished. On the way
 * CollectRewardsEvent records the resting place of the reward in lastWon, so that field has to be
 * set before Start. The other tests clear the block in the middle of a drop and give it slots
 * without any width.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/rewards/carousel/rewards_carousel.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

#include <cmath>

namespace corvane {
namespace {

// A roulette 400 wide with the drop point in its middle, a roll holder, a solo holder, two multi holders and one for
// additional rewards. Short pauses, so that a roll takes a few seconds.
const TestContent::Sources RollSources = {{"carousel/roulette.yaml", R"(
Canvas: {}
children:
  Strip:
    RectTransform: {Anchor: Center, Size: [400, 80]}
    ScrollView: {Content: Content, Horizontal: true, Vertical: false, Movement: Unrestricted, Inertia: false}
    RewardsCarousel: {}
    children:
      Content: {RectTransform: {Anchor: Center, Size: [0, 80]}}
      Drop: {RectTransform: {Anchor: Center, Size: [4, 4]}}
  Roll: {RectTransform: {Anchor: Center, Size: [66, 66]}}
  Solo: {RectTransform: {Anchor: Center, Size: [97, 97], Position: [0, 200]}}
  Left: {RectTransform: {Anchor: Center, Size: [75, 75], Position: [-100, 200]}}
  Right: {RectTransform: {Anchor: Center, Size: [75, 75], Position: [100, 200]}}
  Extra: {RectTransform: {Anchor: Center, Size: [60, 60], Position: [0, 300]}}
  Block:
    CarouselRewardBlock:
      IsRewardsPopup: true
      Carousel: Strip
      DropHolder: Drop
      RollHolder: Roll
      SoloHolder: Solo
      MultiHolders: [Left, Right]
      AdditionalHolder: Extra
      SlotAnimation:
        TweenScale: 1.2
        StartTweenDuration: 0.1
        AddRewardTweenInterval: 0.2
        AddRewardTweenMoveDuration: 0.3
        AddRewardTweenMoveDuration1: 0.1
        AddRewardTweenSkipInterval: 0.05
        AddRewardTweenSkipShowTime: 0.1
        ClearRewardsTweenDuration: 0.1
)"}};

class Carousel : public testing::Test {
protected:
    Carousel() {
        client.Boot();
        client.Compile(RollSources);
        roulette = client.Spawn("roulette");
        client.Step();
        block = client.Get<CarouselRewardBlock>("Block");
        // Both handlers are attached before any Start, so no event of a roll can be missed.
        block->CarouselFinished.Add(&owner, [this] { ++finished; });
        block->CollectRewardsEvent.Add(&owner, [this] { OnCollected(); });
        const ConfigId<CurrencyConfig> coins(CurrencyManagerConfig::Instance()->FreeCurrency.ConfigId());
        for (int32_t value : {10, 20, 30, 40, 50, 60}) {
            const auto reward = Make<RewardResultCurrency>(coins, value, std::vector<ConfigId<IRewardObject>>{});
            rewards.push_back(reward);
            // Objects of their own, so that only the item that a reward was written on shows it.
            const auto shown = Make<RewardResultCurrency>(coins, value, std::vector<ConfigId<IRewardObject>>{});
            strip.push_back({shown, shown->GetSlotData()});
        }
        block->SetData(strip, std::nullopt);
    }

    // Takes the first count rewards, at most the six that the constructor makes. main goes into
    // Count: Won(4, 2) wins 10, 20, 30 and 40, of which 30 and 40 are additional.
    CarouselRewardsData Won(size_t count, int32_t main) const {
        CarouselRewardsData data{.Count = main};
        for (size_t i = 0; i < count; ++i)
            data.Rewards.emplace_back(rewards[i]);
        return data;
    }

    // The x of an object in the space of the strip's content, so that distances hold at any scroll
    // position.
    float ContentX(const SceneObject& object) const {
        return block->Carousel()->Content()->Node().InverseTransformPoint(object.Position()).x;
    }

    // Where the last won reward sits on the strip when the roll ends, measured from the drop point.
    void OnCollected() {
        const Ptr<Object>& last = lastWon;
        for (const RewardsCarousel::ItemHolder& item : block->Carousel()->Items())
            if (item.UniSlot() && item.UniSlot()->Data() == last)
                restOffset = ContentX(*item.Instance) - ContentX(*block->DropHolder());
        // Remembered so the test can show that the strip does not move between this event and the
        // end of the drops.
        contentAtRest = block->Carousel()->Content()->Node().LocalPosition().x;
    }

    // One line for each dropped slot, in the order of DroppedSlots, such as "result_uni_slot_75_0
    // in Left". The name carries the size of the tile and its running number.
    std::vector<std::string> Holders() const {
        std::vector<std::string> seen;
        for (const Ref<UniSlot>& slot : block->DroppedSlots())
            seen.push_back(Args("{0} in {1}", slot->Node().Name(), slot->Node().Parent()->Name()));
        return seen;
    }

    // Declared before the client and so destroyed after it, as the block's handlers are bound to
    // it.
    Object owner;
    ClientDriver client;
    Ref<SceneObject> roulette;
    Ref<CarouselRewardBlock> block;
    std::vector<Ptr<RewardResultCurrency>> rewards;
    std::vector<RewardSlotData> strip;
    Ptr<Object> lastWon;
    // Stays empty if no item on the strip shows the won object.
    std::optional<float> restOffset;
    float contentAtRest = 0;
    int finished = 0;
};

TEST_F(Carousel, TheRollComesToRestOnTheWonRewardWithinHalfASlotOfTheDropPointAlsoWhenHurried) {
    struct Case {
        size_t Won;
        int32_t Main;
        float SkipAfter; // Seconds into the roll; below 0 for no skip.
        std::vector<std::string> Holders;
    };
    // A single reward takes the large solo holder. With three main rewards and only two multi
    // holders, the third goes to Extra but keeps the 75 tile; in the case of four with two main
    // ones, the additional two land in Extra as 60 tiles. The skipped cases must end in the same
    // places as a full roll would.
    const Case cases[] = {
        {1, 1, -1, {"result_uni_slot_97_0 in Solo"}},
        {3, 3, -1, {"result_uni_slot_75_0 in Left", "result_uni_slot_75_1 in Right", "result_uni_slot_75_2 in Extra"}},
        {4,
         2,
         1.5f,
         {"result_uni_slot_75_0 in Left", "result_uni_slot_75_1 in Right", "result_uni_slot_60_2 in Extra",
          "result_uni_slot_60_3 in Extra"}},
        {2, 2, 4.2f, {"result_uni_slot_75_0 in Left", "result_uni_slot_75_1 in Right"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Won << " won, skip after " << c.SkipAfter);
        // The cases share one block, so what the last one left in the fixture is reset before the
        // next roll.
        finished = 0;
        restOffset.reset();
        lastWon = rewards[c.Won - 1];
        // Ends the collecting of the case before. In the first case nothing has rolled yet, so the
        // call must also work on an idle block.
        block->StopCollect();
        block->Start(Won(c.Won, c.Main));
        if (c.SkipAfter >= 0) {
            client.Run(c.SkipAfter);
            block->Skip();
        }
        // The frames are counted from here, after the run and the skip, so the 2 s limit below
        // covers only what the skip left over.
        const int frames = client.WaitUntil([&] { return finished > 0; });
        // An ASSERT, because the next line reads the optional.
        ASSERT_TRUE(restOffset.has_value()) << "the won reward was written on the strip";
        EXPECT_LE(std::abs(*restOffset), block->Carousel()->SlotWidth / 2);
        EXPECT_FLOAT_EQ(block->Carousel()->Content()->Node().LocalPosition().x, contentAtRest) << "and stays there";
        EXPECT_EQ(Holders(), c.Holders);
        EXPECT_EQ(block->SoloMode(), c.Won == 1);
        if (c.SkipAfter >= 0)
            EXPECT_LT(frames * Driver::FrameTime, 2.0f) << "a skip hurries what is left";
    }
}

TEST_F(Carousel, ClearingDuringADropStopsItsTweenBeforeTheTileGoesBackToThePool) {
    WindowManager::SetPoolEnabled(true);
    lastWon = rewards[1];
    block->Start(Won(2, 2));
    // Stops at the first frame with a dropped slot, when that tile is still on its way to Left,
    // the first of the multi holders.
    client.WaitUntil([&] { return !block->DroppedSlots().empty(); });
    block->StopCollect();
    block->Clear();
    // The durations in RollSources add up to less than 1 s, so a tween that was still alive would
    // have finished and moved its tile by now.
    client.Run(2);
    EXPECT_EQ(client.Find("Left")->ChildCount(), 0) << "the tile was not moved into its holder after the clear";
    EXPECT_TRUE(block->DroppedSlots().empty());
}

TEST(CarouselContent, SlotsThatTakeNoRoomAreAContentErrorAndTheRollBuildsNothing) {
    // A copy, so that the other tests keep the strip with its normal slots.
    TestContent::Sources sources = RollSources;
    std::string& yaml = sources.begin()->second;
    // 19 is the length of the text being replaced. If RollSources no longer contained it, find
    // would return npos and replace would throw, so the test cannot quietly run on unchanged
    // content.
    yaml.replace(yaml.find("RewardsCarousel: {}"), 19, "RewardsCarousel: {SlotWidth: 0, Spacing: 0}");
    ClientDriver client;
    client.Boot();
    client.Compile(sources);
    client.Spawn("roulette");
    client.Step();
    const Ref<CarouselRewardBlock> block = client.Get<CarouselRewardBlock>("Block");
    // Announced before SetData, the call that is expected to log it.
    client.ExpectLog("the carousel 'Strip' needs a SlotWidth and Spacing that add up to more than 0, not 0");
    const ConfigId<CurrencyConfig> coins(CurrencyManagerConfig::Instance()->FreeCurrency.ConfigId());
    const auto reward = Make<RewardResultCurrency>(coins, 10, std::vector<ConfigId<IRewardObject>>{});
    block->SetData({{reward, reward->GetSlotData()}}, std::nullopt);
    EXPECT_TRUE(block->Carousel()->Items().empty());
    EXPECT_EQ(block->Carousel()->VisibleSlotCount(), 0);
    CarouselRewardsData won{.Count = 1};
    won.Rewards.emplace_back(reward);
    // A roll on a strip without items must be accepted and still build nothing in the 2 s that
    // follow.
    block->Start(std::move(won));
    client.Run(2);
    EXPECT_TRUE(block->Carousel()->Items().empty());
}

} // namespace
} // namespace corvane
