#pragma once

#include "base/fields/describe.h"

#include <cstdint>

namespace corvane {

// How a weapon is scaled for its owner: copied whole wherever it passes.
struct WeaponData {
    int32_t Level = 1; // Picks the per-level parameters: bullet templates, spawned ships.
    float DamageMultipier = 1;
    float FireRateMultipier = 1;
    float BulletSpeedMultipier = 1;
    float SpecialFireIntervalMultiplier = 1; // Divides the interval between bursts.
    float SpecialDamageMultiplier = 1;

    static const WeaponData Default;
};

inline constexpr WeaponData WeaponData::Default{};

// Additive weapon bonuses, 0 meaning no change; the stored form of the weapon-parameters effect.
struct BonusWeaponParams {
    float DamageMultiplier = 0;
    float FireRateMultiplier = 0;
    float BulletSpeedMultiplier = 0;
    float SpecialFireIntervalMultiplier = 0;

    static void Describe(Fields<BonusWeaponParams>& f);

    friend BonusWeaponParams operator+(const BonusWeaponParams& a, const BonusWeaponParams& b) {
        return {a.DamageMultiplier + b.DamageMultiplier, a.FireRateMultiplier + b.FireRateMultiplier,
                a.BulletSpeedMultiplier + b.BulletSpeedMultiplier,
                a.SpecialFireIntervalMultiplier + b.SpecialFireIntervalMultiplier};
    }
    friend BonusWeaponParams operator-(const BonusWeaponParams& a, const BonusWeaponParams& b) {
        return {a.DamageMultiplier - b.DamageMultiplier, a.FireRateMultiplier - b.FireRateMultiplier,
                a.BulletSpeedMultiplier - b.BulletSpeedMultiplier,
                a.SpecialFireIntervalMultiplier - b.SpecialFireIntervalMultiplier};
    }
    bool operator==(const BonusWeaponParams&) const = default;
};

} // namespace corvane
