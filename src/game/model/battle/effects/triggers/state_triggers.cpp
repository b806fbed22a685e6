/*
 * Grants bonuses in answer to time, speed, weapon fire or ships leaving the screen. The time and
 * weapon triggers decide only when to fire and leave the granting to ApplyEffects of their base,
 * while the speed and offscreen triggers grant to a bonus holder themselves. Time and speed are
 * polled in the fixed step; the other two subscribe to events in OnStart and unsubscribe in
 * OnDestroy. Since a grant can end the very effect that makes it, the firing paths hold a
 * reference to themselves while they grant.
 */
#include "game/model/battle/effects/triggers/state_triggers.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/triggers/effect_grants.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"

#include <algorithm>
#include <cctype>

namespace corvane {

void TimeTriggerEffectConfig::Describe(Fields<TimeTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{254});
    f.Base<ITriggerEffectConfig>();
    f("TriggerTime", &TimeTriggerEffectConfig::TriggerTime);
    f("FirstNow", &TimeTriggerEffectConfig::FirstNow);
}

Ptr<IEffect> TimeTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<TimeTriggerEffect>(*this);
}

TimeTriggerEffect::TimeTriggerEffect(Ptr<TimeTriggerEffectConfig> config)
    : EffectTrigger(config), _triggerTimer(config->FirstNow ? config->TriggerTime : 0) {}

void TimeTriggerEffect::DoFixedUpdate(float deltaTime) {
    EffectTrigger::DoFixedUpdate(deltaTime);
    _triggerTimer += deltaTime;
    const Ptr<Object> keep(this);
    // When ApplyEffects returns false the timer keeps its value, so the next step tries again.
    // After a success it restarts from 0 and the overshoot is dropped: with steps of 0.3 and a
    // TriggerTime of 1 it fires every 1.2 seconds.
    if (_triggerTimer >= KindConfig().TriggerTime && ApplyEffects())
        _triggerTimer = 0;
}

// Goes to 0 even with FirstNow, so a whole TriggerTime passes before the next firing.
void TimeTriggerEffect::Reset() {
    EffectTrigger::Reset();
    _triggerTimer = 0;
}

void VelocityItem::Describe(Fields<VelocityItem>& f) {
    f("Bonuses", &VelocityItem::Bonuses);
    f("VelocityMin", &VelocityItem::VelocityMin);
    f("VelocityMax", &VelocityItem::VelocityMax);
}

void VelocityTriggerEffectConfig::Describe(Fields<VelocityTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{263});
    f.Base<EffectConfig>();
    f("Items", &VelocityTriggerEffectConfig::Items);
    f("AverageVelocityTime", &VelocityTriggerEffectConfig::AverageVelocityTime);
}

Ptr<IEffect> VelocityTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<VelocityTriggerEffect>(*this);
}

namespace {

// Takes the bands by value so that they live in the coroutine frame for as long as it runs.
Routine PreloadBands(std::vector<std::optional<VelocityItem>> items) {
    for (const std::optional<VelocityItem>& item : items)
        if (item)
            co_yield PreloadBonuses(item->Bonuses.value_or(std::vector<BonusConfigLink>{}));
}

Routine PreloadBoth(std::vector<EffectConfigLink> effects, std::vector<BonusConfigLink> bonuses) {
    co_yield PreloadEffects(std::move(effects));
    co_yield PreloadBonuses(std::move(bonuses));
}

} // namespace

Routine VelocityTriggerEffectConfig::PreloadEnumerator() const {
    return PreloadBands(Items.value_or(std::vector<std::optional<VelocityItem>>{}));
}

void VelocityTriggerEffect::OnStart() {
    _ship = EffectGrants::OwnShip(Target);
    if (!_ship)
        return;
    // The ship's present position is the starting point for measuring, so the first result doesn't
    // include a jump from the origin.
    _velocityDetector = std::make_unique<VelocityDetector>(KindConfig().AverageVelocityTime, _ship->Position());
    // One slot for each entry, null entries included, so that index i means the same band in Items
    // and in _bonuses. Assigning also replaces slots that an earlier OnDestroy closed.
    _bonuses.assign(KindConfig().Items ? KindConfig().Items->size() : 0, HeldBonuses());
}

