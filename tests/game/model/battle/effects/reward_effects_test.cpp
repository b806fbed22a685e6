#include "game/model/battle/effects/reward_effects.h"

#include "effects_fixture.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/economy/rewards/reward_item.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class RewardEffectsTest : public EffectsFixture {
protected:
    // Data is a member initializer, so it already exists when this body runs and hands it over.
    RewardEffectsTest() { Gameplay->SetData(Data); }
    // Members are destroyed after this body, so Gameplay lets go of Data while it is still alive.
    ~RewardEffectsTest() override { Gameplay->SetData(nullptr); }

    // The number moves on with each call, so two rewards of one test never share a name; the first
    // is named Rewards/R6001. A tag may be listed twice on purpose.
    Ptr<RewardShip> Reward(std::vector<TagConfigLink> tags) {
        const Ptr<RewardShip> reward = ResourceSystem::Create<RewardShip>(Args("Rewards/R{0}", ++_rewards), _rewards);
        reward->Tags = std::move(tags);
        return reward;
    }

    // Two counters of one tag come from two separate calls here, so a clash between them is
    // decided by the tag and not by a shared config.
    Ptr<RewardCounterEffectConfig> Counter(const Ptr<TagConfig>& tag) {
        const Ptr<RewardCounterEffectConfig> config = Record<RewardCounterEffectConfig>();
        config->RewardTag = tag;
        return config;
    }

    Ptr<GameplayData> Data = Make<GameplayData>(1);
    Ptr<TagConfig> Boxes = ResourceSystem::Create<TagConfig>("Tags/Boxes", 4001);
    Ptr<TagConfig> Keys = ResourceSystem::Create<TagConfig>("Tags/Keys", 4002);

private:
    uint32_t _rewards = 6000;
};

TEST_F(RewardEffectsTest, ACounterFollowsTheRewardsOfItsTagAndOnlyTheFirstInAHolderLives) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    // The last argument lets the holder remove the effect by itself once it is inactive, which the
    // empty list after two steps relies on.
    const Ptr<IEffect> none = ship.Effects->Add(Counter(Boxes), SlotKind::None, true);
    EXPECT_FALSE(none->AsLimited()->Active()) << "nothing collected yet";
    Steps(2);
    EXPECT_TRUE(ship.Effects->Effects().empty()) << "and so it goes away";

    // One reward arrives through an effect and two directly through Gameplay, and all three land
    // in the same total. Two of the three carry Boxes.
    const Ptr<AddRewardEffectConfig> collect = Record<AddRewardEffectConfig>(EffectType::Instant);
    collect->Reward = Reward({Boxes, Boxes});
    ship.Effects->Add(collect, SlotKind::None, true);
    Gameplay->AddReward(Reward({Keys}));
    Gameplay->AddReward(Reward({Boxes}));
    EXPECT_EQ(Gameplay->GetTotalRewardCount(), 3);
    // The counter is added after those rewards, so its 2 comes from what was already collected;
    // the next AddReward shows that it also follows later ones.
    const Ptr<IEffect> counter = ship.Effects->Add(Counter(Boxes), SlotKind::None, true);
    auto* boxes = dynamic_cast<RewardCounterEffect*>(counter.Get());
    EXPECT_EQ(boxes->RewardsCount, 2) << "a reward with the tag twice counts once";
    Gameplay->AddReward(Reward({Boxes}));
    EXPECT_EQ(boxes->RewardsCount, 3);

    const Ptr<IEffect> second = ship.Effects->Add(Counter(Boxes), SlotKind::None, true);
    const Ptr<IEffect> keys = ship.Effects->Add(Counter(Keys), SlotKind::None, true);
    EXPECT_FALSE(second->AsLimited()->Active()) << "a second counter of the tag";
    EXPECT_TRUE(keys->AsLimited()->Active());
    EXPECT_EQ(dynamic_cast<RewardCounterEffect*>(keys.Get())->RewardsCount, 1);
    Steps(2);
    // The two left are the first Boxes counter and the Keys counter; the inactive second one has
    // been removed.
    EXPECT_EQ(ship.Effects->Effects().size(), 2u);

    ship.Effects->Remove(counter);
    ship.Effects->Remove(keys);
    // No counter may leave its listener behind, and that includes the second one, which was never
    // active.
    EXPECT_FALSE(Gameplay->RewardsChangeEvent.HasListeners());
}

TEST_F(RewardEffectsTest, ABonusThatStartsWithACounterIsABox) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    Gameplay->AddReward(Reward({Boxes}));
    const Ptr<EffectConfig> counter = Counter(Boxes);
    const Ptr<EffectConfig> other = Record<SetCollectableGreedEffectConfig>();
    // Both bonuses hold the same two effects, so only their order can make the difference.
    const Ref<IBonusData> box = ship.Bonuses->Add(Bonus({counter, other}), SlotKind::None);
    const Ref<IBonusData> plain = ship.Bonuses->Add(Bonus({other, counter}), SlotKind::None);
    ASSERT_TRUE(box && plain);
    EXPECT_TRUE(box->IsBox());
    EXPECT_FALSE(plain->IsBox()) << "only a counter that comes first";
}

