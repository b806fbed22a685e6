/*
 * Checks helpers for text, paths, Unix time and splines at their edges: empty parts, the lowest
 * integer, characters of several bytes, negative times and points outside a curve. Each call
 * stands alone, with its expected value written out.
 */
#include "game/ground/foundation/utils/cubic_spline.h"
#include "game/ground/foundation/utils/io_utils.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/foundation/utils/time_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(StringUtils, JoinsAndGroups) {
    // A separator is written only once there is text before it, so the leading empty part vanishes
    // while the one in the middle leaves two commas.
    EXPECT_EQ(StringUtils::Join(",", std::array{"", "a", "", "b"}), "a,,b");
    EXPECT_EQ(StringUtils::Join(",", std::optional<std::vector<int>>(), "none"), "none");
    EXPECT_EQ(StringUtils::Int2StrSpaced(-1234567), "-1\u00A0234\u00A0567");
    // Sizes are cut toward zero: 1048575 bytes are just short of 1024 KiB and show as 1023.
    // INT64_MIN has no positive counterpart in its type, so it cannot simply be negated; 2^63 /
    // 2^40 gives 8388608.
    const std::pair<int64_t, const char*> sizes[] = {
        {1023, "1023 B"}, {-2048, "-2 KiB"}, {1048575, "1023 KiB"}, {INT64_MIN, "-8388608 TiB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(StringUtils::BytesToString(bytes), text);
}

TEST(StringUtils, CleansNicknamesOfEveryScript) {
    // The pattern lists the characters to keep, as between the brackets of a regular expression.
    // Spaces at the ends go even when spaces are allowed, and line breaks go despite \s. The two
    // emoji differ only in their last UTF-8 byte, so matching has to work on whole characters. A
    // reversed range or an empty pattern keeps nothing.
    const std::array<const char*, 3> cases[] = {{" Ас_7 飛行士🚀<b> ", "\\w ", "Ас_7 飛行士b"},
                                                {"a\r\nb c", "\\w\\s", "ab c"},
                                                {"a.b@c-d!", "\\w\\.@-", "a.b@c-d"},
                                                {"[a&b]+", "a-z[\\]&&", "[a&b]"},
                                                {"🚀🚁", "🚀", "🚀"},
                                                {"abc", "z-a", ""},
                                                {"abc", "", ""}};
    for (const auto& [input, pattern, cleaned] : cases)
        EXPECT_EQ(StringUtils::CleanInvalidChars(input, pattern), cleaned) << pattern;
}

TEST(IOUtils, CombinesWithSingleSlashes) {
    EXPECT_EQ(IOUtils::CombinePath("/a/", "", "  ", std::string("/b\\c//d/")), "/a/b/c/d");
    EXPECT_EQ(IOUtils::CombinePath("/"), "");
    EXPECT_EQ(IOUtils::CombinePath(), "");
}

TEST(TimeUtils, UnixTimeIsCutTowardZero) {
    EXPECT_EQ(TimeUtils::FromUnixTime(1700000000).ToIsoString(), "2023-11-14T22:13:20");
    // Half a second before the epoch gives 0, where rounding down would give -1.
    EXPECT_EQ(TimeUtils::ToUnixTime(TimeUtils::Epoch.AddSeconds(-0.5)), 0);
    EXPECT_EQ(TimeUtils::ToUnixTime(TimeUtils::Epoch.AddSeconds(-1)), -1);
    EXPECT_THROW(TimeUtils::FromUnixTime(-1), ArgumentError);
}

TEST(CubicSpline, PassesThroughItsKnots) {
    using Floats = std::vector<float>;
    const auto near = [](Floats values) { return testing::Pointwise(testing::FloatNear(1e-4f), values); };
    // Without end slopes the curve has no curvature at its ends. The first piece is 1.5x - 0.5x^3,
    // which gives 0.75 - 0.0625 = 0.6875 at 0.5.
    const CubicSpline arch(Floats{0, 1, 2}, Floats{0, 1, 0});
    EXPECT_THAT(arch.Eval(Floats{0, 0.5, 1, 1.5, 2}), near({0, 0.6875, 1, 0.6875, 0}));
    // With its true end slopes a cubic is matched exactly, also past the last knot.
    const CubicSpline cube(Floats{0, 1, 3}, Floats{0, 1, 27}, 0, 27);
    EXPECT_THAT(cube.Eval(Floats{0.5, 2, 4}), near({0.125, 8, 64}));

    // Points must be in ascending order, and none may lie before the first knot.
    EXPECT_THROW(arch.Eval(Floats{1.5, 0.5}), ArgumentError);
    EXPECT_THROW(arch.Eval(Floats{-1}), ArgumentError);
    EXPECT_THROW(CubicSpline().Eval(Floats{0}), StateError);
    EXPECT_THROW(CubicSpline(Floats{0, 1}, Floats{0, 1}, INFINITY), ArgumentError);
}

} // namespace
} // namespace corvane
