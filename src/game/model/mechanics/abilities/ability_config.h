#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/items/effect_param_values.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class IGameplayContext;

class Condition;

enum class AbilityType : int32_t { Active = 0, Passive = 1, Hidden = 2 };
CORVANE_ENUM(AbilityType, Active, Passive, Hidden)

// One rank of a special property of an item, a ship, a technology or a carrier turret. The ranks of one ability form
// a chain: each links the rank before it and the chain's first.
class AbilityConfig final : public ConfigBase {
public:
    std::string Title;
    std::string SlotTitle;
    std::string Description;
    std::optional<std::vector<std::string>> DescriptionParameters;
    AbilityConfigLink PrevRankAbility;
    bool HideNewRank = false;
    // None on the first rank itself.
    AbilityConfigLink BaseRankConfig;
    int32_t Rank = 0;
    // The turret class that a carrier ability belongs to.
    TurretClassConfigLink TurretClass;
    SpriteLink Icon;
    AbilityType Type = AbilityType::Active;
    Ptr<Condition> ShowCondition;
    Ptr<Condition> AvailableCondition;
    BonusConfigLink BonusConfig;
    // Mission complexity flags: Easy, Normal and Hard.
    int32_t Complexities = 7;
    std::optional<std::vector<ModeConfigLink>> ModesForDisable;
    EffectParamValues AbilityStats;

    int32_t Level() const { return std::max(1, Rank + 1); }
    // The title's text, with the level as its one variable.
    std::string TitleFormattedLocalized() const;
    // The description's text, with its parameters as the variables.
    std::string DescriptionFormattedLocalized() const;
    // Both conditions hold; an absent one holds.
    bool Available() const;

    // Whether the ability works in the battle: at its complexity, where team-up tiers and Brutal count as Hard, and
    // in its mode. Without a battle it works.
    bool CheckModeAndComplexity(const IGameplayContext* context) const;

    // The highest rank of each chain, in the order in which the chains first appear; of equal ranks the first stays.
    static std::vector<Ptr<AbilityConfig>> RemoveLowRank(const std::vector<Ptr<AbilityConfig>>& abilities);

    static void Describe(Fields<AbilityConfig>& f);
};

} // namespace corvane
