/*
 * Measures sound by capturing what the output mixes, and checks video by writing a small film with
 * FFmpeg and playing it back. The Listening fixture advances the driver one frame, hands the
 * current voices to the output and captures a sixtieth of a second, then derives pitch and level
 * from the samples. Clips are pure tones, so a wrong clip, track or speed shows up as a wrong
 * frequency. Several tests also count the allocations of a single output update, taken after the
 * driver's step so that the step's own allocations stay out of the count.
 */
#include "engine/video/video_player.h"
#include "platform/audio/sound_output.h"
#include "support/allocations.h"
#include "support/driver.h"
#include "support/log_capture.h"
#include "support/sanitizers.h"
#include "support/stage.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

namespace corvane {
namespace {

constexpr int Rate = SoundOutput::CaptureRate;

// A tone of 0 hertz is a clip of zeros: it occupies a voice and is silent. At a whole number of
// hertz the default one-second clip holds whole periods, so it loops without a jump.
Ptr<AudioClip> Tone(double hertz, int frames = Rate) {
    const Ptr<AudioClip> clip = Make<AudioClip>();
    for (int i = 0; i < frames; ++i)
        clip->Samples.push_back(static_cast<int16_t>(10000 * std::sin(2 * M_PI * hertz * i / Rate)));
    return clip;
}

// One second of 16 x 16 pictures, black below and above first red and then blue, with two tracks of sound.
void WriteVideo(const std::string& path) {
    constexpr int side = 16;
    constexpr int pictures = 10;
    AVFormatContext* file = nullptr;
    avformat_alloc_output_context2(&file, nullptr, "mov", path.c_str());
    const auto addStream = [&](AVMediaType type, AVCodecID codec, int rate) {
        AVStream* stream = avformat_new_stream(file, nullptr);
        // This is a request. Writing the header may replace the time base, which is why the write
        // lambda reads it back from the stream.
        stream->time_base = {1, rate};
        stream->codecpar->codec_type = type;
        stream->codecpar->codec_id = codec;
        return stream->codecpar;
    };
    AVCodecParameters* video = addStream(AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_RAWVIDEO, pictures);
    video->width = video->height = side;
    video->format = AV_PIX_FMT_RGB24;
    video->bits_per_coded_sample = 24;
    for (int track = 0; track < 2; ++track) {
        AVCodecParameters* audio = addStream(AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_PCM_S16LE, Rate);
        audio->sample_rate = Rate;
        av_channel_layout_default(&audio->ch_layout, 1);
    }
    ASSERT_GE(avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
    ASSERT_GE(avformat_write_header(file, nullptr), 0);

    const auto write = [&](int stream, int tenth, std::span<const std::byte> data) {
        AVPacket* packet = av_packet_alloc();
        av_new_packet(packet, static_cast<int>(data.size()));
        std::memcpy(packet->data, data.data(), data.size());
        packet->stream_index = stream;
        // A tenth of a second in the stream's own ticks: 1 tick at a base of 1/10, 1,000 ticks at
        // 1/10000. The timestamp is the same length times the index.
        packet->duration = file->streams[stream]->time_base.den / pictures;
        packet->pts = packet->dts = tenth * packet->duration;
        packet->flags = AV_PKT_FLAG_KEY;
        // The muxer takes over the packet's data here and leaves the packet blank, so the free
        // below releases just the packet itself.
        EXPECT_GE(av_interleaved_write_frame(file, packet), 0);
        av_packet_free(&packet);
    };
    for (int tenth = 0; tenth < pictures; ++tenth) {
        Bytes picture(side * side * 3);
        // The picture has 768 bytes with the top row first, so the first 384 are the upper eight
        // rows. Starting at 0 sets the red byte of each pixel and starting at 2 the blue one; the
        // change comes at the sixth picture.
        for (size_t i = tenth < pictures / 2 ? 0 : 2; i < picture.size() / 2; i += 3)
            picture[i] = 255;
        write(0, tenth, std::as_bytes(std::span(picture)));
        // Each tenth starts its tone at phase zero. That is seamless because 300 and 700 hertz
        // make 30 and 70 whole periods in a tenth of a second.
        write(1, tenth, std::as_bytes(std::span(Tone(300, Rate / pictures)->Samples)));
        write(2, tenth, std::as_bytes(std::span(Tone(700, Rate / pictures)->Samples)));
    }
    // The trailer still writes to the file, so it precedes the close, and the context that holds
    // the file handle is freed last.
    av_write_trailer(file);
    avio_closep(&file->pb);
    avformat_free_context(file);
}

struct Listening : testing::Test {
    struct Heard {
        double Hertz = 0;
        double Level = 0;
    };

    // The left ear over a quarter of a second, after a moment in which changes settle.
    Heard Listen() {
        constexpr int settling = 3;
        constexpr int frames = 15;
        Heard heard;
        float last = 0;
        // Frames below zero are stepped and captured like the others, but their samples are thrown
        // away. Fifteen frames at 60 a second make the quarter second that is measured.
        for (int frame = -settling; frame < frames; ++frame) {
            driver.Step();
            output.Update(AudioSystem::Current().Voices());
            const std::vector<float> stereo = output.Capture(Rate / 60);
            // The samples alternate left and right, so a step of two stays on the left ear.
            for (size_t i = 0; frame >= 0 && i < stereo.size(); i += 2) {
                // Counts upward zero crossings. Each adds 60 / 15 = 4 hertz, so 250 crossings give
                // 1000, and the tolerance of 8 used by the tests is two crossings.
                heard.Hertz += last < 0 && stereo[i] >= 0 ? 60.0 / frames : 0;
                // The assignment inside the call keeps this sample for the next crossing test, so
                // it must come after the line above. The level is the highest positive sample.
                heard.Level = std::max<double>(heard.Level, last = stereo[i]);
            }
        }
        return heard;
    }

    Driver driver;
    SoundOutput output{SoundOutput::Device::Capture};
    TempDir folder;
};

TEST_F(Listening, ASoundHasItsClipsPitchAndObeysItsGroup) {
    const Ref<AudioSource> source = Place<AudioSource>();
    source->Clip = Tone(4000);
    source->Group = Make<AudioMixerGroup>();
    source->Loop = true;
    source->Play();
    const Heard plain = Listen();
    EXPECT_NEAR(plain.Hertz, 4000, 8);

    // The volume is in decibels: -20 is a factor of 10^(-20/20) = 0.1.
    source->Group->Volume = -20;
    EXPECT_NEAR(Listen().Level / plain.Level, 0.1, 0.01);
    source->Group->Volume = 0;
    // The tone of 4000 hertz lies three octaves above this cutoff.
    source->Group->LowPass = 500;
    EXPECT_LT(Listen().Level / plain.Level, 0.1);
    // Without its group the source also loses the low pass, so the next measurement sees the pitch
    // alone.
    source->Group = nullptr;
    source->Pitch = 0.5f;
    EXPECT_NEAR(Listen().Hertz, 2000, 8);
    // Panned fully to the right, the sound mostly leaves the left ear, the one measured.
    source->Pan = 1;
    EXPECT_LT(Listen().Level / plain.Level, 0.3);
    source->Pan = 0;
    source->Stop();
    EXPECT_LT(Listen().Level, 1e-3);
}

TEST_F(Listening, TheMostImportantSoundIsHeardAmongTooMany) {
    // Twice as many sources as there are voices. The others are silent but still compete, and if
    // the one tone lost its place the measured pitch would be 0. The smaller priority number is
    // the more important.
    for (int i = 0; i < 2 * SoundOutput::MaxVoices; ++i) {
        const Ref<AudioSource> source = Place<AudioSource>();
        source->Clip = Tone(i == 0 ? 500 : 0);
        source->Priority = i == 0 ? 0 : 128;
        source->Play();
    }
    EXPECT_NEAR(Listen().Hertz, 500, 8);
}

TEST_F(Listening, SoundsStartedAgainAreHeardAtTheirPitchAndTakeNoMemory) {
    const Ref<AudioSource> source = Place<AudioSource>();
    source->Loop = true;
    const Ptr<AudioClip> tones[] = {Tone(1000), Tone(3000)};
    for (int round = 0; round < 6; ++round) {
        source->Clip = tones[round % 2];
        source->Play();
        driver.Step();
        const size_t allocations = AllocationsOf([&] { output.Update(AudioSystem::Current().Voices()); });
        // Rounds 0 and 1 play each clip for the first time and may allocate. From round 2 on both
        // have been heard before.
        if (round >= 2)
            EXPECT_EQ(allocations, 0u) << "round " << round;
        EXPECT_NEAR(Listen().Hertz, round % 2 ? 3000 : 1000, 8) << "round " << round;
        source->Stop();
        EXPECT_LT(Listen().Level, 1e-3);
    }
}

// As a battle's clips are read while it loads, and then played by turns on the same few sources.
TEST_F(Listening, ClipsReadAreOnTheDeviceBeforeTheirFirstPlayAndTakeTurnsWithoutMemory) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's heap is not the one counted";
    constexpr int clipCount = 8;
    std::vector<Ptr<AudioClip>> clips;
    for (int i = 0; i < clipCount; ++i) {
        // The tones run from 500 to 2250 hertz in steps of 250, far wider than the tolerance, so a
        // clip left over from an earlier round would be noticed.
        clips.push_back(Tone(500 + 250 * i));
        clips.back()->OnLoaded();
    }
    const Ref<AudioSource> source = Place<AudioSource>();
    source->Loop = true;
    // The device has played before, as it has in the lobby: its first play ever takes room for its mixing.
    source->Clip = Tone(300);
    source->Play();
    Listen();
    source->Stop();
    Listen();
    // The first pass is each clip's first play, and even that may not allocate. The second pass
    // replays each clip after the seven others have had their turn.
    for (int round = 0; round < 2 * clipCount; ++round) {
        source->Clip = clips[round % clipCount];
        source->Play();
        driver.Step();
        EXPECT_EQ(AllocationsOf([&] { output.Update(AudioSystem::Current().Voices()); }), 0u) << "round " << round;
        EXPECT_NEAR(Listen().Hertz, 500 + 250 * (round % clipCount), 8) << "round " << round;
        source->Stop();
        EXPECT_LT(Listen().Level, 1e-3);
    }
}

// As a battle's hits come: a clip read while the mission loads, heard once and then on more channels at once than ever
// before, up to as many as it expects.
TEST_F(Listening, AClipHeardOnMoreChannelsAtOnceTakesNoMemoryUpToWhatItExpects) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's heap is not the one counted";
    constexpr int most = 4;
    const Ptr<AudioClip> hit = Tone(1000);
    // Set before OnLoaded, so the expected number is known when the clip is made ready.
    hit->ExpectAtOnce(most);
    hit->OnLoaded();
    std::vector<Ref<AudioSource>> sources;
    for (int i = 0; i < most; ++i) {
        sources.push_back(Place<AudioSource>());
        sources.back()->Clip = hit;
        sources.back()->Loop = true;
        // Four tones at a fifth of their volume peak at 4 x 0.2 x 10000 = 8000 of 32767. The sum
        // stays clear of clipping, which the comparison of levels below relies on.
        sources.back()->Volume = 0.2f;
    }
    EXPECT_LT(Listen().Level, 1e-3) << "the channels readied for the clip are silent";

