/*
 * Boots a client and checks that links held by the test config load records with the expected
 * short names. It covers single links, a list of links and a collection nested in a list, then a
 * list that has to stay unset.
 */
#include "game/autotest/test_config.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The sample game's test records name what its content has.
TEST(TestConfigContent, NamesTheSampleRecords) {
    ClientDriver client;
    client.Boot();
    const Ptr<TestConfig>& config = TestConfig::Instance();
    ASSERT_NE(config->BossTag.Load(), nullptr);
    EXPECT_EQ(config->BossTag.Load()->ShortName(), "Boss");
    ASSERT_NE(config->DailyAdCooldownLimitConfig.Load(), nullptr);
    EXPECT_EQ(config->DailyAdCooldownLimitConfig.Load()->ShortName(), "RewardedVideos");
    // The list may be missing, so its presence is asserted before the arrow goes through it, and
    // its size before the second entry is read. A failed assert ends the test there.
    ASSERT_TRUE(config->IgnoredShips);
    ASSERT_EQ(config->IgnoredShips->size(), 2u);
    EXPECT_EQ(config->IgnoredShips->at(1).Load()->ShortName(), "Vanta");
    ASSERT_TRUE(config->Collections);
    ASSERT_EQ(config->Collections->size(), 1u);
    const Ptr<ShopItemCollection>& packs = config->Collections->front();
    ASSERT_TRUE(packs && packs->Items);
    ASSERT_EQ(packs->Items->size(), 2u);
    EXPECT_EQ(packs->Items->at(0).Load()->ShortName(), "CrystalPackSmall");
    EXPECT_FALSE(config->IgnoredMates) << "what the file leaves out stays missing";
}

} // namespace
} // namespace corvane
