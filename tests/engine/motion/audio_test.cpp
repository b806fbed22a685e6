/*
 * Plays one source frame by frame and reads its voice's position, gain, pan and filter from the
 * audio system, under pauses, mixer changes and repeated plays.
 */
#include "engine/audio/audio_system.h"
#include "support/driver.h"
#include "support/log_capture.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct Audio : testing::Test {
    Audio() {
        source->Clip = Make<AudioClip>();
        source->Clip->Samples.resize(44100);
    }

    // Takes one more frame, which counts towards the times below, and needs a voice to be playing
    // when that frame ends.
    const Voice& Heard() {
        driver.Step();
        return AudioSystem::Current().Voices().front();
    }

    Driver driver;
    Ref<AudioSource> source = Place<AudioSource>();
};

TEST_F(Audio, ASourceKeepsItsOwnTime) {
    Time::SetScale(0);
    source->Pitch = 2;
    source->PlayDelayed(0.5f);
    driver.Run(0.25f);
    EXPECT_TRUE(AudioSystem::Current().Voices().empty());
    // At pitch 2 the clip of one second lasts 0.5 s. With 0.25 s of the delay left that makes 0.75
    // s, or 45 frames, although the time scale is 0.
    EXPECT_NEAR(driver.WaitUntil([&] { return !source->IsPlaying(); }), 45, 2);

    source->Loop = true;
    source->Play();
    EXPECT_EQ(Heard().Position, 0);
    driver.Run(0.75f);
    source->Pause();
    driver.Run(0.3f);
    EXPECT_TRUE(AudioSystem::Current().Voices().empty());
    source->Resume();
    // 0.75 s at pitch 2 is 1.5 s of sound, which loops round to 0.5; the 0.3 s of pause adds
    // nothing.
    EXPECT_NEAR(Heard().Position, 0.5f, 0.04);

    driver.GetWorld().SetPaused(true);
    driver.GetWorld().SetPaused(false);
    // If counted, this step would shift the loop by 0.2, but the step that follows a pause leaves
    // the position alone.
    driver.GetWorld().Step(10.1f);
    EXPECT_NEAR(source->Position(), 0.5f, 0.04);
    source->Node().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, GroupsFollowSnapshotsUnlessAParameterIsSet) {
    driver.Compile(
        {{"sound/master.yaml", "{type: AudioMixerGroup, VolumeParameter: All}"},
         {"sound/music.yaml", "{type: AudioMixerGroup, Parent: master, Volume: -20}"},
         {"sound/mixer.yaml", "{type: AudioMixer, Groups: [master, music]}"},
         {"sound/paused.yaml", "{type: AudioMixerSnapshot, Groups: [{Group: master, Volume: -40, LowPass: 900}]}"}});
    const Ptr<AudioMixer> mixer = driver.Load<AudioMixer>("mixer");
    source->Group = mixer->FindGroup("Music");
    source->Loop = true;
    source->Play();
    EXPECT_FLOAT_EQ(Heard().Gain, 0.1f);

    mixer->TransitionTo(*driver.Load<AudioMixerSnapshot>("paused"), 1);
    // Heard adds the thirtieth frame, halfway through: master at -20 dB and music at -20 dB make
    // -40 dB, a gain of 0.01.
    driver.Step(29);
    EXPECT_NEAR(Heard().Gain, 0.01f, 1e-4);
    driver.Run(1);
    EXPECT_TRUE(mixer->SetFloat("All", 0));
    EXPECT_FALSE(mixer->SetFloat("", 0));
    EXPECT_FLOAT_EQ(Heard().Gain, 0.1f);
    EXPECT_EQ(Heard().LowPass, 900);
}

TEST_F(Audio, APlacedSoundFadesAndPans) {
    Place<AudioListener>({4, 0, 0});
    source->Play();
    EXPECT_EQ(Heard().Gain, 1);
    source->Space.Blend = Curve::Constant(1);
    // The listener is 4 away, so the gain is 1 / 4.
    EXPECT_EQ(Heard().Gain, 0.25f);
    EXPECT_EQ(Heard().Pan, -1);
}

// Played again before the system has run, or while it plays, a source is still one voice that keeps one time.
TEST_F(Audio, ASourcePlayedAgainIsHeardOnce) {
    Time::SetScale(0);
    source->Play();
    source->Play();
    EXPECT_EQ(Heard().Position, 0);
    EXPECT_EQ(AudioSystem::Current().Voices().size(), 1u);
    driver.Run(0.25f);
    source->Play();
    driver.Run(0.25f);
    EXPECT_EQ(AudioSystem::Current().Voices().size(), 1u);
    // Counted from the last Play; without a restart it would be 0.5.
    EXPECT_NEAR(source->Position(), 0.25f, 0.04);
}

TEST_F(Audio, ABrokenClipIsLoggedOnce) {
    const LogCapture log;
    driver.ExpectLog("empty or broken");
    source->Clip->SampleRate = 0;
    source->Play();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count("empty or broken"), 1);
}

} // namespace
} // namespace corvane