void VelocityTriggerEffect::DoFixedUpdate(float deltaTime) {
    const Ref<Ship> ship = _ship;
    if (!ship || !_velocityDetector)
        return;
    const Ref<BonusHolder> holder = ship->BonusHolder();
    if (!holder)
        return;
    float velocity = 0;
    // While the detector reports no speed, the bands keep what they hold.
    if (!_velocityDetector->UpdateVelocity(deltaTime, ship->Position(), velocity))
        return;
    const auto& items = KindConfig().Items;
    if (!items)
        return;
    const Ptr<Object> keep(this);
    // Copied: a grant may let go of this effect and its config.
    const std::vector<std::optional<VelocityItem>> bands = *items;
    // Bands are handled in list order, not take backs first. With bands 0 to 10 and 10 to 20, a
    // drop from 12 to 8 grants the first band before the second is taken back, so both are held
    // for a moment.
    for (size_t i = 0; i < bands.size() && i < _bonuses.size(); ++i) {
        const std::optional<VelocityItem>& band = bands[i];
        // The upper bound is exclusive, so neighbouring bands 0 to 10 and 10 to 20 don't both
        // claim a speed of 10. Overlapping bands are each held, and a null band or one with equal
        // bounds never matches.
        const bool inside = band && band->VelocityMin <= velocity && velocity < band->VelocityMax;
        // The grant happens only while the slot is empty, so staying inside a band doesn't stack
        // its bonuses at every step.
        if (!inside)
            _bonuses[i].TakeBack(holder);
        else if (_bonuses[i].Empty())
            _bonuses[i].Grant(holder, band->Bonuses);
        // A grant may have ended this effect.
        if (!_ship)
            return;
    }
}

// _ship is emptied before the bands are closed, because the loop in DoFixedUpdate reads a null
// _ship as the sign that the effect has ended and must not grant to further bands.
void VelocityTriggerEffect::OnDestroy() {
    _velocityDetector.reset();
    const Ref<Ship> ship = std::exchange(_ship, nullptr);
    const Ref<BonusHolder> holder = ship ? ship->BonusHolder() : nullptr;
    // The slots stay where they are: a grant under way may still be returning into one.
    for (HeldBonuses& band : _bonuses)
        band.Close(holder);
}

void WeaponSlotTriggerConfig::Describe(Fields<WeaponSlotTriggerConfig>& f) {
    f.With(ConfigTypeId{266});
    f.Base<ITriggerEffectConfig>();
    f("SlotType", &WeaponSlotTriggerConfig::SlotType);
    f("FilterByKind", &WeaponSlotTriggerConfig::FilterByKind);
    f("SlotKind", &WeaponSlotTriggerConfig::SlotKind);
    f("TriggerOnStart", &WeaponSlotTriggerConfig::TriggerOnStart);
    f("TriggerOnEnd", &WeaponSlotTriggerConfig::TriggerOnEnd);
}

Ptr<IEffect> WeaponSlotTriggerConfig::MakeEffect() const {
    return MakeEffectOf<WeaponSlotTrigger>(*this);
}

// _slots records exactly the mounts subscribed to, so OnDestroy can unhook them without asking the
// ship again. Without FilterByKind every mount of the type is taken, whatever its kind.
void WeaponSlotTrigger::OnStart() {
    EffectTrigger::OnStart();
    _slots.clear();
    const Ref<Ship> ship = EffectGrants::OwnShip(Target);
    if (!ship)
        return;
    const WeaponSlotTriggerConfig& config = KindConfig();
    for (const Ref<SlotPoint>& slot : ship->GetSlots(config.SlotType)) {
        if (!slot || (config.FilterByKind && slot->Kind != config.SlotKind))
            continue;
        _slots.push_back(slot);
        slot->FireStartEvent.Add(this, &WeaponSlotTrigger::OnFireStartEvent);
        slot->FireStopEvent.Add(this, &WeaponSlotTrigger::OnFireStopEvent);
    }
}

