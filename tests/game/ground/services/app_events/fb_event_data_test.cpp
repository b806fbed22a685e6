/*
 * Clones event data with and without parameters and checks that the copy keeps the values, while a
 * missing parameter list becomes an empty one in the copy only.
 */
#include "game/ground/services/app_events/fb_event_data.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(FbEventData, ACloneCarriesTheParametersAndAnEmptyArrayWhereTheOriginalHasNone) {
    const FbEventData bare{.Enabled = true, .CustomEventName = "bare", .SetValueToSum = true, .ValueToSum = 2.5};
    const FbEventData copy = bare.Clone();
    // ASSERT ends the test here if the optional is unset, since the next line dereferences it.
    ASSERT_TRUE(copy.Parameters);
    EXPECT_TRUE(copy.Parameters->empty());
    EXPECT_FALSE(bare.Parameters) << "the original is left as it is";
    EXPECT_TRUE(copy.Enabled && copy.SetValueToSum);
    EXPECT_EQ(copy.CustomEventName, "bare");
    EXPECT_EQ(copy.ValueToSum, 2.5);

    const FbEventData full{
        .EventName = FbEventName::EVENT_NAME_ACHIEVED_LEVEL,
        .Parameters = std::vector<FbEventParameter>{
            {.Name = FbParameterName::EVENT_PARAM_LEVEL, .Type = FbParameterType::String, .StringValue = "7"}}};
    const FbEventData fullCopy = full.Clone();
    // The size is asserted first because front() on an empty vector is undefined.
    ASSERT_EQ(fullCopy.Parameters->size(), 1u);
    EXPECT_EQ(fullCopy.EventName, FbEventName::EVENT_NAME_ACHIEVED_LEVEL);
    EXPECT_EQ(fullCopy.Parameters->front().StringValue, "7");
}

} // namespace
} // namespace corvane
