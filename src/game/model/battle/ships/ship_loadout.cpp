/*
 * Drives the ship's weapon mounts and combines its stat sources into the numbers that its body and
 * weapons use. Values does the combining; UpdateParamValues pushes the result into the body, then
 * into each weapon through MakeWeaponData, and then tells the listeners. A change of effects or
 * normalisation runs that whole path at once, while a change of hit points only schedules a
 * refresh of the weapons. UseItems and UseItem apply the equipped items and share _itemsUsedApart,
 * so an item given early through UseItem isn't applied again by a later UseItems.
 */
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_mate_controller.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/weapon_data.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/stats/magic.h"

#include <algorithm>

// The ship's weapon slots, and the values that its data, preset, items and effects give it and its weapons.

namespace corvane {

// Weapons

// Each slot in turn, by index and reading the count anew, without a copy of the list: a slot's listeners reach other
// ships, and may reach this one's list too.
namespace {

// The local Ref is a copy, so the visitor keeps working on a valid handle even if the list changes
// under it. Null entries are skipped, and a slot appended during the walk is visited too.
template <class Visit>
void ForEachSlot(const std::vector<Ref<SlotPoint>>& slots, Visit visit) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (const Ref<SlotPoint> slot = slots[i])
            visit(*slot);
}

} // namespace

// The mask isn't tested here: every slot gets the call and the mask with it.
void Ship::PauseWeapons(bool value, SlotPointMask mask, bool showOffVisual) {
    ForEachSlot(_slotPoints, [&](SlotPoint& slot) { slot.Pause(value, mask, showOffVisual); });
}

void Ship::ResetPauseWeapons() {
    ForEachSlot(_slotPoints, [](SlotPoint& slot) { slot.ResetPause(); });
}

void Ship::TriggerBlockWeapons(bool value, SlotPointMask mask) {
    ForEachSlot(_slotPoints, [&](SlotPoint& slot) { slot.TriggerBlock(value, mask); });
}

void Ship::RemoveWeapons() {
    for (const Ref<SlotPoint>& slot : _slotPoints)
        if (slot)
            slot->ClearWeapon();
}

// A mask can cover several types at once, where the overload below wants exactly one.
std::vector<Ref<SlotPoint>> Ship::GetSlots(SlotPointMask mask) const {
    std::vector<Ref<SlotPoint>> found;
    for (const Ref<SlotPoint>& slot : _slotPoints)
        if (slot && HasType(mask, slot->Type))
            found.push_back(slot);
    return found;
}

std::vector<Ref<SlotPoint>> Ship::GetSlots(SlotPointType type) const {
    std::vector<Ref<SlotPoint>> found;
    for (const Ref<SlotPoint>& slot : _slotPoints)
        if (slot && slot->Type == type)
            found.push_back(slot);
    return found;
}

// The kind must match exactly, so SlotKind::None finds only the slots whose kind is None. In
// FilterSlotsByTag the same value means no filter by kind.
std::vector<Ref<SlotPoint>> Ship::FindSlots(SlotPointType type, SlotKind kind) const {
    std::vector<Ref<SlotPoint>> found;
    for (const Ref<SlotPoint>& slot : _slotPoints)
        if (slot && slot->Type == type && slot->Kind == kind)
            found.push_back(slot);
    return found;
}

// SlotKind::None accepts slots of every kind; any other value must equal the slot's own. One
// matching tag is enough.
std::vector<Ref<SlotPoint>> Ship::FilterSlotsByTag(const ClientTagConfigLinkSafe& tagLink, SlotKind kind) const {
    std::vector<Ref<SlotPoint>> found;
    for (const Ref<SlotPoint>& slot : _slotPoints) {
        if (!slot || (kind != SlotKind::None && slot->Kind != kind))
            continue;
        if (std::find(slot->Tags.begin(), slot->Tags.end(), tagLink) != slot->Tags.end())
            found.push_back(slot);
    }
    return found;
}

// Parameters

void Ship::OnHitpointsChanged(corvane::Body&, DamageReason) {
    // The base weapon's rage term follows the hit points, at most every half second. The refresh is kept as a time
    // that the fixed step looks at rather than as a timer, so that a hit asks nothing of the heap.
    if (_updateWeaponDataTimer >= 0 || _slotPoints.empty())
        return;
    // The first hit sets the time and later hits leave it alone, so steady fire can't push the
    // refresh away. Hits at 10.0 and 10.2 lead to one refresh from 10.5 on, which reads the hit
    // points as they are then.
    _updateWeaponDataTimer = Time::Unscaled() + WeaponDataDelay;
}

void Ship::RefreshWeaponDataWhenDue() {
    if (_updateWeaponDataTimer < 0 || Time::Unscaled() < _updateWeaponDataTimer)
        return;
    // Reset before the slots are updated, so that a hit point change during the update can
    // schedule the next refresh.
    _updateWeaponDataTimer = -1;
    for (const Ref<SlotPoint>& slot : _slotPoints)
        if (slot)
            slot->UpdateWeaponData(MakeWeaponData(slot->Type));
}

