/*
 * Checks which table rows a tournament rating shows, namely the top places joined with those
 * around the player, and how a range of reward places is written. The helpers turn indices into
 * places from 1 and build the expected lists.
 */
#include "game/presentation/screens/tournament/tournament_rating.h"

#include "game/presentation/screens/tournament/tournament_rewards.h"

#include <gtest/gtest.h>

#include <numeric>

namespace corvane {
namespace {

// Table places, from 1, of a cut.
std::vector<int32_t> Places(int32_t count, int32_t self, int32_t top = 3, int32_t offset = 2) {
    std::vector<int32_t> places;
    // Cut works with indices from 0, so a self of 0 becomes -1, a player who is not in the table.
    for (const int32_t index : TournamentRatingPresenter::Cut(count, self - 1, top, offset))
        places.push_back(index + 1);
    return places;
}

std::vector<int32_t> Range(int32_t from, int32_t to) {
    // Needs to >= from - 1; anything lower would wrap to a huge size.
    std::vector<int32_t> places(static_cast<size_t>(to - from + 1));
    std::iota(places.begin(), places.end(), from);
    return places;
}

std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TournamentRatingCut, ShowsTheTopAndThePlacesAroundThePlayerOnce) {
    struct Case {
        const char* What;
        int32_t Count;
        int32_t Self; // 0: not in the table.
        std::vector<int32_t> Shown;
    };
    // With top 3 and offset 2, place 10 of 20 gives 1-3 and 8-12. At place 5 the rows 3-7 overlap
    // the top, and 3 must appear once.
    const Case cases[] = {
        {"in the middle", 20, 10, Join(Range(1, 3), Range(8, 12))},
        {"second: the rows after the top reach two past the player", 20, 2, Range(1, 4)},
        {"fifth: no gap between the top and the player's rows", 20, 5, Range(1, 7)},
        {"last", 20, 20, Join(Range(1, 3), Range(18, 20))},
        {"a league smaller than the top", 2, 2, Range(1, 2)},
        {"not in the table", 20, 0, Range(1, 3)},
        {"a place that the table does not have", 20, 25, Range(1, 3)},
        {"an empty table", 0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Places(c.Count, c.Self), c.Shown) << c.What;
    // With both settings taken as 0, the player's own row remains.
    EXPECT_EQ(Places(20, 10, -1, -4), Range(10, 10)) << "negative settings count as none";
}

TEST(TournamentRewardLists, ARangeOfOnePlaceIsThatPlace) {
    EXPECT_EQ(TournamentRewardLists::RangeText(1, 1), "1");
    EXPECT_EQ(TournamentRewardLists::RangeText(4, 10), "4-10");
}

} // namespace
} // namespace corvane