TEST_F(RewardEffectsTest, TheLargestGreedRulesAndAnInstantOneStays) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const auto greed = [&](float value, EffectType type) {
        const Ptr<SetCollectableGreedEffectConfig> config = Record<SetCollectableGreedEffectConfig>(type);
        config->Value = value;
        // Only the instant kind is left to automatic removal; the persistent ones stay until the
        // test removes them.
        return ship.Effects->Add(config, SlotKind::None, type == EffectType::Instant);
    };
    const Ptr<IEffect> high = greed(3, EffectType::Persistent);
    const Ptr<IEffect> low = greed(2, EffectType::Persistent);
    EXPECT_FLOAT_EQ(Data->CollectableGreed.Value(), 3);
    // The 2 was held beneath the 3 all along and takes over when the 3 goes, so every entry has to
    // be kept, not just the largest.
    ship.Effects->Remove(high);
    EXPECT_FLOAT_EQ(Data->CollectableGreed.Value(), 2);
    greed(0.5f, EffectType::Instant);
    // The steps let the instant effect leave first. Its 0.5 is hidden under the 2 until the low
    // effect goes as well.
    Steps(2);
    ship.Effects->Remove(low);
    EXPECT_FLOAT_EQ(Data->CollectableGreed.Value(), 0.5f) << "the instant entry outlives its effect";
}

TEST_F(RewardEffectsTest, ADropNeedsAMakerAndFallsWithinItsRingAroundTheHolder) {
    const Holders ship = SpawnHolders({.At = {40, 60}, .Layer = BodyLayer::LocalPlayer});
    const Ptr<MakeCollectablesEffectConfig> drop = Record<MakeCollectablesEffectConfig>(EffectType::Instant);
    drop->MinRadius = 1;
    drop->MaxRadius = 3;
    drop->Reason = CollectableReason::Death;
    // No maker is set yet, so this add must pass without a drop. The same config gets its maker
    // afterwards.
    ship.Effects->Add(drop, SlotKind::None, true);
    EXPECT_EQ(StandIns->Drops, 0);
    drop->Maker = ResourceSystem::Create<CollectableMaker>("Loot/Crate", 6500);
    // Offsets are measured from the ship's position projected at depth 0, and each drop has to lie
    // in that same plane.
    const Vector3 centre = MathUtils::ProjectToCamera(ship.Object.Node->Position(), 0);
    // Both start at the opposite edge of the ring, so any drop outside it shows: one at 0.5 pulls
    // nearest to 0.5 and one at 3.5 pushes farthest to 3.5, and either fails below.
    float nearest = 3;
    float farthest = 1;
    for (int i = 0; i < 40; ++i) {
        ship.Effects->Add(drop, SlotKind::None, true);
        const Vector3 offset = StandIns->LastDrop - centre;
        EXPECT_FLOAT_EQ(offset.z, 0);
        nearest = std::min(nearest, offset.Length());
        farthest = std::max(farthest, offset.Length());
    }
    EXPECT_EQ(StandIns->Drops, 40);
    EXPECT_EQ(StandIns->LastReason, CollectableReason::Death);
    EXPECT_GE(nearest, 1 - 1e-4f);
    EXPECT_LE(farthest, 3 + 1e-4f);
    // The ring is 2 wide, so 40 drops have to cover more than half of that; a fixed radius would
    // give 0.
    EXPECT_GT(farthest - nearest, 1) << "spread over the ring";

    drop->MinRadius = 0;
    drop->MaxRadius = 0;
    ship.Effects->Add(drop, SlotKind::None, true);
    EXPECT_EQ(StandIns->LastDrop, centre) << "no ring: on the holder's point";
}

TEST_F(RewardEffectsTest, AnEndEffectEndsARunningBattleOnce) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const auto end = [&](EndType type) {
        const Ptr<EndMissionEffectConfig> config = Record<EndMissionEffectConfig>(EffectType::Instant);
        config->EndMissionType = type;
        // The message is switched off, so the test looks at the battle state alone.
        config->ShowMessage = false;
        ship.Effects->Add(config, SlotKind::None, true);
    };
    end(EndType::Win);
    EXPECT_EQ(Data->State, GameplayState::None) << "no battle runs";
    // The state is set directly, so that the next end effect meets a running battle.
    Data->State = GameplayState::Started;
    end(EndType::Fail);
    EXPECT_EQ(Data->State, GameplayState::Failed);
    end(EndType::Win);
    EXPECT_EQ(Data->State, GameplayState::Failed) << "decided once";
}

} // namespace
} // namespace corvane
