/*
 * Checks two pure calculations of the patrol screen: the key count, which adds the free keys still
 * to come to those held, and the colour chosen for a percentage. A stub limit supplies the free
 * keys, and neither test builds a screen.
 */
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/presentation/screens/patrol/patrol_map.h"
#include "game/presentation/screens/patrol/patrol_window.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// A free-key limit with so much of it still to be had.
class FreeKeys final : public ILimitData {
public:
    explicit FreeKeys(int32_t clearLeft) : _clearLeft(clearLeft) {}

    Ptr<LimitConfig> Config() const override { return nullptr; }
    bool Available() const override { return _clearLeft > 0; }
    int32_t Max() const override { return 0; }
    int32_t Value() const override { return 0; }
    // Both remaining amounts give the same number, so the test does not depend on which of them is
    // read.
    int32_t ValueLeft() const override { return _clearLeft; }
    int32_t ValueClearLeft() const override { return _clearLeft; }
    DateTime ExpireDate() const override { return DateTime::MinValue; }

private:
    int32_t _clearLeft;
};

TEST(PatrolKeyCount, AddsTheFreeKeysStillToComeAndStopsAtTheLargestCount) {
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t Held;
        std::optional<int32_t> FreeLeft;
        int32_t Shown;
    };
    // No limit at all and a limit with 0 left both show the held keys alone. The last case would
    // overflow if simply added, and must stay at the largest value.
    for (const Case& c : {Case{0, 3, 3}, Case{5, 2, 7}, Case{4, std::nullopt, 4}, Case{2, 0, 2},
                          Case{7, LimitConfig::Unlimited, largest}, Case{largest, 1, largest}}) {
        const std::optional<FreeKeys> free = c.FreeLeft ? std::optional<FreeKeys>(*c.FreeLeft) : std::nullopt;
        EXPECT_EQ(PatrolKeyCount(c.Held, free ? &*free : nullptr), c.Shown)
            << c.Held << " held, " << c.FreeLeft.value_or(-1) << " free";
    }
}

TEST(PatrolNodeTop, TheShareBeatenTakesTheColourOfItsBand) {
    // Each band is tested at its edges, such as 10 and 11. A share above 100 stays in the last
    // band.
    const std::pair<int32_t, const char*> bands[] = {{1, "47D023"},  {10, "47D023"}, {11, "FFE800"}, {20, "FFE800"},
                                                     {21, "FFA800"}, {40, "FFA800"}, {41, "ED4226"}, {400, "ED4226"}};
    for (const auto& [percent, colour] : bands)
        EXPECT_EQ(PatrolNode::TopColor(percent), colour) << percent;
}

} // namespace
} // namespace corvane
