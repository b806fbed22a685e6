/*
 * Checks that a lookup by level takes the first entry whose inclusive range holds the level, and
 * gives nothing when no range fits or the match has no assets.
 */
#include "game/model/battle/controller/configs_by_level.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ConfigsByLevelLookup, TheFirstEntryWhoseRangeHoldsTheLevelWins) {
    const auto assets = [](uint32_t id) { return std::vector<ScriptableLink>{AssetId<Asset>(id)}; };
    ConfigsByLevel byLevel;
    EXPECT_FALSE(byLevel.Configs(1)) << "no entries";
    byLevel._items = {{{.MinLevel = 1, .MaxLevel = 5, .Configs = assets(1)},
                       {.MinLevel = 5, .MaxLevel = 9, .Configs = assets(2)},
                       {.MinLevel = 10, .MaxLevel = 10}}};
    // Level 5 lies in both 1 to 5 and 5 to 9, and the earlier entry answers with asset 1.
    for (const auto& [level, id] : {std::pair{1, 1u}, {5, 1u}, {6, 2u}, {9, 2u}}) {
        const std::vector<ScriptableLink>* found = byLevel.Configs(level);
        ASSERT_TRUE(found) << level;
        EXPECT_EQ(found->front().Id(), AssetId<Asset>(id)) << level;
    }
    EXPECT_FALSE(byLevel.Configs(0));
    EXPECT_FALSE(byLevel.Configs(10)) << "an entry without assets gives none";
}

} // namespace
} // namespace corvane
