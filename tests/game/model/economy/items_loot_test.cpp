#include "base/math/random.h"
#include "game/model/economy/rewards/reward_kinds.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A table's draw from its seed leaves the thread's current source where it was: a battle that asks for one draws on
// as if it had not.
TEST(ItemsLoot, ASeededDrawRepeatsAndLeavesTheCurrentSourceAlone) {
    RewardItemsLoot loot;
    loot.Items.emplace();
    for (const float weight : {1.f, 2.f, 3.f}) {
        const auto item = Make<ItemsLootItem>();
        item->Weight = weight;
        loot.Items->push_back(item);
    }
    const ScopedRandom battle(7);
    Random untouched(0);
    untouched = Random::Current();
    const Ptr<ItemsLootItem> first = loot.GetReward(12345);
    ASSERT_TRUE(first);
    EXPECT_EQ(loot.GetReward(12345), first) << "the same seed, the same entry";
    EXPECT_EQ(Random::Current().NextUInt64(), untouched.NextUInt64());
}

} // namespace
} // namespace corvane
