#pragma once

#include "base/fields/describe.h"

namespace corvane {

// One set of the thirteen stats that ships, drones, devices and technologies are described by. Operations go field by
// field, in this order, which is also the stored order.
struct ParamValues {
    float Hitpoints = 0;
    float Shield = 0;
    float HiddenHitpointsMultiplier = 0;
    float DamageMultiplier = 0;
    float HiddenDamageMultiplier = 0;
    float FireRateMultiplier = 0;
    float SpecialDamageMultiplier = 0;
    float SpecialFireRateMultiplier = 0;
    float CoinsMultiplier = 0;
    float PointsMultiplier = 0;
    float RageMultiplier = 0;
    float IncomingHitpointMultiplier = 0;
    float BulletSpeedMultiplier = 0;

    static const ParamValues Zero;
    static const ParamValues One;

    friend ParamValues operator+(const ParamValues& a, const ParamValues& b);
    friend ParamValues operator-(const ParamValues& a, const ParamValues& b);
    bool operator==(const ParamValues&) const = default;

    static void Describe(Fields<ParamValues>& f);
};

} // namespace corvane