// The holder's two sums are kept as members because Values reads them on every call. Without a
// holder the last sums stay in force.
void Ship::OnEffectShipValuesChanged(IEffectShipValuesProcessor&) {
    if (_effectHolder) {
        _effectAdditionalValues = _effectHolder->AdditionalShipValues();
        _effectMultiplyValues = _effectHolder->MultiplyShipValues();
    }
    UpdateParamValues();
}

// Outside a battle, with no manager or no battle data, drones count as enabled.
bool Ship::MatesDisabled() const {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay && gameplay->Data() && gameplay->Data()->DisableMate;
}

// Flat values are summed first, then multiplied, then the additional values are added, and
// normalisation scales the whole. A stat with base 100, 20 from items, multipliers of 0.1 from
// effects and 0.2 from abilities, 5 additional and a normalisation of 0.5 gives (120 * 1.3 + 5) *
// 0.5 = 80.5. The multipliers add up rather than compound. Without data the result is zero.
SecureParamValues Ship::Values() {
    if (!_data)
        return SecureParamValues::Zero;
    SecureParamValues sum = _data->BaseValues();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const GameplayData* battle = gameplay ? gameplay->Data().Get() : nullptr;
    const bool noMates = battle && battle->DisableMate;
    const bool noTechnologies = battle && battle->DisableTechnologies;
    // Built once and then kept, so the battle's switches for drones and technologies count here as
    // they stood at the first call. The preset's flat values below look at the switches every
    // time.
    if (!AbilityStatsCombiner) {
        AbilityStatsCombiner.emplace();
        if (_preset) {
            AbilityStatsCombiner->Add(_preset->ShipAbilities());
            if (!noMates)
                AbilityStatsCombiner->Add(_preset->MateAbilities());
            if (!noTechnologies)
                AbilityStatsCombiner->Add(_preset->TechnologyAbilities());
        }
    }
    if (_preset) {
        sum = sum + _preset->ItemValues();
        if (!noMates)
            sum = sum + _preset->MateValues();
        if (!noTechnologies)
            sum = sum + _preset->TechnologyValues();
    }
    const SecureParamValues multiplier =
        SecureParamValues::One + _effectMultiplyValues + AbilityStatsCombiner->Multiply();
    sum = sum * multiplier;
    sum = sum + (_effectAdditionalValues + AbilityStatsCombiner->Additional());
    return sum * _normalizationValues;
}

// The body goes first because the base weapon's rage term reads the current and maximum hit
// points. The event comes last, so its listeners find body and weapons already up to date.
void Ship::UpdateParamValues() {
    const SecureParamValues values = Values();
    if (_body) {
        // The hidden multiplier is a bonus on top of 1: 200 hit points with 0.5 give a maximum of
        // 300, and with 0 they stay 200.
        _body->ChangeMaxHitpoints(values.Hitpoints * (values.HiddenHitpointsMultiplier + 1));
        _body->SetHealMuliplier(values.IncomingHitpointMultiplier);
        _body->ChangeMaxShield(values.Shield);
    }
    ForEachSlot(_slotPoints, [this](SlotPoint& slot) { slot.UpdateWeaponData(MakeWeaponData(slot.Type)); });
    ParamValuesChangeEvent();
}

// Combines the stats anew at every call, so the result is current but not free: UpdateParamValues
// pays for it once per slot. Without data the level is 1 and the stats are zero.
WeaponData Ship::MakeWeaponData(SlotPointType type) {
    const SecureParamValues v = Values();
    const float hidden = v.HiddenDamageMultiplier;
    WeaponData data;
    data.Level = _data ? _data->EffectiveLevel() : 1;
    data.DamageMultipier = v.DamageMultiplier * hidden;
    data.FireRateMultipier = v.FireRateMultiplier;
    data.BulletSpeedMultipier = v.BulletSpeedMultiplier;
    data.SpecialFireIntervalMultiplier = 1;
    data.SpecialDamageMultiplier = v.SpecialDamageMultiplier * hidden;
    if (type == SlotPointType::BaseWeapon) {
        const float rage = Magic::CalcRageMultiplier(v.RageMultiplier, HitPoints(), HitPointsMax());
        // Rage is added to the damage multiplier before the hidden one scales both: 1.2 with a
        // rage of 0.3 and a hidden multiplier of 2 gives 3.
        data.DamageMultipier = (v.DamageMultiplier + rage) * hidden;
    } else if (type == SlotPointType::MateAbility) {
        // A drone ability ignores the ship's fire rate and takes the special fire rate as its
        // interval multiplier instead.
        data.FireRateMultipier = 1;
        data.SpecialFireIntervalMultiplier = v.SpecialFireRateMultiplier;
    }
    return data;
}

