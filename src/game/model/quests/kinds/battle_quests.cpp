/*
 * Describes the thirteen battle quest configs field by field. Every Describe follows one order:
 * the type id, then the fields inherited from IQuestConfig, then the class's own fields, with each
 * name paired to the member it fills. The registration at the end lists the same thirteen classes.
 * Nothing here counts progress; the code only carries the settings that the counting reads.
 */
#include "game/model/quests/kinds/battle_quests.h"

#include "base/fields/fields.h"

namespace corvane {

void ActivateCounterAttackNTimesQuestConfig::Describe(Fields<ActivateCounterAttackNTimesQuestConfig>& f) {
    // The ids in this file are all different but not consecutive, so the id for a new kind can't
    // be told from its neighbours here.
    f.With(ConfigTypeId{55});
    f.Base<IQuestConfig>();
    // The name keeps the member's leading underscore. The member is private, and its address can
    // be taken here because Describe is a static member of the class.
    f("_tagConfig", &ActivateCounterAttackNTimesQuestConfig::_tagConfig);
    // This class doesn't override NeededCount, so the number is a threshold inside one mission and
    // not the quest's own count.
    f("_neededActivationCount", &ActivateCounterAttackNTimesQuestConfig::_neededActivationCount);
}

void BossKillQuestConfig::Describe(Fields<BossKillQuestConfig>& f) {
    f.With(ConfigTypeId{56});
    f.Base<IQuestConfig>();
    f("BossTag", &BossKillQuestConfig::BossTag);
    f("NeedCount", &BossKillQuestConfig::NeedCount);
    f("CheckProgress", &BossKillQuestConfig::CheckProgress);
    f("ProgressDelta", &BossKillQuestConfig::ProgressDelta);
    f("Modes", &BossKillQuestConfig::Modes);
}

void ClientDistanceQuestConfig::Describe(Fields<ClientDistanceQuestConfig>& f) {
    f.With(ConfigTypeId{57});
    f.Base<IQuestConfig>();
    f("_mode", &ClientDistanceQuestConfig::_mode);
    // The unit depends on _mode: 90 means 90 seconds under TimeCheck, but a distance of 90 under
    // DistanceCheck.
    f("_thresholdValue", &ClientDistanceQuestConfig::_thresholdValue);
    f("_withoutDamage", &ClientDistanceQuestConfig::_withoutDamage);
    // On a scale of 100, so the default 30 is thirty percent, while 0.3 would be under one
    // percent.
    f("_maximumHpPercentThreshold", &ClientDistanceQuestConfig::_maximumHpPercentThreshold);
}

void CollectableQuestConfig::Describe(Fields<CollectableQuestConfig>& f) {
    f.With(ConfigTypeId{58});
    f.Base<IQuestConfig>();
    f("Tag", &CollectableQuestConfig::Tag);
    f("NeedCount", &CollectableQuestConfig::NeedCount);
    f("Modes", &CollectableQuestConfig::Modes);
    f("ComplexityModifiers", &CollectableQuestConfig::ComplexityModifiers);
}

void DestroyReactorsQuestConfig::Describe(Fields<DestroyReactorsQuestConfig>& f) {
    f.With(ConfigTypeId{61});
    f.Base<IQuestConfig>();
    f("NeedCount", &DestroyReactorsQuestConfig::NeedCount);
    f("Start", &DestroyReactorsQuestConfig::Start);
}

void DistanceQuestConfig::Describe(Fields<DistanceQuestConfig>& f) {
    f.With(ConfigTypeId{62});
    f.Base<IQuestConfig>();
    // Already a float, unlike the integer counts of the other kinds, so fractions of a distance
    // survive.
    f("NeedDistance", &DistanceQuestConfig::NeedDistance);
    f("Start", &DistanceQuestConfig::Start);
}

void HealQuestConfig::Describe(Fields<HealQuestConfig>& f) {
    f.With(ConfigTypeId{66});
    f.Base<IQuestConfig>();
    // NeededCount turns this integer into a float, which is exact for whole numbers up to
    // 16,777,216.
    f("Count", &HealQuestConfig::Count);
}

void KillEnemiesQuestConfig::Describe(Fields<KillEnemiesQuestConfig>& f) {
    f.With(ConfigTypeId{67});
    f.Base<IQuestConfig>();
    f("Count", &KillEnemiesQuestConfig::Count);
}

void ReceiveDamagePerHealthQuestConfig::Describe(Fields<ReceiveDamagePerHealthQuestConfig>& f) {
    f.With(ConfigTypeId{75});
    f.Base<IQuestConfig>();
    f("_counterMode", &ReceiveDamagePerHealthQuestConfig::_counterMode);
    // The damage has to exceed this value: with 500, exactly 500 is not enough.
    f("_damageThresholdValue", &ReceiveDamagePerHealthQuestConfig::_damageThresholdValue);
}

void ResurrectQuestConfig::Describe(Fields<ResurrectQuestConfig>& f) {
    f.With(ConfigTypeId{78});
    f.Base<IQuestConfig>();
    f("AllowLifeRelay", &ResurrectQuestConfig::AllowLifeRelay);
    f("NeedCount", &ResurrectQuestConfig::NeedCount);
}

void UseAbilityQuestConfig::Describe(Fields<UseAbilityQuestConfig>& f) {
    f.With(ConfigTypeId{84});
    f.Base<IQuestConfig>();
    // The name differs from the "Modes" of the boss and collectable quests, though the field has
    // the same type.
    f("ModeConfigs", &UseAbilityQuestConfig::ModeConfigs);
    f("Count", &UseAbilityQuestConfig::Count);
    f("NeedWin", &UseAbilityQuestConfig::NeedWin);
    f("CheckProgress", &UseAbilityQuestConfig::CheckProgress);
    f("ProgressDelta", &UseAbilityQuestConfig::ProgressDelta);
}

void VictoryWithoutAbilitiesQuestConfig::Describe(Fields<VictoryWithoutAbilitiesQuestConfig>& f) {
    f.With(ConfigTypeId{85});
    f.Base<IQuestConfig>();
    f("ProgressDelta", &VictoryWithoutAbilitiesQuestConfig::ProgressDelta);
}

void VictoryWithoutDamageQuestConfig::Describe(Fields<VictoryWithoutDamageQuestConfig>& f) {
    f.With(ConfigTypeId{86});
    f.Base<IQuestConfig>();
    f("Count", &VictoryWithoutDamageQuestConfig::Count);
    f("Mode", &VictoryWithoutDamageQuestConfig::Mode);
    f("ProgressDelta", &VictoryWithoutDamageQuestConfig::ProgressDelta);
}

namespace {
// A new battle kind needs its class in this list as well as a Describe of its own.
const Registered<ActivateCounterAttackNTimesQuestConfig, BossKillQuestConfig, ClientDistanceQuestConfig,
                 CollectableQuestConfig, DestroyReactorsQuestConfig, DistanceQuestConfig, HealQuestConfig,
                 KillEnemiesQuestConfig, ReceiveDamagePerHealthQuestConfig, ResurrectQuestConfig, UseAbilityQuestConfig,
                 VictoryWithoutAbilitiesQuestConfig, VictoryWithoutDamageQuestConfig>
    registered;
}

} // namespace corvane
