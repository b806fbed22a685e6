/*
 * Computes a turret stat for a core level and binds the fields of the turret stat types to their
 * names. The Describe methods hand each field to the field system, and the constant at the end
 * registers the types just by existing.
 */
#include "game/model/carrier/turrets/turret_stats.h"

#include "base/fields/fields.h"
#include "base/numbers.h"

namespace corvane {

float TurretStatProgress::Value(int32_t coreLevel) const {
    const float level = static_cast<float>(coreLevel);
    // Only whole steps count. With Base 100, Rate 10, Delta 5 and DeltaRate 50, level 12 gives 2
    // steps and 100 + 120 + 100 = 320. The zero test keeps the division from yielding infinity or
    // NaN.
    const float steps = Delta == 0 ? 0.0f : static_cast<float>(TruncateToInt(level / Delta));
    return Base + Rate * level + DeltaRate * steps;
}

void TurretStatProgress::Describe(Fields<TurretStatProgress>& f) {
    f("Base", &TurretStatProgress::Base);
    f("Rate", &TurretStatProgress::Rate);
    f("Delta", &TurretStatProgress::Delta);
    f("DeltaRate", &TurretStatProgress::DeltaRate);
}

void TurretHitpointsByLevel::Describe(Fields<TurretHitpointsByLevel>& f) {
    f("CoreLevel", &TurretHitpointsByLevel::CoreLevel);
    f("Hitpoints", &TurretHitpointsByLevel::Hitpoints);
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

namespace {
const Registered<TurretStatProgress, TurretHitpointsByLevel, TurretStats> registered;
}

} // namespace corvane
