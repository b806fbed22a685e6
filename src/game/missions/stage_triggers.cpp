/*
 * Maps the stored fields of the stage triggers and of the mission trigger configs to their
 * members. The stage triggers are described one by one and have four fields in common. The mission
 * trigger configs derive from MissionTriggerConfig, carry a config type id each and are registered
 * at the end; they receive a TriggerCustomEventConfig when fired. FilterModes turns the mode links
 * of such an event into plain ids.
 */
#include "game/missions/stage_triggers.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/fields/localization_string.h"

namespace corvane {

// These four fields recur in each trigger type below, which lists them itself rather than through
// Base, so a renamed one has to change in all of them.
void TriggerConfig::Describe(Fields<TriggerConfig>& f) {
    f("PassCondition", &TriggerConfig::PassCondition);
    f("CoopCondition", &TriggerConfig::CoopCondition);
    f("Position", &TriggerConfig::Position);
    f("Complexity", &TriggerConfig::Complexity);
}

void TriggerCustomEventConfig::Describe(Fields<TriggerCustomEventConfig>& f) {
    using T = TriggerCustomEventConfig;
    f("CheckModes", &T::CheckModes);
    f("Modes", &T::Modes);
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    // Stored as Position, as in TriggerConfig, although the member is _position here; the stored
    // name is the one that the data relies on.
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("Event", &T::Event);
    f("CheckedTutorial", &T::CheckedTutorial);
    f("ConfigBaseLink", &T::ConfigBaseLink);
    f("TagConfig", &T::TagConfig);
    f("ScriptableLink", &T::ScriptableLink);
    f("Prefab", &T::Prefab);
}

// Gives the ids of the modes to check, in stored order, or nullopt when CheckModes is off or no
// list is stored. A stored but empty list gives an empty vector, so callers have to tell no filter
// from a filter without modes.
std::optional<std::vector<ConfigId<ModeConfig>>> TriggerCustomEventConfig::FilterModes() const {
    if (!CheckModes || !Modes)
        return std::nullopt;
    std::vector<ConfigId<ModeConfig>> ids;
    for (const ModeConfigLinkSafe& mode : *Modes)
        ids.push_back(mode.Id());
    return ids;
}

void TriggerBossVersusConfig::Describe(Fields<TriggerBossVersusConfig>& f) {
    using T = TriggerBossVersusConfig;
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("BossName", &T::BossName).With(LocalizationString{});
    f("BossIcon", &T::BossIcon);
    f("IsMiniBoss", &T::IsMiniBoss);
    f("MusicEnabled", &T::MusicEnabled);
}

void TriggerBossFightConfig::Describe(Fields<TriggerBossFightConfig>& f) {
    using T = TriggerBossFightConfig;
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("ZoneSize", &T::ZoneSize);
    f("EnemyTags", &T::EnemyTags);
    f("Time", &T::Time);
    // Spelled with a small b, unlike IsMiniBoss in TriggerBossVersusConfig; the two stored names
    // are not interchangeable.
    f("IsMiniboss", &T::IsMiniboss);
    f("FailAfterTimeLeft", &T::FailAfterTimeLeft);
    f("DisableBossMusic", &T::DisableBossMusic);
    f("AfterTimeLeftBonuses", &T::AfterTimeLeftBonuses);
    f("AfterTimeLeftEffects", &T::AfterTimeLeftEffects);
    f("FreezeStage", &T::FreezeStage);
    f("FreezeTransitionTimeIn", &T::FreezeTransitionTimeIn);
    f("FreezeTransitionTimeOut", &T::FreezeTransitionTimeOut);
}

void TriggerCustomZoneConfig::Describe(Fields<TriggerCustomZoneConfig>& f) {
    using T = TriggerCustomZoneConfig;
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("ZoneSize", &T::ZoneSize);
    f("WaitForAllEnemiesDeath", &T::WaitForAllEnemiesDeath);
    f("WaitForAllCollectablesDeath", &T::WaitForAllCollectablesDeath);
    f("WaitForAllGroundObjectsDeath", &T::WaitForAllGroundObjectsDeath);
    f("ForceWaitForEndZone", &T::ForceWaitForEndZone);
    f("UnlimitedZone", &T::UnlimitedZone);
    f("Bonus", &T::Bonus);
}

void TriggerTutorialZoneConfig::Describe(Fields<TriggerTutorialZoneConfig>& f) {
    using T = TriggerTutorialZoneConfig;
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("ZoneSize", &T::ZoneSize);
    f("TutorialStart", &T::TutorialStart);
    f("ConditionTutorialCompleted", &T::ConditionTutorialCompleted);
}

// The shared base stores nothing itself and gets no type id; only its three derived configs are
// registered.
void MissionTriggerConfig::Describe(Fields<MissionTriggerConfig>&) {}

void BackgroundAnimationTriggerConfig::Describe(Fields<BackgroundAnimationTriggerConfig>& f) {
    // Each derived config carries its own type id, 300 here and 302 and 303 below, so a new one
    // needs an id that is still free.
    f.With(ConfigTypeId{300});
    f.Base<MissionTriggerConfig>();
    f("AnimationOn", &BackgroundAnimationTriggerConfig::AnimationOn);
    f("AnimClip", &BackgroundAnimationTriggerConfig::AnimClip);
}

void BackgroundAnimationTriggerConfig::Fire(IGameplayContext&, const TriggerCustomEventConfig&) const {
    NotBuilt("the stage background's animation");
}

void VersusTriggerConfig::Describe(Fields<VersusTriggerConfig>& f) {
    f.With(ConfigTypeId{302});
    f.Base<MissionTriggerConfig>();
}

void VersusTriggerConfig::Fire(IGameplayContext&, const TriggerCustomEventConfig&) const {
    NotBuilt("the versus announcement of the battle");
}

void WaveEndTriggerConfig::Describe(Fields<WaveEndTriggerConfig>& f) {
    f.With(ConfigTypeId{303});
    f.Base<MissionTriggerConfig>();
}

void WaveEndTriggerConfig::Fire(IGameplayContext&, const TriggerCustomEventConfig&) const {
    NotBuilt("the battle's score system");
}

namespace {

// One object registers all three, so a new mission trigger config has to be added to this list
// too.
const Registered<BackgroundAnimationTriggerConfig, VersusTriggerConfig, WaveEndTriggerConfig> registered;

} // namespace
} // namespace corvane
