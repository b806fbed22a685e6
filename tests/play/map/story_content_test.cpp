#include "base/files.h"
#include "base/text.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(StoryContent, EveryChapterOfTheStoryNeedsAScene) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    const std::string scenes = Files::ReadText(SourceRoot() / "assets/configs/scenes.yaml");
    content.Write("configs/scenes.yaml",
                  Text::Replace(scenes, "StoryChapter2: {Link: StoryChapter2, ModeConfig: Story, Chapter: 2}",
                                "StoryChapter2: {Link: StoryChapter2, ModeConfig: Story, Chapter: 3}"));
    const std::vector<std::string> errors = content.Compile().Errors;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the story 'Story' has no scene for its chapter 2"), std::string::npos) << errors[0];
}

} // namespace
} // namespace corvane
