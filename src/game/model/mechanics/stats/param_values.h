#pragma once

#include "base/fields/describe.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class SecureParamValues;

// The thirteen stats of a ship, a drone, a device or a technology, as configs state them. In a relative set each
// field is a fraction to add to 1. The field order is also the stored order.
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
    float RageMultiplier = 0; // Part of the damage bonus that grows as hit points fall.
    float IncomingHitpointMultiplier = 0;
    float BulletSpeedMultiplier = 0;

    static const ParamValues Zero;
    static const ParamValues One;
    // Every stat, in stored order.
    static constexpr size_t Count = 13;
    static const std::array<float ParamValues::*, Count> Members;

    friend ParamValues operator+(const ParamValues& a, const ParamValues& b);
    friend ParamValues operator-(const ParamValues& a, const ParamValues& b);
    bool operator==(const ParamValues&) const = default;

    operator SecureParamValues() const;

    static void Describe(Fields<ParamValues>& f);
};

// The same thirteen stats in the form that every computation at run time works on. It does not turn back into
// ParamValues. It shares their stored layout.
class SecureParamValues {
public:
    static constexpr size_t Count = 13;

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

    static const SecureParamValues Zero;
    static const SecureParamValues One;
    // A ship's normalisation factors before co-op sets them: every stat kept, the hidden hit points none.
    static const SecureParamValues WithoutNormalization;

    // Every field, in the stored order.
    static const std::array<float SecureParamValues::*, Count> Members;

    friend SecureParamValues operator+(const SecureParamValues& a, const SecureParamValues& b);
    friend SecureParamValues operator-(const SecureParamValues& a, const SecureParamValues& b);
    friend SecureParamValues operator*(const SecureParamValues& a, const SecureParamValues& b);
    friend SecureParamValues operator*(const SecureParamValues& a, float k);
    friend SecureParamValues operator*(const SecureParamValues& a, int32_t k) { return a * static_cast<float>(k); }
    bool operator==(const SecureParamValues&) const = default;

    // All fields, a line each, for logs.
    std::string ToFormattedString(std::string_view prefix) const;
    // The fields that testers compare, as whole numbers.
    std::string ToQaFormattedString(std::string_view prefix) const;
    int32_t GetHashCode() const;

    static void Describe(Fields<SecureParamValues>& f);
};

} // namespace corvane
