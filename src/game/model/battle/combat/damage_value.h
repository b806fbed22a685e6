#pragma once

#include "base/fields/describe.h"
#include "base/fields/enum_info.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace corvane {

class Body;

// The label that filters and scalers select damage by. Configs assign the meanings.
enum class DamageType : int32_t {
    Base = 0,
    Special = 10,
    Unreal = 20,
    Unknown = 30, // Kills, and hit points that a co-op partner reports.
    Body = 40,
    TickableBase = 50,
    BossSpecialA = 60,
    BossSpecialB = 70,
    BodySpecialAura = 80,
};
CORVANE_ENUM(DamageType, Base, Special, Unreal, Unknown, Body, TickableBase, BossSpecialA, BossSpecialB,
             BodySpecialAura)

// An amount of damage as it travels through the battle. The stored order is type, then value.
struct DamageValue {
    DamageType Type = DamageType::Base;
    float Value = 0;

    // The contact damage of walls and turret bodies: it destroys whatever it touches.
    static const DamageValue Infinity;

    static void Describe(Fields<DamageValue>& f);

    // Exact on the float.
    bool operator==(const DamageValue&) const = default;
    DamageValue operator*(float factor) const { return {Type, Value * factor}; }
    DamageValue operator+(float amount) const { return {Type, Value + amount}; }
    bool IsEmpty() const { return Value <= 0; }
    bool IsInfinity() const { return *this == Infinity; }
};

inline constexpr DamageValue DamageValue::Infinity{DamageType::Base, std::numeric_limits<float>::infinity()};

// What one filter takes off a damage.
struct DamageFilterValue {
    float Value = 0;

    static const DamageFilterValue Zero;
};

inline constexpr DamageFilterValue DamageFilterValue::Zero{0};

// Takes some of the damage that a body receives. Bodies carry them as components; effects are filters too.
class IDamageFilter {
public:
    virtual ~IDamageFilter() = default;

    virtual bool Active() const = 0;
    virtual DamageFilterValue DamageFilter(const DamageValue& damage) = 0;
};

// Changes the damage that an attacker deals to one target.
class IDamageScaler {
public:
    virtual ~IDamageScaler() = default;

    virtual DamageValue ScaleDamage(const DamageValue& damage, const Body& target) const = 0;
};

// The share of one damage type that a filter takes off; 1 takes all of it.
struct DamageFilterItem {
    DamageType Type = DamageType::Base;
    float Value = 0;

    static void Describe(Fields<DamageFilterItem>& f);
};

// The scalers that an attacker carries, applied in list order, each to the previous one's result.
class OutgoingDamageScaler {
public:
    const std::vector<IDamageScaler*>& Items() const { return _items; }
    void AddItem(IDamageScaler* item) { _items.push_back(item); }
    // Removes the last copy of the item.
    void RemoveItem(IDamageScaler* item);
    void ClearItems() { _items.clear(); }
    DamageValue ScaleOutgoingDamage(const DamageValue& damage, const Body& target) const;

private:
    std::vector<IDamageScaler*> _items;
};

namespace DamageUtils {

// What a filter factor takes off a damage. Only a factor of 1 or more takes anything off the infinite damage, and
// then all of it.
float FilterValue(const DamageValue& damage, float mod);
// 0 without an entry.
float GetFilterValue(const DamageValue& damage, const DamageFilterItem* entry);
// Each active filter is asked with the damage as it came in, not with what the earlier ones left, so two filters that
// each take half leave nothing.
DamageValue ApplyFilters(const DamageValue& damage, const std::vector<IDamageFilter*>& filters);

} // namespace DamageUtils

} // namespace corvane
