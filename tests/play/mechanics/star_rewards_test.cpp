#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The sample's reward for the first chapter, as a slot shows it: a tap opens the small info popup.
TEST(StarRewards, TheSampleRewardOfAChapterDescribesItselfToASlot) {
    ClientDriver client;
    client.Boot();
    const Ptr<MechanicConfig>& config = MechanicConfig::Instance();
    const Ptr<StarRewardConfig> reward = config->GetStarReward(1);
    ASSERT_TRUE(reward);
    const Ptr<UnislotData> slot = reward->GetSlotData();
    EXPECT_TRUE(slot->Icon().Valid());
    EXPECT_EQ(slot->Icon(), reward->Icon.Id());
    EXPECT_EQ(slot->Rank, Rank::B);
    EXPECT_EQ(slot->Title, "star_reward_chapter1");
    EXPECT_TRUE(slot->IsGainedItem);
    EXPECT_EQ(slot->Count, 0);
    EXPECT_EQ(slot->Level(), 0);
    EXPECT_EQ(slot->InfoPrefab, UIPrefabConfig::Instance()->PopupSmallInfo);
    EXPECT_FALSE(config->GetStarReward(2));
    ASSERT_TRUE(config->EmptyCarouselReward);
    EXPECT_EQ(config->EmptyCarouselReward->Title, "star_reward_empty");
}

} // namespace
} // namespace corvane
