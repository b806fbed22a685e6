/*
 * Makes auras act on the objects that enter them: two effects grant bonuses and effects for the
 * length of the stay, one damages bodies on entry and then periodically, one damages once on
 * entry, and one starts the magnet of collectables. Each config creates its effect, which then
 * reads its settings back from that config. The two granting effects share AuraGrants, which
 * records per holder what was given, so that an exit or the aura's end takes back just that.
 * AddCustomAuraEffect makes its own collider and listens to its events; the others react through
 * EnterObject and ExitObject.
 */
#include "game/model/battle/effects/aura_effects.h"

#include "base/fields/fields.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/laser.h"

#include <algorithm>

namespace corvane {
namespace {

// The lists are taken by value because a coroutine keeps value parameters in its own frame; the
// callers pass temporaries, which a reference would not keep alive across a suspension.
Routine PreloadGrants(std::vector<BonusConfigLink> bonuses, std::vector<EffectConfigLink> effects) {
    co_yield PreloadBonuses(std::move(bonuses));
    co_yield PreloadEffects(std::move(effects));
}

// Searches up the hierarchy, so a child object that touches the aura leads to the holder above it.
// A null object gives null.
Ref<BonusHolder> BonusHolderOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponentInParent<BonusHolder>() : nullptr;
}

Ref<Body> BodyOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponentInParent<Body>() : nullptr;
}

} // namespace

void BonusAuraEffectConfig::Describe(Fields<BonusAuraEffectConfig>& f) {
    f.With(ConfigTypeId{167});
    f.Base<EffectConfig>();
    f("Radius", &BonusAuraEffectConfig::Radius);
    f("RadiusMultiplier", &BonusAuraEffectConfig::RadiusMultiplier);
    f("AuraType", &BonusAuraEffectConfig::AuraType);
    f("TargetType", &BonusAuraEffectConfig::TargetType);
    f("Effects", &BonusAuraEffectConfig::Effects);
    f("Bonuses", &BonusAuraEffectConfig::Bonuses);
}

Ptr<IEffect> BonusAuraEffectConfig::MakeEffect() const {
    return MakeEffectOf<BonusAuraEffect>(*this);
}

// An absent list counts as an empty one, so both preload steps run whichever lists the config
// sets.
Routine BonusAuraEffectConfig::PreloadEnumerator() const {
    return PreloadGrants(Bonuses.value_or(std::vector<BonusConfigLink>{}),
                         Effects.value_or(std::vector<EffectConfigLink>{}));
}

void AuraGrants::Enter(Object& aura, const Ref<SceneObject>& target,
                       const std::optional<std::vector<EffectConfigLink>>& effects,
                       const std::optional<std::vector<BonusConfigLink>>& bonuses) {
    const Ref<BonusHolder> holder = BonusHolderOf(target);
    if (!holder)
        return;
    // A grant may end the aura; its grants are then taken back below.
    const Ptr<Object> keep(&aura);
    // Collected apart and recorded afterwards: what a grant starts may take the holder out again, or end this aura.
    std::vector<Ref<IBonusData>> made;
    // Null entries are dropped here, so the record holds only bonuses that can be removed later.
    const auto gather = [&](const std::vector<Ref<IBonusData>>& granted) {
        for (const Ref<IBonusData>& bonus : granted)
            if (bonus)
                made.push_back(bonus);
    };
    if (effects && !effects->empty())
        gather(holder->Add(*effects, SlotKind::None));
    // Tested again although nothing here assigns them: the effects granted just above may have
    // changed both.
    if (holder && !_ended && bonuses && !bonuses->empty())
        gather(holder->Add(*bonuses, SlotKind::None));
    if (!holder)
        return;
    // End has already emptied the map by now, so a record added here would not be taken back by
    // it.
    if (_ended) {
        // The aura ended meanwhile; nothing it grants outlives it.
        holder->Remove(made);
        return;
    }
    // The first entry of a holder creates its record and a later one appends to it. The raw
    // pointer serves only as the key; the reference kept beside it tells End whether the holder
    // still exists.
    auto& [kept, granted] = _bonuses[holder.Get()];
    kept = holder;
    granted.insert(granted.end(), made.begin(), made.end());
}

