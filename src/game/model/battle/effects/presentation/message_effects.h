#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/model/battle/effects/effect_base.h"

#include <chrono>
#include <string>

namespace corvane {

class Body;

// Plays a sound as it starts and another as it ends, and may switch the background music for its life.
class SoundEffectConfig final : public EffectConfig {
public:
    std::optional<SoundEventWrapper> Sound;
    std::optional<SoundEventWrapper> DestroySound;
    // Does nothing at all on the co-op partner's ship.
    bool NotPlayOnRemotePlayer = false;
    SoundEventsChainLink BackgroundMusic;
    bool RemoveBackgroundMusicOnDestroy = false;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<SoundEffectConfig>& f);
};

class SoundEffect final : public EffectBase<SoundEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool CanPlay() const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Play(const SoundEvent& sound) const;

    bool _canPlay = false;
    bool _backgroundMusic = false;
    // Resolved at the start: the effect may end as the client quits, when no asset can be loaded any more.
    SoundEvent _destroySound;
};

// Shows a message bubble in the battle, once.
class ShowMessageBubbleConfig final : public EffectConfig, public IEffectPreload {
public:
    MessageBubbleControllerLink MessagePrefab;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<ShowMessageBubbleConfig>& f);
};

class ShowMessageBubbleEffect final : public EffectBase<ShowMessageBubbleConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Shows what a tournament battle awards for destroyed platforms and turrets.
class ShowTournamentScoresEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    SceneObjectLinkSafe WindowPrefab;
    SceneObjectLinkSafe TurretScorePrefab;

    Ptr<IEffect> MakeEffect() const override;
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<ShowTournamentScoresEffectConfig>& f);
};

class ShowTournamentScoresEffect final : public EffectBase<ShowTournamentScoresEffectConfig> {
public:
    using EffectBase::EffectBase;

    void OnTournamentPlatformScore(std::chrono::milliseconds time, int scores);
    void ShowTurretScores(Body& turret, int count);

protected:
    void OnStart() override;
    void OnDestroy() override;
};

// Writes a line to the console log, once.
class DebugEffectConfig final : public EffectConfig {
public:
    bool Error = false;
    std::string Message;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<DebugEffectConfig>& f);
};

class DebugEffect final : public EffectBase<DebugEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

} // namespace corvane
