#include "base/fields/type_of.h"
#include "base/math/random.h"
#include "base/stream/network_stream.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/model/mechanics/mechanic_config.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

Ptr<corvane::Condition> Fixed(bool value) {
    const Ptr<corvane::Condition> condition = Make<corvane::Condition>();
    condition->ForceResult = true;
    condition->ForceResultValue = value;
    return condition;
}

template <class T>
Bytes Written(const T& value) {
    NetworkStream stream;
    WriteValue(stream, TypeOf<T>(), &value);
    return stream.ToArray();
}

// The flag says false and the tips follow at once; the group reads back with no condition and always passes.
TEST(TipValues, AGroupWithoutConditionHasOnlyAFalseFlagBeforeItsTips) {
    const TipValues tips{.Values = std::vector<std::string>{"a", "bc"}};
    const Bytes bytes = Written(tips);
    NetworkStream expected;
    expected.WriteBool(false);
    expected.WriteCount(2);
    expected.WriteString("a");
    expected.WriteString("bc");
    EXPECT_EQ(bytes, expected.ToArray());

    TipValues read;
    NetworkStream in(bytes);
    ReadValue(in, TypeOf<TipValues>(), &read);
    EXPECT_FALSE(read.Condition);
    EXPECT_EQ(read.Values, tips.Values);
    EXPECT_TRUE(read.CanShow());

    TipValues guarded{.Condition = Fixed(true), .Values = std::vector<std::string>{"x"}};
    TipValues back;
    NetworkStream again(Written(guarded));
    ReadValue(again, TypeOf<TipValues>(), &back);
    ASSERT_TRUE(back.Condition);
    EXPECT_TRUE(back.CanShow());
}

// Only groups whose condition holds are drawn from, each group with the same chance whatever its size.
TEST(TipValues, PicksAPassingGroupThenOneOfItsTips) {
    const std::vector<TipValues> tips = {
        {.Condition = Fixed(false), .Values = std::vector<std::string>{"hidden"}},
        {.Values = std::vector<std::string>{"one"}},
        {.Condition = Fixed(true), .Values = std::vector<std::string>{"two", "three", "four", "five"}},
    };
    Random random(11);
    std::multiset<std::string> seen;
    for (int i = 0; i < 4000; ++i)
        seen.insert(TipValues::Pick(tips, random));
    EXPECT_EQ(seen.count("hidden"), 0u);
    EXPECT_NEAR(static_cast<double>(seen.count("one")), 2000, 150);
    EXPECT_NEAR(static_cast<double>(seen.count("four")), 500, 100);

    EXPECT_EQ(TipValues::Pick(
                  std::vector<TipValues>{{.Condition = Fixed(false), .Values = std::vector<std::string>{"x"}}}, random),
              "");
    EXPECT_EQ(TipValues::Pick(std::vector<TipValues>{{}}, random), "");
}

// A chapter without a reward has no slot, and of two for one chapter the first counts.
TEST(StarRewardConfig, TheFirstOfAChapterWins) {
    const Ptr<StarRewardConfig> first = Make<StarRewardConfig>();
    first->Chapter = 2;
    const Ptr<StarRewardConfig> second = Make<StarRewardConfig>();
    second->Chapter = 2;
    MechanicConfig config;
    config.StarRewards = {nullptr, first, second};
    EXPECT_EQ(config.GetStarReward(2), first);
    EXPECT_EQ(config.GetStarReward(3), nullptr);
}

} // namespace
} // namespace corvane
