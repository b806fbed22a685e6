#include "game/presentation/screens/briefing/briefing_window.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

RewardSizeData Cell(float size, float spacing) {
    RewardSizeData data;
    data.Size = {size, size};
    data.Spacing = {spacing, spacing};
    return data;
}

// Large to small, as the sample game lists them.
const std::vector<std::optional<RewardSizeData>> Sizes = {Cell(115, 12), Cell(85, 8), Cell(60, 4)};

TEST(RewardSizeData, TakesTheFirstLayoutWhoseRowFitsStrictlyInside) {
    struct Case {
        int count;
        float width;
        std::optional<float> maxWidth;
        std::optional<float> chosen; // The cell width, none when nothing fits.
    };
    const Case cases[] = {
        {1, 116, std::nullopt, 115},
        {1, 115, std::nullopt, 85}, // Equal is not inside.
        {4, 4 * 115 + 3 * 12 + 1, std::nullopt, 115},
        {4, 4 * 115 + 3 * 12, std::nullopt, 85}, // One row of four large cells just misses.
        {6, 6 * 60 + 5 * 4, std::nullopt, std::nullopt},
        {2, 1000, 90.0f, 85},      // The large cell is wider than allowed.
        {0, 1, std::nullopt, 115}, // No reward: any width holds the empty row.
    };
    for (const Case& c : cases) {
        const std::optional<RewardSizeData> found = GetRewardSizeData(Sizes, c.count, c.width, c.maxWidth);
        ASSERT_EQ(found.has_value(), c.chosen.has_value()) << c.count << " in " << c.width;
        if (found)
            EXPECT_EQ(found->Size.x, *c.chosen) << c.count << " in " << c.width;
    }
}

TEST(RewardSizeData, SkipsEntriesThatAreMissing) {
    const std::vector<std::optional<RewardSizeData>> sizes = {std::nullopt, Cell(60, 4)};
    const std::optional<RewardSizeData> found = GetRewardSizeData(sizes, 2, 200, std::nullopt);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Size.x, 60);
    EXPECT_FALSE(GetRewardSizeData({}, 1, 1000, std::nullopt));
}

} // namespace
} // namespace corvane
