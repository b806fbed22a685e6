/*
 * Describes a mission's data fields by name and picks the music, the battle options and the enemy
 * level for a given complexity. The pickers read the complexity in two ways. Music and the
 * ordinary levels test single bits, with Hard before Normal and easy for the rest, while the
 * options and the team-up levels need the exact value. A new complexity therefore has to be
 * checked against both kinds of test.
 */
#include "game/model/missions/game_mission_config.h"

#include "base/fields/fields.h"
#include "base/fields/localization_string.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/modes/team_up_mode_config.h"

namespace corvane {

void GameMissionComplexityOption::Describe(Fields<GameMissionComplexityOption>& f) {
    using O = GameMissionComplexityOption;
    f("Complexity", &O::Complexity);
    f("LifeRelayAllowed", &O::LifeRelayAllowed);
    f("KillingGoal", &O::KillingGoal);
    f("CustomCounterGoal", &O::CustomCounterGoal);
    f("DisableMate", &O::DisableMate);
    f("DisableAbilities", &O::DisableAbilities);
    f("DisableTechnologies", &O::DisableTechnologies);
    f("TimeLimit", &O::TimeLimit);
    f("CollectableItemsGoal", &O::CollectableItemsGoal);
    f("OffScreenShipsLimit", &O::OffScreenShipsLimit);
    f("AllowResurrect", &O::AllowResurrect);
    f("SpeedMultiplier", &O::SpeedMultiplier);
    f("PlayerBonuses", &O::PlayerBonuses);
    f("PlayerEffects", &O::PlayerEffects);
}

void GameMissionConfig::Describe(Fields<GameMissionConfig>& f) {
    using M = GameMissionConfig;
    f.With(ConfigTypeId{299});
    f("Title", &M::Title).With(LocalizationString{});
    f("EasyLevel", &M::EasyLevel);
    f("NormalLevel", &M::NormalLevel);
    f("HardLevel", &M::HardLevel);
    f("TeamUpBronzeLevel", &M::TeamUpBronzeLevel);
    f("TeamUpSilverLevel", &M::TeamUpSilverLevel);
    f("TeamUpGoldLevel", &M::TeamUpGoldLevel);
    f("StageConfig", &M::StageConfig);
    f("EasyMusic", &M::EasyMusic);
    f("NormalMusic", &M::NormalMusic);
    f("HardMusic", &M::HardMusic);
    f("ComplexityOptions", &M::ComplexityOptions);
    f("PlayerBonuses", &M::PlayerBonuses);
    f("PlayerEffects", &M::PlayerEffects);
    // The string and the member are spelled alike, but the string is the field's described name,
    // so renaming the member alone does not change it.
    f("PlayerResurectBonuses", &M::PlayerResurectBonuses);
    f("PlayerResurectEffects", &M::PlayerResurectEffects);
}

namespace {

bool Has(MissionComplexity complexity, MissionComplexity bit) {
    return (static_cast<int32_t>(complexity) & static_cast<int32_t>(bit)) != 0;
}

// The first modifier of the tier whose condition holds; 0 without one.
int32_t TeamUpModifier(MissionComplexity tier) {
    const Ptr<ModeConfig> mode = MechanicConfig::Instance()->TeamUpModeConfig.Config();
    // The cast gives null for a mode of another class, and the tier then adds nothing to its
    // level.
    const auto* teamUp = dynamic_cast<const TeamUpModeConfig*>(mode.Get());
    return teamUp ? teamUp->LevelModificator(tier) : 0;
}

} // namespace

SoundEventsChainLink GameMissionConfig::GetMusic(MissionComplexity complexity) const {
    // Hard is tested first, so a mask with several bits takes the hardest: Easy, Normal and Hard
    // together give the hard music.
    if (Has(complexity, MissionComplexity::Hard))
        return HardMusic;
    if (Has(complexity, MissionComplexity::Normal))
        return NormalMusic;
    return EasyMusic;
}

const GameMissionComplexityOption* GameMissionConfig::GetComplexityOption(MissionComplexity complexity) const {
    if (!ComplexityOptions)
        return nullptr;
    // Takes the first entry that matches and skips empty ones. The pointer leads into
    // ComplexityOptions, so it holds only while this config and its list stay as they are.
    const auto find = [&](MissionComplexity wanted) -> const GameMissionComplexityOption* {
        for (const std::optional<GameMissionComplexityOption>& option : *ComplexityOptions) {
            if (option && option->Complexity == wanted)
                return &*option;
        }
        return nullptr;
    };
    if (const GameMissionComplexityOption* exact = find(complexity))
        return exact;
    // With a list that holds only a Hard entry, asking for Normal gives the Hard one. Hard itself
    // has just been searched for, so it gives null at once; callers must be ready for null.
    return complexity == MissionComplexity::Hard ? nullptr : find(MissionComplexity::Hard);
}

int32_t GameMissionConfig::GetLevel(MissionComplexity complexity) const {
    // The cases match one whole tier: a modifier of 5 and a TeamUpSilverLevel of 20 give 25.
    // Several tiers combined match no case, have neither bit tested below, and end at EasyLevel.
    switch (complexity) {
    case MissionComplexity::TeamUpBronze: return TeamUpModifier(complexity) + TeamUpBronzeLevel;
    case MissionComplexity::TeamUpSilver: return TeamUpModifier(complexity) + TeamUpSilverLevel;
    case MissionComplexity::TeamUpGold: return TeamUpModifier(complexity) + TeamUpGoldLevel;
    default: break;
    }
    if (Has(complexity, MissionComplexity::Hard))
        return HardLevel;
    if (Has(complexity, MissionComplexity::Normal))
        return NormalLevel;
    return EasyLevel;
}

namespace {

const Registered<GameMissionConfig> registered;

} // namespace
} // namespace corvane
