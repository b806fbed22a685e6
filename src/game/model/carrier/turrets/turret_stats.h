#pragma once

#include "base/fields/describe.h"

#include <cstdint>

namespace corvane {

// A turret stat that grows with the carrier's core level: a straight part of Rate a level, and DeltaRate more for
// every whole Delta levels.
struct TurretStatProgress {
    float Base = 0;
    float Rate = 0;
    float Delta = 0;
    float DeltaRate = 0;

    // A Delta of 0 has no steps.
    float Value(int32_t coreLevel) const;

    static void Describe(Fields<TurretStatProgress>& f);
};

// The hit points that the gear score counts for a turret at one core level.
struct TurretHitpointsByLevel {
    int32_t CoreLevel = 0;
    float Hitpoints = 0;

    static void Describe(Fields<TurretHitpointsByLevel>& f);
};

// Modifiers that platforms, class bonuses, the core and battle effects put on a turret. Each pair turns a base
// value x into (x + Add) * (Mul + 1); the default set changes nothing.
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
    float FireRate(float x) const { return (x + FireRateAdd) * (FireRateMul + 1); }
    float FireInterval(float x) const { return (x + FireIntervalAdd) * (FireIntervalMul + 1); }
    float BulletSpeed(float x) const { return (x + BulletSpeedAdd) * (BulletSpeedMul + 1); }

    static void Describe(Fields<TurretStats>& f);
};

} // namespace corvane
