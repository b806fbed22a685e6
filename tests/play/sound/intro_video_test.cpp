/*
 * Plays the intro film in a client and checks its subtitles, audio track, skip prompt and endings,
 * and which decoder libraries the process maps. Start sets the language, boots and calls Prepare,
 * which builds the film's object, hooks both ending callbacks and waits until the film is ready;
 * nothing plays until a test calls Play. The library checks read the process's own memory map, so
 * they need Linux's /proc.
 */
#include "engine/assets/asset_library.h"
#include "engine/scene/instantiate.h"
#include "game/ground/engine_utils/video/video_playback.h"
#include "game/ground/engine_utils/video/video_subtitles.h"
#include "support/client/client_driver.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace corvane {
namespace {

class IntroVideo : public testing::Test {
protected:
    void Start(std::string_view language = "English") {
        client.Options.Settings["Device.Language"] = language;
        client.Boot();
        Prepare();
    }

    void Prepare() {
        intro = Instantiate(AssetLibrary::Current().LoadResource<SceneObject>("Prefabs/IntroVideo"));
        playback = intro->GetComponent<VideoPlayback>();
        subtitles = intro->GetComponent<VideoSubtitles>();
        playback->OnVideoEnded = {Owner::None(), [this] { endings += 'e'; }};
        playback->OnVideoSkiped = {Owner::None(), [this] { endings += 's'; }};
        playback->Prepare();
        client.WaitUntil([this] { return playback->Ready(); });
    }

    // The decoder's libraries that the process maps now.
    static std::string MappedDecoderLibraries() {
        std::ifstream maps("/proc/self/maps");
        // A library can have several lines in the map, one for each mapped segment, so the set
        // counts it once. It also sorts the names: libswresample.so comes before libswscale.so,
        // unlike in the list searched.
        std::set<std::string> found;
        for (std::string line; std::getline(maps, line);)
            for (const char* library :
                 {"libavcodec.so", "libavformat.so", "libavutil.so", "libswscale.so", "libswresample.so"})
                if (line.find(std::string("/") + library) != std::string::npos)
                    found.insert(library);
        std::string names;
        for (const std::string& library : found)
            names += (names.empty() ? "" : " ") + library;
        return names;
    }

    std::string Subtitle() const { return client.Get<Label>("IntroVideo/Subtitle")->Text(); }
    bool PromptShows() const { return client.Find("IntroVideo/Skip")->IsActiveInHierarchy(); }

    ClientDriver client;
    Ref<SceneObject> intro;
    Ref<VideoPlayback> playback;
    Ref<VideoSubtitles> subtitles;
    // A letter for each ending in the order they come, e for played out and s for skipped, so a
    // second ending would show as well.
    std::string endings;
};

TEST_F(IntroVideo, PlaysToItsEndWithItsLinesInOrder) {
    Start();
    EXPECT_EQ(playback->_player->AudioTrack, 0);
    EXPECT_GT(playback->_player->Length(), 3.9);
    playback->Play();
    // The readings fall at 1 s, 2.5 s and 4.5 s of a film of about 4 s, the last one after its
    // end.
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
    // With the second before the tap this makes 5 s, longer than the film, so a lone s shows that
    // no ending follows the skip.
    client.Run(4);
    EXPECT_EQ(endings, "s");
    EXPECT_FALSE(playback->_player->IsPlaying());
}

// A process that plays no film maps none of the decoder's libraries (nor the codecs' that they bring), and lets them go
// once no film is open; a film opened after that loads them again and plays. Under the address sanitizer they stay.
TEST_F(IntroVideo, MapsTheDecodersLibrariesOnlyWhileAFilmIsOpen) {
    const std::string all = "libavcodec.so libavformat.so libavutil.so libswresample.so libswscale.so";
    const std::string letGo = UnderAddressSanitizer ? all : "";
    // Start would open the film at once, so the boot is done alone to read the map before one is
    // open.
    client.Boot();
    client.Run(1);
    EXPECT_EQ(MappedDecoderLibraries(), "");
    Prepare();
    EXPECT_EQ(MappedDecoderLibraries(), all);

    playback->_player->Stop();
    EXPECT_EQ(MappedDecoderLibraries(), letGo);

    playback->Prepare();
    client.WaitUntil([this] { return playback->Ready(); });
    EXPECT_EQ(MappedDecoderLibraries(), all);
    playback->Play();
    client.Run(1);
    EXPECT_EQ(Subtitle(), "Far out, a carrier wakes.");
    // Here the film closes with its object, and a step is run before the check, while Stop above
    // is checked at once.
    intro->Destroy();
    client.Step();
    EXPECT_EQ(MappedDecoderLibraries(), letGo);
}

} // namespace
} // namespace corvane
