/*
 * Effects that act on the weapon slots of the target ship, picking them by type, kind or tag. Some
 * do one thing in OnStart and leave nothing to undo, such as firing or restarting a gun. The
 * others hold a state while they last: they remember the ship, slots or component they changed,
 * and OnDestroy reverses the change on those same objects with the same config values. The
 * remembered member is emptied before the reversal, so a repeated end does nothing.
 */
#include "game/model/battle/effects/guns/gun_effects.h"

#include "base/fields/fields.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_mate_controller.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/battle/weapons/weapon_object.h"

#include <algorithm>

namespace corvane {
namespace {

// A null target gives a null ship, which lets each OnStart make one test for both cases.
Ref<Ship> ShipOf(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<Ship>() : nullptr;
}

} // namespace

// Sets one bit per listed type: values 1 and 3 give 2 + 8 = 10. A type listed twice changes
// nothing, and an absent or empty list gives 0.
uint32_t SlotTypesMask(const std::optional<std::vector<SlotPointType>>& types) {
    uint32_t mask = 0;
    if (types)
        for (const SlotPointType type : *types)
            mask |= 1u << (static_cast<uint32_t>(type) % 32);
    return mask;
}

void EnableSlotEffectConfig::Describe(Fields<EnableSlotEffectConfig>& f) {
    f.With(ConfigTypeId{191});
    f.Base<EffectConfig>();
    f("Tag", &EnableSlotEffectConfig::Tag);
    f("Value", &EnableSlotEffectConfig::Value);
    f("MatchKind", &EnableSlotEffectConfig::MatchKind);
}

Ptr<IEffect> EnableSlotEffectConfig::MakeEffect() const {
    return MakeEffectOf<EnableSlotEffect>(*this);
}

// SlotKind alone means the effect's own member here, which hides the type of that name; hence the
// qualified corvane::SlotKind for the type.
corvane::SlotKind EnableSlotEffect::MatchingKind() const {
    return KindConfig().MatchKind ? SlotKind : corvane::SlotKind::None;
}

// Switches the matching mounts of a ship and then goes down into the drones those mounts carry,
// with the same tag and kind. Drones on mounts that do not match are not visited. The recursion
// ends at ships whose matching mounts carry no drones.
void EnableSlotEffect::SetActiveSlots(const Ship& ship, const ClientTagConfigLinkSafe& tag, bool value,
                                      corvane::SlotKind kind) {
    for (const Ref<SlotPoint>& slot : ship.FilterSlotsByTag(tag, kind)) {
        if (!slot)
            continue;
        // The switch comes before the drones are read, so drones that appear because the mount was
        // shown are visited too.
        slot->Node().SetActive(value);
        // A copy: showing a mount may spawn or drop drones.
        const std::vector<Ref<Ship>> mates = slot->Mates();
        for (const Ref<Ship>& mate : mates)
            if (mate)
                SetActiveSlots(*mate, tag, value, kind);
    }
}

void EnableSlotEffect::OnStart() {
    _ship = ShipOf(Target);
    if (!_ship)
        return;
    // Subscribed before the mounts are switched, so drones spawned by the switch are not missed. A
    // drone reached by both the event and the walk is merely set to the same value twice.
    if (_ship->Mates)
        _ship->Mates->SpawnMateEvent.Add(this, &EnableSlotEffect::OnSpawnMate);
    SetActiveSlots(*_ship, KindConfig().Tag, KindConfig().Value, MatchingKind());
}

// The new drone is treated as a root of its own, and the side that comes with the event is not
// used.
void EnableSlotEffect::OnSpawnMate(const Ref<Ship>& mate, corvane::SlotKind) {
    if (mate)
        SetActiveSlots(*mate, KindConfig().Tag, KindConfig().Value, MatchingKind());
}

// No earlier state is stored: the end writes the opposite of Value. With Value true the mounts are
// shown at the start and hidden at the end, whatever they were before. The handler goes first, or
// drones spawned during the reversal would be switched to Value again.
void EnableSlotEffect::OnDestroy() {
    const Ref<Ship> ship = std::exchange(_ship, nullptr);
    if (!ship)
        return;
    if (ship->Mates)
        ship->Mates->SpawnMateEvent.Remove(this, &EnableSlotEffect::OnSpawnMate);
    SetActiveSlots(*ship, KindConfig().Tag, !KindConfig().Value, MatchingKind());
}

void ShootGunSlot::Describe(Fields<ShootGunSlot>& f) {
    f("PointType", &ShootGunSlot::PointType);
}

void FireGunEffectConfig::Describe(Fields<FireGunEffectConfig>& f) {
    f.With(ConfigTypeId{194});
    f.Base<EffectConfig>();
    f("Slots", &FireGunEffectConfig::Slots);
}

Ptr<IEffect> FireGunEffectConfig::MakeEffect() const {
    return MakeEffectOf<FireGunEffect>(*this);
}

void FireGunEffect::OnStart() {
    const Ref<Ship> ship = ShipOf(Target);
    if (!ship || !KindConfig().Slots)
        return;
    // Entries are worked through in config order, so a point type listed twice triggers its slots
    // twice.
    for (const ShootGunSlot& entry : *KindConfig().Slots)
        for (const Ref<SlotPoint>& slot : ship->GetSlots(entry.PointType))
            if (slot)
                slot->TriggerFire(false);
}

void PauseGunEffectConfig::Describe(Fields<PauseGunEffectConfig>& f) {
    f.With(ConfigTypeId{224});
    f.Base<EffectConfig>();
    f("SlotTypes", &PauseGunEffectConfig::SlotTypes);
    f("ShowAbilityOffVisual", &PauseGunEffectConfig::ShowAbilityOffVisual);
    f("DisableNetwork", &PauseGunEffectConfig::DisableNetwork);
}

Ptr<IEffect> PauseGunEffectConfig::MakeEffect() const {
    return MakeEffectOf<PauseGunEffect>(*this);
}

void PauseGunEffect::OnStart() {
    _ship = ShipOf(Target);
    if (_ship)
        _ship->PauseWeapons(true, static_cast<SlotPointMask>(KindConfig().Mask()), KindConfig().ShowAbilityOffVisual);
}

// Passes the same mask and visual flag as the start, so that the release covers the slots that
// were paused. If the start found no ship, nothing is released.
void PauseGunEffect::OnDestroy() {
    if (const Ref<Ship> ship = std::exchange(_ship, nullptr))
        ship->PauseWeapons(false, static_cast<SlotPointMask>(KindConfig().Mask()), KindConfig().ShowAbilityOffVisual);
}

void ResetGunEffectConfig::Describe(Fields<ResetGunEffectConfig>& f) {
    f.With(ConfigTypeId{234});
    f.Base<EffectConfig>();
    f("PointType", &ResetGunEffectConfig::PointType);
    f("Kind", &ResetGunEffectConfig::Kind);
}

Ptr<IEffect> ResetGunEffectConfig::MakeEffect() const {
    return MakeEffectOf<ResetGunEffect>(*this);
}

// Restarts the cycle of guns already mounted and skips empty slots. There is nothing to undo at
// the end.
void ResetGunEffect::OnStart() {
    const Ref<Ship> ship = ShipOf(Target);
    if (!ship)
        return;
    for (const Ref<SlotPoint>& slot : ship->FindSlots(KindConfig().PointType, KindConfig().Kind))
        if (slot && slot->Weapon())
            slot->Weapon()->RestartFireCycle();
}

void ResetSlotPointEffectConfig::Describe(Fields<ResetSlotPointEffectConfig>& f) {
    f.With(ConfigTypeId{235});
    f.Base<EffectConfig>();
    f("Mask", &ResetSlotPointEffectConfig::Mask);
}

Ptr<IEffect> ResetSlotPointEffectConfig::MakeEffect() const {
    return MakeEffectOf<ResetSlotPointEffect>(*this);
}

// The timer belongs to the slot and not to its gun, so slots without a weapon are reset as well.
void ResetSlotPointEffect::OnStart() {
    if (const Ref<Ship> ship = ShipOf(Target))
        for (const Ref<SlotPoint>& slot : ship->GetSlots(KindConfig().Mask))
            if (slot)
                slot->ResetTimer();
}

void GunInSlot::Describe(Fields<GunInSlot>& f) {
    f("Slot", &GunInSlot::Slot);
    f("Tag", &GunInSlot::Tag);
    f("Prefab", &GunInSlot::Prefab);
    f("MatchKind", &GunInSlot::MatchKind);
}

void SetupGunEffectConfig::Describe(Fields<SetupGunEffectConfig>& f) {
    f.With(ConfigTypeId{240});
    f.Base<EffectConfig>();
    f("Guns", &SetupGunEffectConfig::Guns);
}

Ptr<IEffect> SetupGunEffectConfig::MakeEffect() const {
    return MakeEffectOf<SetupGunEffect>(*this);
}

namespace {

// The links are taken by value so that they live in the coroutine frame while it is suspended
// between guns.
Routine PreloadGuns(std::vector<SceneObjectLink> prefabs) {
    for (const SceneObjectLink& prefab : prefabs) {
        // Works on the prefab itself without spawning it. A link that yields no object, or one
        // without a WeaponBase, is passed over and the rest still load.
        const Ref<SceneObject> original = prefab.Config();
        const Ref<WeaponBase> weapon = original ? original->GetComponent<WeaponBase>() : nullptr;
        if (weapon)
            co_yield weapon->PreloadEnumerator(false);
    }
}

} // namespace

// This is an ordinary function, not a coroutine: it collects the links at once and hands them
// over, so the routine never reads the config after this call returns.
Routine SetupGunEffectConfig::PreloadEnumerator() const {
    std::vector<SceneObjectLink> prefabs;
    if (Guns)
        for (const std::optional<GunInSlot>& gun : *Guns)
            if (gun)
                prefabs.push_back(gun->Prefab);
    return PreloadGuns(std::move(prefabs));
}

// Puts each gun into the first matching slot that has no weapon. If two slots match and the first
// is armed, the gun goes into the second. When none is free the gun is left out and the next entry
// is tried.
void SetupGunEffect::OnStart() {
    const Ref<Ship> ship = ShipOf(Target);
    if (!ship || !KindConfig().Guns)
        return;
    for (const std::optional<GunInSlot>& gun : *KindConfig().Guns) {
        if (!gun || !gun->Tag)
            continue;
        const corvane::SlotKind kind = gun->MatchKind ? SlotKind : corvane::SlotKind::None;
        for (const Ref<SlotPoint>& slot : ship->FilterSlotsByTag(gun->Tag, kind)) {
            if (!slot || slot->Weapon())
                continue;
            slot->SpawnWeapon(gun->Prefab, ship->Body(), ship->MakeWeaponData(slot->Type));
            // Only slots filled here are recorded, so the pause and the clearing at the end leave
            // the ship's other guns alone.
            _slotPoints.push_back(slot);
            break;
        }
    }
}

// The base hears every call, but the mounts are told only about a change. The calls true, true,
// false reach each mount as one pause and one release.
void SetupGunEffect::SetPaused(bool value) {
    EffectBase::SetPaused(value);
    if (value == _pausedMounts)
        return;
    _pausedMounts = value;
    for (const Ref<SlotPoint>& slot : _slotPoints)
        if (slot)
            slot->Pause(value, SlotPointMask::All, false);
}

void SetupGunEffect::OnDestroy() {
    // A pause left on a mount would keep the next gun put there from ever firing.
    if (_pausedMounts)
        SetPaused(false);
    // Must follow the release above, because SetPaused walks _slotPoints and would find no mounts
    // in an emptied list.
    const std::vector<Ref<SlotPoint>> slots = std::move(_slotPoints);
    _slotPoints.clear();
    for (const Ref<SlotPoint>& slot : slots)
        if (slot)
            slot->ClearWeapon();
}

void TriggerBlockGunEffectConfig::Describe(Fields<TriggerBlockGunEffectConfig>& f) {
    f.With(ConfigTypeId{256});
    f.Base<EffectConfig>();
    f("SlotTypes", &TriggerBlockGunEffectConfig::SlotTypes);
    f("CantBePaused", &TriggerBlockGunEffectConfig::CantBePaused);
}

Ptr<IEffect> TriggerBlockGunEffectConfig::MakeEffect() const {
    return MakeEffectOf<TriggerBlockGunEffect>(*this);
}

void TriggerBlockGunEffect::OnStart() {
    _ship = ShipOf(Target);
    if (_ship)
        _ship->TriggerBlockWeapons(true, static_cast<SlotPointMask>(KindConfig().Mask()));
}

// Lifts the block with the mask that set it, and only if the start found a ship.
void TriggerBlockGunEffect::OnDestroy() {
    if (const Ref<Ship> ship = std::exchange(_ship, nullptr))
        ship->TriggerBlockWeapons(false, static_cast<SlotPointMask>(KindConfig().Mask()));
}

// Counts as paused when the effect itself is paused or when a gun on any listed slot type is; one
// such gun is enough. Without a type list only the effect's own pause counts.
bool TriggerBlockGunEffect::Paused() const {
    if (EffectBase::Paused())
        return true;
    if (!_ship || !KindConfig().SlotTypes)
        return false;
    // Asked on every step: the mounts are walked in place.
    const std::vector<SlotPointType>& types = *KindConfig().SlotTypes;
    for (const Ref<SlotPoint>& slot : _ship->SlotPoints())
        if (slot && slot->WeaponPaused() && std::ranges::find(types, slot->Type) != types.end())
            return true;
    return false;
}

// With CantBePaused set, a direct pause is ignored, yet Paused can still answer true because of a
// paused gun.
void TriggerBlockGunEffect::SetPaused(bool value) {
    if (!KindConfig().CantBePaused)
        EffectBase::SetPaused(value);
}

void WeaponParamsEffectConfig::Describe(Fields<WeaponParamsEffectConfig>& f) {
    f.With(ConfigTypeId{265});
    f.Base<EffectConfig>();
    f("SlotPointType", &WeaponParamsEffectConfig::SlotPointType);
    f("SlotKind", &WeaponParamsEffectConfig::SlotKind);
    f("BonusWeaponParams", &WeaponParamsEffectConfig::BonusWeaponParams);
}

Ptr<IEffect> WeaponParamsEffectConfig::MakeEffect() const {
    return MakeEffectOf<WeaponParamsEffect>(*this);
}

std::vector<Ref<SlotPoint>> WeaponParamsEffect::GetSlots() const {
    const Ref<Ship> ship = ShipOf(Target);
    return ship ? ship->FindSlots(KindConfig().SlotPointType, KindConfig().SlotKind) : std::vector<Ref<SlotPoint>>{};
}

void WeaponParamsEffect::OnStart() {
    // The slots found now are kept, so the end removes the parameters from the slots that received
    // them, even if a new search would find others.
    _slots = GetSlots();
    for (const Ref<SlotPoint>& slot : _slots)
        if (slot)
            slot->AddBonusWeaponParams(KindConfig().BonusWeaponParams);
}

void WeaponParamsEffect::OnDestroy() {
    const std::vector<Ref<SlotPoint>> slots = std::move(_slots);
    _slots.clear();
    for (const Ref<SlotPoint>& slot : slots)
        if (slot)
            slot->RemoveBonusWeaponParams(KindConfig().BonusWeaponParams);
}

void VisualPowerWeaponsEffectConfig::Describe(Fields<VisualPowerWeaponsEffectConfig>& f) {
    f.With(ConfigTypeId{264});
    f.Base<EffectConfig>();
    f("PowerLevel", &VisualPowerWeaponsEffectConfig::PowerLevel);
}

Ptr<IEffect> VisualPowerWeaponsEffectConfig::MakeEffect() const {
    return MakeEffectOf<VisualPowerWeaponsEffect>(*this);
}

// Uses the first component of the target that is a weapon holder and stops there, even if that
// holder is inactive.
void VisualPowerWeaponsEffect::OnStart() {
    if (!Target)
        return;
    for (const Ptr<Component>& component : Target->Components())
        if (auto* holder = dynamic_cast<IWeaponHolder*>(component.Get())) {
            // Stored before the activity test, so the end sets the power back to 0 even for a
            // holder that was inactive at the start.
            _weaponHolder = component;
            if (IWeaponHolderExtension::IsActive(holder))
                holder->SetVisualPowerWeapons(Holder(this), KindConfig().PowerLevel);
            return;
        }
}

void VisualPowerWeaponsEffect::OnDestroy() {
    const Ref<Component> held = std::exchange(_weaponHolder, nullptr);
    // The holder is stored as a plain component and cast again here. A cast from null gives null,
    // which covers a start that found no holder.
    if (auto* holder = dynamic_cast<IWeaponHolder*>(held.Get()))
        holder->SetVisualPowerWeapons(Holder(this), 0);
}

// Constructed at static initialization for its effect alone, with every config type of this source
// listed. Its const gives it internal linkage, so the name can be reused elsewhere.
const Registered<EnableSlotEffectConfig, FireGunEffectConfig, PauseGunEffectConfig, ResetGunEffectConfig,
                 ResetSlotPointEffectConfig, SetupGunEffectConfig, TriggerBlockGunEffectConfig,
                 WeaponParamsEffectConfig, VisualPowerWeaponsEffectConfig>
    registered;

} // namespace corvane
