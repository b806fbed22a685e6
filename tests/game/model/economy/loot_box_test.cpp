/*
 * Checks LootBoxConfig::MultiOpenCount against a table of bonus and free-box counts, in which two
 * absent lists and two empty lists both have to give 0.
 */
#include "game/model/economy/chests/loot_box_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class T>
std::optional<std::vector<Ptr<T>>> WithCounts(std::optional<std::vector<int32_t>> counts) {
    // An absent list stays absent instead of becoming an empty one, so the table can cover both.
    if (!counts)
        return std::nullopt;
    std::vector<Ptr<T>> list;
    for (const int32_t count : *counts) {
        const auto entry = Make<T>();
        entry->Count = count;
        list.push_back(entry);
    }
    return list;
}

TEST(LootBox, OpensAsManyAtOnceAsTheSmallestCountOfItsBonusesAndFreeBoxes) {
    using Counts = std::optional<std::vector<int32_t>>;
    const struct {
        Counts Multi;
        Counts Free;
        int32_t Expected;
    } cases[] = {
        {std::nullopt, std::nullopt, 0},        {std::vector<int32_t>{}, std::vector<int32_t>{}, 0},
        {std::vector{10, 5}, std::nullopt, 5},  {std::vector{10, 5}, std::vector{3}, 3},
        {std::vector{4}, std::vector{7, 9}, 4}, {std::nullopt, std::vector{7, 9}, 7},
    };
    // With both lists present the smallest count of the two together wins: {10, 5} with {3} gives
    // 3, and {4} with {7, 9} gives 4.
    for (const auto& [multi, free, expected] : cases) {
        LootBoxConfig box;
        box.MultiOpenRewards = WithCounts<MultiOpenReward>(multi);
        box.FreeBoxRewards = WithCounts<FreeBoxReward>(free);
        EXPECT_EQ(box.MultiOpenCount(), expected);
    }
}

} // namespace
} // namespace corvane
