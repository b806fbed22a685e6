#include "engine/assets/asset_library.h"
#include "engine/scene/instantiate.h"
#include "game/ground/engine_utils/video/video_playback.h"
#include "game/ground/engine_utils/video/video_subtitles.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class IntroVideo : public testing::Test {
protected:
    void Start(std::string_view language = "English") {
        client.Options.Settings["Device.Language"] = language;
        client.Boot();
        intro = Instantiate(AssetLibrary::Current().LoadResource<SceneObject>("Prefabs/IntroVideo"));
        playback = intro->GetComponent<VideoPlayback>();
        subtitles = intro->GetComponent<VideoSubtitles>();
        playback->OnVideoEnded = {Owner::None(), [this] { endings += 'e'; }};
        playback->OnVideoSkiped = {Owner::None(), [this] { endings += 's'; }};
        playback->Prepare();
        client.WaitUntil([this] { return playback->Ready(); });
    }

    std::string Subtitle() const { return client.Get<Label>("IntroVideo/Subtitle")->Text(); }
    bool PromptShows() const { return client.Find("IntroVideo/Skip")->IsActiveInHierarchy(); }

    ClientDriver client;
    Ref<SceneObject> intro;
    Ref<VideoPlayback> playback;
    Ref<VideoSubtitles> subtitles;
    std::string endings;
};

TEST_F(IntroVideo, PlaysToItsEndWithItsLinesInOrder) {
    Start();
    EXPECT_EQ(playback->_player->AudioTrack, 0);
    EXPECT_GT(playback->_player->Length(), 3.9);
    playback->Play();
    client.Run(1);
    EXPECT_EQ(Subtitle(), "Far out, a carrier wakes.");
    EXPECT_TRUE(subtitles->IsShowing());
    client.Run(1.5f);
    EXPECT_EQ(Subtitle(), "Its pilots take to the dark.");
    client.Run(2);
    EXPECT_FALSE(subtitles->IsShowing());
    EXPECT_EQ(endings, "e");
}

TEST_F(IntroVideo, TheFirstTapShowsThePromptAndASecondSkips) {
    Start("Russian");
    EXPECT_EQ(playback->_player->AudioTrack, 1);
    client.TapAt({100, 100});
    EXPECT_TRUE(PromptShows());
    EXPECT_EQ(client.Get<Label>("IntroVideo/Skip/Text")->Text(), "Нажмите ещё раз, чтобы пропустить");
    EXPECT_EQ(endings, "");

    playback->Play();
    client.Run(1);
    client.TapAt({100, 100});
    client.Run(4);
    EXPECT_EQ(endings, "s");
    EXPECT_FALSE(playback->_player->IsPlaying());
}

} // namespace
} // namespace corvane
