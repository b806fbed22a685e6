#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/missions/mission_complexity_helper.h"

#include <optional>
#include <string>
#include <vector>

// The stage's triggers: custom events, boss announcements, and the three zones that hold the stage until their
// condition is met. Each is keyed by its place along the stage and filtered like a spawn entry.

namespace corvane {

class IGameplayContext;
class StageController;

// A trigger's place along the stage.
class ITriggerConfig {
public:
    virtual ~ITriggerConfig() = default;
    virtual float Position() const = 0;
    virtual void SetPosition(float position) = 0;
};

// A trigger that opens a zone; the zone hears of its end through it.
class ITriggerZoneConfig : public ITriggerConfig {};

// The filter and the place that every trigger has.
struct TriggerConfig {
    MissionPass PassCondition = MissionPass::AnyPass;
    MissionCoopType CoopCondition = MissionCoopType::All;
    float Position = 0;
    int32_t Complexity = 0; // Complexity flags; 0 for every one.

    static void Describe(Fields<TriggerConfig>& f);
};

enum class StageCustomEvent : int32_t {
    ApplyBonus = 0,
    RemoveBonus = 1,
    PlaySound = 2,
    PlayBackgroundMusic = 3,
    Message = 4,
    RemoveBonusGroup = 5,
    Config = 6,
    Tutorial = 7,
    Tag = 8,
};
CORVANE_ENUM(StageCustomEvent, ApplyBonus, RemoveBonus, PlaySound, PlayBackgroundMusic, Message, RemoveBonusGroup,
             Config, Tutorial, Tag)

// An event that the stage raises as it passes: a bonus, a sound, music, a message, a tutorial step, a tag, or a
// mission trigger config of its own.
struct TriggerCustomEventConfig : ITriggerConfig {
    bool CheckModes = false;
    std::optional<std::vector<ModeConfigLinkSafe>> Modes;
    MissionPass PassCondition = MissionPass::AnyPass;
    MissionCoopType CoopCondition = MissionCoopType::All;
    int32_t Complexity = 0;
    StageCustomEvent Event = StageCustomEvent::ApplyBonus;
    TutorialConfigLink CheckedTutorial;     // Whose step a Tutorial event completes.
    corvane::ConfigBaseLink ConfigBaseLink; // The bonus, bonus group, presenter or mission trigger.
    TagConfigLink TagConfig;
    corvane::ScriptableLink ScriptableLink; // The sound container or chain.
    SceneObjectLink Prefab;                 // The window or message bubble.

    static void Describe(Fields<TriggerCustomEventConfig>& f);
    float Position() const override { return _position; }
    void SetPosition(float position) override { _position = position; }
    // The modes of the filter, or nothing when it has none.
    std::optional<std::vector<ConfigId<ModeConfig>>> FilterModes() const;
    bool Check(const StageController* controller) const;
    void Fire(StageController* controller) const;

private:
    void ShowMessage(const Ptr<ConfigBase>& config) const;

    float _position = 0;
};

// Announces a boss, with its name, its icon and its music.
struct TriggerBossVersusConfig : ITriggerConfig {
    MissionPass PassCondition = MissionPass::AnyPass;
    MissionCoopType CoopCondition = MissionCoopType::All;
    int32_t Complexity = 0;
    std::string BossName;
    SpriteLink BossIcon;
    bool IsMiniBoss = false;   // Mini-boss music rather than boss music.
    bool MusicEnabled = false; // The announcement brings music at all.

    static void Describe(Fields<TriggerBossVersusConfig>& f);
    float Position() const override { return _position; }
    void SetPosition(float position) override { _position = position; }
    bool Check(const StageController* controller) const;
    void Fire(StageController* controller) const;

private:
    float _position = 0;
};

// A zone won when a ship of every tag has died, perhaps against a clock.
struct TriggerBossFightConfig : ITriggerZoneConfig {
    MissionPass PassCondition = MissionPass::AnyPass;
    MissionCoopType CoopCondition = MissionCoopType::All;
    int32_t Complexity = 0;
    float ZoneSize = 0; // Its end lies at Position + ZoneSize.
    std::optional<std::vector<std::string>> EnemyTags;
    float Time = 0; // Seconds; 0 or less is no limit.
    bool IsMiniboss = false;
    bool FailAfterTimeLeft = false; // Running out of time fails the mission rather than ending the zone.
    bool DisableBossMusic = false;
    std::optional<std::vector<BonusConfigLink>> AfterTimeLeftBonuses;
    std::optional<std::vector<EffectConfigLink>> AfterTimeLeftEffects;
    bool FreezeStage = false;
    float FreezeTransitionTimeIn = 0.1f; // Seconds to slow to a stop, and to come back to speed.
    float FreezeTransitionTimeOut = 0.5f;

