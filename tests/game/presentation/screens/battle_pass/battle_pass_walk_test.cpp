/*
 * Runs BattlePassWalk over freshly built nodes and compares what it leaves in them, and the
 * next-level counter it returns, with worked tables. Apply changes the nodes in place: it sets
 * full prices, claims and each node's share of the score, and renumbers the premium nodes once a
 * cycle has been claimed. The nodes are therefore built anew for each walk and read only after
 * Apply.
 */
#include "game/presentation/screens/battle_pass/battle_pass_presenter.h"

#include <gtest/gtest.h>

// The numbers that the pass screen gives its nodes: the normal track once, then the premium cycle that follows the
// premium points claimed past it.

namespace corvane {
namespace {

// Makes one node per price, numbered upwards from `first`, with no rewards and an empty click
// callback, since the walk is checked on numbers and claims alone.
std::vector<Ptr<BattlePassNodePresenter>> NodesPriced(std::initializer_list<int32_t> prices, int32_t first) {
    std::vector<Ptr<BattlePassNodePresenter>> nodes;
    for (const int32_t price : prices)
        nodes.push_back(Make<BattlePassNodePresenter>(first++, price, std::vector<ConfigId<IRewardObject>>{},
                                                      std::vector<ConfigId<IRewardObject>>{}, std::set<uint32_t>{},
                                                      BattlePassNodePresenter::ClickCallback{}));
    return nodes;
}

// A snapshot of one node's visible values, so that whole tracks compare with == and a failed
// comparison prints readable text.
struct Shown {
    int32_t Point, FullPrice, CurrentScore;
    bool NormalCollected, PremiumCollected;

    bool operator==(const Shown&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << "point " << s.Point << ", full " << s.FullPrice << ", score " << s.CurrentScore
                   << (s.NormalCollected ? ", free claimed" : "") << (s.PremiumCollected ? ", premium claimed" : "");
    }
};

std::vector<Shown> ShownOf(const std::vector<Ptr<BattlePassNodePresenter>>& nodes) {
    std::vector<Shown> shown;
    for (const Ptr<BattlePassNodePresenter>& node : nodes)
        shown.push_back(
            {node->Point, node->FullPrice, node->CurrentScore, node->NormalCollected(), node->PremiumCollected()});
    return shown;
}

TEST(BattlePassWalk, PointsPricesAndTheCounterFollowTheScoreAndTheClaimedPoints) {
    struct Case {
        const char* name;
        // An initializer_list does not own its numbers. They live as long as the `cases` array
        // because it is initialized in place; a Case copied elsewhere would not keep them alive.
        std::initializer_list<int32_t> normal, premium;
        BattlePassWalk walk;
        BattlePassNextLevel next;
        std::vector<Shown> normalShown, premiumShown;
    };
    // A walk lists the score, the last score, the free and the premium points claimed, and the
    // ticket. Take score 275 with a normal track of 10 + 20 + 30 = 60 and a premium cycle of 50 +
    // 50. Five premium points claimed are the 3 normal ones and one whole cycle, so the shown
    // cycle starts at point 6 with the full price 60 + 100 + 50 = 210. Point 7 ends at 260, and
    // the counter shows the 15 beyond it out of 50.
    const Case cases[] = {
        {"nothing yet: 0 of the first price",
         {100, 100, 100},
         {50},
         {0, 0, 0, 0, false},
         {0, 100},
         {{1, 100, 0, false, false}, {2, 200, 0, false, false}, {3, 300, 0, false, false}},
         {{4, 350, 0, false, false}}},
        {"150, the sample's second point half full",
         {100, 100, 100},
         {50},
         {150, 0, 0, 0, false},
         {50, 100},
         {{1, 100, 100, false, false}, {2, 200, 50, false, false}, {3, 300, 0, false, false}},
         {{4, 350, 0, false, false}}},
        {"a score on a node's full price reaches it",
         {100, 100, 100},
         {50},
         {100, 0, 0, 0, false},
         {0, 100},
         {{1, 100, 100, false, false}, {2, 200, 0, false, false}, {3, 300, 0, false, false}},
         {{4, 350, 0, false, false}}},
        {"420 with the ticket, points 1 to 5 claimed: the next cycle",
         {100, 100, 100},
         {50},
         {420, 0, 3, 5, true},
         {20, 50},
         {{1, 100, 100, true, true}, {2, 200, 100, true, true}, {3, 300, 100, true, true}},
         {{6, 450, 20, false, false}}},
        {"the Part's own example",
         {10, 20, 30},
         {50, 50},
         {275, 0, 0, 5, true},
         {15, 50},
         {{1, 10, 10, false, true}, {2, 30, 20, false, true}, {3, 60, 30, false, true}},
         {{6, 210, 50, false, false}, {7, 260, 50, false, false}}},
        {"premium points within the normal track start right after it",
         {10, 20, 30},
         {50, 50},
         {70, 0, 2, 2, true},
         {10, 50},
         {{1, 10, 10, true, true}, {2, 30, 20, true, true}, {3, 60, 30, false, false}},
         {{4, 110, 10, false, false}, {5, 160, 0, false, false}}},
        {"no premium set",
         {10, 20},
         {},
         {25, 0, 1, 0, false},
         {15, 20},
         {{1, 10, 10, true, false}, {2, 30, 15, false, false}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto normal = NodesPriced(c.normal, 1);
        // Premium numbers start right after the normal track: with 3 normal nodes the first is 4,
        // and the walk moves it to 6 when points 1 to 5 are claimed.
        const auto premium = NodesPriced(c.premium, static_cast<int32_t>(c.normal.size()) + 1);
        EXPECT_EQ(c.walk.Apply(normal, premium), c.next);
        EXPECT_EQ(ShownOf(normal), c.normalShown);
        EXPECT_EQ(ShownOf(premium), c.premiumShown);
    }
}

TEST(BattlePassWalk, TheLastScoreIsShownWithinEachNode) {
    const auto normal = NodesPriced({100, 100, 100}, 1);
    const auto premium = NodesPriced({50}, 4);
    // The last score of 120 fills the first node's 100, leaving 20 for the second and 0 for the
    // third. The current 250 fills two nodes and leaves 50 in the third.
    BattlePassWalk{250, 120, 0, 0, false}.Apply(normal, premium);
    EXPECT_EQ(normal[0]->LastScore, 100);
    EXPECT_EQ(normal[1]->LastScore, 20);
    EXPECT_EQ(normal[2]->LastScore, 0);
    EXPECT_EQ(normal[2]->CurrentScore, 50);
}

} // namespace
} // namespace corvane
