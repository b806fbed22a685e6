#pragma once

#include "game/model/quests/kinds/quest_kind.h"

// Quests over what happens in battles. The server counts most of them from the mission result; the battle itself counts
// those that need one flight's details.

namespace corvane {

// Within one mission, have a tagged bonus reach the ship a number of times.
class ActivateCounterAttackNTimesQuestConfig final : public QuestKindConfig<ActivateCounterAttackNTimesQuestConfig> {
public:
    const ClientTagConfigLinkSafe& TagConfig() const { return _tagConfig; }
    int32_t NeededActivationCount() const { return _neededActivationCount; }

    static void Describe(Fields<ActivateCounterAttackNTimesQuestConfig>& f);

private:
    // The bonus whose additions to the ship count.
    ClientTagConfigLinkSafe _tagConfig;
    // Within one mission.
    int32_t _neededActivationCount = 5;
};

// Kill tagged bosses.
class BossKillQuestConfig final : public QuestKindConfig<BossKillQuestConfig> {
public:
    TagConfigLink BossTag;
    int32_t NeedCount = 1;
    bool CheckProgress = false;
    // With CheckProgress, only the last this-many missions of the progress count.
    int32_t ProgressDelta = 0;
    // Absent or empty: any mode.
    std::optional<std::vector<ModeConfigLinkSafe>> Modes;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<BossKillQuestConfig>& f);
};

// Within one mission, reach a time or a distance.
class ClientDistanceQuestConfig final : public QuestKindConfig<ClientDistanceQuestConfig> {
public:
    // What one mission measures.
    enum class CheckMode : int32_t { TimeCheck = 0, DistanceCheck = 1 };

    CheckMode Mode() const { return _mode; }
    float ThresholdValue() const { return _thresholdValue; }
    bool WithoutDamage() const { return _withoutDamage; }
    float MaximumHpPercentThreshold() const { return _maximumHpPercentThreshold; }

    static void Describe(Fields<ClientDistanceQuestConfig>& f);

private:
    CheckMode _mode = CheckMode::TimeCheck;
    // Seconds, or a distance: what one mission must reach.
    float _thresholdValue = 0.0f;
    // Only since the hit points last changed.
    bool _withoutDamage = false;
    // 0 to 100.
    float _maximumHpPercentThreshold = 30.0f;
};
CORVANE_ENUM(ClientDistanceQuestConfig::CheckMode, TimeCheck, DistanceCheck)

// Pick up tagged collectables.
class CollectableQuestConfig final : public QuestKindConfig<CollectableQuestConfig> {
public:
    TagConfigLink Tag;
    int32_t NeedCount = 1;
    // Absent or empty: any mode.
    std::optional<std::vector<ModeConfigLinkSafe>> Modes;
    // Absent or empty: modifiers do not matter.
    std::optional<std::vector<ComplexityModifierConfigLinkSafe>> ComplexityModifiers;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<CollectableQuestConfig>& f);
};

// Destroy reactors.
class DestroyReactorsQuestConfig final : public QuestKindConfig<DestroyReactorsQuestConfig> {
public:
    int32_t NeedCount = 0;
    // The server's counting parameter; carried only.
    int32_t Start = 0;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<DestroyReactorsQuestConfig>& f);
};

// Fly a distance.
class DistanceQuestConfig final : public QuestKindConfig<DistanceQuestConfig> {
public:
    float NeedDistance = 100.0f;
    // The server's counting parameter; carried only.
    int32_t Start = 0;

    float NeededCount() const override { return static_cast<float>(NeedDistance); }
    static void Describe(Fields<DistanceQuestConfig>& f);
};

// Restore armour.
class HealQuestConfig final : public QuestKindConfig<HealQuestConfig> {
public:
    // Armour to restore.
    int32_t Count = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<HealQuestConfig>& f);
};

// Kill enemies.
class KillEnemiesQuestConfig final : public QuestKindConfig<KillEnemiesQuestConfig> {
public:
    int32_t Count = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<KillEnemiesQuestConfig>& f);
};

// Within one mission, take more damage than a threshold.
class ReceiveDamagePerHealthQuestConfig final : public QuestKindConfig<ReceiveDamagePerHealthQuestConfig> {
public:
    // The damage that must be exceeded.
    enum class DamageCounterMode : int32_t { MoreThanShipMaxHealth = 0, MoreThanConcreteValue = 1 };

    DamageCounterMode CounterMode() const { return _counterMode; }
    float DamageThreshold() const { return _damageThresholdValue; }

    static void Describe(Fields<ReceiveDamagePerHealthQuestConfig>& f);

private:
    DamageCounterMode _counterMode = DamageCounterMode::MoreThanShipMaxHealth;
    // For MoreThanConcreteValue.
    float _damageThresholdValue = 0.0f;
};
CORVANE_ENUM(ReceiveDamagePerHealthQuestConfig::DamageCounterMode, MoreThanShipMaxHealth, MoreThanConcreteValue)

// Resurrect in battle.
class ResurrectQuestConfig final : public QuestKindConfig<ResurrectQuestConfig> {
public:
    // A revival by a ship sent in counts too.
    bool AllowLifeRelay = false;
    int32_t NeedCount = 0;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<ResurrectQuestConfig>& f);
};

// Use abilities in battle.
class UseAbilityQuestConfig final : public QuestKindConfig<UseAbilityQuestConfig> {
public:
    // Absent or empty: any mode.
    std::optional<std::vector<ModeConfigLinkSafe>> ModeConfigs;
    int32_t Count = 0;
    bool NeedWin = false;
    bool CheckProgress = false;
    int32_t ProgressDelta = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<UseAbilityQuestConfig>& f);
};

// Win a mission without using abilities.
class VictoryWithoutAbilitiesQuestConfig final : public QuestKindConfig<VictoryWithoutAbilitiesQuestConfig> {
public:
    // A won point counts from the progress in the mode less this.
    int32_t ProgressDelta = 0;

    static void Describe(Fields<VictoryWithoutAbilitiesQuestConfig>& f);
};

// Win missions without taking damage.
class VictoryWithoutDamageQuestConfig final : public QuestKindConfig<VictoryWithoutDamageQuestConfig> {
public:
    int32_t Count = 0;
    ModeConfigLink Mode;
    // Only the last this-many levels of the mode count.
    int32_t ProgressDelta = 0;

    float NeededCount() const override { return static_cast<float>(Count); }
    static void Describe(Fields<VictoryWithoutDamageQuestConfig>& f);
};

} // namespace corvane
