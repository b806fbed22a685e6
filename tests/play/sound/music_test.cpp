/*
 * Checks the music and the sound effects of a client by running it forward and reading its live
 * sound sources, the mixer's volumes and the calls made to the device. Background music is a
 * history of chains that the background manager pushes to and pops from, while effects start
 * through Execute or a SoundPlayer; both are looked up by container name with Playing and Audible.
 * Volumes on the mixer are in decibels, with 0 as full and -80 as silence.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/engine_utils/android_music_handler.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/engine_utils/sound/sound_components.h"
#include "game/ground/engine_utils/sound/sound_manager.h"
#include "game/ground/engine_utils/vibration.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/foundation/pools/pool.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class Music : public testing::Test {
protected:
    Music() { client.Boot(); }

    static Ref<SoundManager> Sound() { return AppController::Sound().As<SoundManager>(); }

    static Ptr<SoundEventsChain> Chain(std::string_view name) {
        return AppController::Assets()->Load<SoundEventsChain>(Args("Assets/Bundles/sounds/chains/{0}.asset", name));
    }

    // The live sound of a container, if there is one.
    static Ref<SoundSourceObjectBase> Playing(std::string_view container) {
        // A source that is fading out is still found. A container that is null or no asset gives
        // null from the cast and is passed over.
        for (const Ref<SoundSourceObjectBase>& source : Sound()->System()->Current()) {
            const auto* asset = dynamic_cast<const Asset*>(source->CurrentContainer());
            if (asset && asset->Name() == container)
                return source;
        }
        return nullptr;
    }

    // Stricter than Playing, as a source that is fading out does not count. The mixer is not
    // looked at, so a source can pass while its group is at -80.
    static bool Audible(std::string_view container) {
        const Ref<SoundSourceObjectBase> source = Playing(container);
        return source && !source->Stopping() && source->Source()->IsPlaying();
    }

    static float MusicVolume() {
        return SoundManagerMixerConfigs::Current()->AudioMixer->GetFloat(SoundManager::MusicVolumeParameter).value();
    }

    ClientDriver client;
};

TEST_F(Music, TheDefaultMusicStartsOnceTheSoundsHaveLoadedAndComesBackAfterTheBoss) {
    const Ref<SoundBackgroundManager> background = Sound()->Background();
    const Ptr<SoundEventsChain> fallback = Chain("DefaultMusic");
    ASSERT_EQ(background->History(), std::vector{fallback});
    client.Run(0.5f);
    ASSERT_TRUE(Audible("lobby_music"));
    const float position = Playing("lobby_music")->Source()->Position();
    EXPECT_GT(position, 0.3f); // It moves on without a sound device.

    const Ptr<SoundEventsChain> boss = Chain("BossMusic");
    EXPECT_TRUE(background->TransitionTo(boss));
    // The chain on top is refused, so the history gains no second copy that would need popping.
    EXPECT_FALSE(background->TransitionTo(boss));
    client.Step();
    EXPECT_TRUE(Playing("lobby_music")->Stopping());
    EXPECT_TRUE(Audible("boss_music"));
    // Longer than the fade: the old source, stopping but still live a step after the change, has
    // left the list by now.
    client.Run(1.5f);
    EXPECT_FALSE(Playing("lobby_music"));
    EXPECT_TRUE(Audible("boss_music"));

    EXPECT_TRUE(background->TransitionToPrevious());
    // The last entry cannot be popped, so the default music stays.
    EXPECT_FALSE(background->TransitionToPrevious());
    client.Step();
    EXPECT_TRUE(Audible("lobby_music"));
    EXPECT_TRUE(Playing("boss_music")->Stopping());
    client.Run(1.5f);
    EXPECT_FALSE(Playing("boss_music"));
    EXPECT_EQ(background->History(), std::vector{fallback});
}

TEST_F(Music, MusicPushedAndPoppedQuicklyComesBackWithoutARestart) {
    const Ref<SoundBackgroundManager> background = Sound()->Background();
    client.Run(0.5f);
    const Ref<SoundSourceObjectBase> lobby = Playing("lobby_music");
    ASSERT_TRUE(lobby);
    background->TransitionTo(Chain("BossMusic"));
    // Shorter than the fade, so the first source is still live when its chain comes back. It is
    // taken up again and its volume raised, which the same reference and the volume below show.
    client.Run(0.2f);
    background->TransitionToPrevious();
    client.Run(1.5f);
    EXPECT_EQ(Playing("lobby_music"), lobby);
    EXPECT_TRUE(Audible("lobby_music"));
    EXPECT_GT(lobby->Source()->Volume, 0.9f);
}

TEST_F(Music, TheMusicVolumeFollowsTheSettingAndTheMuteHolders) {
    Settings::Instance()->SetMusicVolume(0.5f);
    // Half the setting is 20 * log10(0.5), about -6.02 dB.
    EXPECT_NEAR(MusicVolume(), -6.02f, 0.01f);

    Sound()->SetDisableMusicOverride("advert", true);
    Sound()->SetDisableMusicOverride("intro", true);
    EXPECT_FLOAT_EQ(MusicVolume(), -80);
    // The mute is held by name: with advert gone intro still holds it, and only the last release
    // brings back the setting's volume.
    Sound()->SetDisableMusicOverride("advert", false);
    EXPECT_FLOAT_EQ(MusicVolume(), -80);
    Sound()->SetDisableMusicOverride("intro", false);
    EXPECT_NEAR(MusicVolume(), -6.02f, 0.01f);

    // The logarithm has no value at zero, so silence is the floor of -80.
    Settings::Instance()->SetMusicVolume(0);
    EXPECT_FLOAT_EQ(MusicVolume(), -80);
}

TEST_F(Music, EffectsStopWhenTheyAreSwitchedOffButTheMusicPlaysOn) {
    client.Run(0.5f);
    Sound()->Execute(Chain("Explosion").Get(), nullptr);
    client.Step();
    EXPECT_TRUE(Audible("explosion_fx"));
    Sound()->SetSoundEnabled(false);
    client.Step();
    // Playing, not Audible: the effect's source has to be gone, not merely stopping.
    EXPECT_FALSE(Playing("explosion_fx"));
    EXPECT_TRUE(Audible("lobby_music"));
}

TEST_F(Music, IsSilentAfterAResumeWhileAnotherApplicationPlaysMusic) {
    EXPECT_EQ(MusicVolume(), 0);
    LaunchSettings::Set("Device.ExternalMusic", "true");
    client.StayInBackground(TimeSpan(0, 1, 0));
    EXPECT_FLOAT_EQ(MusicVolume(), -80);
    EXPECT_TRUE(Audible("lobby_music")); // Only silent: it plays on through the mixer.
    LaunchSettings::Set("Device.ExternalMusic", "false");
    client.StayInBackground(TimeSpan(0, 1, 0));
    EXPECT_EQ(MusicVolume(), 0);
}

TEST_F(Music, TheBattlePauseMovesTheMixerOnceAndMutesTheBattlesSounds) {
    const Ptr<AudioMixerGroup> battle = SoundManagerMixerConfigs::Current()->GetGroupByName("game_sounds");
    Sound()->Execute(Chain("Shot").Get(), nullptr);
    const Ref<SoundSourceObjectBase> shot = Playing("shot_fx");
    ASSERT_TRUE(shot);

    Sound()->SetPauseState(true);
    EXPECT_TRUE(shot->Source()->Mute);
    client.Run(0.1f);
    Sound()->SetPauseState(true); // Would start the glide again.
    // Now 0.22 s have passed since the first call, enough for the glide to end; had the second
    // call started it again, it would be only 0.12 s along.
    client.Run(0.12f);
    EXPECT_FLOAT_EQ(battle->Current().Volume, -80);

    // The pause mutes the sources that are live when it is set; one started during it is not muted
    // itself.
    Sound()->Execute(Chain("Explosion").Get(), nullptr);
    EXPECT_FALSE(Playing("explosion_fx")->Source()->Mute);
    Sound()->SetPauseState(false);
    client.Run(0.25f);
    EXPECT_FLOAT_EQ(battle->Current().Volume, 0);
}

TEST_F(Music, NothingStartsWhilePoolsPreload) {
    Pool::IsPreload = true;
    Sound()->Execute(Chain("Pickup").Get(), nullptr);
    // Put back before the checks, as the flag is static and would hold back the later sound too.
    // The sound asked for meanwhile is dropped, not kept for later.
    Pool::IsPreload = false;
    EXPECT_FALSE(Playing("pickup_fx"));
    Sound()->Execute(Chain("Pickup").Get(), nullptr);
    EXPECT_TRUE(Playing("pickup_fx"));
}

TEST_F(Music, APlayerSoundsWhileItsObjectIsEnabled) {
    const Ref<SceneObject> turret = SceneObject::Create("Turret");
    // Off while the player is set up, so that enabling the object finds Idle already set and
    // starts it.
    turret->SetActive(false);
    const Ref<SoundPlayer> player = turret->AddComponent<SoundPlayer>();
    player->Idle = Chain("Shot");
    player->Events = {Chain("Explosion")};
    turret->SetActive(true);
    EXPECT_TRUE(Audible("shot_fx"));
    player->PlayEvent(0);
    EXPECT_TRUE(Audible("explosion_fx"));
    // Expected before the call that logs it; a wrong index is only logged.
    client.ExpectLog("Wrong index=-1 from PlayEvent animation event in Turret");
    player->PlayEvent(-1);
    client.ExpectLog("/SoundPlayer/ Can't play sound event with name nowhere");
    player->PlayCustomEventWithName("nowhere");

    player->PlayUnstoppableCustomEventWithName("Assets/Bundles/sounds/chains/Pickup.asset");
    turret->SetActive(false);
    client.Step();
    EXPECT_FALSE(Playing("shot_fx"));
    EXPECT_FALSE(Playing("explosion_fx"));
    EXPECT_TRUE(Playing("pickup_fx"));
}

TEST_F(Music, AClipSpeaksTheLanguageOfTheTexts) {
    const Ptr<SoundContainer> container = Make<SoundContainer>();
    const Ptr<AudioClip> plain = Make<AudioClip>(), english = Make<AudioClip>(), russian = Make<AudioClip>();
    container->Clips[0].Clip = plain;
    container->Clips[0].LocalizedEntries.resize(2);
    container->Clips[0].LocalizedEntries[0].Language = DeviceLanguage::Russian;
    container->Clips[0].LocalizedEntries[0].Clip = russian;
    container->Clips[0].LocalizedEntries[1].Language = DeviceLanguage::English;
    container->Clips[0].LocalizedEntries[1].Clip = english;
    container->Clips[0].LocalizedEntries[1].Volume = 0.5f;
    const AudioClipConfigBase* spoken = container->GetClipConfig();
    EXPECT_EQ(spoken->AudioClip(), english);
    EXPECT_EQ(spoken->Volume, 0.5f);

    // Only the Russian entry is left. The texts are in English, so the plain clip is taken, not
    // whichever entry comes first.
    container->Clips[0].LocalizedEntries.resize(1);
    EXPECT_EQ(container->GetClipConfig()->AudioClip(), plain);
}

TEST_F(Music, TheDeviceVibratesAndTellsOfOtherMusic) {
    Vibration::Vibrate(50);
    EXPECT_EQ(client.ServiceCalls("Vibrate(50)"), 1);

    std::vector<std::string> states;
    const Ptr<Object> listener = Make<Object>();
    for (int i = 0; i < 2; ++i)
        AndroidMusicHandler::RegisterAndroidCallbackListener(
            {listener, [&](const std::string& state) { states.push_back(state); }});
    // Two listeners share one registration with the device, and both hear the change below.
    EXPECT_EQ(client.ServiceCalls("AudioFocus.register"), 1);
    client.Find("AndroidMusicHandler")->GetComponent<AndroidMusicHandler>()->OnChangedState("loss");
    EXPECT_EQ(states, (std::vector<std::string>{"loss", "loss"}));

    EXPECT_FALSE(AndroidMusicHandler::IsMusicActive());
    LaunchSettings::Set("Device.ExternalMusic", "true");
    // Follows the setting at once, with no resume in between.
    EXPECT_TRUE(AndroidMusicHandler::IsMusicActive());
    AndroidMusicHandler::UnregisterAndroidCallbackListener();
    EXPECT_EQ(client.ServiceCalls("AudioFocus.unregister"), 1);
}

} // namespace
} // namespace corvane
