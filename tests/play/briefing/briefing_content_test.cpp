/*
 * Copies the assets into a test content, empties one list in one config and checks that compiling
 * reports exactly that as its single error.
 */
#include "base/files.h"
#include "base/text.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(BriefingContent, RefusesAnEmptyListOfRewardSizes) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    const std::string file = "configs/UIPrefabConfig.yaml";
    const std::string text = Files::ReadText(SourceRoot() / "assets" / file);
    const size_t list = text.find("RewardSizes:");
    ASSERT_NE(list, std::string::npos);
    // Only the text before the key is kept, so everything after it in the file goes together with
    // the old list.
    content.Write(file, text.substr(0, list) + "RewardSizes: []\n");
    const std::vector<std::string> errors = content.Compile().Errors;
    ASSERT_EQ(errors.size(), 1u) << Text::Join(" | ", errors);
    EXPECT_NE(errors[0].find("RewardSizes needs at least one entry"), std::string::npos) << errors[0];
}

} // namespace
} // namespace corvane
