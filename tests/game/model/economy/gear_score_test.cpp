/*
 * Checks the two ways a PvPComplexity is reached: a carrier's from how many platforms it has at
 * each complexity, and a platform's from where a ratio falls among three thresholds.
 */
#include "game/model/economy/gear/gear_score_helper.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(GearScoreComplexity, ACarrierTakesTheCeilingOfItsPlatformsMeanAndAPlatformItsRatiosBand) {
    struct Counts {
        int32_t Easy, Normal, Hard, Nightmare;
        PvPComplexity Expected;
    };
    // Easy to Nightmare weigh 1 to 4, so one of each end sums to 5 over two platforms, and 2.5
    // goes up to 3, Hard. With no platforms there is no mean, and the answer is Easy.
    for (const Counts& c :
         {Counts{1, 0, 0, 1, PvPComplexity::Hard},                                              // 5 / 2 rounds up
          Counts{0, 4, 0, 0, PvPComplexity::Normal}, Counts{3, 1, 0, 0, PvPComplexity::Normal}, // 5 / 4
          Counts{4, 0, 0, 0, PvPComplexity::Easy}, Counts{0, 0, 0, 0, PvPComplexity::Easy}})
        EXPECT_EQ(GearScoreHelper::GetCarrierComplexity(c.Easy, c.Normal, c.Hard, c.Nightmare), c.Expected)
            << c.Easy << " " << c.Normal << " " << c.Hard << " " << c.Nightmare;

    const PlatformNormalComplexityInfo band{.NormalStart = 0.8f, .HardStart = 1.2f, .NightmareStart = 1.6f};
    // A threshold belongs to the band it starts: 0.8 is already Normal. The top band has no upper
    // end.
    for (const auto& [ratio, expected] : {std::pair{0.79f, PvPComplexity::Easy},
                                          {0.8f, PvPComplexity::Normal},
                                          {1.2f, PvPComplexity::Hard},
                                          {1.6f, PvPComplexity::Nightmare},
                                          {3.4e38f, PvPComplexity::Nightmare}})
        EXPECT_EQ(band.GetComplexity(ratio), expected) << ratio;
}

} // namespace
} // namespace corvane
