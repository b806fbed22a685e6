/*
 * Checks the strip of rewards that a carousel shows for a loot. The tests build a loot from
 * letters and weights, let CarouselRewardPresenter turn it into slot data and read that back as a
 * string such as ABABB, so order and counts are compared in one go. The letters are looked up
 * among the loaded reward configs, so the client has to boot before a loot is built.
 */
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_window.h"
#include "local_server/core/folder_configs.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// A for coins, B for crystals, C for energy.
IRewardObjectLinkSafe Reward(char name) {
    const std::string_view wanted = name == 'A' ? "CoinPouch" : name == 'B' ? "CrystalHandful" : "EnergyBoost";
    for (const Ptr<IRewardObject>& config : ConfigsIn<IRewardObject>("rewards"))
        if (config->ShortName() == wanted)
            return IRewardObjectLinkSafe(ConfigId<IRewardObject>(config));
    // ADD_FAILURE does not stop the test: a missing config is reported by its name, and the empty
    // link below still goes into the loot.
    ADD_FAILURE() << "No reward " << wanted;
    return {};
}

struct Item {
    char Name;
    float Weight;
    bool Holds = true;
};

Ptr<RewardLoot> Loot(std::initializer_list<Item> items) {
    const auto loot = Make<RewardLoot>();
    for (const Item& item : items) {
        LootItem entry{.RewardObject = Reward(item.Name), .ChanceOrWeight = item.Weight};
        // An item that holds gets no condition at all. One that does not gets a condition forced
        // to false, so no game state decides the result.
        if (!item.Holds) {
            entry.Condition = Make<Condition>();
            entry.Condition->ForceResultValue = false;
        }
        loot->Items.push_back(std::move(entry));
    }
    return loot;
}

std::string Names(const std::vector<RewardSlotData>& strip) {
    std::string names;
    for (const RewardSlotData& entry : strip) {
        const std::string name = entry.Data.As<ConfigBase>()->ShortName();
        // Whatever is neither A nor B reads as C, so an unexpected reward shows as a stray C in
        // the compared string.
        names += name == "CoinPouch" ? 'A' : name == "CrystalHandful" ? 'B' : 'C';
    }
    return names;
}

class CarouselStrip : public testing::Test {
protected:
    CarouselStrip() { client.Boot(); }

    ClientDriver client;
};

// For 30 and 45 the shared unit is 15, so the counts are 2 and 3 and the passes AB, AB, B give
// ABABB. The A entries of 30 and 15 count as one of 45, the same as B, hence AB.
TEST_F(CarouselStrip, RewardsComeAsOftenAsTheirWeightsShareAUnitInInterleavedPasses) {
    // An initializer_list does not own its elements. They live as long as this array because it is
    // brace-initialised in place.
    const struct {
        std::initializer_list<Item> Items;
        std::string Strip;
    } cases[] = {
        {{{'A', 0.25f}, {'B', 0.5f}}, "ABB"},
        {{{'A', 30}, {'B', 45}}, "ABABB"},
        // 12.5 is 12, the even neighbour, and 37.5 is 38: a unit of 2.
        {{{'A', 0.125f}, {'B', 0.375f}},
         "AB"
         "AB"
         "AB"
         "AB"
         "AB"
         "AB" +
             std::string(13, 'B')},
        {{{'C', 7}}, "C"},
        {{{'A', 30}, {'B', 45}, {'A', 15}}, "AB"},
        {{{'A', 30, false}, {'B', 45}}, "B"},
        {{{'A', 30, false}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(CarouselRewardPresenter({}, *Loot(c.Items)).FakeRewards()), c.Strip);
}

TEST_F(CarouselStrip, FractionalWeightsStopAtATenthInsteadOfAnEndlessStrip) {
    // With a unit of 0.1 the counts are 15 and 20, together 35. The exact common unit, 0.5, would
    // give 3 and 4, a strip of only 7.
    const std::string strip = Names(CarouselRewardPresenter({}, *Loot({{'A', 1.5f}, {'B', 2}})).FakeRewards());
    EXPECT_EQ(strip.size(), 35u);
    EXPECT_EQ(std::ranges::count(strip, 'A'), 15);
    EXPECT_TRUE(strip.starts_with("ABAB")) << strip;
    EXPECT_FLOAT_EQ(RollStrip::Divisor(30, 45), 15);
    EXPECT_FLOAT_EQ(RollStrip::Divisor(0, 45), 45);
    EXPECT_FLOAT_EQ(RollStrip::Divisor(1, 45), 1);
}

TEST_F(CarouselStrip, ASortedLootKeepsItsOrderWithoutTheItemsThatDoNotHold) {
    // Without A, the weights 45 and 10 share a unit of 5: nine B and two C, dealt as BC, BC and
    // then seven B.
    const Ptr<RewardLoot> loot = Loot({{'A', 30, false}, {'B', 45}, {'C', 10}});
    loot->UseSortedRewards = true;
    loot->SortedRewards = std::vector<IRewardObjectLinkSafe>{};
    EXPECT_EQ(Names(CarouselRewardPresenter({}, *loot).FakeRewards()), "BCBC" + std::string(7, 'B'))
        << "an empty sorted list is generated";
    // A filled list sets order and repeats by itself and the weights play no part: B, A, C, B
    // loses the A that does not hold.
    loot->SortedRewards = std::vector{Reward('B'), Reward('A'), Reward('C'), Reward('B')};
    EXPECT_EQ(Names(CarouselRewardPresenter({}, *loot).FakeRewards()), "BCB");
}

} // namespace
} // namespace corvane