    static void Describe(Fields<TriggerBossFightConfig>& f);
    float Position() const override { return _position; }
    void SetPosition(float position) override { _position = position; }
    bool Check(const StageController* controller) const;
    // Opens the zone for a copy of this record and makes it the stage's current zone.
    void Start(StageController* controller) const;
    // Tells the open zone that the stage reached this end; false when the entry does not apply.
    bool End(StageController* controller) const;
    // The authoring defaults.
    void Reset() { *this = TriggerBossFightConfig(); }

private:
    float _position = 0;
};

// A zone that waits for the enemies, pickups or ground objects to be gone, and gives a bonus while it lasts.
struct TriggerCustomZoneConfig : ITriggerZoneConfig {
    MissionPass PassCondition = MissionPass::AnyPass;
    MissionCoopType CoopCondition = MissionCoopType::All;
    int32_t Complexity = 0;
    float ZoneSize = 0;
    bool WaitForAllEnemiesDeath = true;
    bool WaitForAllCollectablesDeath = false;
    bool WaitForAllGroundObjectsDeath = false;
    bool ForceWaitForEndZone = false; // It cannot end before the stage reaches its end.
    bool UnlimitedZone = false;       // It never ends by itself.
    BonusConfigLink Bonus;

    static void Describe(Fields<TriggerCustomZoneConfig>& f);
    float Position() const override { return _position; }
    void SetPosition(float position) override { _position = position; }
    bool Check(const StageController* controller) const;
    // Opens the zone for a copy of this record and makes it the stage's current zone.
    void Start(StageController* controller) const;
    // Tells the open zone that the stage reached this end; false when the entry does not apply.
    bool End(StageController* controller) const;
    void Reset() { *this = TriggerCustomZoneConfig(); }

private:
    float _position = 0;
};

// A zone that waits for a tutorial to be completed, if another was the active one as it began.
struct TriggerTutorialZoneConfig : ITriggerZoneConfig {
    MissionPass PassCondition = MissionPass::AnyPass;
    MissionCoopType CoopCondition = MissionCoopType::All;
    int32_t Complexity = 0;
    float ZoneSize = 0;
    TutorialConfigLink TutorialStart;
    TutorialConfigLink ConditionTutorialCompleted;

    static void Describe(Fields<TriggerTutorialZoneConfig>& f);
    float Position() const override { return _position; }
    void SetPosition(float position) override { _position = position; }
    bool Check(const StageController* controller) const;
    // Opens the zone for a copy of this record and makes it the stage's current zone.
    void Start(StageController* controller) const;
    // Tells the open zone that the stage reached this end; false when the entry does not apply.
    bool End(StageController* controller) const;

private:
    float _position = 0;
};

// What a custom event of the Config kind sets off in the running battle.
class MissionTriggerConfig : public ConfigBase {
public:
    static void Describe(Fields<MissionTriggerConfig>& f);
    virtual void Fire(IGameplayContext& context, const TriggerCustomEventConfig& trigger) const = 0;
};

// Plays or stops a clip of the stage background's animation.
class BackgroundAnimationTriggerConfig final : public MissionTriggerConfig {
public:
    bool AnimationOn = false;
    EngineObjectLinkSafe<class AnimationClip> AnimClip;

    static void Describe(Fields<BackgroundAnimationTriggerConfig>& f);
    void Fire(IGameplayContext& context, const TriggerCustomEventConfig& trigger) const override;
};

// Announces the opponent of a player-against-player battle.
class VersusTriggerConfig final : public MissionTriggerConfig {
public:
    static void Describe(Fields<VersusTriggerConfig>& f);
    void Fire(IGameplayContext& context, const TriggerCustomEventConfig& trigger) const override;
};

// Tells the score that a wave has ended.
class WaveEndTriggerConfig final : public MissionTriggerConfig {
public:
    static void Describe(Fields<WaveEndTriggerConfig>& f);
    void Fire(IGameplayContext& context, const TriggerCustomEventConfig& trigger) const override;
};

} // namespace corvane