// Each mount raises its own event, so two matching mounts that start firing together apply the
// effects twice.
void WeaponSlotTrigger::OnFireStartEvent(SlotPoint&) {
    if (!KindConfig().TriggerOnStart)
        return;
    const Ptr<Object> keep(this);
    ApplyEffects();
}

void WeaponSlotTrigger::OnFireStopEvent(SlotPoint&) {
    if (!KindConfig().TriggerOnEnd)
        return;
    const Ptr<Object> keep(this);
    ApplyEffects();
}

// The list is emptied before the loop walks it. Only non-null mounts were stored, so the null test
// is for those that have gone since.
void WeaponSlotTrigger::OnDestroy() {
    for (const Ref<SlotPoint>& slot : std::exchange(_slots, {}))
        if (slot) {
            slot->FireStartEvent.Remove(this, &WeaponSlotTrigger::OnFireStartEvent);
            slot->FireStopEvent.Remove(this, &WeaponSlotTrigger::OnFireStopEvent);
        }
    EffectTrigger::OnDestroy();
}

void ShipInvisibleTriggerConfig::Describe(Fields<ShipInvisibleTriggerConfig>& f) {
    f.With(ConfigTypeId{242});
    f.Base<EffectConfig>();
    f("Tags", &ShipInvisibleTriggerConfig::Tags);
    f("Effects", &ShipInvisibleTriggerConfig::Effects);
    f("Bonuses", &ShipInvisibleTriggerConfig::Bonuses);
}

Ptr<IEffect> ShipInvisibleTriggerConfig::MakeEffect() const {
    return MakeEffectOf<ShipInvisibleTrigger>(*this);
}

Routine ShipInvisibleTriggerConfig::PreloadEnumerator() const {
    return PreloadBoth(Effects.value_or(std::vector<EffectConfigLink>{}),
                       Bonuses.value_or(std::vector<BonusConfigLink>{}));
}

// The holder belongs to this effect's own object, while the event reports other ships too: the
// bonuses go to the object, not to the ship that left the screen. The subscription is made even
// without a holder, and Apply then does nothing.
void ShipInvisibleTrigger::OnStart() {
    _bonusHolder = EffectGrants::OwnBonusHolder(Target);
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->ShipBecameOffscreenEvent.Add(this, &ShipInvisibleTrigger::OnShipBecameOffscreen);
        _subscribed = true;
    }
}

void ShipInvisibleTrigger::OnShipBecameOffscreen(const Ship& ship) {
    const Ref<Body> body = ship.Body();
    if (!body || body->IsDead() || !ConfigContainsTag(body->BodyTag()))
        return;
    const Ptr<Object> keep(this);
    Apply();
}

// Absent or empty Tags match no ship. The comparison covers both whole strings, so a listed "Boss"
// matches "boss" but not "boss2".
bool ShipInvisibleTrigger::ConfigContainsTag(const std::string& tag) const {
    const auto& tags = KindConfig().Tags;
    if (!tags)
        return false;
    const auto same = [&](const std::string& listed) {
        return std::equal(listed.begin(), listed.end(), tag.begin(), tag.end(), [](char a, char b) {
            // std::tolower is undefined for negative values other than EOF, which a plain char can
            // hold, hence the casts.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    return std::any_of(tags->begin(), tags->end(), same);
}

// The bonuses made are not recorded, so this effect has no means of taking them back when it ends.
void ShipInvisibleTrigger::Apply() {
    if (!_bonusHolder)
        return;
    EffectGrants::Grant(_bonusHolder, KindConfig().Effects);
    EffectGrants::Grant(_bonusHolder, KindConfig().Bonuses);
}

// _subscribed is set only when a gameplay manager was there at start. The manager is looked up
// again because it may be gone by now, and then there is nothing to unhook from.
void ShipInvisibleTrigger::OnDestroy() {
    if (std::exchange(_subscribed, false))
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->ShipBecameOffscreenEvent.Remove(this, &ShipInvisibleTrigger::OnShipBecameOffscreen);
}

const Registered<TimeTriggerEffectConfig, VelocityItem, VelocityTriggerEffectConfig, WeaponSlotTriggerConfig,
                 ShipInvisibleTriggerConfig>
    registered;

} // namespace corvane
