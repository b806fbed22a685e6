/*
 * Implements arithmetic, conversion, hashing and text output for two structs that hold the same
 * float stats. Most operations loop over the Members tables of pointers to members instead of
 * naming fields. The two tables must list the stats in the same order, because the conversion
 * pairs them by index. DescribeStats and the two text functions name the fields by hand, so a new
 * stat has to be added there as well as in both tables.
 */
#include "game/model/mechanics/stats/param_values.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/numbers.h"
#include "game/ground/foundation/utils/string_utils.h"

#include <bit>

namespace corvane {
// The array size comes from Count, not from this list. If Count grows without a new entry here,
// the missing slot becomes a null member pointer, and the loops would dereference it.
const std::array<float ParamValues::*, ParamValues::Count> ParamValues::Members = {
    &ParamValues::Hitpoints,
    &ParamValues::Shield,
    &ParamValues::HiddenHitpointsMultiplier,
    &ParamValues::DamageMultiplier,
    &ParamValues::HiddenDamageMultiplier,
    &ParamValues::FireRateMultiplier,
    &ParamValues::SpecialDamageMultiplier,
    &ParamValues::SpecialFireRateMultiplier,
    &ParamValues::CoinsMultiplier,
    &ParamValues::PointsMultiplier,
    &ParamValues::RageMultiplier,
    &ParamValues::IncomingHitpointMultiplier,
    &ParamValues::BulletSpeedMultiplier,
};

namespace {

// Applies `op` to each pair of fields and overwrites every listed member of the result.
// ParamValues::Members fits this parameter only while both structs have the same Count, so a
// mismatch stops the build.
template <class T, class Op>
T FieldWise(const T& a, const T& b, const std::array<float T::*, SecureParamValues::Count>& members, Op op) {
    T result;
    for (float T::* member : members)
        result.*member = op(a.*member, b.*member);
    return result;
}

// The type picks its own member table at compile time, since a pointer to a member of one struct
// cannot be used on the other.
template <class T>
T AllOf(float value) {
    T result;
    if constexpr (std::is_same_v<T, ParamValues>) {
        for (float ParamValues::* member : ParamValues::Members)
            result.*member = value;
    } else {
        for (float SecureParamValues::* member : SecureParamValues::Members)
            result.*member = value;
    }
    return result;
}

// One in every stat except HiddenHitpointsMultiplier, which is zero.
SecureParamValues Unnormalized() {
    SecureParamValues values = AllOf<SecureParamValues>(1);
    values.HiddenHitpointsMultiplier = 0;
    return values;
}

// Shared by both structs so that their field names cannot drift apart. The names are plain
// strings: renaming a member does not change the name it is described by.
template <class T>
void DescribeStats(Fields<T>& f) {
    f("Hitpoints", &T::Hitpoints);
    f("Shield", &T::Shield);
    f("HiddenHitpointsMultiplier", &T::HiddenHitpointsMultiplier);
    f("DamageMultiplier", &T::DamageMultiplier);
    f("HiddenDamageMultiplier", &T::HiddenDamageMultiplier);
    f("FireRateMultiplier", &T::FireRateMultiplier);
    f("SpecialDamageMultiplier", &T::SpecialDamageMultiplier);
    f("SpecialFireRateMultiplier", &T::SpecialFireRateMultiplier);
    f("CoinsMultiplier", &T::CoinsMultiplier);
    f("PointsMultiplier", &T::PointsMultiplier);
    f("RageMultiplier", &T::RageMultiplier);
    f("IncomingHitpointMultiplier", &T::IncomingHitpointMultiplier);
    f("BulletSpeedMultiplier", &T::BulletSpeedMultiplier);
}

} // namespace

// Zero holds whatever defaults the struct declares, as no value is set here.
const ParamValues ParamValues::Zero;
const ParamValues ParamValues::One = AllOf<ParamValues>(1);

// The same order as ParamValues::Members. Swapping two entries in only one of the tables would
// still compile, but the conversion would then put one stat's value into another.
const std::array<float SecureParamValues::*, SecureParamValues::Count> SecureParamValues::Members = {
    &SecureParamValues::Hitpoints,
    &SecureParamValues::Shield,
    &SecureParamValues::HiddenHitpointsMultiplier,
    &SecureParamValues::DamageMultiplier,
    &SecureParamValues::HiddenDamageMultiplier,
    &SecureParamValues::FireRateMultiplier,
    &SecureParamValues::SpecialDamageMultiplier,
    &SecureParamValues::SpecialFireRateMultiplier,
    &SecureParamValues::CoinsMultiplier,
    &SecureParamValues::PointsMultiplier,
    &SecureParamValues::RageMultiplier,
    &SecureParamValues::IncomingHitpointMultiplier,
    &SecureParamValues::BulletSpeedMultiplier,
};

const SecureParamValues SecureParamValues::Zero;
// One and WithoutNormalization are filled by function calls during static initialization, so a
// static object in another source file cannot count on finding them ready.
const SecureParamValues SecureParamValues::One = AllOf<SecureParamValues>(1);
const SecureParamValues SecureParamValues::WithoutNormalization = Unnormalized();

ParamValues operator+(const ParamValues& a, const ParamValues& b) {
    return FieldWise(a, b, ParamValues::Members, std::plus<float>());
}

ParamValues operator-(const ParamValues& a, const ParamValues& b) {
    return FieldWise(a, b, ParamValues::Members, std::minus<float>());
}

// Copies entry i of one table to entry i of the other; names are not compared.
ParamValues::operator SecureParamValues() const {
    SecureParamValues values;
    for (size_t i = 0; i < SecureParamValues::Count; ++i)
        values.*SecureParamValues::Members[i] = this->*ParamValues::Members[i];
    return values;
}

void ParamValues::Describe(Fields<ParamValues>& f) {
    DescribeStats(f);
}

SecureParamValues operator+(const SecureParamValues& a, const SecureParamValues& b) {
    return FieldWise(a, b, SecureParamValues::Members, std::plus<float>());
}

SecureParamValues operator-(const SecureParamValues& a, const SecureParamValues& b) {
    return FieldWise(a, b, SecureParamValues::Members, std::minus<float>());
}

// Multiplies stat by stat: hitpoints of 200 and 1.5 give 300, and a zero on either side clears
// that stat. The overload below scales all stats by one number, as CalcValuesBase does with the
// per-level values.
SecureParamValues operator*(const SecureParamValues& a, const SecureParamValues& b) {
    return FieldWise(a, b, SecureParamValues::Members, std::multiplies<float>());
}

SecureParamValues operator*(const SecureParamValues& a, float k) {
    SecureParamValues result;
    for (float SecureParamValues::* member : SecureParamValues::Members)
        result.*member = a.*member * k;
    return result;
}

// Argument 0 is the prefix and is repeated on each line. The numbers 1 to 13 follow the argument
// list, not Members: the shield comes last and the rage after the incoming hitpoint multiplier.
// Inserting an argument shifts the numbers of those after it.
std::string SecureParamValues::ToFormattedString(std::string_view prefix) const {
    // The line order is older than the field order, and log readers rely on it.
    return Args("{0}Hitpoints={1}\n{0}HiddenHitpointsMultiplier={2}\n{0}DamageMultiplier={3}\n"
                "{0}HiddenDamageMultiplier={4}\n{0}FireRateMultiplier={5}\n{0}SpecialDamageMultiplier={6}\n"
                "{0}SpecialFireRateMultiplier={7}\n{0}CoinsMultiplier={8}\n{0}PointsMultiplier={9}\n"
                "{0}IncomingHitpointMultiplier={10}\n{0}RageMultiplier={11}\n{0}BulletSpeedMultiplier={12}\n"
                "{0}Shield={13}\n",
                prefix, Hitpoints, HiddenHitpointsMultiplier, DamageMultiplier, HiddenDamageMultiplier,
                FireRateMultiplier, SpecialDamageMultiplier, SpecialFireRateMultiplier, CoinsMultiplier,
                PointsMultiplier, IncomingHitpointMultiplier, RageMultiplier, BulletSpeedMultiplier, Shield);
}

// A shorter listing with whole numbers, so a multiplier of 1.4 shows as 1. It leaves out both
// hidden multipliers, the fire rate, the incoming hitpoint multiplier and the bullet speed, and
// unlike the full listing it ends without a line break.
std::string SecureParamValues::ToQaFormattedString(std::string_view prefix) const {
    const auto whole = [](float value) { return StringUtils::Int2StrSpaced(RoundToLong(value)); };
    return Args("{0}Hitpoints={1}\n{0}Damage={2}\n{0}Spec.Damage={3}\n{0}Spec.FireRate={4}\n{0}Rage={5}\n"
                "{0}Coins={6}\n{0}Points={7}\n{0}Shield={8}",
                prefix, whole(Hitpoints), whole(DamageMultiplier), whole(SpecialDamageMultiplier),
                whole(SpecialFireRateMultiplier), whole(RageMultiplier), whole(CoinsMultiplier),
                whole(PointsMultiplier), whole(Shield));
}

int32_t SecureParamValues::GetHashCode() const {
    // Hashes the bit patterns, so 1.0f enters as 0x3F800000 and small differences between floats
    // still count. The arithmetic is unsigned because it is meant to wrap, which signed overflow
    // may not do. Reordering Members changes the hash.
    uint32_t hash = std::bit_cast<uint32_t>(this->*Members[0]);
    for (size_t i = 1; i < Count; ++i)
        hash = (hash * 397u) ^ std::bit_cast<uint32_t>(this->*Members[i]);
    return static_cast<int32_t>(hash);
}

void SecureParamValues::Describe(Fields<SecureParamValues>& f) {
    DescribeStats(f);
}

} // namespace corvane
