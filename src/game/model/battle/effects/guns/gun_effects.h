#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/weapon_data.h"

#include <optional>
#include <vector>

namespace corvane {

class IWeaponHolder;
class Ship;

// The mask bit of each listed mount type; 0 for none.
uint32_t SlotTypesMask(const std::optional<std::vector<SlotPointType>>& types);

// Shows or hides the tagged mounts of the ship and of its drones, drones spawned later too; the end sets the opposite.
class EnableSlotEffectConfig final : public EffectConfig {
public:
    ClientTagConfigLinkSafe Tag;
    bool Value = true;
    // Only the mounts of the effect's own slot kind.
    bool MatchKind = false;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<EnableSlotEffectConfig>& f);
};

class EnableSlotEffect final : public EffectBase<EnableSlotEffectConfig> {
public:
    using EffectBase::EffectBase;

    // Down through the drones of each mount, as deep as drones carry drones.
    static void SetActiveSlots(const Ship& ship, const ClientTagConfigLinkSafe& tag, bool value,
                               corvane::SlotKind kind);
    void OnSpawnMate(const Ref<Ship>& mate, corvane::SlotKind kind);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    corvane::SlotKind MatchingKind() const;

    Ref<Ship> _ship;
};

// One mount type whose mounts a fire effect pulls.
struct ShootGunSlot {
    SlotPointType PointType = SlotPointType::BaseWeapon;

    static void Describe(Fields<ShootGunSlot>& f);
};

// Pulls the trigger of the mounts of the listed types once; a mount that cannot fire is passed over.
class FireGunEffectConfig final : public EffectConfig {
public:
    std::optional<std::vector<ShootGunSlot>> Slots;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<FireGunEffectConfig>& f);
};

class FireGunEffect final : public EffectBase<FireGunEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Pauses the mounts of the listed types from start to end; pauses of several effects nest.
class PauseGunEffectConfig final : public EffectConfig {
public:
    std::optional<std::vector<SlotPointType>> SlotTypes;
    bool ShowAbilityOffVisual = false;
    bool DisableNetwork = false;

    uint32_t Mask() const { return SlotTypesMask(SlotTypes); }

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return !DisableNetwork; }

    static void Describe(Fields<PauseGunEffectConfig>& f);
};

class PauseGunEffect final : public EffectBase<PauseGunEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool Active() const override { return EffectBase::Active() && _ship; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Ship> _ship;
};

// Restarts the fire cycle of the weapons of one mount type and kind.
class ResetGunEffectConfig final : public EffectConfig {
public:
    SlotPointType PointType = SlotPointType::BaseWeapon;
    corvane::SlotKind Kind = corvane::SlotKind::Left;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<ResetGunEffectConfig>& f);
};

class ResetGunEffect final : public EffectBase<ResetGunEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Refills the cooldown of the mounts of a type mask, so that they are ready to fire.
class ResetSlotPointEffectConfig final : public EffectConfig {
public:
    SlotPointMask Mask = SlotPointMask::MateAbility;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<ResetSlotPointEffectConfig>& f);
};

class ResetSlotPointEffect final : public EffectBase<ResetSlotPointEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// One extra gun: the first empty mount with the tag gets the template.
class GunInSlot {
public:
    // Kept in the record; the mount is chosen by tag and kind.
    SlotPointType Slot = SlotPointType::BaseWeapon;
    ClientTagConfigLinkSafe Tag;
    SceneObjectLink Prefab;
    bool MatchKind = true;

    static void Describe(Fields<GunInSlot>& f);
};

// Puts extra guns into empty tagged mounts for the effect's lifetime; pausing it pauses exactly those guns.
class SetupGunEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<std::optional<GunInSlot>>> Guns;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<SetupGunEffectConfig>& f);
};

class SetupGunEffect final : public EffectBase<SetupGunEffectConfig> {
public:
    using EffectBase::EffectBase;

    void SetPaused(bool value) override;
    const std::vector<Ref<SlotPoint>>& SlotPoints() const { return _slotPoints; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<Ref<SlotPoint>> _slotPoints;
    // The pause that this effect put on its mounts, released before they are cleared.
    bool _pausedMounts = false;
};

// Blocks the manual trigger of the mounts of the listed types; its limit stands still while such a mount is paused.
class TriggerBlockGunEffectConfig final : public EffectConfig {
public:
    std::optional<std::vector<SlotPointType>> SlotTypes;
    bool CantBePaused = false;

    uint32_t Mask() const { return SlotTypesMask(SlotTypes); }

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<TriggerBlockGunEffectConfig>& f);
};

class TriggerBlockGunEffect final : public EffectBase<TriggerBlockGunEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool Active() const override { return EffectBase::Active() && _ship; }
    bool Paused() const override;
    void SetPaused(bool value) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Ship> _ship;
};

// Adds weapon multipliers to the mounts of one type and kind, and takes the same amounts from the same mounts at the
// end.
class WeaponParamsEffectConfig final : public EffectConfig {
public:
    corvane::SlotPointType SlotPointType = corvane::SlotPointType::BaseWeapon;
    corvane::SlotKind SlotKind = corvane::SlotKind::Left;
    corvane::BonusWeaponParams BonusWeaponParams;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<WeaponParamsEffectConfig>& f);
};

class WeaponParamsEffect final : public EffectBase<WeaponParamsEffectConfig> {
public:
    using EffectBase::EffectBase;

    std::vector<Ref<SlotPoint>> GetSlots() const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<Ref<SlotPoint>> _slots;
};

// Asks the weapon holder for a powered look; the holder shows the largest request.
class VisualPowerWeaponsEffectConfig final : public EffectConfig {
public:
    int32_t PowerLevel = 1;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<VisualPowerWeaponsEffectConfig>& f);
};

class VisualPowerWeaponsEffect final : public EffectBase<VisualPowerWeaponsEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Component> _weaponHolder;
};

} // namespace corvane