// Replaces the weapons of one type. Types other than the base weapon get only the level, and the
// rest of their data keeps the WeaponData defaults.
void Ship::SpawnWeaponForSlot(SlotPointType type) {
    if (!_data)
        return;
    const SecureParamValues v = Values();
    WeaponData data;
    data.Level = _data->EffectiveLevel();
    if (type == SlotPointType::BaseWeapon) {
        data.DamageMultipier = v.DamageMultiplier * v.HiddenDamageMultiplier;
        data.BulletSpeedMultipier = v.BulletSpeedMultiplier;
        data.SpecialDamageMultiplier = v.SpecialDamageMultiplier;
    }
    const int power = _visualPower.Value();
    const bool ace = IsAce();
    ForEachSlot(_slotPoints, [&](SlotPoint& slot) {
        if (slot.Type != type)
            return;
        slot.ReSpawnWeapon(_data->Rank(), data.Level, _body, data);
        // Set after the respawn, so that the power and the ace look are given to the new weapon.
        slot.SetVisualWeapons(power, ace);
    });
}

// std::max with 0 first also turns a NaN into 0. Only the fields set here follow the value; the
// other normalisation factors keep what they had.
void Ship::SetNormalization(float value) {
    const float n = std::max(0.0f, value);
    _normalization = n;
    _normalizationValues.Hitpoints = n;
    // Zero removes the hidden hit point bonus from the normalised set, so the body's maximum
    // becomes the scaled Hitpoints times (0 + 1).
    _normalizationValues.HiddenHitpointsMultiplier = 0;
    _normalizationValues.HiddenDamageMultiplier = n;
    _normalizationValues.SpecialFireRateMultiplier = n;
    UpdateParamValues();
    // Drones get the floored value, after this ship's own stats have been updated.
    if (Mates)
        Mates->SetNormalization(n);
}

// Does nothing before the ship has its data and a battle context. Items go in slot order, and
// empty slots or items with a count of 0 are passed over.
void Ship::UseItems(std::span<const ReplaceSlotAbilitiesInfo> replaceSlotAbilitiesInfo) {
    if (!_data || !Context())
        return;
    int infoLevel = _data->EffectiveLevel();
    bool shipItem = false;
    if (_preset && _preset->Slots()) {
        const bool noMates = MatesDisabled();
        for (const Ptr<SlotData>& slot : *_preset->Slots()) {
            if (!slot || !slot->Item || slot->Item->Count() <= 0)
                continue;
            // Slots are told apart by address, so two slots that hold the same item are still
            // separate.
            if (std::ranges::find(_itemsUsedApart, slot.Get()) != _itemsUsedApart.end())
                continue;
            const Ptr<ItemConfig> item = slot->Item->Config;
            if (item && item->SlotType == ItemSlotType::Mate) {
                if (noMates)
                    continue;
                infoLevel = slot->Item->Level;
            }
            if (item && item->SlotType == ItemSlotType::Ship)
                shipItem = true;
            slot->Item->Apply(&Node(), _data->EffectiveLevel(), infoLevel, *slot, replaceSlotAbilitiesInfo);
        }
    }
    // The rank's own abilities are the fallback for a ship whose loop above applied no ship item,
    // such as one without a preset. They also need a bonus holder to go to.
    if (shipItem || !_bonusHolder)
        return;
    // The config that the data was made for, which also gives the base values.
    const Ptr<ShipConfig>& config = _data->Config;
    const Ptr<ItemRankInfo> rankInfo = config ? config->GetRankInfo(_data->Rank()) : nullptr;
    if (!rankInfo)
        return;
    // The rank's available abilities in list order, walked where they are instead of gathered into a new list.
    for (const AbilityConfigLink& link : OrEmpty(rankInfo->Abilities)) {
        const Ptr<AbilityConfig> available = link.Load();
        // An ability without a condition counts as available. One that passes must still suit the
        // battle's mode and complexity below.
        if (!available || (available->AvailableCondition && !available->AvailableCondition->Check()))
            continue;
        const Ptr<AbilityConfig> ability = link.Config();
        if (!ability || !ability->CheckModeAndComplexity(Context()))
            continue;
        if (const Ptr<BonusConfig> bonus = ability->BonusConfig.Config())
            _bonusHolder->Add(bonus, SlotKind::None);
    }
}

// Null without a preset, so callers have to check.
Ptr<SlotList> Ship::Slots() const {
    return _preset ? _preset->Slots() : nullptr;
}

// A drone item brings its own level as the info level; any other item brings the ship's effective
// level. No slot ability replacements are passed on this path.
void Ship::UseItem(SlotData& slot) {
    if (!_data || !Context() || !slot.Item || slot.Item->Count() <= 0)
        return;
    const Ptr<ItemConfig> item = slot.Item->Config;
    const bool mate = item && item->SlotType == ItemSlotType::Mate;
    if (mate && MatesDisabled())
        return;
    const int infoLevel = mate ? slot.Item->Level : _data->EffectiveLevel();
    // Recorded only once every check has passed, so a refused item isn't marked as used. It is
    // recorded before Apply, so the mark already stands while the item takes effect.
    _itemsUsedApart.push_back(&slot);
    slot.Item->Apply(&Node(), _data->EffectiveLevel(), infoLevel, slot, {});
}

} // namespace corvane
