/*
 * Checks how ParallaxConfig finds the depth offset of a sorting layer, with the caller's value as
 * the fallback, and that a config survives being written and read back by RoundTrip.
 */
#include "game/ground/engine_utils/camera/parallax_config.h"

#include "game/model/mechanics/balance_configs.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using ParallaxConfigTest = BalanceConfigs;

TEST_F(ParallaxConfigTest, TheFirstEntryOfASortingLayerGivesItsOffset) {
    ParallaxConfig config;
    EXPECT_EQ(config.GetZOffset(3, 1.5f), 1.5f) << "no layers at all";
    config.Layers = {
        {.SortingLayer = 3, .ZOffset = 4}, {.SortingLayer = -2, .ZOffset = 7}, {.SortingLayer = 3, .ZOffset = 9}};
    // Layer 3 is listed twice; the earlier entry wins, so 4 and not 9.
    EXPECT_EQ(config.GetZOffset(3, 1.5f), 4);
    EXPECT_EQ(config.GetZOffset(-2, 1.5f), 7);
    EXPECT_EQ(config.GetZOffset(0, 1.5f), 1.5f);
}

TEST_F(ParallaxConfigTest, NoLayersAndEmptyLayersReadBackAsTheyWere) {
    ParallaxConfig none;
    none.UpdateType = ParallaxUpdateType::SmoothDamp;
    none.SmoothDumpTime = 0.5f;
    const Ptr<ParallaxConfig> read = RoundTrip(none);
    EXPECT_FALSE(read->Layers.has_value());
    EXPECT_EQ(read->UpdateType, ParallaxUpdateType::SmoothDamp);
    EXPECT_EQ(read->SmoothDumpTime, 0.5f);

    ParallaxConfig empty;
    // A list that is there but empty has to stay apart from no list at all, so reading back must
    // keep the optional engaged.
    empty.Layers.emplace();
    ASSERT_TRUE(RoundTrip(empty)->Layers.has_value());
    EXPECT_TRUE(RoundTrip(empty)->Layers->empty());

    ParallaxConfig two;
    two.Layers = {{.SortingLayer = -3, .ZOffset = 30}, {.SortingLayer = -2, .ZOffset = 2}};
    EXPECT_EQ(RoundTrip(two)->GetZOffset(-3, 0), 30);
}

} // namespace
} // namespace corvane