void AuraGrants::Exit(const Ref<SceneObject>& target) {
    const Ref<BonusHolder> holder = BonusHolderOf(target);
    if (!holder)
        return;
    const auto found = _bonuses.find(holder.Get());
    if (found == _bonuses.end())
        return;
    // The record leaves the map before anything is removed from the holder, so code that runs
    // during the removal finds no half-processed entry. A target without a record was ignored
    // above.
    const std::vector<Ref<IBonusData>> granted = std::move(found->second.second);
    _bonuses.erase(found);
    holder->Remove(granted);
}

// The flag goes up first, so that an Enter still in progress takes back its own grants. The map is
// emptied before the walk, which keeps the loop valid if a removal leads back to Exit and makes a
// second End do nothing.
void AuraGrants::End() {
    _ended = true;
    for (auto& [key, entry] : std::exchange(_bonuses, {}))
        if (const Ref<BonusHolder> holder = entry.first)
            holder->Remove(entry.second);
}

void BonusAuraEffect::EnterObject(const Ref<SceneObject>& target) {
    // The effect passes itself so that Enter can hold it alive while the grants run.
    _grants.Enter(*this, target, KindConfig().Effects, KindConfig().Bonuses);
}

void BonusAuraEffect::ExitObject(const Ref<SceneObject>& target) {
    _grants.Exit(target);
}

void BonusAuraEffect::OnDestroy() {
    _grants.End();
}

void AddCustomAuraEffectConfig::Describe(Fields<AddCustomAuraEffectConfig>& f) {
    f.With(ConfigTypeId{158});
    f.Base<EffectConfig>();
    f("AuraType", &AddCustomAuraEffectConfig::AuraType);
    f("Radius", &AddCustomAuraEffectConfig::Radius);
    f("Layer", &AddCustomAuraEffectConfig::Layer);
    f("Effects", &AddCustomAuraEffectConfig::Effects);
    f("Bonuses", &AddCustomAuraEffectConfig::Bonuses);
}

Ptr<IEffect> AddCustomAuraEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddCustomAuraEffect>(*this);
}

Routine AddCustomAuraEffectConfig::PreloadEnumerator() const {
    return PreloadGrants(Bonuses.value_or(std::vector<BonusConfigLink>{}),
                         Effects.value_or(std::vector<EffectConfigLink>{}));
}

// Without a target no collider is made and nothing is ever granted; OnDestroy allows for that.
// Radius and layer are set before the handlers are attached.
void AddCustomAuraEffect::OnStart() {
    if (!Target)
        return;
    _aura = AuraCollider::MakeAuraCollider(Target, KindConfig().AuraType, nullptr);
    _aura->SetRadius(KindConfig().Radius);
    _aura->SetLayer(static_cast<int>(KindConfig().Layer));
    _aura->AuraEnterEvent.Add(this, &AddCustomAuraEffect::OnAuraEnter);
    _aura->AuraExitEvent.Add(this, &AddCustomAuraEffect::OnAuraExit);
}

void AddCustomAuraEffect::OnAuraEnter(AuraCollider&, const Ref<SceneObject>& target) {
    _grants.Enter(*this, target, KindConfig().Effects, KindConfig().Bonuses);
}

void AddCustomAuraEffect::OnAuraExit(AuraCollider&, const Ref<SceneObject>& target) {
    _grants.Exit(target);
}

// Grants are returned first. The handlers then come off before the collider's node is destroyed,
// so exit events raised by that destruction do not reach this effect.
void AddCustomAuraEffect::OnDestroy() {
    _grants.End();
    if (const Ref<AuraCollider> aura = std::exchange(_aura, nullptr)) {
        aura->AuraEnterEvent.Remove(this, &AddCustomAuraEffect::OnAuraEnter);
        aura->AuraExitEvent.Remove(this, &AddCustomAuraEffect::OnAuraExit);
        aura->Node().Destroy();
    }
}