    double single = 0;
    for (int count = 1; count <= most; ++count) {
        for (int i = 0; i < count; ++i)
            sources[i]->Play();
        driver.Step();
        EXPECT_EQ(AllocationsOf([&] { output.Update(AudioSystem::Current().Voices()); }), 0u) << count << " at once";
        const Heard heard = Listen();
        // The first round's level is kept as the unit for the later rounds.
        single = count == 1 ? heard.Level : single;
        EXPECT_NEAR(heard.Hertz, 1000, 8) << count << " at once";
        // Started together, they are heard in step: each of them adds its whole level.
        EXPECT_NEAR(heard.Level / single, count, 0.05 * count) << count << " at once";
        for (const Ref<AudioSource>& source : sources)
            source->Stop();
        EXPECT_LT(Listen().Level, 1e-3);
    }
}

TEST(SoundOutput, WithoutADeviceItIsSilentAndSaysSoOnce) {
    // OpenAL reads its choice of driver once in a process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child process of the death test. It leaves through _Exit, so the result of the
    // check is the exit code, with no destructors or exit handlers run on the way.
    const auto run = [] {
        setenv("ALSOFT_DRIVERS", "none", 1);
        const LogCapture log;
        SoundOutput output;
        // A voice with a clip is passed in, so the update has something to play and still may not
        // log a second time.
        const Voice voice{.Id = 1, .Clip = Tone(440)};
        output.Update({&voice, 1});
        std::_Exit(!output.IsOpen() && log.Count("no sound device") == 1 ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST_F(Listening, AVideoPlaysToItsEndWithItsPicturesAndTheChosenTrack) {
    const Ref<VideoPlayer> video = Place<VideoPlayer>();
    video->Path = folder / "intro.mov";
    WriteVideo(video->Path);
    // Twice as wide as the film, so the picture stands in columns 8 to 23 between black bars.
    // Column 16 is inside it and column 2 in a bar. Rows count from the bottom, so row 13 is in
    // the coloured upper half and row 2 in the black lower one.
    video->Target = Make<Texture>(32, 16);
    // Counted from zero among the sound tracks: 1 is the second, with 700 hertz.
    video->AudioTrack = 1;
    int ends = 0;
    video->Ended.Add(video, [&] { ++ends; });

    video->Prepare();
    driver.WaitUntil([&] { return video->IsPrepared(); });
    EXPECT_NEAR(video->Length(), 1, 0.01);
    EXPECT_EQ(video->Target->GetPixel(16, 13), Color32(255, 0, 0));
    EXPECT_EQ(video->Target->GetPixel(16, 2), Color32(0, 0, 0));
    EXPECT_EQ(video->Target->GetPixel(2, 13), Color32(0, 0, 0));

    video->Play();
    EXPECT_NEAR(Listen().Hertz, 700, 8);
    // The film lasts about 60 frames and Listen has used 3 + 15 of them, which leaves about 42.
    EXPECT_NEAR(driver.WaitUntil([&] { return !video->IsPlaying(); }), 43, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(video->Target->GetPixel(16, 13), Color32(0, 0, 255));

    // Playing again after the end starts over, so the first, red picture replaces the blue one
    // that had stayed.
    video->Play();
    driver.Step();
    EXPECT_EQ(video->Target->GetPixel(16, 13), Color32(255, 0, 0));
    video->Loop = true;
    // When looping, Ended is raised at each wrap, and the first picture is already back by then.
    driver.WaitUntil([&] { return ends == 2; });
    EXPECT_EQ(video->Target->GetPixel(16, 13), Color32(255, 0, 0));
    EXPECT_NEAR(Listen().Hertz, 700, 8);
    // Without a target the film still runs on and reports its end.
    video->Target = nullptr;
    driver.WaitUntil([&] { return ends == 3; });
}

TEST_F(Listening, AMissingOrBrokenVideoIsLoggedOnceAndHoldsNobodyUp) {
    driver.ExpectLog("cannot be played");
    WriteVideo(folder / "cut.mov");
    // The index of a mov file is written by the trailer, at the end, so the cut removes it.
    std::filesystem::resize_file(folder / "cut.mov", 5000);
    for (const std::string path : {folder / "absent.mov", folder / "cut.mov", folder.Write("junk.mov", "no video")}) {
        const LogCapture log;
        const Ref<VideoPlayer> video = Place<VideoPlayer>();
        video->Path = path;
        int failures = 0;
        video->Failed.Add(video, [&](const std::string&) { ++failures; });
        // Both attempts report a failure to the listener, but the player writes the log line once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            video->Stop();
            video->Play();
            // A failed video counts as prepared and not playing, so code waiting for either goes
            // on.
            driver.WaitUntil([&] { return video->IsPrepared() && !video->IsPlaying(); }, 1);
        }
        EXPECT_EQ(failures, 2);
        EXPECT_EQ(log.Count("cannot be played"), 1);
    }
}

} // namespace
} // namespace corvane
