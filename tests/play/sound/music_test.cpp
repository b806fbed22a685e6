#include "game/app/app_controller.h"
#include "game/app/storage/settings.h"
#include "game/content/assets/i_asset_manager.h"
#include "game/engine_utils/sound/sound_background_manager.h"
#include "game/engine_utils/sound/sound_manager.h"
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
        for (const Ref<SoundSourceObjectBase>& source : Sound()->System()->Current()) {
            const auto* asset = dynamic_cast<const Asset*>(source->CurrentContainer());
            if (asset && asset->Name() == container)
                return source;
        }
        return nullptr;
    }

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
    EXPECT_FALSE(background->TransitionTo(boss));
    client.Step();
    EXPECT_TRUE(Playing("lobby_music")->Stopping());
    EXPECT_TRUE(Audible("boss_music"));
    client.Run(1.5f);
    EXPECT_FALSE(Playing("lobby_music"));
    EXPECT_TRUE(Audible("boss_music"));

    EXPECT_TRUE(background->TransitionToPrevious());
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
    client.Run(0.2f);
    background->TransitionToPrevious();
    client.Run(1.5f);
    EXPECT_EQ(Playing("lobby_music"), lobby);
    EXPECT_TRUE(Audible("lobby_music"));
    EXPECT_GT(lobby->Source()->Volume, 0.9f);
}

TEST_F(Music, TheMusicVolumeFollowsTheSettingAndTheMuteHolders) {
    Settings::Instance()->SetMusicVolume(0.5f);
    EXPECT_NEAR(MusicVolume(), -6.02f, 0.01f);

    Sound()->SetDisableMusicOverride("advert", true);
    Sound()->SetDisableMusicOverride("intro", true);
    EXPECT_FLOAT_EQ(MusicVolume(), -80);
    Sound()->SetDisableMusicOverride("advert", false);
    EXPECT_FLOAT_EQ(MusicVolume(), -80);
    Sound()->SetDisableMusicOverride("intro", false);
    EXPECT_NEAR(MusicVolume(), -6.02f, 0.01f);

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
    EXPECT_FALSE(Playing("explosion_fx"));
    EXPECT_TRUE(Audible("lobby_music"));
}

} // namespace
} // namespace corvane