void DamageAuraEffectConfig::Describe(Fields<DamageAuraEffectConfig>& f) {
    f.With(ConfigTypeId{178});
    f.Base<EffectConfig>();
    f("Radius", &DamageAuraEffectConfig::Radius);
    f("RadiusMultiplier", &DamageAuraEffectConfig::RadiusMultiplier);
    f("Damage", &DamageAuraEffectConfig::Damage);
    f("Reason", &DamageAuraEffectConfig::Reason);
    f("Period", &DamageAuraEffectConfig::Period);
}

Ptr<IEffect> DamageAuraEffectConfig::MakeEffect() const {
    return MakeEffectOf<DamageAuraEffect>(*this);
}

// The timer starts at zero, so the first periodic damage comes a full period after the start;
// damage on entry does not wait for it.
void DamageAuraEffect::OnStart() {
    _bodies.clear();
    _timer = 0;
}

// The list has one entry per object that entered, not per body, while the death handler is
// attached once per body. Two objects of one body give two entries and one handler, and the
// periodic walk visits the body twice.
void DamageAuraEffect::EnterObject(const Ref<SceneObject>& target) {
    const Ref<Body> body = BodyOf(target);
    if (!body)
        return;
    const bool listed =
        std::any_of(_bodies.begin(), _bodies.end(), [&](const Ref<Body>& held) { return held == body; });
    _bodies.push_back(body);
    if (!listed)
        body->DeathEvent.Add(this, &DamageAuraEffect::OnBodyDead);
    // Comes after the listing, so that if this damage kills the body, OnBodyDead finds the entry
    // and drops it.
    DamageBody(body);
}

// Drops one entry and leaves the handler attached only if the body is still listed. With A, B, A
// in the list, forgetting A leaves B, A and attaches the handler again; forgetting A once more
// leaves B and no handler for A.
void DamageAuraEffect::Forget(Body& body) {
    body.DeathEvent.Remove(this, &DamageAuraEffect::OnBodyDead);
    const auto found =
        std::find_if(_bodies.begin(), _bodies.end(), [&](const Ref<Body>& listed) { return listed.Get() == &body; });
    // A body that died inside may have been dropped already, so its later exit can find nothing to
    // erase.
    if (found != _bodies.end())
        _bodies.erase(found);
    // Another collider of the same body may still be inside.
    if (std::any_of(_bodies.begin(), _bodies.end(), [&](const Ref<Body>& listed) { return listed.Get() == &body; }))
        body.DeathEvent.Add(this, &DamageAuraEffect::OnBodyDead);
}

void DamageAuraEffect::ExitObject(const Ref<SceneObject>& target) {
    if (const Ref<Body> body = BodyOf(target))
        Forget(*body);
}

void DamageAuraEffect::OnBodyDead(Body& body, DamageReason, bool) {
    Forget(body);
}

// One timer serves all bodies, so a body that enters just before it runs out takes its entry
// damage and the periodic damage close together. A period of zero damages on each step.
void DamageAuraEffect::DoFixedUpdate(float deltaTime) {
    const float period = KindConfig().Period;
    _timer += deltaTime;
    if (_timer < period)
        return;
    // The remainder is carried over to keep the average rate: with a period of 1, a timer of 0.98
    // and a step of 0.05 give 1.03, and 0.03 stays. At most one round of damage happens per call,
    // however long the step.
    _timer -= period;
    // From the last entry to the first; a death during the walk shortens the list.
    for (size_t i = _bodies.size(); i-- > 0;) {
        // If three bodies are listed and damaging index 2 leaves only one, index 1 is now out of
        // range and skipped, while index 0 is still valid.
        if (i >= _bodies.size())
            continue;
        // A copy, because a death during the damage can erase the very entry a reference would
        // point to.
        const Ref<Body> body = _bodies[i];
        DamageBody(body);
    }
}

void DamageAuraEffect::DamageBody(const Ref<Body>& body) {
    if (!body || body->IsImmortal())
        return;
    // The body's own filter decides what remains of the configured damage; zero or less is not
    // applied at all.
    const DamageValue damage = body->FilterDamage(KindConfig().Damage);
    if (damage.Value > 0)
        body->ApplyDamage(damage, Vector2::Zero, true, KindConfig().Reason, Ref<Object>(this));
}

