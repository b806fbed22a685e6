/*
 * Works out a turret's hit points and damage at a core level, loads turret configs by id, and
 * binds the config types to their field names. Both values go through TurretStatProgress::Value,
 * and an absent entry gives 0 instead of an error.
 */
#include "game/carrier/turret_config.h"

#include "base/fields/fields.h"
#include "game/content/configs/config_link.h"

#include <cmath>

namespace corvane {

// Steps are whole and cut toward zero. With Base 100, Rate 5, Delta 10 and DeltaRate 20, level 25
// has 2 steps: 100 + 125 + 40 = 265.
float TurretStatProgress::Value(int32_t level) const {
    const auto l = static_cast<float>(level);
    // A Delta of 0 has no steps.
    const float steps = Delta == 0 ? 0.0f : std::trunc(l / Delta);
    // A tiny Delta can push the division to infinity; such a result counts as no steps, leaving
    // Base + Rate * level.
    return Base + Rate * l + DeltaRate * (std::isfinite(steps) ? steps : 0.0f);
}

float TurretConfig::CurrentHitPoints(int32_t level) const {
    return Hitpoints ? Hitpoints->Value(level) : 0.0f;
}

float TurretConfig::CurrentDamage(int32_t index, int32_t level) const {
    if (!WeaponParams || !WeaponParams->DamageTable || WeaponParams->DamageTable->empty())
        return 0.0f;
    const auto& table = *WeaponParams->DamageTable;
    // A non-negative index past the end wraps round: index 4 in a table of 3 reads entry 1. The
    // check above has ruled out an empty table, so the modulo has a divisor.
    const std::optional<TurretStatProgress>& entry = table[static_cast<size_t>(index) % table.size()];
    return entry ? entry->Value(level) : 0.0f;
}

std::vector<Ptr<TurretConfig>> TurretConfig::LoadTurrets(const std::vector<ResourceId>& turrets) {
    std::vector<Ptr<TurretConfig>> configs;
    configs.reserve(turrets.size());
    // Invalid ids still take a place, so entry i always answers to id i.
    for (const ResourceId id : turrets)
        configs.push_back(id.Valid() ? corvane::ConfigId<TurretConfig>(id).Load() : nullptr);
    return configs;
}

void TurretStats::Describe(Fields<TurretStats>& f) {
    f("HitpointsMul", &TurretStats::HitpointsMul);
    f("HitpointsAdd", &TurretStats::HitpointsAdd);
    f("DamageMull", &TurretStats::DamageMull);
    f("DamageAdd", &TurretStats::DamageAdd);
    f("FireRateMul", &TurretStats::FireRateMul);
    f("FireRateAdd", &TurretStats::FireRateAdd);
    f("FireIntervalMul", &TurretStats::FireIntervalMul);
    f("FireIntervalAdd", &TurretStats::FireIntervalAdd);
    f("BulletSpeedMul", &TurretStats::BulletSpeedMul);
    f("BulletSpeedAdd", &TurretStats::BulletSpeedAdd);
}

void TurretStatProgress::Describe(Fields<TurretStatProgress>& f) {
    f("Base", &TurretStatProgress::Base);
    f("Rate", &TurretStatProgress::Rate);
    f("Delta", &TurretStatProgress::Delta);
    f("DeltaRate", &TurretStatProgress::DeltaRate);
}

void TurretClassConfig::Describe(Fields<TurretClassConfig>& f) {
    f.With(ConfigTypeId{2625});
    f("Title", &TurretClassConfig::Title);
    f("Description", &TurretClassConfig::Description);
    f("Icon", &TurretClassConfig::Icon);
}

void WeaponParams::Describe(Fields<WeaponParams>& f) {
    f("DamageTable", &WeaponParams::DamageTable);
}

void TurretConfig::Describe(Fields<TurretConfig>& f) {
    f.With(ConfigTypeId{2613});
    f("Title", &TurretConfig::Title);
    f("Description", &TurretConfig::Description);
    f("Icon", &TurretConfig::Icon);
    f("GearScoreGunCount", &TurretConfig::GearScoreGunCount);
    f("Rank", &TurretConfig::Rank);
    f("TurretClass", &TurretConfig::TurretClass);
    f("EnergyCost", &TurretConfig::EnergyCost);
    f("Hitpoints", &TurretConfig::Hitpoints);
    f("WeaponParams", &TurretConfig::WeaponParams);
}

namespace {
const Registered<TurretStats, TurretStatProgress, TurretClassConfig, WeaponParams, TurretConfig> registered;
}

} // namespace corvane
