#pragma once

#include "base/math/color.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/conditions/equal_type.h"
#include "game/model/mechanics/stats/param_values.h"

#include <optional>
#include <span>
#include <vector>

namespace corvane {

struct EffectParamValues;

// The rows of the stat table. 4 and 7 were retired and stay unused.
enum class StatGroup : int32_t {
    ShipEnemy = 0,
    ShipPlayer = 1,
    ShipMate = 2,
    DeviceGenerator = 3,
    DeviceShield = 5,
    DeviceCooler = 6,
    MateG1 = 8,
    MateG2 = 9,
    MateG3 = 10,
    MateG4 = 11,
    MateG5 = 12,
    MateG6 = 13,
    DamageTech = 14,
    DefenceTech = 15,
    SpecialTech = 16,
    SSSAbilityShip = 17,
};
CORVANE_ENUM(StatGroup, ShipEnemy, ShipPlayer, ShipMate, DeviceGenerator, DeviceShield, DeviceCooler, MateG1, MateG2,
             MateG3, MateG4, MateG5, MateG6, DamageTech, DefenceTech, SpecialTech, SSSAbilityShip)

struct StatBonusConfig {
    // How much of the per-level values a rank adds to the base values once.
    float StatBonus = 0;
    // The highest level an item reaches at this rank.
    int32_t MaxLevel = 0;

    static void Describe(Fields<StatBonusConfig>& f);
};

struct StatParamRank {
    corvane::Rank Rank = corvane::Rank::C;
    corvane::StatBonusConfig StatBonusConfig;
    ParamValues Values; // Added at this rank.

    static void Describe(Fields<StatParamRank>& f);
};

// One row of the stat table: a group's base values, what each level adds, and what each rank it has adds.
struct StatParam {
    StatGroup Group = StatGroup::ShipEnemy;
    ParamValues Base;
    ParamValues ValuesPerLevel;
    std::optional<std::vector<StatParamRank>> StatBonuses;

    static void Describe(Fields<StatParam>& f);
};

// The icons of the stat lines. Technologies take the light ones.
struct StatParamIcons {
    SpriteLink Hitpoints;
    SpriteLink HitpointsLight;
    SpriteLink DamageMultiplier;
    SpriteLink DamageMultiplierLight;
    SpriteLink FireRateMultiplier;
    SpriteLink SpecialDamageMultiplier;
    SpriteLink SpecialDamageMultiplierLight;
    SpriteLink SpecialFireRateMultiplier;
    SpriteLink CoinsMultiplier;
    SpriteLink PointsMultiplier;
    SpriteLink RageMultiplier;

    static void Describe(Fields<StatParamIcons>& f);
};

// How an item of a rank looks.
class RankInfo final : public Object {
public:
    Color AnimationColor;
    SceneObjectLink Basement; // Stands under the item.
    corvane::Rank Rank = corvane::Rank::C;
    Color RankColor;
    SpriteLink RankHeader;
    SpriteLink SlotBackground;
    SpriteLink SlotBorder;
    SpriteLink ChallengeComplexityItem;
    // Magenta until a config sets it, so that a missing one shows.
    Color SlotGlow = {1, 0, 1, 1};

    static void Describe(Fields<RankInfo>& f);
};

// Sums the stat changes of abilities and effects. Relative changes add up; they are never multiplied together, and the
// ship applies One + Multiply.
class ParamValuesCombiner {
public:
    ParamValuesCombiner() = default;
    explicit ParamValuesCombiner(std::span<const EffectParamValues> effects);

    const SecureParamValues& Additional() const { return _additional; }
    void SetAdditional(const SecureParamValues& values) { _additional = values; }
    const SecureParamValues& Multiply() const { return _multiply; }

    void Add(std::span<const EffectParamValues> effects);

    // Adds the right sets into the left one, which it returns.
    friend ParamValuesCombiner& operator+(ParamValuesCombiner& left, const ParamValuesCombiner& right);

private:
    SecureParamValues _additional;
    SecureParamValues _multiply;
};

namespace RankExtension {
// False for a comparison kind that EqualType does not name.
bool CheckCondition(Rank rank1, Rank rank2, EqualType equalType);
inline Rank GetDefaultRank() {
    return Rank::C;
}
// "SSS", "None"; the number for a value without a name.
std::string GetLetter(Rank rank);
} // namespace RankExtension

} // namespace corvane