void DamageAuraEffect::OnDestroy() {
    // Detaching from the bodies still listed keeps a later death from calling an effect that is
    // gone.
    for (const Ref<Body>& body : std::exchange(_bodies, {}))
        if (body)
            body->DeathEvent.Remove(this, &DamageAuraEffect::OnBodyDead);
}

void MagnetAuraEffectConfig::Describe(Fields<MagnetAuraEffectConfig>& f) {
    f.With(ConfigTypeId{213});
    f.Base<EffectConfig>();
    f("Radius", &MagnetAuraEffectConfig::Radius);
    f("RadiusMultiplier", &MagnetAuraEffectConfig::RadiusMultiplier);
}

Ptr<IEffect> MagnetAuraEffectConfig::MakeEffect() const {
    return MakeEffectOf<MagnetAuraEffect>(*this);
}

void MagnetAuraEffect::OnStart() {
    const Ref<EffectHolder> owner = Owner;
    // Stays null when there is no owner or the owner has no auras; EnterObject then falls back to
    // the target.
    _auraCollider = owner && owner->Auras() ? owner->Auras()->GetAuraCollider(corvane::AuraType::Magnet) : nullptr;
}

void MagnetAuraEffect::EnterObject(const Ref<SceneObject>& target) {
    // Looks only on the object itself, not on its parents, unlike the body and holder searches.
    const Ref<Collectable> collectable = target ? target->GetComponent<Collectable>() : nullptr;
    if (!collectable)
        return;
    if (const Ref<AuraCollider> aura = _auraCollider)
        collectable->StartMagnet(Ref<SceneObject>(&aura->Node()));
    else
        collectable->StartMagnet(Target);
}

void KillAuraEffectConfig::Describe(Fields<KillAuraEffectConfig>& f) {
    f.With(ConfigTypeId{207});
    f.Base<EffectConfig>();
    f("Radius", &KillAuraEffectConfig::Radius);
    f("RadiusMultiplier", &KillAuraEffectConfig::RadiusMultiplier);
    f("Damage", &KillAuraEffectConfig::Damage);
    f("Reason", &KillAuraEffectConfig::Reason);
    f("IncludeBullets", &KillAuraEffectConfig::IncludeBullets);
    f("BaseDamageMultiplier", &KillAuraEffectConfig::BaseDamageMultiplier);
}

Ptr<IEffect> KillAuraEffectConfig::MakeEffect() const {
    return MakeEffectOf<KillAuraEffect>(*this);
}

void KillAuraEffect::EnterObject(const Ref<SceneObject>& target) {
    if (!target || target->GetComponentInParent<Laser>())
        return;
    const KillAuraEffectConfig& config = KindConfig();
    float multiplier = 1;
    // The factor comes from the ship on the effect's target, not from the object hit, and stays 1
    // when there is no such ship.
    if (config.BaseDamageMultiplier)
        if (const Ref<Ship> ship = Target ? Target->GetComponent<Ship>() : nullptr)
            multiplier = ship->MakeWeaponData(SlotPointType::MateAbility).DamageMultipier;
    const Ref<CollideItem> item = target->GetComponent<CollideItem>();
    // The collide item's owner comes first, since it may name a body that a search through the
    // parents would not find.
    const Ref<Body> body = item && item->OwnerBody() ? item->OwnerBody() : BodyOf(target);
    if (!body || body->IsImmortal() || body->InTouchable)
        return;
    if (!config.IncludeBullets && body->Bullet())
        return;
    // The factor is applied before the filter: a damage of 50 with a factor of 1.5 enters the
    // filter as 75.
    const DamageValue damage = body->FilterDamage({config.Damage.Type, config.Damage.Value * multiplier});
    if (damage.Value <= 0)
        return;
    const Vector3 at = target->Position();
    body->ApplyDamage(damage, Vector2(at.x, at.y), true, config.Reason, Ref<Object>(this));
}

// Takes effect as a namespace-scope object, with no call from elsewhere; a config class added to
// these belongs in the list as well.
const Registered<BonusAuraEffectConfig, AddCustomAuraEffectConfig, DamageAuraEffectConfig, KillAuraEffectConfig,
                 MagnetAuraEffectConfig>
    registered;

} // namespace corvane
