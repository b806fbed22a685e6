/*
 * Plays containers through a small sound system and watches the sources it makes: how many a limit
 * lets live, and when they fade, pause, switch clips or end. TestSystem fills in the making of a
 * source object and the list of groups. Play takes a container, Execute takes a chain or a single
 * event, and Live finds the resulting sources again by their container. Time moves when a test
 * runs the driver, so a fade or a clip ends only after that. Containers count their own instances,
 * so the tests make new ones instead of sharing them.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/sound/sound_container.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/engine_utils/sound/sound_manager.h"
#include "game/ground/engine_utils/sound/sound_system_base.h"
#include "support/allocations.h"
#include "support/driver.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class TestSystem;

struct TestSource final : SoundSourceObjectBase {
    Ref<TestSystem> System;
    bool IsSoundPaused() const override;
    // The whole scene object goes, and with it the AudioSource that sits beside this component.
    void Destroy() override { Node().Destroy(); }
    Ptr<AudioMixerGroup> GetMixerGroup() const override {
        return CurrentContainer() ? CurrentContainer()->GetGroup() : nullptr;
    }
};

class TestSystem final : public SoundSystemBase {
public:
    std::vector<Ptr<AudioMixerGroup>> Groups;

protected:
    // The AudioSource and the TestSource share one object. The system is set before the source is
    // handed back, because IsSoundPaused calls through it without a check.
    Ref<SoundSourceObjectBase> CreateSoundSourceObject() override {
        const Ref<SceneObject> object = SceneObject::Create("Sound");
        object->AddComponent<AudioSource>();
        const Ref<TestSource> source = object->AddComponent<TestSource>();
        source->System = this;
        return source;
    }
    std::vector<Ptr<AudioMixerGroup>> SoundGroups() const override { return Groups; }
};

// Defined down here because the body needs the complete TestSystem, which itself needs TestSource
// to create one.
bool TestSource::IsSoundPaused() const {
    return System->IsPaused();
}

// The samples stay at their default value; only their number matters, seconds times the sample
// rate, since it sets when the clip ends.
Ptr<AudioClip> Clip(float seconds) {
    const Ptr<AudioClip> clip = Make<AudioClip>();
    clip->Samples.resize(static_cast<size_t>(seconds * clip->SampleRate));
    return clip;
}

// A new container already has one entry in Clips, but without a clip. Five seconds outlast the
// tests that do not wait for a sound to end.
Ptr<SoundContainer> Container(float seconds = 5) {
    const Ptr<SoundContainer> container = Make<SoundContainer>();
    container->Clips[0].Clip = Clip(seconds);
    return container;
}

Ptr<SoundEventsChain> ChainOf(const Ptr<SoundContainer>& container) {
    const Ptr<SoundEventsChain> chain = Make<SoundEventsChain>();
    chain->Events.emplace_back(container, SoundEventType::Play);
    return chain;
}

struct SoundSystem : testing::Test {
    // The sources of a container that still count, oldest first.
    std::vector<Ref<SoundSourceObjectBase>> Live(const Ptr<SoundContainer>& container) const {
        // The list is made anew at each call, so a reference taken from an earlier one still names
        // its source after that source has stopped counting.
        std::vector<Ref<SoundSourceObjectBase>> live;
        for (const Ref<SoundSourceObjectBase>& source : system->Current()) {
            if (source->CurrentContainer() == container.Get())
                live.push_back(source);
        }
        return live;
    }

    // Members are destroyed in reverse order, so the system goes before the driver that runs its
    // frames.
    Driver driver;
    Ptr<TestSystem> system = Make<TestSystem>();
    // Two plain objects that serve as the scopes in whose name sounds are started and stopped.
    const Ptr<Object> a = Make<Object>(), b = Make<Object>();
};

TEST_F(SoundSystem, ALimitKeepsTheNewestOutOrTakesThePlaceOfTheOldest) {
    const Ptr<SoundContainer> container = Container();
    // Of the three plays the last is turned away, because by default a full container keeps the
    // newcomer out.
    container->InstanceLimit = 2;
    for (int i = 0; i < 3; ++i)
        system->Play(container, a, true);
    EXPECT_EQ(Live(container).size(), 2);
    EXPECT_EQ(container->InstanceCount(), 2);

    // Now the newcomer gets in and the oldest makes room. Without a decay the old source stops
    // within the call.
    container->MaxSoundBehavior = MaxSoundBehavior::StealOldest;
    const Ref<SoundSourceObjectBase> oldest = Live(container).front();
    system->Play(container, a, true);
    EXPECT_EQ(Live(container).size(), 2);
    EXPECT_NE(Live(container).front(), oldest);
    EXPECT_FALSE(oldest->Source()->IsPlaying());

    // With a decay the replaced source goes on sounding for half a second but no longer counts:
    // three are heard while the count stays at 2. After 0.6 seconds its object is gone.
    container->Decay = 0.5f;
    const Ref<SoundSourceObjectBase> decaying = Live(container).front();
    system->Play(container, a, true);
    EXPECT_TRUE(decaying->Killing());
    EXPECT_TRUE(decaying->Source()->IsPlaying());
    EXPECT_EQ(container->InstanceCount(), 2);
    driver.Run(0.6f);
    EXPECT_FALSE(decaying);
}

// A sound device keeps as many voices ready for a clip as its containers may play at once.
TEST(SoundContainerRead, ItsClipsExpectAsManyVoicesAtOnceAsItMayPlay) {
    struct Case {
        const char* What;
        int Limit;
        bool Single;
        MaxSoundBehavior Behavior;
        float Decay;
        int Expected;
    };
    // The expectation is the limit, plus one where the oldest still fades beside its replacement:
    // 6 + 1 = 7. A single instance gives 1 whatever the limit says, and a limit of 0 means none.
    const Case cases[] = {
        {"a limit", 4, false, MaxSoundBehavior::StealNewest, 0, 4},
        {"a limit whose oldest fades as it is replaced", 6, false, MaxSoundBehavior::StealOldest, 0.05f, 7},
        {"a limit whose oldest stops at once", 6, false, MaxSoundBehavior::StealOldest, 0, 6},
        {"a shared sound", 3, true, MaxSoundBehavior::StealOldest, 0.5f, 1},
        {"no limit", 0, false, MaxSoundBehavior::StealNewest, 0, SoundContainer::UnlimitedAtOnce},
    };
    for (const Case& each : cases) {
        const Ptr<SoundContainer> container = Container();
        container->InstanceLimit = each.Limit;
        container->SingleInstance = each.Single;
        container->MaxSoundBehavior = each.Behavior;
        container->Decay = each.Decay;
        LocalizedAudioEntry spoken;
        spoken.Clip = Clip(1);
        // The entry is copied but both copies point to one clip, so the expectation can be read
        // through the local one below.
        container->Clips[0].LocalizedEntries.push_back(spoken);
        // The container is made in code, so the step that follows reading it has to be called by
        // hand.
        container->OnLoaded();
        EXPECT_EQ(container->Clips[0].Clip->ExpectedAtOnce(), each.Expected) << each.What;
        EXPECT_EQ(spoken.Clip->ExpectedAtOnce(), each.Expected) << each.What;
    }

    // A clip that two containers play keeps the larger expectation when the smaller is read after it.
    const Ptr<SoundContainer> many = Container(), few = Container();
    few->Clips[0].Clip = many->Clips[0].Clip;
    many->InstanceLimit = 5;
    few->SingleInstance = true;
    // The order matters: first 5, then 1. If the later call simply overwrote the earlier one, the
    // clip would end up with 1.
    many->OnLoaded();
    few->OnLoaded();
    EXPECT_EQ(many->Clips[0].Clip->ExpectedAtOnce(), 5);
}

TEST_F(SoundSystem, OneSingleInstanceSoundIsSharedByItsScopes) {
    const Ptr<SoundContainer> music = Container();
    music->SingleInstance = true;
    music->FadeOut = 0.5f;
    system->Play(music, a, true);
    system->Play(music, b, true);
    ASSERT_EQ(Live(music).size(), 1);
    const Ref<SoundSourceObjectBase> shared = Live(music).front();
    // The second play made no new source but added its scope to the one already sounding.
    EXPECT_EQ(shared->RefsCount(), 2);

    // The source plays on for the scope that is left and takes it as its own, so that the stop by
    // scope below can find it. Only the last scope to leave starts the fade-out.
    system->Stop(*music, a);
    EXPECT_FALSE(shared->Stopping());
    EXPECT_EQ(shared->Scope(), SoundScope(b));
    system->Stop(b);
    EXPECT_TRUE(shared->Stopping());
    driver.Run(0.6f);
    EXPECT_FALSE(shared);
    // The count has to return to 0 with the source, or the container would look full at its next
    // play.
    EXPECT_EQ(music->InstanceCount(), 0);
    EXPECT_FALSE(music->IsLimitOverflow());
}

// A chain read from a bundle has its lists as the read ends, with the mission's load: its first play in a battle reads
// them without taking memory.
TEST_F(SoundSystem, AChainReadFromABundleIsResolvedBeforeItsFirstPlay) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer allocates for itself";
    const Ptr<SoundEventsChain> bossChain = ChainOf(Container()), ambientChain = ChainOf(Container());
    const Ptr<SoundEventsChain> alarmChain = ChainOf(Container());
    alarmChain->HiPriorityChains = {bossChain};
    alarmChain->LowPriorityChains = {ambientChain};
    alarmChain->OnLoaded();
    size_t lists = 0;
    // Only the three calls stand inside the measured block; making and resolving the chains has
    // taken its memory before.
    const size_t allocations = AllocationsOf([&] {
        lists = alarmChain->GetEvents().size() + alarmChain->GetHiPriorityChains().size() +
                alarmChain->GetLowPriorityChains().size();
    });
    // One event and one chain on either side. Without this check, lists left empty would also pass
    // as needing no memory.
    EXPECT_EQ(lists, 3u);
    EXPECT_EQ(allocations, 0u);
}

TEST_F(SoundSystem, AChainWaitsForItsBettersAndSilencesItsLessers) {
    const Ptr<SoundContainer> boss = Container(), ambient = Container(), alarm = Container();
    const Ptr<SoundEventsChain> bossChain = ChainOf(boss), ambientChain = ChainOf(ambient);
    const Ptr<SoundEventsChain> alarmChain = ChainOf(alarm);
    // The null entry is there on purpose: a gap in the list must be passed over and the chain
    // after it still respected.
    alarmChain->HiPriorityChains = {nullptr, bossChain};
    alarmChain->LowPriorityChains = {ambientChain};

    system->Execute(ambientChain.Get(), a, true);
    system->Execute(bossChain.Get(), nullptr, true);
    system->Execute(alarmChain.Get(), b, true);
    // While the boss sounds, the alarm is dropped as a whole: it does not start, and it does not
    // silence the ambient sound either.
    EXPECT_TRUE(Live(alarm).empty());
    EXPECT_TRUE(Live(ambient).front()->Source()->IsPlaying());

    // The boss was started with a null scope and is stopped with the same one. The alarm was not
    // kept waiting in a queue, so it has to be executed again.
    system->Stop(*boss, nullptr);
    system->Execute(alarmChain.Get(), b, true);
    EXPECT_EQ(Live(alarm).size(), 1);
    EXPECT_TRUE(Live(ambient).empty()); // Whoever started it: with no fade-out it stops at once.
}

TEST_F(SoundSystem, ADelayedFadeInStartsSilentAndRisesAfterTheDelay) {
    const Ptr<SoundContainer> container = Container();
    // The source runs from the start, but silently. At 0.3 seconds its position has moved while
    // the volume is 0, at 0.75 it is halfway through the fade and near 0.5, and at 1.05 it has
    // reached 1.
    container->Delay = 0.5f;
    container->FadeIn = 0.5f;
    system->Play(container, a, true);
    const Ref<AudioSource> audio = Live(container).front()->Source();
    EXPECT_TRUE(audio->IsPlaying());
    driver.Run(0.3f);
    EXPECT_EQ(audio->Volume, 0);
    EXPECT_GT(audio->Position(), 0.2f);
    driver.Run(0.45f);
    EXPECT_NEAR(audio->Volume, 0.5f, 0.05f);
    driver.Run(0.3f);
    EXPECT_EQ(audio->Volume, 1);
}

TEST_F(SoundSystem, ALoopSwitchesToTheNextClipAfterItsCount) {
    // Three loops of a one-second clip put the switch at 3 seconds. A fade of 0.8 starts at 2.2,
    // so the volume is full at 2.1 and lower at 2.6; without a fade it is still full there. At
    // 3.05 the second clip plays, and at 6.05 the first is back.
    for (const float fadeOut : {0.8f, 0.0f}) {
        const Ptr<SoundContainer> container = Container(1);
        container->Loop = true;
        container->LoopsCountBeforeResetClip = 3;
        container->ClipSwitchFadeOut = fadeOut;
        container->Playlist = PlaylistType::Direct;
        container->Clips.push_back({});
        container->Clips[1].Clip = Clip(1);
        system->Play(container, a, true);
        const Ref<AudioSource> audio = Live(container).front()->Source();
        const Ptr<AudioClip> first = audio->Clip;

        driver.Run(2.1f);
        EXPECT_EQ(audio->Volume, 1) << fadeOut;
        driver.Run(0.5f);
        EXPECT_EQ(audio->Volume < 1, fadeOut > 0) << fadeOut;
        EXPECT_EQ(audio->Clip, first) << fadeOut;
        driver.Run(0.45f);
        EXPECT_EQ(audio->Clip, container->Clips[1].Clip) << fadeOut;
        // The next switch is armed too.
        driver.Run(3);
        EXPECT_EQ(audio->Clip, first) << fadeOut;
        // A looping sound does not end by itself, so it is stopped here before the next pass
        // starts its own.
        system->StopAll(true);
    }
}

TEST_F(SoundSystem, MusicRevivedAfterAStopGoesOnSwitchingClips) {
    const Ptr<SoundContainer> music = Container(1);
    music->SingleInstance = true;
    music->Loop = true;
    music->FadeOut = 1;
    music->LoopsCountBeforeResetClip = 2;
    music->ClipSwitchFadeOut = 0;
    music->Playlist = PlaylistType::Direct;
    music->Clips.push_back({});
    music->Clips[1].Clip = Clip(1);
    system->Play(music, a, true);
    const Ref<SoundSourceObjectBase> source = Live(music).front();
    const Ref<AudioSource> audio = source->Source();

    driver.Run(0.5f);
    system->Stop(a);
    // Within the one-second fade-out the sound can still be taken up again, which has to give the
    // same source and not a second one.
    driver.Run(0.3f);
    system->Play(music, a, true);
    EXPECT_EQ(Live(music), std::vector{source});
    EXPECT_FALSE(source->Stopping());
    // The clip went on through the fade, so this ends at 0.5 + 0.3 + 1.3 = 2.1 seconds, just past
    // the second loop. The switch comes only if the stop did not cancel it for good.
    driver.Run(1.3f);
    EXPECT_EQ(audio->Clip, music->Clips[1].Clip);
    system->StopAll(true);
}

TEST_F(SoundSystem, PausingHoldsEverySoundAndEvenTheNewOnes) {
    const Ptr<SoundContainer> container = Container(0.5f);
    system->Play(container, a, true);
    system->PauseAllSounds(true);
    system->Play(container, b, true);
    // The clip lasts half a second, so without the pause both sounds would have ended by now. That
    // they are still listed shows that a paused sound is not taken for a finished one.
    driver.Run(1);
    ASSERT_EQ(Live(container).size(), 2);
    for (const Ref<SoundSourceObjectBase>& source : Live(container)) {
        EXPECT_TRUE(source->Paused());
        EXPECT_FALSE(source->Source()->IsPlaying());
    }
    system->PauseAllSounds(false);
    driver.Run(1);
    EXPECT_TRUE(Live(container).empty());
}

TEST_F(SoundSystem, GroupsOfTheGameAreMutedByName) {
    const Ptr<AudioMixerGroup> game = Make<AudioMixerGroup>(), menu = Make<AudioMixerGroup>();
    game->SetSource(0, "mixer/GameSounds.asset");
    menu->SetSource(0, "mixer/Menu.asset");
    const Ptr<AudioMixerGroup> otherCopy = Make<AudioMixerGroup>();
    otherCopy->SetSource(0, "copy/gamesounds.asset");
    // The system knows another copy of the group, with a different folder and different case. The
    // shot is muted all the same, so groups are matched by file name and not by pointer.
    system->Groups = {otherCopy};
    const Ptr<SoundContainer> shot = Container(), click = Container();
    shot->Group = game;
    click->Group = menu;
    system->Play(shot, a, true);
    system->Play(click, a, true);
    system->MuteAudioSources(true);
    EXPECT_TRUE(Live(shot).front()->Source()->Mute);
    EXPECT_FALSE(Live(click).front()->Source()->Mute);
}

TEST_F(SoundSystem, ASoundWithoutAClipIsNotCounted) {
    const Ptr<SoundContainer> broken = Make<SoundContainer>();
    // The log has to be announced before the call that writes it.
    driver.ExpectLog("Clip missing in container");
    system->Play(broken, a, true);
    EXPECT_EQ(broken->InstanceCount(), 0);
    // The source without a clip leaves the list within two frames, and its leaving must not take
    // the count below zero, since it was never added.
    driver.Step(2);
    EXPECT_TRUE(system->Current().empty());
    EXPECT_EQ(broken->InstanceCount(), 0);

    driver.ExpectLog("soundEvent.Container == null");
    system->Execute(SoundEvent(nullptr, SoundEventType::Play), a, true);
}

TEST_F(SoundSystem, PlaylistsComeInTheirOrder) {
    const Ptr<SoundContainer> container = Make<SoundContainer>();
    container->Clips.resize(3);
    for (AudioClipConfig& entry : container->Clips)
        entry.Clip = Clip(1);
    // A call is not a mere look: it moves the playlist on by one clip.
    const auto next = [&] { return container->GetClipConfig()->AudioClip(); };

    container->Playlist = PlaylistType::Direct;
    const std::vector<Ptr<AudioClip>> clips = {container->Clips[0].Clip, container->Clips[1].Clip,
                                               container->Clips[2].Clip};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(next(), clips[i % 3]);

    // With two clips a shuffle has no choice: the one that ended a pass comes second in the next,
    // which leaves the other for the first place.
    container->Playlist = PlaylistType::Shuffle;
    container->Clips.resize(2);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(next(), clips[0]);
        EXPECT_EQ(next(), clips[1]);
    }

    const Ptr<SoundContainer> four = Make<SoundContainer>();
    four->Playlist = PlaylistType::Shuffle;
    four->Clips.resize(4);
    for (AudioClipConfig& entry : four->Clips)
        entry.Clip = Clip(1);
    for (int pass = 0; pass < 5; ++pass) {
        Ptr<AudioClip> last;
        for (int i = 0; i < 4; ++i)
            last = four->GetClipConfig()->AudioClip();
        // A new pass, and a new order, in which the clip that ended the last pass is second.
        four->GetClipConfig();
        // The new order is written into Clips itself. In second place, the clip cannot be heard
        // twice in a row across the passes.
        EXPECT_EQ(four->Clips[1].Clip, last);
        // One call above and three here complete the pass of four, so the next round starts with a
        // fresh one.
        for (int i = 0; i < 3; ++i)
            four->GetClipConfig();
    }
}

TEST_F(SoundSystem, AContainerMayNotStartAgainTooSoon) {
    const Ptr<SoundContainer> container = Container();
    container->PlayInterval = 0.5f;
    system->Play(container, a, true);
    driver.Run(0.3f);
    system->Play(container, a, true);
    EXPECT_EQ(Live(container).size(), 1);
    // The play refused at 0.3 seconds did not restart the interval: 0.6 seconds after the first
    // start the container is free again.
    driver.Run(0.3f);
    system->Play(container, a, true);
    EXPECT_EQ(Live(container).size(), 2);

    // The last start was at this very moment, yet a single instance is not held back by the
    // interval, so further scopes can join it at once.
    container->SingleInstance = true;
    EXPECT_FALSE(container->IsTimeOverflow());
}

TEST(SoundManager, VolumesBecomeDecibels) {
    const struct {
        // The result is 10 * power * log10(level): for 0.5 and 2 that is -6.02. It stops at -80,
        // which catches both a level of 0 and the -90 that 0.001 with a power of 3 would give.
        float Level, Power, Decibels;
    } cases[] = {{0.5f, 2, -6.0206f}, {1, 2, 0}, {0, 2, -80}, {0.5f, 1, -3.0103f}, {0.001f, 3, -80}};
    for (const auto& [level, power, decibels] : cases)
        EXPECT_NEAR(SoundManager::ToDecibels(level, power), decibels, 1e-3) << level << "^" << power;
}

} // namespace
} // namespace corvane
