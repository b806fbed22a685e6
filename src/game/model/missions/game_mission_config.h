#pragma once

#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>
#include <vector>

namespace corvane {

// The battle's options for one complexity of a mission.
struct GameMissionComplexityOption {
    MissionComplexity Complexity = MissionComplexity::None;
    bool LifeRelayAllowed = true; // The partner's life relay may revive the player.
    int32_t KillingGoal = 0;
    int32_t CustomCounterGoal = 0;
    bool DisableMate = false;
    bool DisableAbilities = false;
    bool DisableTechnologies = false;
    float TimeLimit = 0; // Seconds; 0 is none.
    int32_t CollectableItemsGoal = 0;
    int32_t OffScreenShipsLimit = 0;
    bool AllowResurrect = true;
    float SpeedMultiplier = 1; // Of the background's speed; one that is not above 0 counts as 1.
    // Given at every spawn of the player's ship, the first and each resurrection.
    std::optional<std::vector<BonusConfigLink>> PlayerBonuses;
    std::optional<std::vector<EffectConfigLink>> PlayerEffects;

    static void Describe(Fields<GameMissionComplexityOption>& f);

    // The multiplier the battle applies, 1 for one that is not above 0.
    float EffectiveSpeedMultiplier() const { return SpeedMultiplier > 0 ? SpeedMultiplier : 1.0f; }
};

// One playable stage of a mode point: its script, its enemy level and music for each complexity, the battle's options
// and what the player's ship is given when it spawns.
class GameMissionConfig final : public ConfigBase {
public:
    std::string Title;
    int32_t EasyLevel = 0; // Also for None and Brutal.
    int32_t NormalLevel = 0;
    int32_t HardLevel = 0;
    // The team-up levels are raised by the team-up mode's modifiers.
    int32_t TeamUpBronzeLevel = 0;
    int32_t TeamUpSilverLevel = 0;
    int32_t TeamUpGoldLevel = 0;
    MissionStageConfigLink StageConfig;
    SoundEventsChainLink EasyMusic;
    SoundEventsChainLink NormalMusic;
    SoundEventsChainLink HardMusic;
    std::optional<std::vector<std::optional<GameMissionComplexityOption>>> ComplexityOptions;
    // At the first spawn, and at a spawn after a resurrection.
    std::optional<std::vector<BonusConfigLink>> PlayerBonuses;
    std::optional<std::vector<EffectConfigLink>> PlayerEffects;
    std::optional<std::vector<BonusConfigLink>> PlayerResurectBonuses;
    std::optional<std::vector<EffectConfigLink>> PlayerResurectEffects;

    static void Describe(Fields<GameMissionConfig>& f);

    // Hard music if the Hard bit is set, else Normal's if its bit is, else Easy's: team-up tiers and Brutal play easy.
    SoundEventsChainLink GetMusic(MissionComplexity complexity) const;
    // The option of exactly that complexity; failing that, but for Hard itself, the Hard one.
    const GameMissionComplexityOption* GetComplexityOption(MissionComplexity complexity) const;
    // The enemy level. A team-up tier adds the team-up mode's modifier, and throws if the mechanic config names no
    // team-up mode.
    int32_t GetLevel(MissionComplexity complexity) const;
};

} // namespace corvane
