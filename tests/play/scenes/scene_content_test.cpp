/*
 * Compiles the sample game with a file changed and checks the errors that the content compiler
 * gives for scenes that are configured wrongly.
 */
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The sample game with some files replaced, and what the compiler says of it.
std::vector<std::string> CompileWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    // Written after the copy, so that a change takes the place of the sample's own file of that
    // name.
    for (const auto& [name, text] : changes)
        content.Write(name, text);
    return content.Compile().Errors;
}

TEST(SceneContent, AConfiguredSceneMustBeKnownAndCarryItsController) {
    EXPECT_EQ(
        CompileWith({{"configs/SceneManagerConfig.yaml",
                      "LobbyScene: Lobby\nKnownScenes: [Lobby, LobbyBattleship, "
                      "LobbyHangar, StoryChapter1, StoryChapter2, NebulaRunBoard, SpringPassPath, SurveyPassPath, "
                      "ChallengesMap, "
                      "Battle, PatrolMap]"}}),
        std::vector<std::string>{
            "configs/scenes.yaml:19: the scene 'Video' is not among the KnownScenes of SceneManagerConfig"});
    // The replaced scene still has a Hangar child but no component on it, so the scene is found
    // and only its controller is missing.
    const auto errors = CompileWith({{"resources/Scenes/LobbyHangar.scene.yaml", "children: {Hangar: {}}"}});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the scene 'LobbyHangar' has no SceneController or SubScene"), std::string::npos)
        << errors[0];
}

} // namespace
} // namespace corvane
