#pragma once

#include "game/content/assets/asset_links.h"
#include "game/content/configs/config_base.h"
#include "game/content/configs/config_links.h"
#include "game/server/data/rank.h"
#include "game/server/resource_id.h"

#include <optional>
#include <vector>

namespace corvane {

// Modifiers that platforms, class bonuses and core levels lay over a turret's own values: each value becomes
// (x + Add) * (Mul + 1). All zero is the neutral set.
struct TurretStats {
    float HitpointsMul = 0;
    float HitpointsAdd = 0;
    float DamageMull = 0;
    float DamageAdd = 0;
    float FireRateMul = 0;
    float FireRateAdd = 0;
    float FireIntervalMul = 0;
    float FireIntervalAdd = 0;
    float BulletSpeedMul = 0;
    float BulletSpeedAdd = 0;

    float Hitpoints(float x) const { return (x + HitpointsAdd) * (HitpointsMul + 1); }
    float Damage(float x) const { return (x + DamageAdd) * (DamageMull + 1); }

    static void Describe(Fields<TurretStats>& f);
};

// A value that grows with the core level: Base + Rate * L, plus DeltaRate for every whole Delta levels.
struct TurretStatProgress {
    float Base = 0;
    float Rate = 0;
    float Delta = 0;
    float DeltaRate = 0;

    float Value(int32_t level) const;

    static void Describe(Fields<TurretStatProgress>& f);
};

// A group of turrets that class bonuses ask for.
class TurretClassConfig final : public ConfigBase {
public:
    std::string Title;
    std::string Description;
    SpriteLink Icon;

    static void Describe(Fields<TurretClassConfig>& f);
};

// The part of a turret's weapon that its damage is read from.
struct WeaponParams {
    std::optional<std::vector<std::optional<TurretStatProgress>>> DamageTable;

    static void Describe(Fields<WeaponParams>& f);
};

// One kind of turret that a platform's slot can hold.
class TurretConfig final : public ConfigBase {
public:
    std::string Title;
    std::string Description;
    SpriteLink Icon;
    int32_t GearScoreGunCount = 1;
    corvane::Rank Rank = corvane::Rank::C;
    TurretClassConfigLinkSafe TurretClass;
    // Platform energy that the installed turret takes.
    int32_t EnergyCost = 0;
    std::optional<TurretStatProgress> Hitpoints;
    std::optional<corvane::WeaponParams> WeaponParams;

    // The turret's own values at a core level.
    float CurrentHitPoints(int32_t level) const;
    float CurrentDamage(int32_t level) const { return CurrentDamage(0, level); }
    float CurrentDamage(int32_t index, int32_t level) const;

    // One entry for each id, null for the invalid id, 0 or an id with no config.
    static std::vector<Ptr<TurretConfig>> LoadTurrets(const std::vector<ResourceId>& turrets);

    static void Describe(Fields<TurretConfig>& f);
};

} // namespace corvane
