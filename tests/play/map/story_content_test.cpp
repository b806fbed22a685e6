#include "base/files.h"
#include "base/text.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The sample game with one text of one file replaced, and what the compiler says of it.
std::vector<std::string> CompileWith(const std::string& file, std::string_view from, std::string_view to) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    const std::string text = Files::ReadText(SourceRoot() / "assets" / file);
    EXPECT_TRUE(Text::Contains(text, from)) << file;
    content.Write(file, Text::Replace(text, from, to));
    return content.Compile().Errors;
}

TEST(StoryContent, RefusesAChapterWithoutASceneAndANodeWithoutItsPointOrSpace) {
    struct Case {
        std::string File, From, To, Error;
    };
    const std::vector<Case> cases = {
        {"configs/scenes.yaml", "ModeConfig: Story, Chapter: 2}", "ModeConfig: Story, Chapter: 3}",
         "the story 'Story' has no scene for its chapter 2"},
        {"resources/Scenes/StoryChapter2.scene.yaml", "with: {number: 12,", "with: {number: 99,",
         "the map node 'Point12' stands for point 99, which the mode 'Story' lacks"},
        // A camera space that is not a map's does not hold nodes.
        {"resources/Scenes/StoryChapter1.scene.yaml", "    StoryMapSpace:\n", "    CameraSpace:\n",
         "the map node 'Point1' lies under no map space"},
    };
    for (const Case& test : cases) {
        const std::vector<std::string> errors = CompileWith(test.File, test.From, test.To);
        ASSERT_EQ(errors.size(), 1u) << test.Error << ": " << Text::Join(" | ", errors);
        EXPECT_NE(errors[0].find(test.Error), std::string::npos) << errors[0];
    }
}

} // namespace
} // namespace corvane
